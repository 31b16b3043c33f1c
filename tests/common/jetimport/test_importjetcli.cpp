/*
 * Runs the import-jet command through runCli and judges it from outside, by exit code, output text
 * and the files left in the folder. Both tests first put a file with the text "eski" at the
 * target, and a refused import must leave that text and the folder's listing as they were.
 */
#include "jetfixtures.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora::jetimport::testing;

namespace {

using CliRun = lumora::testsupport::ProgramRun;
using lumora::testsupport::runCli;

}  // namespace

TEST(ImportJetCommand, RefusesWhatItCannotImportAndChangesNothing) {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"kitaplar.nd"_s);
    {
        // The inner block closes the file, so its bytes are on disk before the command runs.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    const QString garbage = dir.filePath(u"bozuk.nd"_s);
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }

    // No source file is named here, so the usage text is expected.
    CliRun usage = runCli({u"--folder"_s, dir.path(), u"import-jet"_s});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(u"Kullanım"_s));

    CliRun bad = runCli({u"--folder"_s, dir.path(), u"import-jet"_s, garbage});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(u"Jet"_s)) << bad.err.toStdString();

    // This run gives the target by --target instead of --folder, so both ways of naming it are
    // covered.
    CliRun missing = runCli({u"import-jet"_s, dir.filePath(u"yok.nd"_s), u"--target"_s, target});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(u"bulunamadı"_s));

    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski"));
    // An exact listing also catches a backup or temporary file left behind by one of the three
    // runs.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{u"bozuk.nd"_s, u"kitaplar.nd"_s}));
}

// A Jet file that is neither a library nor a notes file.
TEST(ImportJetCommand, RefusesAJetFileOfAnotherKind) {
    // The sample is not present everywhere, so its absence skips the test instead of failing it.
    if (!QFileInfo::exists(jetSample(u"nwind.mdb"_s)))
        GTEST_SKIP() << "Jet sample nwind.mdb not found in " << jetSamples().toStdString();
    QTemporaryDir dir;
    const QString target = dir.filePath(u"kitaplar.nd"_s);
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    CliRun nwind = runCli({u"--folder"_s, dir.path(), u"import-jet"_s, jetSample(u"nwind.mdb"_s)});
    EXPECT_EQ(nwind.exitCode, 2);
    EXPECT_TRUE(nwind.err.contains(u"ne bir kitaplık (kitaplar.nd) ne de bir not dosyası"_s))
        << nwind.err.toStdString();
    EXPECT_TRUE(nwind.out.isEmpty());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{u"kitaplar.nd"_s});
}
