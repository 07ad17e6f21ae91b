#include "control/led_layout.h"

#include "common/failure.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

LedState NewState()
{
    LedState s;
    InitProperties(s, Font::Default());
    return s;
}

void SetLedNum(LedState& s, std::int32_t n)
{
    test::Raw(s).LedNum = n;
    test::Raw(s).LedStyleIDs.assign(std::size_t(n), 0);
    test::Raw(s).LedLit.assign(std::size_t(n), 0);
}

TEST(LedLayout, DefaultRowNeedsA298By28ClientArea)
{
    const LedState s = NewState();
    EXPECT_EQ(NeededClientSize(s), (ClientSize{298, 28}));
}

TEST(LedLayout, VerticalColumnNeedsItsLengthDownwards)
{
    LedState s = NewState();
    s.Orientation = 1;
    EXPECT_EQ(NeededClientSize(s), (ClientSize{28, 298}));
}

TEST(LedLayout, ForwardRowStartsAfterFrameAndMargin)
{
    LedState s = NewState();
    const ClientSize client{298, 28};
    for (std::int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(CellRect(s, i, 0, client), (CellRectL{4 + 30 * i, 4, 24 + 30 * i, 24})) << i;
    }
}

TEST(LedLayout, BackwardPutsLedZeroAtTheFarEdgeWhateverTheSize)
{
    LedState s = NewState();
    EXPECT_EQ(CellRect(s, 0, 1, {298, 28}), (CellRectL{274, 4, 294, 24}));
    EXPECT_EQ(CellRect(s, 0, 1, {500, 28}), (CellRectL{476, 4, 496, 24}));
    s.Orientation = 1;
    EXPECT_EQ(CellRect(s, 0, 1, {28, 400}), (CellRectL{4, 376, 24, 396}));
    EXPECT_EQ(CellRect(s, 1, 0, {28, 400}), (CellRectL{4, 34, 24, 54}));
}

TEST(LedLayout, FitModeExampleRow)
{
    // 392 x 37, PosX 0, PosY 1, frame 3, 32 LEDs, gap 2, backward.
    LedState s = NewState();
    s.SizeMode = 2;
    s.PosX = 0;
    s.LedSeparation = 2;
    SetLedNum(s, 32);
    const ClientSize client{392, 37};
    FitCellsToClient(s, client);
    EXPECT_EQ(s.LedWidth, 10);
    EXPECT_EQ(s.LedHeight, 29);
    EXPECT_EQ(CellRect(s, 0, 1, client), (CellRectL{379, 4, 389, 33}));
    EXPECT_EQ(CellRect(s, 31, 1, client), (CellRectL{7, 4, 17, 33}));
}

struct FitCase {
    std::int32_t leds;
    std::int32_t gap;
    std::int32_t clientWidth;
    std::int32_t expectedWidth;
};

class FitWidth : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWidth, RoundsHalvesToEven)
{
    LedState s = NewState();
    s.SizeMode = 2;
    s.PosX = 0;
    s.LedSeparation = GetParam().gap;
    SetLedNum(s, GetParam().leds);
    FitCellsToClient(s, {GetParam().clientWidth, 30});
    EXPECT_EQ(s.LedWidth, GetParam().expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitWidth,
                         ::testing::Values(FitCase{16, 0, 495, 31},   // 489 / 16 = 30.5625
                                           FitCase{20, -5, 495, 29},  // (489 + 95) / 20 = 29.2
                                           FitCase{2, 0, 27, 10},     // 21 / 2 = 10.5 -> 10
                                           FitCase{2, 0, 29, 12},     // 23 / 2 = 11.5 -> 12
                                           FitCase{10, 10, 20,
                                                   -8}));  // too small: -7.6, no lower bound

TEST(LedLayout, NegativeGapOverlapsNeighbours)
{
    LedState s = NewState();
    s.SizeMode = 2;
    s.PosX = 0;
    s.LedSeparation = -5;
    SetLedNum(s, 20);
    const ClientSize client{495, 30};
    FitCellsToClient(s, client);
    const CellRectL first = CellRect(s, 0, 0, client);
    const CellRectL second = CellRect(s, 1, 0, client);
    EXPECT_EQ(first.Right - first.Left, 29);
    EXPECT_EQ(first.Right - second.Left, 5);
}

TEST(LedLayout, FitModeColumnSizesHeights)
{
    LedState s = NewState();
    s.SizeMode = 2;
    s.Orientation = 1;
    s.PosY = 0;
    s.LedSeparation = 0;
    SetLedNum(s, 16);
    FitCellsToClient(s, {40, 495});
    EXPECT_EQ(s.LedHeight, 31);
    EXPECT_EQ(s.LedWidth, 40 - 8);
}

TEST(LedLayout, OverflowingCoordinatesFail)
{
    LedState s = NewState();
    s.LedWidth = INT32_MAX;
    EXPECT_THROW(CellRect(s, 2, 0, {298, 28}), Failure);
    EXPECT_THROW(NeededClientSize(s), Failure);
    s = NewState();
    s.PosX = INT32_MAX;
    EXPECT_THROW(CellRect(s, 0, 0, {298, 28}), Failure);
}

struct HitCase {
    double p;        // position along the row, measured from LED 0's edge
    std::int32_t n;  // 1-based LED number
};

class LedNumberAtForward : public ::testing::TestWithParam<HitCase> {};

TEST_P(LedNumberAtForward, GapMiddleIsTheBoundary)
{
    // Width 20, gap 10, X0 = 4: x = p + 4. The row's cross coordinate is ignored.
    const LedState s = NewState();
    const ClientSize client{298, 28};
    EXPECT_EQ(LedNumberAt(s, GetParam().p + 4, 14, client), GetParam().n);
    EXPECT_EQ(LedNumberAt(s, GetParam().p + 4, -500, client), GetParam().n);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedNumberAtForward,
                         ::testing::Values(HitCase{-5, 1}, HitCase{0, 1}, HitCase{24.9, 1},
                                           HitCase{25, 2}, HitCase{54.9, 2}, HitCase{55, 3},
                                           HitCase{-5.1, 0}, HitCase{-35, 0}, HitCase{-35.1, -1}));

TEST(LedLayout, LedNumberAtBackwardCountsFromTheRight)
{
    LedState s = NewState();
    s.Direction = 1;
    const ClientSize client{298, 28};
    EXPECT_EQ(LedNumberAt(s, 290, 14, client), 1);
    EXPECT_EQ(LedNumberAt(s, 10, 14, client), 10);
    s.Orientation = 1;
    EXPECT_EQ(LedNumberAt(s, 14, 290, ClientSize{28, 298}), 1);
}

TEST(LedLayout, LedNumberAtWithZeroPitchFails)
{
    LedState s = NewState();
    s.LedWidth = 5;
    s.LedSeparation = -5;
    try {
        LedNumberAt(s, 10, 10, {298, 28});
        FAIL() << "expected a division failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), FailureCode::DivisionByZero);
    }
}

TEST(LedLayout, BarValueAtIsClampedToTheRow)
{
    const LedState s = NewState();
    const ClientSize client{298, 28};
    EXPECT_EQ(BarValueAt(s, 1000, 14, client), 10);
    EXPECT_EQ(BarValueAt(s, -1000, 14, client), 0);
    EXPECT_EQ(BarValueAt(s, 4 + 3 * 30 + 5, 14, client), 4);
}

}  // namespace
}  // namespace orv
