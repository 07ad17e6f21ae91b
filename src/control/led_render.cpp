#include "control/led_render.h"

#include "common/failure.h"
#include "common/rounding.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace orv {
namespace {

ClientSize ClientOf(const Surface& surface)
{
    return {surface.ScaleWidth(), surface.ScaleHeight()};
}

// A failing LED is left out; the redraw carries on with the next one.
void TryDrawLed(LedState& state, Surface& surface, std::int32_t i, bool lit, TouchedArea* touched)
{
    try {
        const CellRectL r = DrawLed(state, surface, i, lit);
        if (touched) {
            touched->Add(r);
        }
    } catch (const Failure&) {
    }
}

bool IsLit(const LedState& state, std::int32_t i)
{
    if (i < 0 || std::size_t(i) >= state.LedLit.size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(i));
    }
    return state.LedLit[std::size_t(i)] != 0;
}

// LEDs past the style array cannot be drawn; loops stop there rather than
// failing once for each of a count that saved state may have made absurd.
std::int32_t DrawableLeds(const LedState& state)
{
    return std::int32_t(std::min<std::int64_t>(std::max(state.LedNum, 0),
                                               std::int64_t(state.LedStyleIDs.size())));
}

void ResetBarValue(LedState& state)
{
    if (state.Value < 0 || state.Value > state.LedNum) {
        state.Value = 0;
    }
}

// True when the area lies wholly inside the frame, so that no frame pixel
// was painted over.
bool InsideFrame(const LedState& state, const Surface& surface, const TouchedArea& area)
{
    const std::int64_t t = std::int64_t(state.OutLineWidth) + state.BorderWidth + state.InLineWidth;
    return area.left >= t && area.top >= t && area.right <= surface.ScaleWidth() - t &&
           area.bottom <= surface.ScaleHeight() - t;
}

// Frame and captions over the cells, then the window update. After a full
// redraw everything is drawn. After a change of value, the frame and captions
// are drawn again only where a repainted cell may have covered them: drawing
// them where nothing changed would put back the very same pixels (both are
// drawn without blending), so the result is identical and much cheaper.
void FinishRedraw(const LedState& state, Surface& surface, const TouchedArea* touched)
{
    surface.SelectClipRgn(nullptr);
    const bool frame = !touched || (touched->any && !InsideFrame(state, surface, *touched));
    if (frame) {
        try {
            DrawFrame(state, surface);
        } catch (const Failure&) {
        }
    }
    if (!touched || touched->any) {
        try {
            DrawCaptions(state, surface, frame ? nullptr : touched);
        } catch (const Failure&) {
        }
    }
    surface.Refresh();
}

void DrawPolygon(Surface& surface, OleColor color, const std::array<PointL, 6>& points)
{
    surface.SetForeColor(color);
    surface.SetFillColor(color);
    surface.Polygon(points);
}

}  // namespace

std::string HexDigits(std::int32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

void BinaryWalk(LedState& state, Surface& surface, WalkForm form, TouchedArea* touched)
{
    const std::string digits = HexDigits(state.Value);
    const auto length = std::int32_t(digits.size());
    const std::int32_t last = state.LedNum - 1;
    bool digitsRanOut = true;
    for (std::int32_t k = 0; k < length; ++k) {
        const char c = digits[std::size_t(length - 1 - k)];
        const int d = c <= '9' ? c - '0' : c - 'A' + 10;
        const std::int32_t j = 4 * k;
        if (j > last) {
            digitsRanOut = false;
            break;
        }
        for (std::int32_t b = 0; b < 4; ++b) {
            const std::int32_t led = j + b;
            if (led > last) {
                break;
            }
            const bool wanted = (d & (1 << b)) != 0;
            try {
                if (form == WalkForm::Full || IsLit(state, led) != wanted) {
                    const CellRectL r = DrawLed(state, surface, led, wanted);
                    if (touched) {
                        touched->Add(r);
                    }
                    state.LedLit.at(std::size_t(led)) = wanted ? 1 : 0;
                }
            } catch (const Failure&) {
            } catch (const std::out_of_range&) {
            }
        }
    }
    if (!digitsRanOut) {
        return;
    }
    const std::int32_t drawable = DrawableLeds(state);
    for (std::int32_t led = 4 * length; led <= std::min(last, drawable - 1); ++led) {
        try {
            if (form == WalkForm::Full || IsLit(state, led)) {
                const CellRectL r = DrawLed(state, surface, led, false);
                if (touched) {
                    touched->Add(r);
                }
                state.LedLit.at(std::size_t(led)) = 0;
            }
        } catch (const Failure&) {
        } catch (const std::out_of_range&) {
        }
    }
}

void RedrawAll(LedState& state, Surface& surface)
{
    try {
        const std::int32_t f = FrameThickness(state);
        if (HasImage(state.BackPicture)) {
            const std::int64_t w = std::int64_t(surface.ScaleWidth()) - 2 * std::int64_t(f);
            const std::int64_t h = std::int64_t(surface.ScaleHeight()) - 2 * std::int64_t(f);
            surface.PaintPicture(*state.BackPicture, f, f, CheckedLong(w), CheckedLong(h));
        } else {
            surface.Cls();
        }
    } catch (const Failure&) {
    }

    if (state.ValueMode != 0) {
        BinaryWalk(state, surface, WalkForm::Full);
    } else {
        ResetBarValue(state);
        const std::int32_t leds = DrawableLeds(state);
        for (std::int32_t i = 0; i < std::min(state.Value, leds); ++i) {
            TryDrawLed(state, surface, i, true, nullptr);
        }
        for (std::int32_t i = state.Value; i < leds; ++i) {
            TryDrawLed(state, surface, i, false, nullptr);
        }
        state.LastValue = state.Value;
    }
    FinishRedraw(state, surface, nullptr);
}

void RedrawValue(LedState& state, Surface& surface)
{
    TouchedArea touched;
    if (state.ValueMode != 0) {
        BinaryWalk(state, surface, WalkForm::Incremental, &touched);
    } else {
        ResetBarValue(state);
        const std::int32_t leds = DrawableLeds(state);
        if (state.LastValue < state.Value) {
            for (std::int32_t i = std::max(state.LastValue, 0); i < std::min(state.Value, leds); ++i) {
                TryDrawLed(state, surface, i, true, &touched);
            }
        } else if (state.Value < state.LastValue) {
            for (std::int32_t i = state.Value; i < std::min(state.LastValue, leds); ++i) {
                TryDrawLed(state, surface, i, false, &touched);
            }
        }
    }
    FinishRedraw(state, surface, &touched);
}

CellRectL DrawLed(LedState& state, Surface& surface, std::int32_t i, bool lit)
{
    if (i < 0 || std::size_t(i) >= state.LedStyleIDs.size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(i));
    }
    const std::int32_t styleId = state.LedStyleIDs[std::size_t(i)];
    if (styleId < 0 || std::size_t(styleId) >= state.Styles.size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "style " + std::to_string(styleId));
    }
    // Copy the references: the style array may not change under us, but the
    // drawing must not depend on that.
    const StyleEntry& style = state.Styles[std::size_t(styleId)];
    const OleColor color = lit ? style.OnColor : style.OffColor;
    const PicturePtr picture = lit ? style.OnPicture : style.OffPicture;
    const std::int32_t shape = style.Shape;

    const CellRectL r = CellRect(state, i, state.Direction, ClientOf(surface));
    // A cell wholly off the surface would paint nothing.
    const ClientSize client = ClientOf(surface);
    if (std::max(r.Left, r.Right) <= 0 || std::min(r.Left, r.Right) >= client.width ||
        std::max(r.Top, r.Bottom) <= 0 || std::min(r.Top, r.Bottom) >= client.height) {
        return r;
    }
    SelectShapeClip(surface, shape, r);
    if (HasImage(picture)) {
        surface.PaintPicture(*picture, r.Left, r.Top, state.LedWidth, state.LedHeight);
    } else {
        surface.SetFillColor(color);
        surface.SetForeColor(color);
        surface.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
    return r;
}

void SelectShapeClip(Surface& surface, std::int32_t shape, const CellRectL& r)
{
    switch (shape) {
    case 0: {
        const ClipRegion region = ClipRegion::Elliptic(r.Left, r.Top, r.Right, r.Bottom);
        surface.SelectClipRgn(&region);
        break;
    }
    case 1: {
        const ClipRegion region = ClipRegion::Rectangular(r.Left, r.Top, r.Right, r.Bottom);
        surface.SelectClipRgn(&region);
        break;
    }
    case 2: {
        const std::int32_t w = RoundToLong((double(r.Right) - double(r.Left)) / 2.0);
        const std::int32_t h = RoundToLong((double(r.Bottom) - double(r.Top)) / 2.0);
        const ClipRegion region = ClipRegion::RoundRect(r.Left, r.Top, r.Right, r.Bottom, w, h);
        surface.SelectClipRgn(&region);
        break;
    }
    default:
        surface.SelectClipRgn(nullptr);
        break;
    }
}

void DrawFrame(const LedState& state, Surface& surface)
{
    // Widths can come from saved state, so the corner arithmetic is done in
    // 64 bits and a vertex that leaves the Long range fails the frame.
    const std::int64_t o = state.OutLineWidth;
    const std::int64_t b = state.BorderWidth;
    const std::int64_t in = state.InLineWidth;
    const std::int64_t a = o + b;
    const std::int64_t t = o + b + in;
    const std::int64_t w = surface.ScaleWidth();
    const std::int64_t h = surface.ScaleHeight();
    const auto p = [](std::int64_t x, std::int64_t y) { return PointL{CheckedLong(x), CheckedLong(y)}; };

    // Style 1 (raised) puts the light colour on the top and left, 2 (sunken) the shadow.
    if (o > 0 && (state.OutLineStyle == 1 || state.OutLineStyle == 2)) {
        const bool raised = state.OutLineStyle == 1;
        DrawPolygon(surface, raised ? state.BorderLight : state.BorderShadow,
                    {p(0, 0), p(w, 0), p(w - o + 1, o - 1), p(o - 1, o - 1), p(o - 1, h - o), p(0, h - 1)});
        DrawPolygon(surface, raised ? state.BorderShadow : state.BorderLight,
                    {p(0, h), p(w, h), p(w, 0), p(w - o, o), p(w - o, h - o), p(o, h - o)});
    }
    if (in > 0 && (state.InLineStyle == 1 || state.InLineStyle == 2)) {
        const bool raised = state.InLineStyle == 1;
        DrawPolygon(surface, raised ? state.BorderShadow : state.BorderLight,
                    {p(a, h - a - 1), p(w - a - 1, h - a - 1), p(w - a - 1, a), p(w - t, t - 1), p(w - t, h - t), p(t, h - t)});
        DrawPolygon(surface, raised ? state.BorderLight : state.BorderShadow,
                    {p(a, a), p(w - a, a), p(w - t + 1, t - 1), p(t - 1, t - 1), p(t - 1, h - t), p(a, h - a - 1)});
    }
    if (b > 0) {
        DrawPolygon(surface, state.BorderColor,
                    {p(o, o), p(w - o, o), p(w - a, a - 1), p(a - 1, a - 1), p(a - 1, h - a), p(o, h - o - 1)});
        DrawPolygon(surface, state.BorderColor,
                    {p(o, h - o - 1), p(w - o - 1, h - o - 1), p(w - o - 1, o), p(w - a, a), p(w - a, h - a), p(a, h - a)});
    }
}

void DrawCaptions(const LedState& state, Surface& surface, const TouchedArea* only)
{
    const double w = surface.ScaleWidth();
    const double h = surface.ScaleHeight();
    for (std::int32_t i = 0; i < state.CaptionNum; ++i) {
        if (std::size_t(i) >= state.Captions.size()) {
            throw Failure(FailureCode::SubscriptOutOfRange, "caption " + std::to_string(i));
        }
        const CaptionEntry& caption = state.Captions[std::size_t(i)];
        if (caption.FontID < 0 || std::size_t(caption.FontID) >= state.Fonts.size()) {
            throw Failure(FailureCode::SubscriptOutOfRange, "font " + std::to_string(caption.FontID));
        }
        surface.SetFont(state.Fonts[std::size_t(caption.FontID)]);
        const double tw = surface.TextWidth(caption.Text);
        const double th = surface.TextHeight(caption.Text);
        const std::int32_t x = RoundToLong(caption.X * w - tw / 2.0);
        const std::int32_t y = RoundToLong(caption.Y * h - th / 2.0);
        // Glyphs may reach a little beyond the text's box: italics, accents.
        const std::int64_t slack = std::int64_t(th);
        if (only && !only->Intersects(std::int64_t(x) - slack, std::int64_t(y) - slack,
                                      std::int64_t(x) + std::int64_t(tw) + slack,
                                      std::int64_t(y) + std::int64_t(th) + slack)) {
            continue;
        }
        surface.SetForeColor(caption.Color);
        surface.TextOut(x, y, caption.Text);
    }
}

}  // namespace orv
