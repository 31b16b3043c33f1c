#include "lumoratek/windows/signalquit.h"
#include "lumoratek/windows/task_icon_win.h"
#include "lumoratek/windows/tekicons.h"
#include "programfolder/programfolder.h"
#include "registry/reg_api.h"
#include "ui/messenger.h"
#include "webview/webview.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

using namespace Qt::StringLiterals;

// LumoraTek: the tray reader. It lives as an icon in the notification area
// and shows one of the least-shown topics of the library on a click.
int main(int argc, char* argv[]) {
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"LumoraTek"_s);
    QGuiApplication::setDesktopFileName(u"lumoratek"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(lumora::tek::tekIcon(u"lumoratek"_s));

    // Standard buttons read Tamam, İptal, Evet, Hayır.
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish), u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    lumora::tek::SignalQuit::install(&app);

    // A read-only install runs from the user's own copy of its program folder.
    const lumora::programfolder::Choice folder =
        lumora::programfolder::prepare(QApplication::applicationDirPath());
    if (!folder.error.isEmpty()) {
        lumora::Messenger().show(nullptr, QMessageBox::Critical, u"LumoraTek"_s, folder.error);
        return 1;
    }

    lumora::reg::reg_api api;
    lumora::tek::task_icon_win::Options options;
    options.programFolder = folder.folder;
    options.programPath = QApplication::applicationFilePath();
    lumora::tek::task_icon_win task_icon_win(api, options);
    if (!task_icon_win.load()) return 1;
    if (!folder.notice.isEmpty()) {
        // Told once; the tray icon goes on working while the box is open.
        auto* box = new QMessageBox(QMessageBox::Information, u"LumoraTek"_s, folder.notice);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }

    // Logging off or shutting down ends the program in order.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &task_icon_win,
                     [&task_icon_win](QSessionManager&) { task_icon_win.commitSetting(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &task_icon_win,
                     &lumora::tek::task_icon_win::unload);
    return app.exec();
}
