/*
 * Exercises the store and the API object above it on one temporary database. The API takes either
 * a path or an open key, handles texts and numbers, and turns the store's result codes into codes
 * or invalid values of its own; the store underneath keeps any kind. Most tests create kKey first,
 * because writing a value does not create its key.
 */
#include "registryfixture.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace lumora::reg;

namespace {

const QString kKey = u"SOFTWARE\\Lumora\\Deneme"_s;

// Same type and content; an invalid QVariant only equals another.
void expectSameValue(const QVariant& got, const QVariant& expected) {
    // If only one side is valid the helper returns here, since comparing content would add
    // nothing.
    ASSERT_EQ(got.isValid(), expected.isValid()) << got.toString().toStdString();
    if (expected.isValid()) {
        // QVariant can call numbers of different types equal, so the type is compared separately.
        EXPECT_EQ(got.typeId(), expected.typeId());
        EXPECT_EQ(got, expected);
    }
}

}  // namespace

TEST_F(RegistryTest, StoreLivesInTheConfigFolder) {
    EXPECT_EQ(RegistryStore::defaultPath(), dir.path() + u"/lumora/registry.db"_s);
    EXPECT_EQ(RegistryStore::defaultAutostartDir(), dir.path() + u"/autostart"_s);
    // The fixture's SetUp has already opened the store, which made both the folder and the file.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/lumora/registry.db"_s));

    // The default path is worked out anew at each call, so unsetting the variable takes effect at
    // once. TearDown puts it back.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::defaultPath(), QDir::homePath() + u"/.config/lumora/registry.db"_s);
}

// Writes each row through an open key, then reads it back both through the key and by path. The
// value must return with its type: 1 written as text reads as "1", and "12" written as a number
// reads as 12.
TEST_F(RegistryTest, ValuesRoundTripByKind) {
    struct Case {
        const char* what;
        QVariant value;
        int kind;
        long writeCode;
        QVariant read;  // invalid: nothing stored
    };
    // Numbers are limited to 32 bits: 2147483647 passes, while 1 shifted left by 40, which is
    // 1099511627776, is refused. The last two kinds report success although nothing is stored.
    const Case cases[] = {
        {"text", u"/home/ali/Lumora"_s, 1, 0, u"/home/ali/Lumora"_s},
        {"text outside 1254", u"/home/ali/Kitaplık/لومورا"_s, 1, 0, u"/home/ali/Kitaplık/لومورا"_s},
        {"empty text", u""_s, 1, 0, u""_s},
        {"number as text", 1, 1, 0, u"1"_s},
        {"number", 42, 4, 0, 42},
        {"negative number", -7, 4, 0, -7},
        {"largest number", 2147483647, 4, 0, 2147483647},
        {"digits as number", u"12"_s, 4, 0, 12},
        {"text as number", u"abc"_s, 4, RegCode::InvalidParameter, {}},
        {"number too large", qint64(1) << 40, 4, RegCode::InvalidParameter, {}},
        {"expandable string", u"x"_s, 2, 0, {}},
        {"binary", QByteArray("x"), 3, 0, {}},
    };
    api->AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    RegKey key;
    ASSERT_EQ(store->openKey(HKEY_CURRENT_USER, kKey, &key), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.what);
        // Here the kind comes before the value; AnahtarDegerYaz takes the value first and the kind
        // last.
        EXPECT_EQ(api->DegerYaz(key, name, c.kind, c.value), c.writeCode);
        QVariant read;
        // A row that stored nothing must look just like a value that never existed.
        EXPECT_EQ(api->DegerOku(key, name, read), c.read.isValid() ? 0 : RegCode::FileNotFound);
        expectSameValue(read, c.read);
        expectSameValue(api->AnahtarDegerOku(kKey, name), c.read);
    }
}

TEST_F(RegistryTest, MissingKeyOrValueReadsEmpty) {
    api->AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    api->AnahtarDegerYaz(kKey, u"Var"_s, u"x"_s, 1);
    struct Case {
        QString path;
        QString name;
        long code;
    } const cases[] = {
        {kKey, u"Yok"_s, RegCode::FileNotFound},
        {u"SOFTWARE\\Yok"_s, u"Var"_s, RegCode::InvalidHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(api->AnahtarDegerOku(c.path, c.name).isValid());
        EXPECT_EQ(api->AnahtarDegerOku(c.path, c.name).toString(), u""_s);
        RegKey key;
        // The result is left unchecked on purpose. For the missing path the key stays closed, and
        // reading through it gives InvalidHandle instead of FileNotFound.
        store->openKey(HKEY_CURRENT_USER, c.path, &key);
        // A failed lookup must leave the caller's variable as it was, so it starts with a
        // recognisable text.
        QVariant untouched = u"önceki"_s;
        EXPECT_EQ(api->DegerOku(key, c.name, untouched), c.code);
        EXPECT_EQ(untouched, QVariant(u"önceki"_s));
    }
}

TEST_F(RegistryTest, WriteUnderMissingKeyStoresNothing) {
    // The key does not exist yet, so this write is dropped without creating it.
    api->AnahtarDegerYaz(kKey, u"Ad"_s, u"x"_s, 1);
    RegKey key;
    EXPECT_EQ(store->openKey(HKEY_CURRENT_USER, kKey, &key), RegCode::FileNotFound);
    EXPECT_FALSE(key.open);
    api->AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    // Creating the key afterwards must not bring the dropped value to light.
    EXPECT_FALSE(api->AnahtarDegerOku(kKey, u"Ad"_s).isValid());
}

TEST_F(RegistryTest, OtherKindsAreKeptButReadAsEmpty) {
    RegKey key;
    ASSERT_EQ(store->createKey(HKEY_CURRENT_USER, kKey, &key), 0);
    // Written through the store itself, because the API would not keep these kinds.
    const std::pair<int, QVariant> stored[] = {
        {RegKind::ExpandString, u"%HOME%\\x"_s}, {RegKind::Binary, QByteArray("\x01\x02")}, {7, 5}};
    for (const auto& [kind, data] : stored) {
        SCOPED_TRACE(kind);
        const QString name = u"tür"_s + QString::number(kind);
        ASSERT_EQ(store->setValue(key, name, kind, data), 0);
        QVariant read = u"önceki"_s;
        // The value exists but is not a text or a number. The read returns -1 and clears the
        // variable, unlike a missing value, which leaves it alone.
        EXPECT_EQ(api->DegerOku(key, name, read), -1);
        EXPECT_FALSE(read.isValid());
        EXPECT_FALSE(api->AnahtarDegerOku(kKey, name).isValid());

        RegValue kept;
        // Asked directly, the store still has both the kind and the data unchanged.
        ASSERT_EQ(store->queryValue(key, name, &kept), 0);
        EXPECT_EQ(kept.kind, kind);
        EXPECT_EQ(kept.data, data);
    }
}

TEST_F(RegistryTest, KeysAndNamesIgnoreCase) {
    api->AnahtarOlustur(u"SOFTWARE\\Lumora\\Yazı"_s, HKEY_CURRENT_USER);
    api->AnahtarDegerYaz(u"software\\LUMORA\\YAZI"_s, u"LUMORAKEY"_s, u"x"_s, 1);
    api->AnahtarDegerYaz(u"Software\\\\Lumora\\yazı\\"_s, u"lumorakey"_s, 5, 4);
    EXPECT_EQ(api->AnahtarDegerOku(u"SOFTWARE\\Lumora\\Yazı"_s, u"LumoraKey"_s), QVariant(5));

    // Creating makes the keys above; creating again opens and keeps values.
    struct Case {
        QString path;
        long code;
    } const cases[] = {{u"SOFTWARE"_s, 0},
                       {u"software\\lumora"_s, 0},
                       {u"SOFTWARE\\Başka"_s, RegCode::FileNotFound}};
    for (const Case& c : cases) {
        RegKey key;
        EXPECT_EQ(store->openKey(HKEY_CURRENT_USER, c.path, &key), c.code) << c.path.toStdString();
    }
    api->AnahtarOlustur(u"SOFTWARE\\LUMORA\\yazı"_s, HKEY_CURRENT_USER);
    EXPECT_EQ(api->AnahtarDegerOku(u"SOFTWARE\\Lumora\\Yazı"_s, u"LumoraKey"_s), QVariant(5));
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue) {
    api->AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    api->AnahtarDegerYaz(kKey, u"Sil"_s, u"x"_s, 1);
    api->AnahtarDegerYaz(kKey, u"Kalsın"_s, u"y"_s, 1);
    // Two spellings of one name, so one of these two calls finds nothing to delete and must do so
    // quietly. The third names a key that does not exist and must not touch the same name under
    // kKey.
    api->DegerSil(HKEY_CURRENT_USER, kKey, u"SIL"_s);
    api->DegerSil(HKEY_CURRENT_USER, kKey, u"Sil"_s);
    api->DegerSil(HKEY_CURRENT_USER, u"SOFTWARE\\Yok"_s, u"Kalsın"_s);
    EXPECT_FALSE(api->AnahtarDegerOku(kKey, u"Sil"_s).isValid());
    EXPECT_EQ(api->AnahtarDegerOku(kKey, u"Kalsın"_s), QVariant(u"y"_s));
}

TEST_F(RegistryTest, UnusableStoreFailsQuietly) {
    // A plain file stands where the store needs a folder, which stops even root from creating it.
    QFile blocker(dir.path() + u"/dosya"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RegistryStore broken(blocker.fileName() + u"/lumora/registry.db"_s, dir.path() + u"/as"_s);
    EXPECT_FALSE(broken.isOpen());
    EXPECT_FALSE(broken.errorText().isEmpty());

    // Calls on a closed store must come back without effect, so that a program can go on without
    // its settings.
    reg_api brokenApi(broken);
    brokenApi.AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    brokenApi.AnahtarDegerYaz(kKey, u"Ad"_s, u"x"_s, 1);
    EXPECT_FALSE(brokenApi.AnahtarDegerOku(kKey, u"Ad"_s).isValid());
}

// The store's errors are Turkish, SQLite's own words kept on the last line.
TEST_F(RegistryTest, StoreErrorsAreTurkishWithTheDetailLast) {
    const QString path = dir.path() + u"/bozuk/registry.db"_s;
    ASSERT_TRUE(QDir().mkpath(dir.path() + u"/bozuk"_s));
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The bytes have to be there and be wrong: SQLite takes an empty file for a new database, but
    // 8192 times the letter R fails its header check with code 26.
    junk.write(QByteArray(8192, 'R'));
    junk.close();
    RegistryStore broken(path, dir.path() + u"/as"_s);
    ASSERT_FALSE(broken.isOpen());
    // Three lines in fixed order: what failed and where, the reason, and SQLite's own message with
    // its code.
    EXPECT_EQ(broken.errorText().split(u'\n'),
              (QStringList{u"Kayıt defteri dosyası açılamadı: "_s + path,
                           u"Kayıt defteri dosyası geçerli bir veritabanı değil: başı bozuk ya da "
                           "başka türden bir dosya."_s,
                           u"Ayrıntı: file is not a database (SQLite kodu 26)"_s}));

    // A store whose table went away: the statement's failure, in Turkish.
    api->AnahtarOlustur(kKey, HKEY_CURRENT_USER);
    {
        // A second connection removes the table while the store stays open, so the failure comes
        // from a later statement and not from opening.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RegistryStore::defaultPath()).constData(), &other),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "DROP TABLE reg_values", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    api->AnahtarDegerYaz(kKey, u"Ad"_s, u"x"_s, 1);
    // The path is not named this time, since the file did open. Code 1 is SQLite's general error,
    // so the detail line is what names the missing table.
    EXPECT_EQ(store->errorText(),
              u"Kayıt defteri dosyası kullanılırken bir veritabanı hatası oluştu.\n"
              "Ayrıntı: no such table: reg_values (SQLite kodu 1)"_s);
}
