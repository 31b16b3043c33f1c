/*
 * Checks that values under the Run key are kept as desktop entry files in the autostart folder of
 * the temporary configuration home. Tests write through the api and compare the file text, or
 * place a file by hand and read it through the api. The fixture supplies the folder, store and
 * api, so no case touches the user's real autostart entries.
 */
#include "registryfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using namespace lumora::reg;

namespace {

// A file that can't be opened gives a null string, so a missing entry shows up as a text mismatch
// in the caller.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Makes the parent folder first, because nothing may have created it yet. A failed assertion
// returns from this helper only; the calling test goes on.
void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

}  // namespace

class AutostartTest : public RegistryTest {
  protected:
    // The base name is the value name in lower case: value LumoraTek is looked for in
    // lumoratek.desktop.
    QString entryFile(const QString& base) const {
        return dir.path() + u"/autostart/"_s + base + u".desktop"_s;
    }
    const QString run = RegistryStore::runKeyPath();
};

// The Run key's values are autostart entries: writing makes a valid entry
// whose Exec runs the path, reading gives the path back, deleting removes it.
TEST_F(AutostartTest, RunValueIsAnAutostartEntry) {
    // Two layers of escaping meet in the last case. Quoting puts a backslash before $, the quote
    // and the backslash; the file's string form then doubles each backslash. So $ ends as two
    // backslashes and $, and one backslash ends as four. A percent sign is doubled, as a single
    // one starts a field code.
    struct Case {
        QString command;
        QString exec;  // as the file holds it
    } const cases[] = {
        {u"/opt/lumora/LumoraTek"_s, u"/opt/lumora/LumoraTek"_s},
        {u"/home/ali/Uygulamalar/Lumora Tek/LumoraTek"_s,
         u"\"/home/ali/Uygulamalar/Lumora Tek/LumoraTek\""_s},
        {u"/opt/çalış/LumoraTek"_s, u"/opt/çalış/LumoraTek"_s},
        {u"/opt/100%/LumoraTek"_s, u"/opt/100%%/LumoraTek"_s},
        {u"/opt/a$b/L\"x\\y"_s, u"\"/opt/a\\\\$b/L\\\\\"x\\\\\\\\y\""_s},
    };
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // Every case writes the same value name, so each one also shows that an existing entry is
        // replaced as a whole.
        api->AnahtarDegerYaz(run, u"LumoraTek"_s, c.command, 1);
        EXPECT_EQ(readText(entryFile(u"lumoratek"_s)),
                  u"[Desktop Entry]\nType=Application\nName=LumoraTek\nExec="_s + c.exec +
                      u"\nX-GNOME-Autostart-enabled=true\n"_s);
        EXPECT_EQ(api->AnahtarDegerOku(run, u"LumoraTek"_s), QVariant(c.command));
        // The outside validator is an extra check, made only where the tool is installed.
        if (!validator.isEmpty()) {
            QProcess p;
            p.start(validator, {entryFile(u"lumoratek"_s)});
            ASSERT_TRUE(p.waitForFinished());
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        }
    }

    // Key path and value name ignore case; the key exists without being created.
    const QString lower = run.toLower();
    // The entry still holds the command of the last case, the fifth.
    EXPECT_EQ(api->AnahtarDegerOku(lower, u"LUMORATEK"_s), QVariant(cases[4].command));
    api->DegerSil(HKEY_CURRENT_USER, lower, u"lumoraTek"_s);
    EXPECT_FALSE(QFile::exists(entryFile(u"lumoratek"_s)));
    EXPECT_FALSE(api->AnahtarDegerOku(run, u"LumoraTek"_s).isValid());
    api->DegerSil(HKEY_CURRENT_USER, run, u"LumoraTek"_s);  // nothing left to delete
}

// A program that carries its entry form gets it, with its own Exec and start
// at logon switched on; the command reads back as written.
TEST_F(AutostartTest, EntryTakesTheFormTheProgramCarries) {
    const QString command = u"/home/ali/Lumora Tek/ornek"_s;
    api->AnahtarDegerYaz(run, u"Ornek"_s, command, 1);
    // Only the Exec of the main group is replaced: the action group keeps /eski/ornek --yeni. The
    // autostart switch has to stand before the action group, or it would belong to that group.
    EXPECT_EQ(readText(entryFile(u"ornek"_s)),
              u"[Desktop Entry]\nType=Application\nName=Örnek\n"
              u"Comment=Açılışta başlayan örnek program\nIcon=ornek\n"
              u"Exec=\"/home/ali/Lumora Tek/ornek\"\nTerminal=false\nActions=yeni;\n"
              u"X-GNOME-Autostart-enabled=true\n\n"
              u"[Desktop Action yeni]\nName=Yeni\nExec=/eski/ornek --yeni\n"_s);
    EXPECT_EQ(api->AnahtarDegerOku(run, u"ornek"_s), QVariant(command));
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (!validator.isEmpty()) {
        QProcess p;
        p.start(validator, {entryFile(u"ornek"_s)});
        ASSERT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
}

TEST_F(AutostartTest, WritesThatCannotBeEntriesStoreNothing) {
    // Kind 4 is a number, which can't be a command to run.
    api->AnahtarDegerYaz(run, u"LumoraTek"_s, 1, 4);
    // Joined to the folder unchecked, this name would leave it and give kaçak.desktop one level
    // up, the path tested below.
    api->AnahtarDegerYaz(run, u"../kaçak"_s, u"/x"_s, 1);
    api->AnahtarDegerYaz(run, u""_s, u"/x"_s, 1);
    EXPECT_TRUE(QDir(dir.path() + u"/autostart"_s).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + u"/kaçak.desktop"_s));
    EXPECT_FALSE(api->AnahtarDegerOku(run, u"LumoraTek"_s).isValid());
}

// Entries made by others read as the desktop would take them.
TEST_F(AutostartTest, OtherEntriesReadAsTheDesktopSeesThem) {
    // An invalid read stands for an entry that doesn't start at logon. The third case mixes a
    // comment, CRLF line ends and spaces around the equals sign; the fourth shows that Exec of a
    // later group doesn't override the main one.
    struct Case {
        const char* file;
        QString text;
        QVariant read;
    } const cases[] = {
        {"gizli", u"[Desktop Entry]\nType=Application\nExec=/x\nHidden=true\n"_s, {}},
        {"kapali", u"[Desktop Entry]\nExec=/x\nX-GNOME-Autostart-enabled=false\n"_s, {}},
        {"args", u"# yorum\n[Desktop Entry]\r\nExec = nm-applet --sm-disable\r\n"_s,
         u"nm-applet --sm-disable"_s},
        {"action", u"[Desktop Entry]\nExec=/a\n[Desktop Action b]\nExec=/b\n"_s, u"/a"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromUtf8(c.file);
        writeText(entryFile(name), c.text);
        const QVariant got = api->AnahtarDegerOku(run, name);
        // An invalid variant also turns into empty text, so validity is compared apart from the
        // text.
        EXPECT_EQ(got.isValid(), c.read.isValid());
        EXPECT_EQ(got.toString(), c.read.toString());
    }
}
