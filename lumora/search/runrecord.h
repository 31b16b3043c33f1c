#pragma once

#include "search/positionrecord.h"
#include "search/searchoptions.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::search {

// What a run leaves for the hit and summary pages, kept under its number.
struct RunRecord {
    int runNumber = 0;
    QString searchText;        // the text the run searched (before cleaning)
    QStringList words;         // completed word list
    int comparisonMode = 1;    // 0: case must match, 1: case ignored
    int highestIndex = -1;     // of `words`
    QStringList specialForms;  // in the order found
    int specialFormCount = 0;
    std::vector<QStringList> formsPerEntry;  // special forms of each entry
    SearchOptions options;                   // as the run used them
    SearchOrder order = SearchOrder::Kitap;
    PositionRecord positionRecord;
    bool finished = false;  // the position record is complete
};

}  // namespace lumora::search
