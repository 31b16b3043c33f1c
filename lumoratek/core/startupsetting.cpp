/*
 * Keeps a tick in memory and brings two registry values in line with it at different times. load
 * takes the tick from the stored parameter or, when that is empty, writes both values. toggle
 * changes the Run value at once, while unload stores the parameter at the end. load has to come
 * first: until then the tick is false, and unload would replace a stored "1" with "0".
 */
#include "lumoratek/core/startupsetting.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace lumora::tek {

const QString& StartupSetting::paramKey() {
    static const QString key = u"SOFTWARE\\LumoraTek\\Param\\StartUp"_s;
    return key;
}

const QString& StartupSetting::paramName() {
    static const QString name = u"StartUp"_s;
    return name;
}

const QString& StartupSetting::runName() {
    static const QString name = u"LumoraTek"_s;
    return name;
}

StartupSetting::StartupSetting(reg::reg_api& api, QString programPath)
    : api_(api), programPath_(std::move(programPath)) {}

bool StartupSetting::tickOf(const QVariant& stored) {
    // The number a text starts with, as the setting was always read ("1", " 1",
    // "2x" count as on; "0", "" and words as off).
    static const QRegularExpression leading(u"^\\s*([+-]?\\d+)"_s);
    const auto m = leading.match(stored.toString());
    if (!m.hasMatch()) return false;
    const QString digits = m.captured(1).remove(u'+').remove(u'-');
    // Looking for a nonzero digit avoids a conversion, so a number of any length works: "007x" is
    // on, "00" is off.
    return digits.contains(QRegularExpression(u"[1-9]"_s));
}

bool StartupSetting::load() {
    const QVariant stored = api_.AnahtarDegerOku(paramKey(), paramName());
    if (!stored.toString().isEmpty()) {
        // With a stored value the Run value is not compared or rewritten here.
        ticked_ = tickOf(stored);
        return ticked_;
    }
    api_.AnahtarOlustur(paramKey(), reg::HKEY_CURRENT_USER);
    api_.AnahtarDegerYaz(paramKey(), paramName(), u"1"_s, reg::RegKind::String);
    ticked_ = true;
    CreateRunAtOnce(ticked_);
    return ticked_;
}

StartupSetting::RunChange StartupSetting::toggle() {
    ticked_ = !ticked_;
    return CreateRunAtOnce(ticked_);
}

StartupSetting::RunChange StartupSetting::CreateRunAtOnce(bool bStartUp) {
    const QString runKey = reg::RegistryStore::runKeyPath();
    const QVariant current = api_.AnahtarDegerOku(runKey, runName());
    if (bStartUp) {
        // The whole path is compared, so an entry with another path is overwritten.
        if (current.toString() == programPath_) return RunChange::None;
        api_.AnahtarDegerYaz(runKey, runName(), programPath_, reg::RegKind::String);
        return RunChange::Written;
    }
    // Validity is tested, not the text, so a valid but empty value is still deleted.
    if (!current.isValid()) return RunChange::None;
    api_.DegerSil(reg::HKEY_CURRENT_USER, runKey, runName());
    return RunChange::Deleted;
}

bool StartupSetting::unload() {
    const QVariant stored = api_.AnahtarDegerOku(paramKey(), paramName());
    // Meanings are compared, not texts: a stored "2x" stays as it is while the tick is on.
    if (!stored.toString().isEmpty() && tickOf(stored) == ticked_) return false;
    api_.AnahtarOlustur(paramKey(), reg::HKEY_CURRENT_USER);
    api_.AnahtarDegerYaz(paramKey(), paramName(), ticked_ ? u"1"_s : u"0"_s, reg::RegKind::String);
    return true;
}

}  // namespace lumora::tek
