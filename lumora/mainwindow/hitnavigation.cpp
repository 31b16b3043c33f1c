/*
 * Turns marker offsets into scroll positions and moves an index through them, reporting each move
 * as a Step for the window to carry out. The list must be built before up() or down() has an
 * effect, while setZero() builds it and returns to the start.
 */
#include "hitnavigation.h"

#include <algorithm>

namespace lumora::ui {

QList<int> HitNavigation::positions(const QList<int>& offsets) {
    QList<int> list = offsets.isEmpty() ? QList<int>{0} : offsets;
    std::sort(list.begin(), list.end());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i == list.size() - 1) {
            list[i] += 33;
            break;
        }
        // Example: offsets 40, 40, 200 become 40, 73, 233; the second moves off the first and the
        // last gets its extra 33.
        if (list[i] >= list[i + 1]) list[i + 1] += 33;
    }
    return list;
}

HitNavigation::Step HitNavigation::setZero(const QList<int>& offsets) {
    index_ = 0;
    reorder(offsets);
    return {list_.first(), std::nullopt, std::nullopt};
}

HitNavigation::Step HitNavigation::up() {
    Step s;
    if (!built()) return s;
    if (index_ - 1 < 0) {
        s.downEnabled = true;
        s.upEnabled = false;
    } else {
        --index_;
        s.scrollTo = list_.at(index_);
        s.downEnabled = true;
    }
    if (index_ == 0) {
        s.downEnabled = true;
        s.upEnabled = false;
    }
    return s;
}

HitNavigation::Step HitNavigation::down() {
    Step s;
    if (!built()) return s;
    const int n = int(list_.size()) - 1;
    if (index_ + 1 > n) {
        s.downEnabled = false;
    } else {
        ++index_;
        s.scrollTo = list_.at(index_);
    }
    s.upEnabled = true;
    if (index_ == n) {
        s.downEnabled = false;
        s.upEnabled = true;
    }
    // With a single position Down scrolls to it again and stays enabled, overriding the values set
    // above.
    if (n == 0) {
        s.scrollTo = list_.at(index_);
        s.downEnabled = true;
        s.upEnabled = false;
    }
    return s;
}

std::optional<int> HitNavigation::current() const {
    // reorder() keeps the index although the new list may be shorter, so it is checked here.
    if (index_ < 0 || index_ >= list_.size()) return std::nullopt;
    return list_.at(index_);
}

}  // namespace lumora::ui
