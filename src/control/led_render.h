#pragma once

#include "control/led_layout.h"
#include "control/led_state.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace orv {

// The control's drawing procedures. They read the state, draw on the surface
// and keep the drawing bookkeeping (LedLit, LastValue, the bar reset, and in
// fit mode the cell size, fitted once per redraw as its first cell is placed:
// a redraw that places no cell leaves it alone). A failing
// step is skipped: a failing LED is left out, a failing frame or caption ends
// that procedure, and the redraw goes on; when the cells cannot be fitted, no
// LED is drawn.
// The pieces (DrawLed, DrawFrame, DrawCaptions) do not keep that bookkeeping.

// Paints everything: background or background picture, every LED, frame,
// captions; then shows the result.
void RedrawAll(LedState& state, Surface& surface);

// Repaints only the LEDs whose lit state changed since the last drawing (the
// binary form compares with LedLit, the bar form with LastValue), then the
// whole frame and every caption over them; then shows the result. Does not
// set LastValue.
//
// Drawing the frame and a caption puts back the same pixels wherever they
// are already on the surface (neither blends), so the frame and captions are
// skipped where that is provably so: when the surface shows the frame and
// captions of the current state (state.Drawn) and no repainted cell met them.
// A redrawn caption brings back every later caption that overlaps it, so
// later captions stay on top.
void RedrawValue(LedState& state, Surface& surface);

// What the last complete drawing of frame and captions left on a surface:
// the surface, its size, every input of that drawing by value (fonts too,
// since clients change them in place) and where each caption went. Only the
// redraws above record it.
struct DrawnLook;

// Makes the next change of value draw the whole frame and every caption.
// For anything that draws on the control's surface other than the redraws.
void ForgetDrawnLook(LedState& state);

// The bounding box of the cells a redraw painted; `any` is false while none.
struct TouchedArea {
    bool any = false;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;  // one past
    std::int64_t bottom = 0;

    void Add(const CellRectL& r)
    {
        const std::int64_t l = std::min(r.Left, r.Right);
        const std::int64_t t = std::min(r.Top, r.Bottom);
        const std::int64_t rr = std::max(r.Left, r.Right);
        const std::int64_t b = std::max(r.Top, r.Bottom);
        if (!any) {
            left = l, top = t, right = rr, bottom = b;
            any = true;
            return;
        }
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, rr);
        bottom = std::max(bottom, b);
    }
};

// Paints LED i lit or unlit in the look of its style, clipped to its shape,
// and returns its cell (at the stored cell size: it does not fit). Leaves the
// clip region selected. Throws Failure when the LED or its style does not
// exist or its rectangle does not fit.
CellRectL DrawLed(const LedState& state, Surface& surface, std::int32_t i, bool lit);

// Clips the surface to the style's shape (an LedShape) within r; the rounded
// rectangle's corners are rounded by half its width and height. Any other
// value removes clipping.
void SelectShapeClip(Surface& surface, std::int32_t shape, const CellRectL& r);

// Outer line, inner line and band, each as two polygons.
void DrawFrame(const LedState& state, Surface& surface);

// Every caption in order, centred on its (X, Y) fraction of the client size.
// Throws Failure at the first caption that cannot be drawn (no such caption
// or font, a position out of range); the captions before it are drawn.
void DrawCaptions(const LedState& state, Surface& surface);

// A caption draws at most its first this many UTF-16 units: a caption of a
// megabyte would otherwise cost seconds on every redraw. The text itself is
// kept whole.
inline constexpr qsizetype kMaxDrawnCaptionLength = 1024;

// The part of `text` a caption draws: at most kMaxDrawnCaptionLength units,
// never half of a surrogate pair.
QString DrawnCaptionText(const QString& text);

// The binary walk over the hexadecimal digits of Value. The full form draws
// every LED it visits and records it in LedLit; the incremental form draws
// only the LEDs whose LedLit entry disagrees.
// With `touched`, the cells it paints are added to that area.
enum class WalkForm {
    Full,
    Incremental
};
void BinaryWalk(LedState& state, Surface& surface, WalkForm form, TouchedArea* touched = nullptr);

// Value as the walk reads it: upper-case hexadecimal of the 32-bit pattern,
// no leading zeros, "0" for zero ("FFFFFF9C" for -100).
std::string HexDigits(std::int32_t value);

}  // namespace orv
