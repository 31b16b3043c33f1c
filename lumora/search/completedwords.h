#pragma once

#include <QStringList>
#include <vector>

namespace lumora::search {

// The word list of a run after completion with special word forms.
struct CompletedWords {
    QStringList words;                       // searched entries; highest index = size() - 1
    QStringList specialForms;                // every special form found, in the order found
    std::vector<QStringList> formsPerEntry;  // forms of each entry as it stood before completion

    int highestIndex() const { return int(words.size()) - 1; }
};

}  // namespace lumora::search
