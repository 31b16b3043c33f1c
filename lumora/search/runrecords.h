#pragma once

#include "search/runrecord.h"

#include <map>

namespace lumora::search {

// The run records of one browser window, by run number. Run numbers start
// at 1 and grow by one for every run that gets past the word checks.
class RunRecords {
  public:
    int lastRunNumber() const { return lastRun_; }
    int nextRunNumber() { return ++lastRun_; }

    void save(RunRecord record);
    void finish(int runNumber, PositionRecord positionRecord);
    const RunRecord* find(int runNumber) const;
    int size() const { return int(records_.size()); }

  private:
    int lastRun_ = 0;
    std::map<int, RunRecord> records_;
};

}  // namespace lumora::search
