/*
 * Computes where the LED row sits in the client area: the cell size in fit mode, each cell's
 * rectangle, the client size the row needs, and which LED lies under a point. Every function
 * starts from the same origin, the margin PosX or PosY plus the frame thickness. From there, cells
 * follow one another at a pitch of cell size plus LedSeparation. Orientation picks the axis, and
 * direction picks which end LED 0 starts from. CellRect and LedNumberAt use the stored LedWidth
 * and LedHeight, so in fit mode FitCellsToClient must run for the current client size first. Sums
 * are kept in 64 bits and narrowed through CheckedLong.
 */
#include "control/led_layout.h"

#include "common/failure.h"
#include "common/rounding.h"

#include <cmath>

namespace orv {
namespace {

// Follows OrientationOf, so any Orientation value other than 0 lays the row out as a column.
bool IsHorizontal(const LedState& state)
{
    return OrientationOf(state.Orientation) == LedOrientation::Horizontal;
}

}  // namespace

std::int64_t FrameWidths(const LedState& state)
{
    // Widening the first term makes the whole sum 64-bit, so three large 32-bit widths cannot wrap
    // before CheckedLong checks the result.
    return std::int64_t(state.OutLineWidth) + state.BorderWidth + state.InLineWidth;
}

std::int32_t FrameThickness(const LedState& state) { return CheckedLong(FrameWidths(state)); }

void FitCellsToClient(LedState& state, ClientSize client)
{
    if (SizeModeOf(state.SizeMode) != LedSizeMode::LedsFitControl) {
        return;
    }
    const std::int64_t frame = FrameThickness(state);
    // x0 and y0 are margin plus frame, taken once on each side of the client, hence the 2.0 * x0
    // below.
    const double x0 = double(CheckedLong(state.PosX + frame));
    const double y0 = double(CheckedLong(state.PosY + frame));
    const double count = double(state.LedNum());
    const double gaps = (count - 1.0) * double(state.LedSeparation);
    const double w = double(client.width);
    const double h = double(client.height);
    if (IsHorizontal(state)) {
        // The length left after both margins and the count-1 gaps is shared out, and the other
        // axis takes the whole span. Example: client width 100, x0 5, 10 LEDs, separation 2 gives
        // (100 - 10 - 18) / 10 = 7.2, which rounds to 7.
        state.LedWidth = RoundToLong((w - 2.0 * x0 - gaps) / count);
        state.LedHeight = RoundToLong(h - 2.0 * y0);
    } else {
        state.LedHeight = RoundToLong((h - 2.0 * y0 - gaps) / count);
        state.LedWidth = RoundToLong(w - 2.0 * x0);
    }
}

CellRectL CellRect(const LedState& state, std::int32_t i, std::int32_t direction, ClientSize client)
{
    const std::int64_t frame = FrameThickness(state);
    const std::int64_t x0 = CheckedLong(state.PosX + frame);
    const std::int64_t y0 = CheckedLong(state.PosY + frame);
    const bool forward = DirectionOf(direction) == LedDirection::Forward;
    CellRectL r;
    if (IsHorizontal(state)) {
        r.Top = CheckedLong(y0);
        r.Bottom = CheckedLong(y0 + state.LedHeight);
        // Forward counts i pitches from x0. Backward mirrors that offset from the client's right
        // edge, so LED 0 lies against the right margin. With client 100, x0 5, width 7, separation
        // 2 and i 1: offset 14, Right 86, Left 79.
        const std::int64_t offset =
            x0 + std::int64_t(i) * (std::int64_t(state.LedWidth) + state.LedSeparation);
        if (forward) {
            r.Left = CheckedLong(offset);
            r.Right = CheckedLong(offset + state.LedWidth);
        } else {
            r.Right = RoundToLong(double(client.width) - double(CheckedLong(offset)));
            r.Left = CheckedLong(std::int64_t(r.Right) - state.LedWidth);
        }
    } else {
        r.Left = CheckedLong(x0);
        r.Right = CheckedLong(x0 + state.LedWidth);
        const std::int64_t offset =
            y0 + std::int64_t(i) * (std::int64_t(state.LedHeight) + state.LedSeparation);
        if (forward) {
            r.Top = CheckedLong(offset);
            r.Bottom = CheckedLong(offset + state.LedHeight);
        } else {
            // Same mirroring along the height: a backward column starts LED 0 at the bottom.
            r.Bottom = RoundToLong(double(client.height) - double(CheckedLong(offset)));
            r.Top = CheckedLong(std::int64_t(r.Bottom) - state.LedHeight);
        }
    }
    return r;
}

ClientSize NeededClientSize(const LedState& state)
{
    const std::int64_t frame = FrameThickness(state);
    const std::int64_t x0 = CheckedLong(state.PosX + frame);
    const std::int64_t y0 = CheckedLong(state.PosY + frame);
    const std::int64_t n = state.LedNum();
    if (IsHorizontal(state)) {
        // Both margins, n cells and n-1 gaps. With the numbers above this gives 10 + 70 + 18 = 98,
        // not 100, because the fit rounded 7.2 down.
        return {CheckedLong(2 * x0 + n * state.LedWidth + (n - 1) * state.LedSeparation),
                CheckedLong(2 * y0 + state.LedHeight)};
    }
    return {CheckedLong(2 * x0 + state.LedWidth),
            CheckedLong(2 * y0 + n * state.LedHeight + (n - 1) * state.LedSeparation)};
}

std::int32_t LedNumberAt(const LedState& state, double x, double y, ClientSize client)
{
    const std::int64_t frame = FrameThickness(state);
    const bool forward = DirectionOf(state.Direction) == LedDirection::Forward;
    double p = 0.0;
    double size = 0.0;
    if (IsHorizontal(state)) {
        const double x0 = double(CheckedLong(state.PosX + frame));
        // Backward measures from the far edge, matching CellRect's mirrored placement.
        p = forward ? x - x0 : double(client.width) - x - x0;
        size = double(state.LedWidth);
    } else {
        const double y0 = double(CheckedLong(state.PosY + frame));
        p = forward ? y - y0 : double(client.height) - y - y0;
        size = double(state.LedHeight);
    }
    const double separation = double(state.LedSeparation);
    const double pitch = size + separation;
    // Zero pitch would make the division below meaningless, so it is reported instead.
    if (pitch == 0.0) {
        throw Failure(FailureCode::DivisionByZero);
    }
    // Half a gap added to p moves each boundary to the middle of a gap, and + 1 makes the count
    // 1-based. Example: x0 5, width 7, separation 2, x 15 gives p 10, (1 + 10) / 9 + 1 = 2.22,
    // floor 2.
    const double n = std::floor((separation / 2.0 + p) / pitch + 1.0);
    return RoundToLong(n);
}

std::int32_t BarValueAt(const LedState& state, double x, double y, ClientSize client)
{
    const std::int32_t n = LedNumberAt(state, x, y, client);
    if (n < 0) {
        return 0;
    }
    // A point before the first LED selects 0, an empty bar; one past the last selects the whole
    // bar.
    return n > state.LedNum() ? state.LedNum() : n;
}

}  // namespace orv
