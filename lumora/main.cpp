#include "frm_arama.h"
#include "kitaplarmdi.h"
#include "webview.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Lumora"_s);
    QApplication::setApplicationVersion(u"5.1"_s);

    // Turkish texts on the standard buttons (Tamam, İptal, Evet, Hayır).
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish), u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    // Later windows (search tab, result pages, extra windows, notebook, help,
    // update check) are wired here, through the factories and hooks of KitaplarMDI.
    lumora::KitaplarMDI mainWindow(
        QCoreApplication::applicationDirPath(),
        [](lumora::KitaplarMDI& mdi) { return new lumora::frm_Arama(mdi); });
    if (!mainWindow.load()) return 1;
    return QApplication::exec();
}
