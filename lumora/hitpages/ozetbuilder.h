#pragma once

#include "db/connection.h"
#include "hitpages/ozeterror.h"
#include "hitpages/ozetpassages.h"
#include "search/runrecord.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

namespace lumora::hitpages {

// The summary of one author of one run: for every topic of the author that
// the run listed, in listing order, the passages around its hits under a
// header line with the book and the topic title, hits coloured.
class OzetBuilder {
  public:
    struct Callbacks {
        std::function<void(int maximum)> started;  // the bar's maximum: hits + 5
        OzetSteps steps;
        // The length of the searched phrase when "Tümünü Birlikte Ara" is set
        // at the moment of asking (the search box text, trimmed); else nothing.
        std::function<std::optional<int>()> phraseLength;
    };

    struct Summary {
        QString page;
        bool stopped = false;
    };

    explicit OzetBuilder(db::Connection& con) : con_(con) {}
    void setCallbacks(Callbacks callbacks) { cb_ = std::move(callbacks); }

    // run: nullptr when the run number has no record.
    std::variant<Summary, OzetError> build(const search::RunRecord* run, int authorIndex) const;

  private:
    db::Connection& con_;
    Callbacks cb_;
};

}  // namespace lumora::hitpages
