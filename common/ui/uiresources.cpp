#include "ui/uiresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it must run outside any namespace.
static void initLumoraUiResources() {
    Q_INIT_RESOURCE(lumora_ui);
}

namespace lumora {

void ensureUiResources() {
    static const bool registered = (initLumoraUiResources(), true);
    Q_UNUSED(registered);
}

}  // namespace lumora
