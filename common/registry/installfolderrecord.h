#pragma once

#include <QString>

namespace lumora::reg {

class reg_api;

// Records the folder the main reader runs from under the current user, value
// "LumoraKey" of key "SOFTWARE\Lumora\LumoraKey". Nothing is written when the
// stored folder already matches, spaces at either end aside. Returns whether
// a write was made; a store that refuses it is not reported.
bool recordInstallFolder(reg_api& api, const QString& folder);

}  // namespace lumora::reg
