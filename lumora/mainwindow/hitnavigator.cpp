/*
 * Turns measured marker offsets into a list of stepping positions and moves a current index
 * through it. Nothing here touches a window: a step returns what to scroll to and which buttons to
 * change, and the caller carries it out. list_ and tops_ share index_, so ReOrderPos replaces both
 * together.
 */
#include "mainwindow/hitnavigator.h"

#include <algorithm>

namespace lumora {

// Example: offsets 300, 100, 100 sort to 100, 100, 300 and give 100, 133, 333.
QList<int> HitNavigator::positions(const QList<int>& offsets) {
    QList<int> list = offsets.isEmpty() ? QList<int>{0} : offsets;
    std::sort(list.begin(), list.end());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i == list.size() - 1) {
            list[i] += 33;
            break;
        }
        if (list[i] >= list[i + 1]) list[i + 1] = list[i + 1] + 33;
    }
    return list;
}

// Example: a hit at 500 gives 440 in a view 600 high and 450 in one 200 high; a hit at 30 gives 0
// in the taller view.
int HitNavigator::scrollFor(int hitTop, int viewHeight) {
    const int context = std::min(kContextPixels, std::max(0, viewHeight) / 4);
    return std::max(0, hitTop - context);
}

void HitNavigator::ReOrderPos(const QList<int>& offsets) {
    list_ = positions(offsets);
    tops_ = offsets;
    std::sort(tops_.begin(), tops_.end());
}

HitNavigator::Step HitNavigator::SetPosZero(const QList<int>& offsets) {
    index_ = 0;
    ReOrderPos(offsets);
    return {list_.first(), std::nullopt, std::nullopt};
}

HitNavigator::Step HitNavigator::UpperPos() {
    Step s;
    if (!measured()) return s;
    clampIndex();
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

// Example: with three positions and index 1, the step goes to index 2, scrolls there, enables Up
// and disables Down.
HitNavigator::Step HitNavigator::DownerPos() {
    Step s;
    if (!measured()) return s;
    const int n = int(list_.size()) - 1;
    clampIndex();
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
    // A single position has no next one, so Down stays enabled and scrolls back to it.
    if (n == 0) {
        s.scrollTo = list_.at(index_);
        s.downEnabled = true;
        s.upEnabled = false;
    }
    return s;
}

HitNavigator::Step HitNavigator::firstActivation(const QList<int>& offsets) {
    Step s;
    s.upEnabled = false;
    if (offsets.isEmpty()) s.downEnabled = false;
    // With two or more hits an index set earlier is kept.
    if (offsets.size() < 2) index_ = 0;
    ReOrderPos(offsets);
    s.scrollTo = current();
    return s;
}

void HitNavigator::clampIndex() {
    // A page measured again with fewer hits keeps the index inside the list.
    if (index_ >= list_.size()) index_ = int(list_.size()) - 1;
    if (index_ < 0) index_ = 0;
}

std::optional<int> HitNavigator::current() const {
    if (index_ < 0 || index_ >= list_.size()) return std::nullopt;
    return list_.at(index_);
}

// On a page without hits list_ still holds 33 but tops_ is empty, so this gives nothing where
// current can give 33.
std::optional<int> HitNavigator::currentHitTop() const {
    if (index_ < 0 || index_ >= tops_.size()) return std::nullopt;
    return tops_.at(index_);
}

}  // namespace lumora
