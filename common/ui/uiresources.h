#pragma once

namespace lumora {

// The library's resources (the logo) are compiled into a static library, so
// they are registered on first use rather than at start.
void ensureUiResources();

}  // namespace lumora
