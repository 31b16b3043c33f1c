#include "registry/installfolderrecord.h"

#include "registry/reg_api.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::reg {

bool recordInstallFolder(reg_api& api, const QString& folder) {
    const QString key = u"SOFTWARE\\Lumora\\LumoraKey"_s;
    const QString name = u"LumoraKey"_s;
    const QString stored = api.AnahtarDegerOku(key, name).toString();
    if (text::trimSpaces(stored) == text::trimSpaces(folder)) return false;
    api.AnahtarOlustur(key, HKEY_CURRENT_USER);
    api.AnahtarDegerYaz(key, name, folder, RegKind::String);
    return true;
}

}  // namespace lumora::reg
