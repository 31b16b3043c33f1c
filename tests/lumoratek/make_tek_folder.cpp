// Makes a small program folder for the tray reader's desktop check:
// kitaplar.nd with a few topics of author 1 and the page folder.
#include "support/fixturelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using lumora::testsupport::FixtureLibrary;
using lumora::testsupport::FixtureTopic;
using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tek_folder <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s).book(1, 1, u"DENEME KİTABI"_s);
    for (int id = 1; id <= 3; ++id) {
        lib.topic(FixtureTopic(id, 1, u"Deneme Konusu %1"_s.arg(id),
                               u"<P>Bu, %1. deneme konusunun metnidir: çalışkan öğrenci, "
                               u"ışık, gölge, şükür.</P><P>İkinci paragraf.</P>"_s.arg(id)));
    }
    FixtureLibrary::writePageAssets(folder);
    return 0;
}
