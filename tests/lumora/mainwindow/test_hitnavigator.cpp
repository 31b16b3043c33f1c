/*
 * Checks how the positions of the hits on a page are worked out and stepped through. SetPosZero,
 * ReOrderPos or firstActivation take the measured offsets and turn them into ascending scroll
 * positions; UpperPos and DownerPos then move an index over these and return a Step for the
 * caller. An empty optional in a Step says nothing about that scroll or button, which is not the
 * same as false.
 */
#include "mainwindow/hitnavigator.h"

#include <gtest/gtest.h>

using namespace lumora;
using Step = HitNavigator::Step;

namespace {

struct Expect {
    std::optional<int> scrollTo;
    std::optional<bool> up, down;
};

void check(const Step& s, const Expect& e, const char* what) {
    EXPECT_EQ(s.scrollTo, e.scrollTo) << what;
    EXPECT_EQ(s.upEnabled, e.up) << what;
    EXPECT_EQ(s.downEnabled, e.down) << what;
}

TEST(HitNavigator, PositionsFromOffsets) {
    // The last position lies 33 beyond its offset, so 500 gives 533, and no offsets at all give
    // 33. An offset not beyond the position before it moves by 33 too: in {10, 10, 30} the second
    // becomes 43, which passes 30, and the third ends at 30 + 33 + 33 = 96.
    const struct {
        QList<int> offsets, positions;
    } cases[] = {
        {{120, 40, 40, 300}, {40, 73, 120, 333}},
        {{500}, {533}},
        {{}, {33}},
        {{10, 10, 10}, {10, 43, 76}},  // a line of three hits
        {{10, 10, 30}, {10, 43, 96}},  // moved past the next one, which moves too
        {{0, 100}, {0, 133}},
    };
    for (const auto& c : cases) EXPECT_EQ(HitNavigator::positions(c.offsets), c.positions);
}

TEST(HitNavigator, WalksDownAndUpWithButtonStates) {
    HitNavigator nav;
    check(nav.SetPosZero({120, 40, 40, 300}), {40, {}, {}}, "set zero");
    EXPECT_EQ(nav.PosIndex(), 0);
    check(nav.UpperPos(), {{}, false, true}, "up at the first");
    EXPECT_EQ(nav.PosIndex(), 0);
    check(nav.DownerPos(), {73, true, {}}, "down 1");
    check(nav.DownerPos(), {120, true, {}}, "down 2");
    check(nav.DownerPos(), {333, true, false}, "down 3");
    check(nav.DownerPos(), {{}, true, false}, "down at the last");
    EXPECT_EQ(nav.PosIndex(), 3);
    check(nav.UpperPos(), {120, {}, true}, "up");
    check(nav.UpperPos(), {73, {}, true}, "up");
    check(nav.UpperPos(), {40, false, true}, "up to the first");
}

TEST(HitNavigator, OneHitAndNoHits) {
    HitNavigator one;
    check(one.SetPosZero({500}), {533, {}, {}}, "one: set zero");
    // With a single hit the step down scrolls to it again, and the index stays at 0.
    check(one.DownerPos(), {533, false, true}, "one: down");
    EXPECT_EQ(one.PosIndex(), 0);

    HitNavigator none;
    check(none.SetPosZero({}), {33, {}, {}}, "none: set zero");
    EXPECT_EQ(none.PosList(), QList<int>{33});
}

TEST(HitNavigator, StepsBeforeMeasuringChangeNothing) {
    HitNavigator nav;
    check(nav.DownerPos(), {}, "down");
    check(nav.UpperPos(), {}, "up");
    EXPECT_EQ(nav.PosIndex(), 0);
    EXPECT_FALSE(nav.measured());
    // A new page that is still loading: the old positions are forgotten.
    nav.SetPosZero({10, 20});
    nav.DownerPos();
    nav.forget();
    check(nav.DownerPos(), {}, "down while loading");
    // forget() drops the positions but not the index, which the step down had brought to 1.
    EXPECT_EQ(nav.PosIndex(), 1);
}

TEST(HitNavigator, RestyleKeepsTheCurrentHit) {
    HitNavigator nav;
    nav.SetPosZero({100, 200, 300, 400});
    nav.DownerPos();
    nav.DownerPos();  // third hit
    nav.ReOrderPos({110, 230, 350, 470});
    // The index is kept and the positions are replaced, so the third hit is now at 350 where it
    // was at 300.
    EXPECT_EQ(nav.PosIndex(), 2);
    EXPECT_EQ(nav.current(), 350);
    check(nav.DownerPos(), {503, true, false}, "down to the fourth");
}

TEST(HitNavigator, FirstActivationOfAnExtraWindow) {
    HitNavigator hits;
    // Unlike SetPosZero, which gives no button states, this also turns the up button off, as the
    // first hit is the current one.
    check(hits.firstActivation({300, 100}), {100, false, {}}, "hits");
    check(hits.DownerPos(), {333, true, false}, "then down");

    HitNavigator none;
    check(none.firstActivation({}), {33, false, false}, "no hits");
}

}  // namespace
