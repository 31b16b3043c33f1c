/*
 * Stores run records by number; finish fills in the positions of one saved earlier.
 */
#include "search/runrecords.h"

namespace lumora::search {

void RunRecords::save(RunRecord record) {
    const int n = record.runNumber;
    records_[n] = std::move(record);
}

void RunRecords::finish(int runNumber, PositionRecord positionRecord) {
    auto it = records_.find(runNumber);
    // Without an earlier save the positions are discarded and no record is made.
    if (it == records_.end()) return;
    it->second.positionRecord = std::move(positionRecord);
    it->second.finished = true;
}

const RunRecord* RunRecords::find(int runNumber) const {
    auto it = records_.find(runNumber);
    return it == records_.end() ? nullptr : &it->second;
}

}  // namespace lumora::search
