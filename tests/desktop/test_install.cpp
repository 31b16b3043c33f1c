// The per-user install: scripts/install-user.sh from the built folder into a
// temporary prefix and data folder, then the installed programs, entries and
// icons as the desktop finds them.
#include "registry/autostartentries.h"
#include "support/programrun.h"
#include "support/qstringprinter.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;
using lumora::reg::AutostartEntries;

using lumora::testsupport::bytesOf;
using lumora::testsupport::filesUnder;
using lumora::testsupport::writeBytes;

namespace {

// These folders and the program lists below come from the build as macros, so one test source
// follows whatever set of programs was configured.
const QString sourceDir = QStringLiteral(LUMORA_SOURCE_DIR);
const QString buildDir = QStringLiteral(LUMORA_BUILD_DIR);
const QString distDir = QStringLiteral(LUMORA_DIST_DIR);

// Empty parts are dropped: "a,,b," gives "a" and "b", and an empty macro gives an empty list.
// Loops over such a list do nothing instead of testing a program without a name.
QStringList listOf(const char* commaList) {
    return QString::fromUtf8(commaList).split(u',', Qt::SkipEmptyParts);
}
const QStringList programs = listOf(LUMORA_INSTALLED_PROGRAMS);
const QStringList entryPrograms = listOf(LUMORA_ENTRY_PROGRAMS);
const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

using Outcome = lumora::testsupport::ProgramRun;

Outcome run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            const QString& workDir) {
    return lumora::testsupport::runProgram(program, args, env, 240000, workDir);
}

// The keys of an entry's [Desktop Entry] group.
QMap<QString, QString> entryKeys(const QString& path) {
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(bytesOf(path)).split(u'\n')) {
        // Any group header switches the state, so keys of another group, such as one for a desktop
        // action, do not overwrite those of the main group.
        if (line.startsWith(u'[')) inEntry = line == u"[Desktop Entry]"_s;
        // The cut is at the first equals sign, so a value may hold more of them: "Exec=/a --x=1"
        // gives the key "Exec" and the value "/a --x=1". A line without the sign, or with nothing
        // before it, is passed over.
        const qsizetype eq = line.indexOf(u'=');
        if (inEntry && eq > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

void expectValidEntry(const QString& path) {
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    // A missing validator fails the test instead of skipping the check. The assertion leaves only
    // this helper, so the caller carries on with its own checks.
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing";
    const Outcome r =
        run(validator, {path}, QProcessEnvironment::systemEnvironment(), QDir::tempPath());
    EXPECT_EQ(r.exitCode, 0) << path.toStdString() << ": " << r.out.toStdString()
                             << r.err.toStdString();
}

// A user's temporary home: install prefix, data and configuration folders.
class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // A blank and a Turkish letter in the prefix, as a home folder may have.
        prefix = home.path() + u"/Programlarım/lumora 5"_s;
        data = home.path() + u"/veri"_s;
        env = QProcessEnvironment::systemEnvironment();
        // HOME and both XDG folders point below the temporary folder, so programs that follow
        // these variables keep off the real user's files. Every process started with this
        // environment sees the same folders, which lets a test look for what a program has
        // written.
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_DATA_HOME"_s, data);
        env.insert(u"XDG_CONFIG_HOME"_s, home.path() + u"/ayarlar"_s);
        env.insert(u"LUMORA_BUILD_DIR"_s, buildDir);
    }

    // Can be called again on the same prefix to install over an earlier run. The fatal assertion
    // returns from this method only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void install() {
        const Outcome r =
            run(sourceDir + u"/scripts/install-user.sh"_s, {prefix}, env, home.path());
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    }

    // Starts the companion that lies in the given folder, but with the temporary home as working
    // folder. A library found through the working folder therefore cannot pass for the program's
    // own.
    Outcome tree(const QString& folder) const {
        return run(folder + u"/lumora-cli"_s, {u"tree"_s}, env, home.path());
    }

    QString entryFile(const QString& program) const {
        return data + u"/applications/"_s + program + u".desktop"_s;
    }

    // Owns the folder that the paths below lie in and removes it with its contents when the
    // fixture goes. Each test has its own fixture and so starts with nothing installed.
    QTemporaryDir home;
    QString prefix;
    QString data;
    QProcessEnvironment env;
};

}  // namespace

TEST_F(InstallTest, InstallGivesAWorkingProgramFolderWithEntriesAndIcons) {
    ASSERT_NO_FATAL_FAILURE(install());

    // The program folder holds exactly what the build's program folder ships.
    QStringList expected = {u"Notlar/notlar.nd"_s,
                            u"OKU/ND.htm"_s,
                            u"OKU/duaimages/ayrac.gif"_s,
                            u"OKU/duaimages/gul.gif"_s,
                            u"OKU/duaimages/yildiz.gif"_s,
                            u"OKU/print.gif"_s,
                            u"kitaplar.nd"_s};
    expected << programs;
    // The companion's manual page, under the prefix's man folder.
    if (programs.contains(u"lumora-cli"_s)) expected << u"share/man/man1/lumora-cli.1"_s;
    // Lists compare element by element, so the order counts: capitals sort before small letters,
    // which puts "OKU/print.gif" ahead of "kitaplar.nd". One extra file fails the comparison just
    // as a missing one does.
    expected.sort();
    EXPECT_EQ(filesUnder(prefix), expected);
    for (const QString& program : programs)
        EXPECT_TRUE(QFileInfo(prefix + u'/' + program).isExecutable()) << program.toStdString();
    EXPECT_EQ(bytesOf(prefix + u"/kitaplar.nd"_s), bytesOf(distDir + u"/kitaplar.nd"_s));
    EXPECT_EQ(bytesOf(prefix + u"/OKU/ND.htm"_s), bytesOf(buildDir + u"/program/OKU/ND.htm"_s));

    // The installed companion reads the library of its own folder.
    const Outcome installed = tree(prefix);
    ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
    // Needed beside the comparison below, since two empty outputs would be equal too.
    EXPECT_FALSE(installed.out.isEmpty());
    EXPECT_EQ(installed.out, tree(buildDir + u"/program"_s).out);

    for (const QString& program : entryPrograms) {
        SCOPED_TRACE(program.toStdString());
        const QString entry = entryFile(program);
        expectValidEntry(entry);
        const auto keys = entryKeys(entry);
        EXPECT_EQ(keys.value(u"Type"_s), u"Application"_s);
        // A missing key reads as an empty string, so an absent and an empty value fail alike.
        for (const QString& key : {u"Name"_s, u"GenericName"_s, u"Comment"_s})
            EXPECT_FALSE(keys.value(key).isEmpty()) << key.toStdString();
        // The icon is named without folder or ending, which leaves the desktop to find it in the
        // hicolor theme folders checked below.
        EXPECT_EQ(keys.value(u"Icon"_s), program);
        // The prefix holds a blank, so the path cannot stand bare in Exec. It is decoded first and
        // then compared with the plain path.
        EXPECT_EQ(AutostartEntries::commandFromExec(keys.value(u"Exec"_s)),
                  QString(prefix + u'/' + program));

        const QString hicolor = data + u"/icons/hicolor/"_s;
        for (const int size : iconSizes) {
            // Both places take the one number, so 48 gives "48x48/apps/". The arg call applies to
            // the literal alone, before the joins, and so cannot touch a percent sign in the
            // folder's path.
            const QString png = hicolor + u"%1x%1/apps/"_s.arg(size) + program + u".png"_s;
            const QImage image(png);
            // Fatal, because an image that failed to load has no centre pixel to read below.
            ASSERT_FALSE(image.isNull()) << png.toStdString();
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << size;  // drawn, not blank
        }
        const QString svg = hicolor + u"scalable/apps/"_s + program + u".svg"_s;
        EXPECT_FALSE(bytesOf(svg).isEmpty());
    }

    // The installed tray reader enters itself for start at logon on its first
    // run: its application entry, with the installed path, started at logon.
    if (entryPrograms.contains(u"lumoratek"_s)) {
        const QString config = env.value(u"XDG_CONFIG_HOME"_s);
        // Built on the same configuration folder that the program receives through its
        // environment, so both sides mean the same file.
        const AutostartEntries autostart(config + u"/autostart"_s);
        const QString file = autostart.filePath(u"LumoraTek"_s);
        QProcess tek;
        tek.setProcessEnvironment(env);
        tek.setWorkingDirectory(home.path());
        tek.start(prefix + u"/lumoratek"_s, {});
        ASSERT_TRUE(tek.waitForStarted());
        // Each round waits up to 100 ms, which makes about 60 seconds in all. The loop ends sooner
        // once the file is there or the program has exited.
        for (int i = 0; i < 600 && !QFile::exists(file) && tek.state() == QProcess::Running; ++i)
            tek.waitForFinished(100);
        // The program is stopped before the assertions that follow, so a failure there does not
        // leave it running while the test returns.
        tek.terminate();
        if (!tek.waitForFinished(30000)) tek.kill();
        ASSERT_TRUE(QFile::exists(file)) << tek.readAllStandardError().toStdString();
        // The start-at-logon file must be the application entry byte for byte with a single line
        // added at its end.
        EXPECT_EQ(bytesOf(file),
                  bytesOf(entryFile(u"lumoratek"_s)) + "X-GNOME-Autostart-enabled=true\n");
        EXPECT_EQ(autostart.read(u"LumoraTek"_s), std::optional<QString>(prefix + u"/lumoratek"_s));
        expectValidEntry(file);
    }
}

TEST_F(InstallTest, SecondInstallKeepsNotesAndReplacesTheLibrary) {
    ASSERT_NO_FATAL_FAILURE(install());
    // Shows that a first install does lay down the shipped notes, so finding other notes after the
    // second one means they were kept.
    EXPECT_EQ(bytesOf(prefix + u"/Notlar/notlar.nd"_s), bytesOf(distDir + u"/notlar.nd"_s));

    // The reader's notes, a library the tray reader has counted in and a journal
    // left by a run that was cut short.
    QByteArray notes = "SQLite format 3";
    // The first round adds a zero byte, which completes the 16-byte header of an SQLite file. As 7
    // and 256 share no factor, the rest runs through every byte value, so a copy that altered
    // zeros or line ends would show.
    for (int i = 0; i < 4096; ++i) notes += char(i * 7 % 256);
    writeBytes(prefix + u"/Notlar/notlar.nd"_s, notes);
    // The added bytes make the library differ from the shipped one; without them the comparison
    // after the second install would hold even if nothing had been replaced.
    writeBytes(prefix + u"/kitaplar.nd"_s, bytesOf(prefix + u"/kitaplar.nd"_s) + "sayac");
    writeBytes(prefix + u"/kitaplar.nd-journal"_s, "eski günlük");

    ASSERT_NO_FATAL_FAILURE(install());
    EXPECT_EQ(bytesOf(prefix + u"/Notlar/notlar.nd"_s), notes);
    EXPECT_EQ(bytesOf(prefix + u"/kitaplar.nd"_s), bytesOf(distDir + u"/kitaplar.nd"_s));
    // SQLite looks for a journal by the database's name and may roll it back, so an old one must
    // not stay beside a new library.
    EXPECT_FALSE(QFile::exists(prefix + u"/kitaplar.nd-journal"_s));
    EXPECT_EQ(tree(prefix).exitCode, 0);
}

// The install script writes Exec values as the start-at-logon entries do.
TEST(ExecValue, InstallScriptQuotesPathsAsTheEntriesDo) {
    // Covers characters that Exec quotes or gives a meaning: blank, tab, percent sign, dollar,
    // double quote, backslash and shell signs, with letters outside ASCII besides. The semicolon
    // also separates list items in CMake.
    const QString paths[] = {
        u"/opt/lumora/lumora"_s, u"/home/ali/Lumora Tek/lumoratek"_s,
        u"/opt/çalış/lumora"_s,  u"/opt/100%/lumora"_s,
        u"/opt/a$b/L\"x\\y"_s,   u"/opt/a'b/(c)&d;e"_s,
        u"/opt/t\tab/lumora"_s,
    };
    const QString script = sourceDir + u"/desktop/execvalue.cmake"_s;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // CMake takes the definition only if it stands before -P. The path is passed as one
        // argument without a shell, so no further quoting comes into play.
        const Outcome r =
            run(QStringLiteral(LUMORA_CMAKE), {u"-DLUMORA_PATH="_s + path, u"-P"_s, script},
                QProcessEnvironment::systemEnvironment(), QDir::tempPath());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The answer is expected on standard error, where CMake's message() writes when given no
        // mode, with a line end after it.
        EXPECT_EQ(r.err, AutostartEntries::execValue(path) + u'\n');
        // Equal output alone would not show that the quoting is right, so the value must also
        // decode to the path it came from.
        EXPECT_EQ(AutostartEntries::commandFromExec(AutostartEntries::execValue(path)), path);
    }
}
