#pragma once

#include <QtGlobal>

namespace lumora::notebook {

// Window measures are kept in twips: 1440 to the inch.
inline int twipsToPixels(qreal twips, qreal dpi) {
    return qRound(twips * dpi / 1440.0);
}

}  // namespace lumora::notebook
