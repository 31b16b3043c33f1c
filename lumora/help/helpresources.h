#pragma once

namespace lumora {

// The library's resources (help texts, pictures, logo) are compiled into a
// static library, so they are registered on first use rather than at start.
void ensureHelpResources();

}  // namespace lumora
