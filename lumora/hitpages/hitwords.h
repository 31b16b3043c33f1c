#pragma once

#include "search/runrecord.h"

#include <QStringList>

namespace lumora::hitpages {

// The words a hit page colours, from a run record, with the options as they
// stand at the click.
class HitWords {
  public:
    // Entries 0 to the saved highest index. With special forms: when chk_HPI
    // is set they are appended in reverse order of finding, and the list is
    // ordered longest first (an exchange on equal lengths too, which fixes
    // the order, and so the colours, of words of equal length).
    static QStringList prepare(const search::RunRecord& run, bool chk_HPI);
};

}  // namespace lumora::hitpages
