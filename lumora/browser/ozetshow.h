#pragma once

#include "browser/hitpageclick.h"

namespace lumora {

// OzetAl: builds the summary of one author of one run and shows it in the
// content window's topic view, with the stop panel shown meanwhile.
class OzetShow {
  public:
    OzetShow(KitaplarMDI& mdi, const search::RunRecords& records, const SearchTabControls& tab);

    // True when a page was written; after a failure the message titled
    // "Hata" has been shown and the window is as before the summary.
    bool OzetAl(int authorIndex, int runNumber);

  private:
    void restore();

    KitaplarMDI& mdi_;
    const search::RunRecords& records_;
    const SearchTabControls& tab_;
};

}  // namespace lumora
