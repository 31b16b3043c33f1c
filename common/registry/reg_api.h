#pragma once

#include "registry/registrystore.h"
#include "registry/regtypes.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace lumora::reg {

// The six registry operations both programs use, for string values (kind 1)
// and 32-bit number values (kind 4). Failures come back as result codes or
// empty values; nothing is ever shown. An empty value is an invalid QVariant,
// whose text is "". Texts are kept in Unicode, so any folder name survives.
class reg_api {
  public:
    // Works on the store in the user's configuration folder.
    reg_api();
    explicit reg_api(RegistryStore& store);
    ~reg_api();
    reg_api(const reg_api&) = delete;
    reg_api& operator=(const reg_api&) = delete;

    RegistryStore& store() { return *store_; }

    // Kind 1 stores the value's text (a number as its decimal text), kind 4
    // a 32-bit number; any other kind writes nothing and gives 0.
    long DegerYaz(const RegKey& key, const QString& name, int kind, const QVariant& value);
    // On a failed query the value is left as it was; a value of any kind but
    // 1 or 4 gives -1 and an empty value.
    long DegerOku(const RegKey& key, const QString& name, QVariant& value);

    // Creates the key under the root; an existing key is simply opened.
    void AnahtarOlustur(const QString& path, Hive root);
    // Writes into an existing key of the current user; never creates the key.
    void AnahtarDegerYaz(const QString& path, const QString& name, const QVariant& value, int kind);
    // The value under a key of the current user, or empty.
    QVariant AnahtarDegerOku(const QString& path, const QString& name);
    void DegerSil(Hive root, const QString& path, const QString& name);

  private:
    std::unique_ptr<RegistryStore> own_;
    RegistryStore* store_;
};

}  // namespace lumora::reg
