#include "registry/nightmodesetting.h"

#include "registry/reg_api.h"

using namespace Qt::StringLiterals;

namespace lumora::reg {

namespace {
const QString key = u"SOFTWARE\\Lumora\\Settings"_s;
const QString name = u"GeceModu"_s;
}  // namespace

bool readNightMode(reg_api& api) {
    return api.AnahtarDegerOku(key, name).toString().trimmed() == u"1"_s;
}

void writeNightMode(reg_api& api, bool on) {
    api.AnahtarOlustur(key, HKEY_CURRENT_USER);
    api.AnahtarDegerYaz(key, name, on ? u"1"_s : u"0"_s, RegKind::String);
}

}  // namespace lumora::reg
