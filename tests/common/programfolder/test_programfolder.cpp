// Which program folder the programs use, and the per-user copy a read-only
// install gives each user: made once, reused, refreshed when the installed
// library changes, the notes never touched.
#include "programfolder/programfolder.h"
#include "support/qstringprinter.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
namespace pf = lumora::programfolder;

using lumora::testsupport::bytesOf;
using lumora::testsupport::filesUnder;
using lumora::testsupport::writeBytes;

namespace {

// Paths relative to a program folder, used both to build an install and to compare the copy with
// it. The notes file is left out because it follows rules of its own.
const QStringList shipped = {u"kitaplar.nd"_s, u"OKU/ND.htm"_s, u"OKU/print.gif"_s,
                             u"OKU/duaimages/gul.gif"_s};

// An install under a temporary root: the program folder content either in the
// executables' folder or, packaged, in PREFIX/share/lumora beside PREFIX/lib/lumora.
class ProgramFolderTest : public ::testing::Test {
  protected:
    // Builds the packaged layout by default, with the executables' folder left empty. Each file's
    // bytes contain its own path, so a copy that mixed up two files would show.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        prefix = root.path() + u"/kurulu"_s;
        exeDir = prefix + u"/lib/lumora"_s;
        shared = prefix + u"/share/lumora"_s;
        ASSERT_TRUE(QDir().mkpath(exeDir));
        for (const QString& rel : shipped) writeBytes(shared + u'/' + rel, "ilk " + rel.toUtf8());
        writeBytes(shared + u"/Notlar/notlar.nd"_s, "boş not dosyası");
        options.dataHome = root.path() + u"/ev/.local/share"_s;
        // Naming the prefix as a system folder makes the install count as read-only whatever the
        // real permissions are, so the tests also hold when run as root.
        options.systemPrefixes = {prefix};
        user = options.dataHome + u"/lumora"_s;
    }

    // Prepares the folder and also checks that folderFor, asked afterwards, agrees: it must name
    // the prepared folder, or the user's one if preparing failed.
    pf::Choice start() {
        const pf::Choice c = pf::prepare(exeDir, options);
        EXPECT_EQ(pf::folderFor(exeDir, options), c.error.isEmpty() ? c.folder : user);
        return c;
    }

    QTemporaryDir root;
    // user is the path where the copy is expected. SetUp only computes it, so its existence later
    // shows that prepare made it.
    QString prefix, exeDir, shared, user;
    // Points the data folder below root, which keeps the tests out of the real home folder.
    pf::Options options;
};

}  // namespace

// One row of the choice test. The name ends up in the test's name, so it may hold only letters,
// digits and underscores.
struct FolderCase {
    const char* name;
    bool split;   // packaged layout: the content in share/lumora
    bool system;  // the install is under a folder never written
    bool expectUser;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FolderChoice : public ProgramFolderTest, public ::testing::WithParamInterface<FolderCase> {};

// Lays out the install for the row, prepares once, then expects either the installed folder itself
// with no user folder made, or a full copy with the install untouched.
TEST_P(FolderChoice, UsesTheInstalledFolderOnlyWhenItMayBeWritten) {
    const FolderCase& c = GetParam();
    // The shared folder from SetUp stays in place, so both places have content here. The different
    // first words, "kendi" and "ilk", show which of the two was used.
    if (!c.split) {
        for (const QString& rel : shipped) writeBytes(exeDir + u'/' + rel, "kendi " + rel.toUtf8());
        // An empty notes folder without a template; the copy must still end up with a Notlar
        // folder.
        QDir().mkpath(exeDir + u"/Notlar"_s);
    }
    // With only /usr listed, the temporary install lies outside the system folders and may be
    // written.
    if (!c.system) options.systemPrefixes = {u"/usr"_s};
    // Taken once the layout is complete, so a later difference can only come from prepare.
    const QStringList before = filesUnder(prefix);
    const pf::Choice r = start();
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notice.isEmpty());
    if (!c.expectUser) {
        EXPECT_EQ(r.folder, c.split ? shared : exeDir);
        // An install that is used directly must not leave a personal folder behind as well.
        EXPECT_FALSE(QFileInfo::exists(user));
        return;
    }
    EXPECT_EQ(r.folder, user);
    const QString source = c.split ? shared : exeDir;
    for (const QString& rel : shipped)
        EXPECT_EQ(bytesOf(user + u'/' + rel), bytesOf(source + u'/' + rel)) << rel.toStdString();
    EXPECT_TRUE(QFileInfo(user + u"/Notlar"_s).isDir());
    // The reader's programs write to the library, so the copy must be writable even though its
    // source counts as read-only.
    EXPECT_TRUE(QFileInfo(user + u"/kitaplar.nd"_s).isWritable());
    // The install itself is left as it was.
    EXPECT_EQ(filesUnder(prefix), before);
}

// The four rows are all combinations of layout and place. Only the place decides between the
// installed folder and a copy; the layout decides where the content is taken from.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderChoice,
    ::testing::Values(FolderCase{"OwnWritableFolder", false, false, false},
                      FolderCase{"OwnFolderUnderSystemPrefix", false, true, true},
                      FolderCase{"PackagedWritable", true, false, false},
                      FolderCase{"PackagedUnderSystemPrefix", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramFolderTest, FirstStartCopiesTheNotesTemplate) {
    const pf::Choice r = start();
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bytesOf(user + u"/Notlar/notlar.nd"_s), "boş not dosyası");
    // Nothing half-made is left beside the folder.
    EXPECT_EQ(QDir(options.dataHome).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"lumora"_s});
}

TEST_F(ProgramFolderTest, WithoutANotesTemplateTheFolderIsMadeForTheNotebook) {
    // Only the file goes. The empty Notlar folder stays in the install.
    QFile::remove(shared + u"/Notlar/notlar.nd"_s);
    const pf::Choice r = start();
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(user + u"/Notlar"_s).isDir());
    EXPECT_FALSE(QFileInfo::exists(user + u"/Notlar/notlar.nd"_s));
}

TEST_F(ProgramFolderTest, SecondStartReusesTheFolderAndKeepsWhatTheUserWrote) {
    ASSERT_TRUE(start().error.isEmpty());
    // The copied library now differs from the installed one, and sayfa.htm exists in the copy
    // alone. Neither may set off a refresh, because only a change in the install counts.
    writeBytes(user + u"/kitaplar.nd"_s, "gösterim sayılarıyla");
    writeBytes(user + u"/Notlar/notlar.nd"_s, "okurun notları");
    writeBytes(user + u"/OKU/sayfa.htm"_s, "programın yazdığı sayfa");
    const pf::Choice again = start();
    ASSERT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    EXPECT_EQ(again.folder, user);
    EXPECT_TRUE(again.notice.isEmpty());
    EXPECT_EQ(bytesOf(user + u"/kitaplar.nd"_s), "gösterim sayılarıyla");
    EXPECT_EQ(bytesOf(user + u"/Notlar/notlar.nd"_s), "okurun notları");
    EXPECT_EQ(bytesOf(user + u"/OKU/sayfa.htm"_s), "programın yazdığı sayfa");
}

TEST_F(ProgramFolderTest, NewerInstalledLibraryReplacesTheCopyAndIsToldOnce) {
    ASSERT_TRUE(start().error.isEmpty());
    writeBytes(user + u"/kitaplar.nd"_s, "gösterim sayılarıyla");
    // By SQLite's naming, a journal belongs to the database it stands beside. Kept next to the
    // replaced library, the old one could be rolled back into it, so it must go along with the old
    // copy.
    writeBytes(user + u"/kitaplar.nd-journal"_s, "eski günlük");
    writeBytes(user + u"/Notlar/notlar.nd"_s, "okurun notları");
    // The upgrade: a new library and page, a new empty notes file.
    writeBytes(shared + u"/kitaplar.nd"_s, "yeni kitaplık");
    writeBytes(shared + u"/OKU/ND.htm"_s, "yeni sayfa");
    // The template changes too, yet the reader's own notes must win over it.
    writeBytes(shared + u"/Notlar/notlar.nd"_s, "yeni boş not dosyası");

    const pf::Choice upgraded = start();
    ASSERT_TRUE(upgraded.error.isEmpty()) << upgraded.error.toStdString();
    EXPECT_EQ(upgraded.folder, user);
    EXPECT_TRUE(upgraded.notice.startsWith(u"Kitaplık güncellendi"_s))
        << upgraded.notice.toStdString();
    EXPECT_EQ(bytesOf(user + u"/kitaplar.nd"_s), "yeni kitaplık");
    EXPECT_EQ(bytesOf(user + u"/OKU/ND.htm"_s), "yeni sayfa");
    EXPECT_FALSE(QFileInfo::exists(user + u"/kitaplar.nd-journal"_s));
    EXPECT_EQ(bytesOf(user + u"/Notlar/notlar.nd"_s), "okurun notları");

    // The upgrade has been taken in by now, so a further start finds nothing new and stays silent.
    const pf::Choice after = start();
    ASSERT_TRUE(after.error.isEmpty());
    EXPECT_TRUE(after.notice.isEmpty());
    EXPECT_EQ(bytesOf(user + u"/Notlar/notlar.nd"_s), "okurun notları");
}

TEST_F(ProgramFolderTest, ChangedPagesAloneAreReplacedWithoutNotice) {
    ASSERT_TRUE(start().error.isEmpty());
    // Only a page file changes and the library keeps its bytes. The copy is refreshed, but the
    // notice is reserved for a new library.
    writeBytes(shared + u"/OKU/print.gif"_s, "yeni resim");
    const pf::Choice r = start();
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.notice.isEmpty());
    EXPECT_EQ(bytesOf(user + u"/OKU/print.gif"_s), "yeni resim");
}

TEST_F(ProgramFolderTest, FolderThatCannotBeMadeGivesATurkishError) {
    // The data folder's place is taken by a file.
    writeBytes(root.path() + u"/ev/.local/share"_s, "dosya");
    // A folder cannot be made below a plain file, not even by root, so preparing fails at the
    // first step.
    const pf::Choice r = pf::prepare(exeDir, options);
    // On failure the folder is empty and the error is set, so callers have to look at error before
    // using folder.
    EXPECT_TRUE(r.folder.isEmpty());
    EXPECT_TRUE(r.error.startsWith(u"Kişisel program klasörü hazırlanamadı"_s))
        << r.error.toStdString();
}

TEST_F(ProgramFolderTest, FailedFirstCopyLeavesNoFolderBehind) {
    // A shipped file whose copy cannot be made (as root too): the name of
    // the temporary copy beside it is longer than a file name may be.
    const QString unplaceable = shared + u"/OKU/"_s + QString(250, u'k') + u".gif"_s;
    writeBytes(unplaceable, "resim");
    const pf::Choice r = pf::prepare(exeDir, options);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(user));
    // Hidden folders are listed too, so a half-made copy under a dotted name would also be
    // noticed.
    EXPECT_EQ(QDir(options.dataHome).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // Once the install is whole again, the folder is made.
    QFile::remove(unplaceable);
    // The same options now succeed, so the failed attempt left nothing that blocks a later one.
    const pf::Choice fixed = pf::prepare(exeDir, options);
    EXPECT_TRUE(fixed.error.isEmpty()) << fixed.error.toStdString();
    EXPECT_EQ(fixed.folder, user);
}

TEST_F(ProgramFolderTest, EachUserHasAFolderOfTheirOwn) {
    // Same install, different data folder: that is all that sets two users apart here.
    pf::Options other = options;
    other.dataHome = root.path() + u"/baska/.local/share"_s;
    const pf::Choice first = pf::prepare(exeDir, options);
    const pf::Choice second = pf::prepare(exeDir, other);
    ASSERT_TRUE(first.error.isEmpty() && second.error.isEmpty());
    EXPECT_NE(first.folder, second.folder);
    // Writing in one copy must not show in the other, which proves that they are separate files.
    writeBytes(first.folder + u"/Notlar/notlar.nd"_s, "birinin notları");
    EXPECT_EQ(bytesOf(second.folder + u"/Notlar/notlar.nd"_s), "boş not dosyası");
}

TEST(ProgramFolderPaths, DataHomeFollowsXdgDataHome) {
    // A null array means that the variable was not set at all. The end of the test relies on this
    // to unset it again rather than leave it set but empty.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/veri");
    EXPECT_EQ(pf::userFolder(), u"/tmp/veri/lumora"_s);
    qputenv("XDG_DATA_HOME", "goreli");  // not absolute: the default
    EXPECT_EQ(pf::userFolder(), QDir::homePath() + u"/.local/share/lumora"_s);
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}
