/*
 * Finds a main window's controls by object name and keeps them as plain pointers, so that tests
 * can read and drive them as members. The parts() overloads take the window by reference, pointer
 * or unique_ptr, and the constructor runs find() once per member. The lookup happens at that
 * moment: a control that is created later is not picked up. The pointers are borrowed from the
 * window, so use a MainParts no longer than its window lives.
 */
#pragma once

#include "mainwindow/maintoolbar.h"
#include "mainwindow/statuspanels.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <memory>

namespace lumora::testing {

// The main window's own controls, found by their object names, for tests
// that read or drive them; the window itself hands none of them out.
struct MainParts {
    explicit MainParts(const QObject& w)
        : mdiArea(find<QMdiArea>(w, u"MDIClient")),
          Toolbar1(find<MainToolbar>(w, u"Toolbar1")),
          StatusBar1(find<StatusPanels>(w, u"StatusBar1")),
          lbl_toolkitap(find<QLabel>(w, u"lbl_toolkitap")),
          cmb_Kitaplar(find<QComboBox>(w, u"cmb_Kitaplar")),
          lbl_tool(find<QLabel>(w, u"lbl_tool")),
          prg_gosterge(find<QProgressBar>(w, u"prg_gosterge")),
          tmrVersion(find<QTimer>(w, u"tmrVersion")),
          mnu_AnaMenu(find<QMenu>(w, u"mnu_AnaMenu")),
          mnu_Arama(find<QAction>(w, u"mnu_Arama")),
          mnu_Icerik(find<QAction>(w, u"mnu_Icerik")),
          sep1(find<QAction>(w, u"sep1")),
          mnu_NewWindow(find<QAction>(w, u"mnu_NewWindow")),
          mnu_not(find<QAction>(w, u"mnu_not")),
          sep2(find<QAction>(w, u"sep2")),
          mnu_yazdir(find<QAction>(w, u"mnu_yazdir")),
          sep3(find<QAction>(w, u"sep3")),
          mnu_cik(find<QAction>(w, u"mnu_cik")),
          mnu_Duzen(find<QMenu>(w, u"mnu_Duzen")),
          mnu_kes(find<QAction>(w, u"mnu_kes")),
          mnu_Kopyala(find<QAction>(w, u"mnu_Kopyala")),
          mnu_Yapistir(find<QAction>(w, u"mnu_Yapistir")),
          mnu_listele(find<QMenu>(w, u"mnu_listele")),
          mnu_Konu(find<QAction>(w, u"mnu_Konu")),
          mnu_Kitap(find<QAction>(w, u"mnu_Kitap")),
          mnu_Oran(find<QAction>(w, u"mnu_Oran")),
          mnu_yazi(find<QMenu>(w, u"mnu_yazi")),
          mnu_yBuyult(find<QAction>(w, u"mnu_yBuyult")),
          mnu_yNormal(find<QAction>(w, u"mnu_yNormal")),
          mnu_YKucult(find<QAction>(w, u"mnu_YKucult")),
          mnu_Yardim(find<QMenu>(w, u"mnu_Yardim")),
          mnu_Yardimm(find<QAction>(w, u"mnu_Yardimm")),
          sep4(find<QAction>(w, u"sep4")),
          mnu_Hakkinda(find<QAction>(w, u"mnu_Hakkinda")) {}

    // A toolbar button by key, nullptr for none.
    QAction* toolAction(QStringView key) const {
        // Toolbar1 itself is nullptr when the window has no such toolbar, and then no key finds a
        // button.
        return Toolbar1 ? Toolbar1->action(key) : nullptr;
    }

    QMdiArea* mdiArea;
    MainToolbar* Toolbar1;
    StatusPanels* StatusBar1;
    QLabel* lbl_toolkitap;
    QComboBox* cmb_Kitaplar;
    QLabel* lbl_tool;
    QProgressBar* prg_gosterge;
    QTimer* tmrVersion;
    // The member's type takes part in the lookup: a menu is found as the QMenu of that name, not
    // as the action that opens it.
    QMenu* mnu_AnaMenu;
    QAction* mnu_Arama;
    QAction* mnu_Icerik;
    QAction* sep1;
    QAction* mnu_NewWindow;
    QAction* mnu_not;
    QAction* sep2;
    QAction* mnu_yazdir;
    QAction* sep3;
    QAction* mnu_cik;
    QMenu* mnu_Duzen;
    QAction* mnu_kes;
    QAction* mnu_Kopyala;
    QAction* mnu_Yapistir;
    QMenu* mnu_listele;
    QAction* mnu_Konu;
    QAction* mnu_Kitap;
    QAction* mnu_Oran;
    QMenu* mnu_yazi;
    QAction* mnu_yBuyult;
    QAction* mnu_yNormal;
    QAction* mnu_YKucult;
    QMenu* mnu_Yardim;
    QAction* mnu_Yardimm;
    QAction* sep4;
    QAction* mnu_Hakkinda;

  private:
    // Searches the window's children at any depth. Both the type and the exact name must match, so
    // renaming a control or changing its class leaves nullptr here instead of a build error.
    template <class T>
    static T* find(const QObject& w, QStringView name) {
        return w.findChild<T*>(name.toString());
    }
};

inline MainParts parts(const QObject& w) {
    return MainParts(w);
}
// The window must exist, as the pointer is dereferenced unchecked.
inline MainParts parts(const QObject* w) {
    return MainParts(*w);
}
// T is deduced from the caller's unique_ptr, which keeps its ownership.
template <class T>
MainParts parts(const std::unique_ptr<T>& w) {
    return MainParts(*w);
}

}  // namespace lumora::testing
