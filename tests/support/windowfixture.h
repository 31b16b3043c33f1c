#pragma once

// A program folder with a small library, and a main window on it that
// records its messages instead of showing them. Shared by the window tests.

#include "browser/frm_arama.h"
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "support/samplelibrary.h"
#include "webview/webview.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <memory>

namespace lumora::testwindows {

using namespace Qt::StringLiterals;

// Messages the window would have shown.
struct Recorded {
    QList<Messenger::Message> messages;
};

class MainFixture {
  public:
    // withLibrary false: an empty program folder.
    explicit MainFixture(bool withLibrary = true) {
        folder = dir.path() + u"/Program Klasörü"_s;
        QDir().mkpath(folder);
        if (withLibrary) {
            testsupport::FixtureLibrary lib(folder);
            fillLibrary(lib);
        }
        store = std::make_unique<reg::RegistryStore>(dir.path() + u"/registry.db"_s,
                                                     dir.path() + u"/autostart"_s);
        api = std::make_unique<reg::reg_api>(*store);
        mdi =
            std::make_unique<KitaplarMDI>(folder, [](KitaplarMDI& m) { return new frm_Arama(m); });
        mdi->setRegistry(api.get());
        mdi->messenger().setHandler([this](QWidget*, const Messenger::Message& m) {
            recorded.messages.append(m);
            return QMessageBox::Ok;
        });
    }
    ~MainFixture() { mdi.reset(); }

    frm_Arama* arama() const { return static_cast<frm_Arama*>(mdi->browserWindow()); }

    // The node of the books tree with this key, or null.
    QTreeWidgetItem* bookNode(const QString& key) const {
        for (QTreeWidgetItemIterator it(arama()->tvw_Kitaplar); *it; ++it)
            if (TreeItems::key(*it) == key) return *it;
        return nullptr;
    }
    // Clicks the topic with this key in the books tree; true once its page is loaded.
    bool openTopic(const QString& key) {
        QTreeWidgetItem* item = bookNode(key);
        if (!item) return false;
        arama()->tvw_Kitaplar->setCurrentItem(item);
        arama()->tvw_Kitaplar_NodeClick(item);
        return mdi->contentWindow()->wb_Icerik->waitForLoad();
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<reg::RegistryStore> store;
    std::unique_ptr<reg::reg_api> api;
    std::unique_ptr<KitaplarMDI> mdi;
    Recorded recorded;
};

// The shown buttons of a toolbar that are not wholly on the bar (in its "»"
// menu, or cut off at its end), by key or position; empty when all are on it.
inline QString offTheBar(QToolBar& bar) {
    QStringList off;
    const QList<QAction*> actions = bar.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        if (!a->isVisible()) continue;
        QWidget* w = bar.widgetForAction(a);
        if (!w || !w->isVisible() || !bar.rect().contains(w->geometry()))
            off << (a->data().toString().isEmpty() ? QString::number(i + 1) : a->data().toString());
    }
    for (auto* b : bar.findChildren<QToolButton*>(u"qt_toolbar_ext_button"_s))
        if (b->isVisible()) off << u"»"_s;
    return off.join(u' ');
}

// Where the window tests leave pictures for a person to look at.
inline QString shotPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + u"/screens"_s;
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// The gap between the toolbar's last shown button and the bar's end.
inline int gapAtTheEnd(QToolBar& bar) {
    int right = 0;
    for (QAction* a : bar.actions())
        if (QWidget* w = bar.widgetForAction(a); a->isVisible() && w && w->isVisible())
            right = std::max(right, w->geometry().right());
    return bar.contentsRect().right() - right;
}

}  // namespace lumora::testwindows
