/*
 * Starts the program: sets up the Qt application and its Turkish texts, settles the program
 * folder, then builds, wires and loads the main window before entering the event loop. wireWindows
 * joins the main window's requests to the notebook, help and about windows, so that the main
 * window need not know them. A failed folder or a failed load ends the program with exit code 1.
 */
#include "browser/frm_arama.h"
#include "mainwindow/kitaplarmdi.h"
#include "programfolder/programfolder.h"
#include "registry/readerstate.h"
#include "ui/messenger.h"
#include "webview/webview.h"

#include "help/frm_yardim.h"
#include "help/frmhakkinda.h"
#include "notebook/windows/frm_icerikcopy.h"
#include "ui/windowplacement.h"
#include "update/notice/updatenotice.h"
#include "version/lumoraversion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Windows from other folders, shown on the main window's requests.
void wireWindows(lumora::KitaplarMDI& mdi) {
    using lumora::notebook::frm_IcerikCopy;
    QObject::connect(&mdi, &lumora::KitaplarMDI::notebookRequested, &mdi,
                     [&mdi] { frm_IcerikCopy::showNotebook(&mdi); });
    // Pasting goes to a notebook that already exists; without one the request is dropped and none
    // is opened.
    QObject::connect(&mdi, &lumora::KitaplarMDI::notebookPasteRequested, &mdi, [&mdi] {
        if (frm_IcerikCopy* notebook = frm_IcerikCopy::notebookOf(&mdi))
            notebook->pasteFromClipboard();
    });
    // The result of closeNotebook is passed on as the guard's answer.
    mdi.setUnloadGuard([&mdi] { return frm_IcerikCopy::closeNotebook(&mdi); });
    // The notebook opens where the reader last left it.
    const QString notebookPlace = u"frm_IcerikCopy"_s;
    // The first function reads the kept place and the second writes it, both under the same name.
    // With nothing kept, the notebook gets no place from here.
    frm_IcerikCopy::setPlaceStore(
        {[&mdi, notebookPlace]() -> std::optional<QRect> {
             const auto kept = lumora::reg::ReaderState(mdi.registry()).windowPlace(notebookPlace);
             if (!kept) return std::nullopt;
             // Fitted to the screens present now, as a monitor may have gone since the place was
             // kept.
             return lumora::ui::placeOnScreens(kept->geometry, kept->screen,
                                               lumora::ui::currentScreenAreas());
         },
         [&mdi, notebookPlace](const QRect& geometry) {
             lumora::reg::ReaderState(mdi.registry())
                 .setWindowPlace(notebookPlace,
                                 {geometry, lumora::ui::screenNameAt(geometry.center()), false});
         }});
    QObject::connect(&mdi, &lumora::KitaplarMDI::helpRequested, &mdi, [&mdi] {
        // The browser window is looked up at each call and not captured, since it can be closed
        // and made again while help is open.
        lumora::frm_yardim::showHelp(&mdi, &mdi.yardim, [&mdi](int tab) {
            if (lumora::BrowserWindow* browser = mdi.browserWindow()) browser->showTab(tab);
        });
    });
    QObject::connect(&mdi, &lumora::KitaplarMDI::aboutRequested, &mdi,
                     [&mdi] { lumora::frmHakkinda::showAbout(&mdi); });
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs before the QApplication exists, so it cannot use anything that needs one.
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    QGuiApplication::setDesktopFileName(u"lumora"_s);

    // Turkish texts on the standard buttons (Tamam, İptal, Evet, Hayır).
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // installTranslator takes no ownership, so the translator lives in main until the event loop
    // has ended. If the load fails, the buttons keep Qt's built-in texts.
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish), u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    // A read-only install runs from the user's own copy of its program folder.
    const lumora::programfolder::Choice folder =
        lumora::programfolder::prepare(QCoreApplication::applicationDirPath());
    // No main window exists yet, hence the message without a parent.
    if (!folder.error.isEmpty()) {
        lumora::Messenger().show(nullptr, QMessageBox::Critical, u"Lumora"_s, folder.error);
        return 1;
    }

    // Takes a factory and not a finished window, because the browser window is made anew after it
    // was closed.
    lumora::KitaplarMDI mainWindow(
        folder.folder, [](lumora::KitaplarMDI& mdi) { return new lumora::frm_Arama(mdi); });
    // Wired before load, so that requests, unload guard and notebook place are ready for whatever
    // loading sets off.
    wireWindows(mainWindow);
    // Owned by the main window; its timer drives the checks after load.
    new lumora::UpdateNotice(mainWindow);
    if (!mainWindow.load()) return 1;
    if (!folder.notice.isEmpty()) {
        // Told once, over the main window, without holding up the start.
        auto* box = new QMessageBox(QMessageBox::Information, u"Lumora"_s, folder.notice,
                                    QMessageBox::Ok, &mainWindow);
        // open() returns at once, so the box lives on the heap and deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    return QApplication::exec();
}
