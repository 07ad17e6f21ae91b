/*
 * Tests the SpinButton widget and the SetScrollValue helper. A SpinButton's Min is its top end and
 * its Max the bottom end, and the up arrow moves towards Min. A value outside the range throws
 * Failure, and narrowing the range pulls the value in and emits Change.
 */
#include "common/failure.h"
#include "pages/page_controls.h"
#include "page_test_support.h"

#include <QSignalSpy>

namespace orv::test {
namespace {

// One arrow click: expected equals start when the arrow points past an end, and then no Change
// signal is expected.
struct ArrowCase {
    int min;  // the top end
    int max;  // the bottom end
    int start;
    bool up;
    int expected;
};

class SpinButtonArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(SpinButtonArrows, TheUpArrowMovesTowardsMin)
{
    const ArrowCase& c = GetParam();
    SpinButton spin;
    // The widget is sized and shown so that the simulated click lands on a laid-out arrow.
    spin.resize(23, 23);
    spin.SetMin(c.min);
    spin.SetMax(c.max);
    spin.SetValue(c.start);
    spin.show();
    QSignalSpy changes(&spin, &SpinButton::Change);
    ClickArrow(spin, c.up);
    EXPECT_EQ(spin.Value(), c.expected);
    EXPECT_EQ(changes.count(), c.expected == c.start ? 0 : 1);
}

// For example {1000, 0, 5, true, 6}: the up arrow heads for Min 1000, so 5 becomes 6 and Change
// fires once.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinButtonArrows,
    ::testing::Values(ArrowCase{1000, 0, 5, true, 6}, ArrowCase{1000, 0, 5, false, 4},
                      ArrowCase{1000, 0, 1000, true, 1000}, ArrowCase{1000, 0, 0, false, 0},
                      ArrowCase{20, 1, 1, false, 1}, ArrowCase{1000, -50, -50, false, -50},
                      ArrowCase{1000, -50, 0, false, -1},
                      // An empty list: Min -1 lies above Max 0.
                      ArrowCase{-1, 0, 0, true, -1}, ArrowCase{-1, 0, -1, false, 0}));

TEST(SpinButtonTest, AValueOutsideTheRangeIsRefused)
{
    SpinButton spin;
    spin.SetMin(7);
    spin.SetMax(0);
    spin.SetValue(3);
    // 8 lies above Min 7 and -1 below Max 0. Both are refused with Failure, and the value stays 3.
    EXPECT_THROW(spin.SetValue(8), Failure);
    EXPECT_THROW(spin.SetValue(-1), Failure);
    EXPECT_EQ(spin.Value(), 3);
}

TEST(SpinButtonTest, NarrowingTheRangePullsTheValueInAndReportsIt)
{
    SpinButton spin;
    spin.SetMin(10);
    spin.SetMax(0);
    spin.SetValue(9);
    QSignalSpy changes(&spin, &SpinButton::Change);
    // Lowering Min from 10 to 4 leaves 9 outside the range. The value is pulled to 4 and Change
    // fires once.
    spin.SetMin(4);
    EXPECT_EQ(spin.Value(), 4);
    EXPECT_EQ(changes.count(), 1);
}

TEST(SetScrollValueTest, RefusesInsteadOfClamping)
{
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.setValue(40);
    // 250 is outside 0..100, so SetScrollValue throws and the bar keeps 40 instead of clamping.
    EXPECT_THROW(SetScrollValue(bar, 250), Failure);
    EXPECT_EQ(bar.value(), 40);
    SetScrollValue(bar, 100);
    EXPECT_EQ(bar.value(), 100);
}

}  // namespace
}  // namespace orv::test
