#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace lumora {

// The main window's menu bar as designed: every menu and item by its name.
// "mnu_listele" (the result orders) is never shown, "mnu_yazi" only as the
// content windows' popup. The items are made here; what they do is wired by
// the main window.
struct MainMenus {
    // Fills `bar` with the menus, in the designed order.
    static MainMenus build(QMenuBar& bar);

    QMenu* mnu_AnaMenu = nullptr;
    QAction* mnu_Arama = nullptr;
    QAction* mnu_Icerik = nullptr;
    QAction* sep1 = nullptr;
    QAction* mnu_NewWindow = nullptr;
    QAction* mnu_not = nullptr;
    QAction* mnu_YerImi = nullptr;    // marks the topic on view
    QAction* mnu_GeceModu = nullptr;  // night reading, checkable
    QAction* sep2 = nullptr;
    QAction* mnu_yazdir = nullptr;
    // The content window's page, shown with sep2 while it is active.
    QAction* mnu_sayfaYazdir = nullptr;
    QAction* mnu_pdf = nullptr;
    QAction* sep3 = nullptr;
    QAction* mnu_devam = nullptr;  // checkable: the next start goes back to the topic
    QAction* sep5 = nullptr;
    QAction* mnu_cik = nullptr;
    QMenu* mnu_Duzen = nullptr;
    QAction* mnu_kes = nullptr;
    QAction* mnu_Kopyala = nullptr;
    QAction* mnu_Yapistir = nullptr;
    QMenu* mnu_listele = nullptr;
    QAction* mnu_Konu = nullptr;
    QAction* mnu_Kitap = nullptr;
    QAction* mnu_Oran = nullptr;
    QMenu* mnu_yazi = nullptr;
    QAction* mnu_yBuyult = nullptr;
    QAction* mnu_yNormal = nullptr;
    QAction* mnu_YKucult = nullptr;
    QMenu* mnu_Yardim = nullptr;
    QAction* mnu_Yardimm = nullptr;
    QAction* sep4 = nullptr;
    QAction* mnu_Hakkinda = nullptr;
};

}  // namespace lumora
