#include "frm_arama.h"
#include "kitaplarmdi.h"
#include "programfolder.h"
#include "webview.h"

#include "frm_icerikcopy.h"
#include "frm_yardim.h"
#include "frmhakkinda.h"
#include "lumoralogo.h"
#include "lumoraversion.h"
#include "updatenotice.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTabWidget>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Windows from other folders, reached through the main window's hooks.
void wireWindows(lumora::KitaplarMDI& mdi) {
    using lumora::notebook::frm_IcerikCopy;
    mdi.showNotebook = [&mdi] { frm_IcerikCopy::showNotebook(&mdi); };
    mdi.pasteIntoNotebook = [&mdi] {
        if (frm_IcerikCopy* notebook = frm_IcerikCopy::notebookOf(&mdi))
            notebook->pasteFromClipboard();
    };
    mdi.beforeUnload = [&mdi] { return frm_IcerikCopy::closeNotebook(&mdi); };
    mdi.showHelp = [&mdi] {
        lumora::frm_yardim::showHelp(&mdi, &mdi.yardim, [&mdi](int tab) {
            if (auto* arama = static_cast<lumora::frm_Arama*>(mdi.browserWindow()))
                arama->tb_Arama->setCurrentIndex(tab);
        });
    };
    mdi.showAbout = [&mdi] { lumora::frmHakkinda::showAbout(&mdi); };
    // The same picture as the installed desktop icon.
    mdi.setWindowIcon(lumora::LumoraLogo::icon());
}

}  // namespace

int main(int argc, char* argv[]) {
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    QGuiApplication::setDesktopFileName(u"lumora"_s);

    // Turkish texts on the standard buttons (Tamam, İptal, Evet, Hayır).
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish), u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    // A read-only install runs from the user's own copy of its program folder.
    const lumora::programfolder::Choice folder =
        lumora::programfolder::prepare(QCoreApplication::applicationDirPath());
    if (!folder.error.isEmpty()) {
        QMessageBox::critical(nullptr, u"Lumora"_s, folder.error);
        return 1;
    }

    lumora::KitaplarMDI mainWindow(
        folder.folder, [](lumora::KitaplarMDI& mdi) { return new lumora::frm_Arama(mdi); });
    wireWindows(mainWindow);
    // Owned by the main window; its timer drives the checks after load.
    new lumora::UpdateNotice(mainWindow);
    if (!mainWindow.load()) return 1;
    if (!folder.notice.isEmpty()) {
        // Told once, over the main window, without holding up the start.
        auto* box = new QMessageBox(QMessageBox::Information, u"Lumora"_s, folder.notice,
                                    QMessageBox::Ok, &mainWindow);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    return QApplication::exec();
}
