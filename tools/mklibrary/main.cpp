// mklibrary: builds what the program folder ships with from the text
// sources in data/.
//   mklibrary --library SOURCE_FOLDER OUTPUT_FILE   the library kitaplar.nd
//   mklibrary --pages SOURCE_FOLDER PAGE_FOLDER     ND.htm, print.gif, duaimages/
//   mklibrary --notes FILE                          an empty notes file, unless one exists

#include "mklibrary/librarysource.h"
#include "mklibrary/librarywriter.h"
#include "mklibrary/notesfile.h"
#include "mklibrary/pagefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace lumora::mklibrary;

namespace {

int report(const lumora::Result<void>& result, const QString& done) {
    if (!result) {
        QTextStream(stderr) << u"mklibrary: "_s << result.error().message << Qt::endl;
        return 1;
    }
    if (!done.isEmpty()) QTextStream(stdout) << done << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"--library"_s && args.size() == 3) {
        auto src = LibrarySource::load(args.at(1));
        if (!src) return report(src.error(), {});
        return report(LibraryWriter::write(*src, args.at(2)), {});
    }
    if (mode == u"--pages"_s && args.size() == 3)
        return report(PageFolder::write(args.at(1), args.at(2)), {});
    if (mode == u"--notes"_s && args.size() == 2) {
        auto made = NotesFile::createIfMissing(args.at(1));
        if (!made) return report(made.error(), {});
        if (!*made)
            return report(
                {}, u"%1 zaten var; dokunulmadı."_s.arg(QDir::toNativeSeparators(args.at(1))));
        return report({}, {});
    }
    QTextStream(stderr) << u"Kullanım:\n"
                           "  mklibrary --library KAYNAK_KLASÖRÜ ÇIKIŞ_DOSYASI\n"
                           "  mklibrary --pages KAYNAK_KLASÖRÜ SAYFA_KLASÖRÜ\n"
                           "  mklibrary --notes DOSYA"_s
                        << Qt::endl;
    return 2;
}
