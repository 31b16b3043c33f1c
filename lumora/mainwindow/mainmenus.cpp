/*
 * Builds the menu bar in one pass and returns a struct of plain pointers to what was made. Qt
 * parents the menus to the bar and the items to their menus, so the struct owns nothing and its
 * pointers are good only as long as the bar lives. Items appear in the order of the calls.
 */
#include "mainwindow/mainmenus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
// The object name repeats the member's name, so findChild can reach the action by it. With no
// shortcut argument the sequence is empty and the action gets none.
QAction* item(QMenu* menu, const QString& name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

QAction* separator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}
}  // namespace

MainMenus MainMenus::build(QMenuBar& bar) {
    MainMenus m;
    m.mnu_AnaMenu = bar.addMenu(u"&Ana Menü"_s);
    m.mnu_AnaMenu->setObjectName(u"mnu_AnaMenu"_s);
    m.mnu_Arama =
        item(m.mnu_AnaMenu, u"mnu_Arama"_s, u"&Arama Penceresi"_s, QKeySequence(u"Ctrl+A"_s));
    m.mnu_Icerik =
        item(m.mnu_AnaMenu, u"mnu_Icerik"_s, u"&İçerik Penceresi"_s, QKeySequence(u"Ctrl+I"_s));
    // No action group joins these two, so both can be checked at once and a click toggles only its
    // own mark.
    for (QAction* a : {m.mnu_Arama, m.mnu_Icerik}) a->setCheckable(true);
    m.sep1 = separator(m.mnu_AnaMenu, u"sep1"_s);
    m.mnu_NewWindow =
        item(m.mnu_AnaMenu, u"mnu_NewWindow"_s, u"Yeni P&encerede Aç"_s, QKeySequence(u"Ctrl+E"_s));
    m.mnu_not = item(m.mnu_AnaMenu, u"mnu_not"_s, u"&Not Defteri"_s, QKeySequence(u"Ctrl+N"_s));
    m.mnu_YerImi =
        item(m.mnu_AnaMenu, u"mnu_YerImi"_s, u"Yer İmi E&kle..."_s, QKeySequence(u"Ctrl+D"_s));
    m.mnu_GeceModu =
        item(m.mnu_AnaMenu, u"mnu_GeceModu"_s, u"&Gece Modu"_s, QKeySequence(u"Ctrl+G"_s));
    m.mnu_GeceModu->setCheckable(true);
    m.sep2 = separator(m.mnu_AnaMenu, u"sep2"_s);
    // Hidden together with the print and save items that follow, because sep3 already divides
    // mnu_GeceModu from mnu_devam.
    m.sep2->setVisible(false);
    m.mnu_yazdir = item(m.mnu_AnaMenu, u"mnu_yazdir"_s, u"&Yazdır..."_s, QKeySequence(u"Ctrl+Y"_s));
    // Qt switches off a hidden action's shortcut too, so Ctrl+Y does nothing until this item is
    // made visible.
    m.mnu_yazdir->setVisible(false);
    m.mnu_sayfaYazdir = item(m.mnu_AnaMenu, u"mnu_sayfaYazdir"_s, u"Sayfayı Ya&zdır..."_s);
    m.mnu_pdf = item(m.mnu_AnaMenu, u"mnu_pdf"_s, u"&PDF olarak kaydet..."_s);
    for (QAction* a : {m.mnu_sayfaYazdir, m.mnu_pdf}) a->setVisible(false);
    m.sep3 = separator(m.mnu_AnaMenu, u"sep3"_s);
    m.mnu_devam = item(m.mnu_AnaMenu, u"mnu_devam"_s, u"Kaldığım Yerden &Devam Et"_s);
    m.mnu_devam->setCheckable(true);
    // Set before build returns, so a slot the caller connects to toggled afterwards does not hear
    // this first change.
    m.mnu_devam->setChecked(true);
    m.sep5 = separator(m.mnu_AnaMenu, u"sep5"_s);
    m.mnu_cik = item(m.mnu_AnaMenu, u"mnu_cik"_s, u"&Çıkış"_s);

    m.mnu_Duzen = bar.addMenu(u"&Düzen"_s);
    m.mnu_Duzen->setObjectName(u"mnu_Duzen"_s);
    m.mnu_kes = item(m.mnu_Duzen, u"mnu_kes"_s, u"Ke&s"_s, QKeySequence(u"Ctrl+X"_s));
    m.mnu_kes->setVisible(false);
    m.mnu_Kopyala = item(m.mnu_Duzen, u"mnu_Kopyala"_s, u"&Kopyala"_s, QKeySequence(u"Ctrl+C"_s));
    m.mnu_Yapistir =
        item(m.mnu_Duzen, u"mnu_Yapistir"_s, u"&Yapıştır"_s, QKeySequence(u"Ctrl+V"_s));

    // Never shown: result orders, reached by the search's own popup if at all.
    m.mnu_listele = bar.addMenu(QString());
    m.mnu_listele->setObjectName(u"mnu_listele"_s);
    m.mnu_Konu = item(m.mnu_listele, u"mnu_Konu"_s, u"Konu Başlığına Göre Sırala"_s);
    m.mnu_Kitap = item(m.mnu_listele, u"mnu_Kitap"_s, u"Kitap Adına Göre Sırala"_s);
    m.mnu_Oran = item(m.mnu_listele, u"mnu_Oran"_s, u"Orana Göre Sırala"_s);
    // Hidden by its own flag, so a popup of mnu_listele would list just the other two orders.
    m.mnu_Oran->setVisible(false);
    m.mnu_listele->menuAction()->setVisible(false);
    m.mnu_listele->menuAction()->setEnabled(false);

    // Shown only as the content windows' popup.
    m.mnu_yazi = bar.addMenu(QString());
    m.mnu_yazi->setObjectName(u"mnu_yazi"_s);
    m.mnu_yBuyult = item(m.mnu_yazi, u"mnu_yBuyult"_s, u"Yazı Boyutunu Büyült"_s);
    m.mnu_yNormal = item(m.mnu_yazi, u"mnu_yNormal"_s, u"Normal Yazı Boyutu"_s);
    m.mnu_YKucult = item(m.mnu_yazi, u"mnu_YKucult"_s, u"Yazı Boyutunu Küçült"_s);
    // Hiding the menu's own action takes the untitled entry off the bar, while the QMenu can still
    // be opened with popup().
    m.mnu_yazi->menuAction()->setVisible(false);

    m.mnu_Yardim = bar.addMenu(u"&Yardım"_s);
    m.mnu_Yardim->setObjectName(u"mnu_Yardim"_s);
    m.mnu_Yardimm = item(m.mnu_Yardim, u"mnu_Yardimm"_s, u"&Yardım"_s);
    m.sep4 = separator(m.mnu_Yardim, u"sep4"_s);
    m.mnu_Hakkinda = item(m.mnu_Yardim, u"mnu_Hakkinda"_s, u"&Hakkında"_s);
    return m;
}

}  // namespace lumora
