/*
 * Gets, sets or removes one named per-user setting from the command line. The arguments are split
 * into action, setting name and value, and their number is checked before the store is opened;
 * only the check for a blank value comes later. The name is looked up in a fixed table that
 * supplies the registry key and value name, and the chosen action then works on one store and one
 * key handle. An absent setting gives 1 for get but 0 for unset, while a store that fails gives 2.
 */
#include "lumora-cli/clicommand.h"
#include "registry/registrystore.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using lumora::reg::RegistryStore;
namespace RegCode = lumora::reg::RegCode;

// The settings the command may touch: a short name for each registry value.
struct Setting {
    const char16_t* name;
    const char16_t* key;
    const char16_t* value;
};

// A name that is not in this table is refused, so the command reaches no other registry value. A
// new row is picked up by the lookup and by the list in the error text, but the help text at the
// end repeats the settings by hand.
constexpr std::array kSettings{
    Setting{u"update.server", u"SOFTWARE\\Lumora\\Update", u"Server"},
    Setting{u"update.website", u"SOFTWARE\\Lumora\\Update", u"WebSite"},
};

// The comparison is exact, case included, so "Update.Server" is unknown. The pointer leads into
// the static table and stays valid; null means there is no such setting.
const Setting* findSetting(const QString& name) {
    for (const Setting& s : kSettings)
        if (name == QStringView(s.name)) return &s;
    return nullptr;
}

QString settingNames() {
    QStringList names;
    for (const Setting& s : kSettings) names << QString::fromUtf16(s.name);
    return names.join(u", "_s);
}

// Common exit for store failures: prints the path, then the store's own error text if it has one,
// and hands back 2 for the caller to return.
int storeError(lumora::cli::Context& ctx, const RegistryStore& store) {
    ctx.err << u"Ayar deposu kullanılamadı: "_s << RegistryStore::defaultPath() << u'\n';
    if (!store.errorText().isEmpty()) ctx.err << store.errorText() << u'\n';
    ctx.err.flush();
    return 2;
}

// Reads, writes or removes one setting of the registry store of this user
// ($XDG_CONFIG_HOME/lumora/registry.db), where both programs read them.
int runConfig(lumora::cli::Context& ctx) {
    QStringList args;
    bool optionsEnded = false;
    for (const QString& a : ctx.args) {
        // Only the first "--" ends the options; a second one is an ordinary argument, and so is a
        // lone "-". A value that begins with a dash needs the marker: "set update.server -- -x"
        // leaves set, update.server and -x.
        if (!optionsEnded && a == u"--"_s) {
            optionsEnded = true;
        } else if (!optionsEnded && a.startsWith(u'-') && a.size() > 1) {
            return lumora::cli::usageError(ctx, u"Bilinmeyen seçenek: "_s + a);
        } else {
            args << a;
        }
    }
    if (args.isEmpty()) return lumora::cli::usageError(ctx, u"İşlem eksik (get, set, unset)."_s);
    const QString action = args.takeFirst();
    if (action != u"get"_s && action != u"set"_s && action != u"unset"_s)
        return lumora::cli::usageError(ctx, u"Bilinmeyen işlem: "_s + action);
    if (args.isEmpty()) return lumora::cli::usageError(ctx, u"Ayar adı eksik."_s);
    const QString name = args.takeFirst();
    const Setting* setting = findSetting(name);
    if (!setting)
        return lumora::cli::usageError(
            ctx, u"Bilinmeyen ayar: "_s + name + u" (bilinenler: "_s + settingNames() + u")"_s);
    // After these two checks args holds exactly this many entries, which is what makes
    // args.front() valid in the set branch. For "set update.server a b" the count wanted is 1, so
    // args.at(1), the b, is reported as the extra one.
    const qsizetype wanted = action == u"set"_s ? 1 : 0;
    if (args.size() < wanted) return lumora::cli::usageError(ctx, u"Ayarın değeri eksik."_s);
    if (args.size() > wanted)
        return lumora::cli::usageError(ctx, u"Fazla argüman: "_s + args.at(wanted));

    RegistryStore store;
    if (!store.isOpen()) return storeError(ctx, store);
    const QString keyPath = QString::fromUtf16(setting->key);
    const QString valueName = QString::fromUtf16(setting->value);
    lumora::reg::RegKey key;

    if (action == u"get"_s) {
        const long opened = store.openKey(lumora::reg::HKEY_CURRENT_USER, keyPath, &key);
        // A missing key and a missing value both mean the setting is absent: exit 1 without
        // output, distinct from the 2 of a failing store.
        if (opened == RegCode::FileNotFound) return 1;
        if (opened != RegCode::Success) return storeError(ctx, store);
        lumora::reg::RegValue value;
        const long read = store.queryValue(key, valueName, &value);
        if (read == RegCode::FileNotFound) return 1;
        if (read != RegCode::Success) return storeError(ctx, store);
        const QString text = value.data.toString();
        if (text.isEmpty()) return 1;
        ctx.out << text << u'\n';
        ctx.out.flush();
        return 0;
    }
    if (action == u"set"_s) {
        // Trimming comes first, so a value of nothing but spaces is refused instead of being
        // stored as an empty text, which get would treat as absent.
        const QString text = args.front().trimmed();
        if (text.isEmpty())
            return lumora::cli::usageError(ctx, u"Ayarın değeri boş; silmek için unset."_s);
        // The || stops at the first failure, so setValue runs only after createKey has succeeded.
        if (store.createKey(lumora::reg::HKEY_CURRENT_USER, keyPath, &key) != RegCode::Success ||
            store.setValue(key, valueName, lumora::reg::RegKind::String, text) != RegCode::Success)
            return storeError(ctx, store);
        return 0;
    }
    // unset: a setting that is not there is already unset.
    const long opened = store.openKey(lumora::reg::HKEY_CURRENT_USER, keyPath, &key);
    if (opened == RegCode::FileNotFound) return 0;
    if (opened != RegCode::Success) return storeError(ctx, store);
    // The settings share one registry key, so the key can exist while this value does not; that
    // counts as done too.
    const long removed = store.deleteValue(key, valueName);
    if (removed != RegCode::Success && removed != RegCode::FileNotFound)
        return storeError(ctx, store);
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(
    config, "config", "get|set|unset AYAR [DEĞER]", "Programın ayarlarını okur, yazar ya da siler.",
    u"Kullanıcının ayar deposundaki ($XDG_CONFIG_HOME/lumora/registry.db) bir ayarı\n"
    "okur (get), yazar (set) ya da siler (unset). İki program da ayarları buradan\n"
    "okur; --folder bu komutu etkilemez.\n\n"
    "Ayarlar:\n"
    "  update.server   Güncelleme sunucusunun adresi (SOFTWARE\\Lumora\\Update,\n"
    "                  Server). Sürüm belgesi bu adresin\n"
    "                  /download/prog/lumoraversion.xml yolundan, kurulum dosyası\n"
    "                  /download/prog/lumora.exe yolundan alınır. Boşsa\n"
    "                  güncelleme denetimi yapılmaz.\n"
    "  update.website  Yeni sürüm iletisinde gösterilen web adresi\n"
    "                  (SOFTWARE\\Lumora\\Update, WebSite); boşsa sunucu adresi.\n\n"
    "get ayarın değerini yazar; ayar yoksa 1 ile çıkar. set değeri yazar, unset\n"
    "ayarı siler (yoksa da 0). Bilinmeyen ayar, eksik değer ya da kullanılamayan\n"
    "depo 2 ile çıkar.\n"_s,
    runConfig);
