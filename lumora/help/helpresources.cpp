#include "help/helpresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it must run outside any namespace.
static void initLumoraHelpResources() {
    Q_INIT_RESOURCE(lumora_help);
}

namespace lumora {

void ensureHelpResources() {
    static const bool registered = (initLumoraHelpResources(), true);
    Q_UNUSED(registered);
}

}  // namespace lumora
