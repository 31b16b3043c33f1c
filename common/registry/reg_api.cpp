#include "registry/reg_api.h"

#include <cmath>
#include <limits>
#include <optional>

namespace lumora::reg {

namespace {

std::optional<qint32> toDword(const QVariant& value) {
    // An invalid variant counts as 0, whereas text that is no number is refused below.
    if (!value.isValid()) return 0;
    double number = 0;
    bool ok = true;
    switch (value.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1, with all 32 bits set, not as 1.
            return value.toBool() ? -1 : 0;
        case QMetaType::QString: {
            const QString text = value.toString().trimmed();
            const qlonglong whole = text.toLongLong(&ok);
            number = ok ? double(whole) : text.toDouble(&ok);
            break;
        }
        default:
            number = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(number)) return std::nullopt;
    // Rounding comes before the range check: 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still
    // fits.
    number = std::nearbyint(number);  // ties go to the even number
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

}  // namespace

// store_ takes its address from own_, so own_ must stay declared before store_.
reg_api::reg_api() : own_(std::make_unique<RegistryStore>()), store_(own_.get()) {}

// The store is borrowed: own_ stays empty and the caller must keep the store alive as long as this
// object uses it.
reg_api::reg_api(RegistryStore& store) : store_(&store) {}

reg_api::~reg_api() = default;

long reg_api::DegerYaz(const RegKey& key, const QString& name, int kind, const QVariant& value) {
    if (kind == RegKind::String) return store_->setValue(key, name, kind, value.toString());
    if (kind != RegKind::Dword) return RegCode::Success;
    const auto number = toDword(value);
    if (!number) return RegCode::InvalidParameter;
    return store_->setValue(key, name, kind, *number);
}

long reg_api::DegerOku(const RegKey& key, const QString& name, QVariant& value) {
    RegValue stored;
    const long code = store_->queryValue(key, name, &stored);
    if (code != RegCode::Success) return code;
    if (stored.kind == RegKind::String) {
        value = stored.data.toString();
    } else if (stored.kind == RegKind::Dword) {
        value = stored.data.toInt();
    } else {
        value = QVariant();
        return RegCode::UnhandledKind;
    }
    return code;
}

void reg_api::AnahtarOlustur(const QString& path, Hive root) {
    RegKey key;
    store_->createKey(root, path, &key);
}

void reg_api::AnahtarDegerYaz(const QString& path, const QString& name, const QVariant& value,
                              int kind) {
    RegKey key;
    store_->openKey(Hive::CurrentUser, path, &key);
    DegerYaz(key, name, kind, value);
}

QVariant reg_api::AnahtarDegerOku(const QString& path, const QString& name) {
    RegKey key;
    store_->openKey(Hive::CurrentUser, path, &key);
    // Starts out invalid, and a failed query leaves it so; that is the empty value the caller
    // gets.
    QVariant value;
    DegerOku(key, name, value);
    return value;
}

void reg_api::DegerSil(Hive root, const QString& path, const QString& name) {
    RegKey key;
    store_->openKey(root, path, &key);
    store_->deleteValue(key, name);
}

}  // namespace lumora::reg
