#pragma once

#include "common/orvled_export.h"
#include "control/led_state.h"

#include <cstdint>

namespace orv {

// A cell rectangle in client pixels; Right and Bottom lie one pixel past the cell.
struct CellRectL {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const CellRectL&) const = default;
};

// A client-area size in pixels (W and H).
struct ClientSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ClientSize&) const = default;
};

// OutLineWidth + BorderWidth + InLineWidth, in 64 bits, where it always fits.
std::int64_t FrameWidths(const LedState& state);

// Frame thickness F: FrameWidths as a Long.
// Throws Failure(Overflow) when the sum does not fit a Long.
std::int32_t FrameThickness(const LedState& state);

// In fit mode (SizeMode 2), recomputes LedWidth and LedHeight from the client
// size; otherwise does nothing. No lower bound applies: a client too small for
// its LEDs gets cells of 0 pixels or less. Throws Failure(Overflow) when a
// size does not fit a Long.
void FitCellsToClient(LedState& state, ClientSize client);

// Where LED i lies (0-based), for the given direction (0 forward, otherwise
// backward), with the stored cell size: in fit mode FitCellsToClient has set
// it for this client size. Throws Failure(Overflow) when a coordinate does
// not fit a Long.
CellRectL CellRect(const LedState& state, std::int32_t i, std::int32_t direction,
                   ClientSize client);

// The client size that holds the row exactly: margins PosX/PosY and the frame
// on both sides. Throws Failure(Overflow) when it does not fit a Long.
ORVLED_PLUGIN_EXPORT ClientSize NeededClientSize(const LedState& state);

// The 1-based number of the LED under a point, counted along the row and not
// clamped: 0 or less before the first LED, above LedNum past the last. The
// boundary between neighbours is the middle of the gap between them. The
// coordinate across the row is ignored. Throws Failure(DivisionByZero) when
// cell size plus gap is 0, Failure(Overflow) when the number does not fit.
std::int32_t LedNumberAt(const LedState& state, double x, double y, ClientSize client);

// LedNumberAt limited to 0 ... LedNum: the bar value a press at (x, y) selects.
std::int32_t BarValueAt(const LedState& state, double x, double y, ClientSize client);

}  // namespace orv
