#pragma once

#include "registry/autostartentries.h"
#include "registry/regtypes.h"

#include <QString>
#include <QVariant>

struct sqlite3;

namespace lumora::reg {

// A value as the store holds it: its kind and its data.
struct RegValue {
    int kind = 0;
    QVariant data;
};

// The registry of this system: keys and typed values of the current user in
// one SQLite file, shared safely by both programs (WAL, busy timeout). Key
// paths and value names ignore letter case. The values of the Run key are the
// user's autostart entries, so "start at logon" takes effect on the desktop.
class RegistryStore {
  public:
    explicit RegistryStore(const QString& dbPath = defaultPath(),
                           const QString& autostartDir = defaultAutostartDir());
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
    static QString configHome();
    static QString defaultPath();
    static QString defaultAutostartDir();
    static QString runKeyPath();

    // False when the file could not be opened or created; every key except
    // the Run key then fails to open and nothing is stored.
    bool isOpen() const { return db_ != nullptr; }
    // The last failure in Turkish, the engine's own words on its last line
    // ("Ayrıntı: …").
    QString errorText() const { return error_; }

    // Creates the key and every key above it; an existing key is opened.
    long createKey(Hive root, const QString& path, RegKey* key);
    // Opens an existing key; a missing key gives FileNotFound and an invalid handle.
    long openKey(Hive root, const QString& path, RegKey* key);

    long queryValue(const RegKey& key, const QString& name, RegValue* value);
    // Stores any kind; string data as text, number data as a 32-bit number.
    long setValue(const RegKey& key, const QString& name, int kind, const QVariant& data);
    long deleteValue(const RegKey& key, const QString& name);

  private:
    bool keyExists(const QString& fold, long* code);
    long fail();

    sqlite3* db_ = nullptr;
    QString error_;
    AutostartEntries autostart_;
};

}  // namespace lumora::reg
