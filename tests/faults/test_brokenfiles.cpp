/*
 * Puts damaged library, notes and registry files in place and checks what the program's own calls
 * say about them. Sound files are built first and their bytes kept in memory, so that cut versions
 * can be made from them. Each case then writes its bytes, runs one call, compares the start of the
 * message and reads the file again to see that it is unchanged. The message helpers turn success
 * into an empty string, which matches no expected text, so damage that goes unnoticed fails the
 * case.
 */
#include "childprocess.h"
#include "library/bookstree.h"
#include "library/librarydb.h"
#include "notebook/notestore.h"
#include "registry/reg_api.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;
using lumora::notebook::NoteStore;

namespace {

// Bytes that no engine takes for a database.
QByteArray garbage() {
    QByteArray b;
    // The values start 7, 138, 18 and repeat after 251 bytes. The first is not the "S" that opens
    // an SQLite header.
    for (int i = 0; i < 9000; ++i) b += char((i * 131 + 7) % 251);
    return b;
}

// A library of a few hundred topics, so that half of it lacks pages of
// every table but the first.
QByteArray wholeLibrary(const QString& folder) {
    {
        // The fixture ends with this block, before the file's bytes are read below.
        lumora::testsupport::FixtureLibrary lib(folder);
        lib.author(1, u"Nurdemli"_s);
        for (int b = 1; b <= 4; ++b) lib.book(b, 1, u"KİTAP %1"_s.arg(b));
        // Topics go round the four books, topic 1 to book 2 and topic 4 to book 1, which gives
        // each book 100. Together they hold 240,000 letters besides the numbers.
        for (int t = 1; t <= 400; ++t)
            lib.topic(t, 1 + t % 4, u"KONU %1"_s.arg(t), QString(600, u'ş') + QString::number(t));
    }
    return faults::fileBytes(lumora::library::libraryPath(folder));
}

// What the programs say about the file, through the calls they make; "" when
// they say nothing.
QString libraryMessage(const QString& folder) {
    auto con = lumora::library::openLibrary(folder);
    // A library refused at opening gives its own message. The fixed text below for an incomplete
    // tree matches no expected start, so the cut libraries have to be refused here.
    if (!con) return con.error().message;
    // The window says "Kitaplar okunurken hata oluştu..." for an incomplete tree.
    return lumora::library::buildBooksTree(**con).complete ? QString() : u"eksik ağaç"_s;
}

QString notesMessage(const QString& path) {
    NoteStore store(path);
    // The store's constructor reports nothing here; a file that cannot be opened shows in the
    // result of this first insert.
    auto r = store.insert(QDate(2024, 1, 1), u"yeni"_s, u"metin"_s);
    return r.ok() ? QString() : r.error().message;
}

QString registryMessage(const QString& configHome) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    // The variable belongs to the whole process, so the old value is put back at the end, after
    // the block has destroyed the registry object.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    QString message;
    {
        lumora::reg::reg_api api;
        api.AnahtarOlustur(u"SOFTWARE\\Lumora\\LumoraKey"_s, lumora::reg::HKEY_CURRENT_USER);
        api.AnahtarDegerYaz(u"SOFTWARE\\Lumora\\LumoraKey"_s, u"LumoraKey"_s, u"/x"_s, 1);
        // The results of creating and writing are not looked at; reading the value back decides. A
        // message is taken only if the value is missing and the store is not open.
        const bool empty =
            !api.AnahtarDegerOku(u"SOFTWARE\\Lumora\\LumoraKey"_s, u"LumoraKey"_s).isValid();
        if (empty && !api.store().isOpen()) message = api.store().errorText();
    }
    qputenv("XDG_CONFIG_HOME", old);
    return message;
}

}  // namespace

// A broken file gets a Turkish message from the call that meets it, and is
// neither replaced nor changed.
TEST(BrokenFiles, ClearMessageAndTheFileStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString library = lumora::library::libraryPath(folder);
    const QString notes = folder + u"/Notlar/notlar.nd"_s;
    const QString registry = folder + u"/config/lumora/registry.db"_s;
    const QByteArray whole = wholeLibrary(folder);
    QByteArray wholeNotes;
    {
        NoteStore store(notes);
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(store.insert(QDate(2024, 1, 1), u"not"_s, QString(900, u'ğ')).ok());
        // Closed before its bytes are read, so that the copy is of a finished file.
        store.close();
        wholeNotes = faults::fileBytes(notes);
    }
    // Writing a file does not create its folders, so the registry's folder has to exist before its
    // case.
    ASSERT_TRUE(QDir().mkpath(folder + u"/config/lumora"_s));

    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        // Held as a function so that the call runs after the case's file is written, not while the
        // table is being built.
        std::function<QString()> message;
        QString expected;  // start of the message
    } cases[] = {
        {"library of garbage", library, garbage(), [&] { return libraryMessage(folder); },
         u"kitaplar.nd geçerli bir kitaplık dosyası değil."_s},
        {"empty library",
         library,
         {},
         [&] { return libraryMessage(folder); },
         u"kitaplar.nd geçerli bir kitaplık dosyası değil."_s},
        {"library cut to its first page", library, whole.left(4096),
         [&] { return libraryMessage(folder); }, u"kitaplar.nd geçerli bir kitaplık"_s},
        {"library cut in half", library, whole.left(whole.size() / 2),
         [&] { return libraryMessage(folder); }, u"kitaplar.nd geçerli bir kitaplık"_s},
        {"notes of garbage", notes, garbage(), [&] { return notesMessage(notes); },
         u"Not veritabanı açılamadı.\n"_s},
        {"notes cut in half", notes, wholeNotes.left(wholeNotes.size() / 2),
         [&] { return notesMessage(notes); }, u"Not veritabanı açılamadı.\n"_s},
        {"registry of garbage", registry, garbage(),
         [&] { return registryMessage(folder + u"/config"_s); },
         u"Kayıt defteri dosyası açılamadı: "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(faults::writeBytes(c.file, c.bytes));
        const QString message = c.message();
        EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
        EXPECT_EQ(faults::fileBytes(c.file), c.bytes);
        // Removed so that no damaged file is left lying beside the next case's file.
        QFile::remove(c.file);
    }
}
