#pragma once

namespace lumora::reg {

class reg_api;

// Whether pages are shown for night reading (light text on a dark
// background), kept for both programs under the current user: value
// "GeceModu" of key "SOFTWARE\Lumora\Param", "1" for on. Anything else, or
// no value, is off, which is how the pages were always shown.
bool readNightMode(reg_api& api);
void writeNightMode(reg_api& api, bool on);

}  // namespace lumora::reg
