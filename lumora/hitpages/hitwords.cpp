/*
 * Collects a run's words, padding short lists with empty entries so that every index used below
 * exists.
 */
#include "hitpages/hitwords.h"

namespace lumora::hitpages {

QStringList HitWords::prepare(const search::RunRecord& run, bool chk_HPI) {
    const int u = run.highestIndex;
    QStringList w;
    for (int i = 0; i <= u; ++i) w.append(i < run.words.size() ? run.words.at(i) : QString());
    const int s = run.specialFormCount;
    if (s <= 0) return w;

    int b = u;
    if (chk_HPI) {
        b = u + s;
        // With u = 2 and s = 3, i runs 3 to 5 and k runs 2, 1, 0.
        for (int i = b - s + 1; i <= b; ++i) {
            const int k = b - i;
            w.append(k < run.specialForms.size() ? run.specialForms.at(k) : QString());
        }
    }
    // Equal lengths swap too: "ab", "cd" ends as "cd", "ab". A stable sort would change the
    // colours.
    for (int j = 0; j <= b; ++j)
        for (int i = j + 1; i <= b; ++i)
            if (w.at(i).size() >= w.at(j).size()) w.swapItemsAt(i, j);
    return w;
}

}  // namespace lumora::hitpages
