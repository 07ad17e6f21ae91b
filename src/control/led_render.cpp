#include "control/led_render.h"

#include "common/failure.h"
#include "common/rounding.h"
#include "control/logging.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace orv {
namespace {

ClientSize ClientOf(const Surface& surface)
{
    return {surface.ScaleWidth(), surface.ScaleHeight()};
}

bool IsLit(const LedState& state, std::int32_t i)
{
    if (i < 0 || std::size_t(i) >= state.LedLit().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(i));
    }
    return state.LedLit()[std::size_t(i)] != 0;
}

// LEDs past the style array cannot be drawn; loops stop there rather than
// failing once for each of a count that saved state may have made absurd.
std::int32_t DrawableLeds(const LedState& state)
{
    return std::int32_t(std::min<std::int64_t>(std::max(state.LedNum(), 0),
                                               std::int64_t(state.LedStyleIDs().size())));
}

// In fit mode the cell size is computed where a cell is placed, so a redraw
// that places none leaves LedWidth and LedHeight as they were. Every cell of
// one redraw gets the same size, so it is computed once, at the first cell.
class CellFit {
public:
    // Throws the fitting's Failure, at every cell, when the size cannot be
    // computed: no cell can be placed then.
    void Apply(LedState& state, const Surface& surface)
    {
        if (failure_) {
            throw *failure_;
        }
        if (done_) {
            return;
        }
        try {
            FitCellsToClient(state, ClientOf(surface));
            done_ = true;
        } catch (const Failure& e) {
            failure_ = e;
            throw;
        }
    }

    bool Failed() const noexcept { return failure_.has_value(); }

private:
    bool done_ = false;
    std::optional<Failure> failure_;
};

// The colour, picture and shape LED i shows lit or unlit. Throws Failure when
// the LED or its style does not exist.
struct LedLook {
    OleColor color = 0;
    PicturePtr picture;
    std::int32_t shape = 0;
};

LedLook LookOfLed(const LedState& state, std::int32_t i, bool lit)
{
    if (i < 0 || std::size_t(i) >= state.LedStyleIDs().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "LED " + std::to_string(i));
    }
    const std::int32_t styleId = state.LedStyleIDs()[std::size_t(i)];
    if (styleId < 0 || std::size_t(styleId) >= state.Styles().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "style " + std::to_string(styleId));
    }
    // Copies: the drawing must not depend on the style array staying put.
    const StyleEntry& style = state.Styles()[std::size_t(styleId)];
    return {lit ? style.OnColor : style.OffColor, lit ? style.OnPicture : style.OffPicture,
            style.Shape};
}

CellRectL PaintCell(const LedState& state, Surface& surface, std::int32_t i, const LedLook& look)
{
    const CellRectL r = CellRect(state, i, state.Direction, ClientOf(surface));
    // A cell wholly off the surface would paint nothing.
    const ClientSize client = ClientOf(surface);
    if (std::max(r.Left, r.Right) <= 0 || std::min(r.Left, r.Right) >= client.width ||
        std::max(r.Top, r.Bottom) <= 0 || std::min(r.Top, r.Bottom) >= client.height) {
        return r;
    }
    SelectShapeClip(surface, look.shape, r);
    if (HasImage(look.picture)) {
        surface.PaintPicture(*look.picture, r.Left, r.Top, state.LedWidth, state.LedHeight);
    } else {
        surface.SetFillColor(look.color);
        surface.SetForeColor(look.color);
        surface.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
    return r;
}

// DrawLed for the redraws: the cell is fitted as it is placed.
CellRectL DrawFittedLed(LedState& state, Surface& surface, std::int32_t i, bool lit, CellFit& fit)
{
    const LedLook look = LookOfLed(state, i, lit);
    fit.Apply(state, surface);
    return PaintCell(state, surface, i, look);
}

// A failing LED is left out; the redraw carries on with the next one.
void TryDrawLed(LedState& state, Surface& surface, std::int32_t i, bool lit, CellFit& fit,
                TouchedArea* touched)
{
    try {
        const CellRectL r = DrawFittedLed(state, surface, i, lit, fit);
        if (touched) {
            touched->Add(r);
        }
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "LED" << i << "not drawn:" << e.what();
    }
}

void ResetBarValue(LedState& state)
{
    if (state.Value < 0 || state.Value > state.LedNum()) {
        state.Value = 0;
    }
}

}  // namespace

struct DrawnLook {
    // A box in pixels, [left, right) x [top, bottom).
    struct Box {
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::int64_t right = 0;
        std::int64_t bottom = 0;

        bool Meets(const Box& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    // Where one caption went, its text's box, and once a change of value
    // needed it, a box its pixels lie in.
    struct Placed {
        std::int32_t x = 0;
        std::int32_t y = 0;
        double width = 0.0;
        double height = 0.0;
        std::optional<Box> reach;
    };

    const Surface* surface = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t outLineWidth = 0;
    std::int32_t borderWidth = 0;
    std::int32_t inLineWidth = 0;
    std::int32_t outLineStyle = 0;
    std::int32_t inLineStyle = 0;
    OleColor borderLight = 0;
    OleColor borderShadow = 0;
    OleColor borderColor = 0;
    std::int32_t captionNum = 0;
    std::vector<CaptionEntry> captions;      // the first CaptionNum entries there were
    std::vector<std::optional<Font>> fonts;  // every font slot by value; nullopt when empty
    // The captions drawn, in order; a failing caption ended the list.
    std::vector<Placed> placed;
};

namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::size_t CaptionsTried(const LedState& state)
{
    return std::min(std::size_t(std::max(state.CaptionNum(), 0)), state.Captions().size());
}

bool SameFont(const std::optional<Font>& drawn, const FontPtr& font)
{
    return drawn.has_value() == bool(font) && (!font || *drawn == *font);
}

// True when drawing the frame and captions of `state` now would draw exactly
// what `look` recorded.
bool ShowsLook(const DrawnLook& look, const LedState& state, const Surface& surface)
{
    if (look.surface != &surface || look.width != surface.ScaleWidth() ||
        look.height != surface.ScaleHeight() || look.outLineWidth != state.OutLineWidth ||
        look.borderWidth != state.BorderWidth || look.inLineWidth != state.InLineWidth ||
        look.outLineStyle != state.OutLineStyle || look.inLineStyle != state.InLineStyle ||
        look.borderLight != state.BorderLight || look.borderShadow != state.BorderShadow ||
        look.borderColor != state.BorderColor || look.captionNum != state.CaptionNum() ||
        look.captions.size() != CaptionsTried(state) || look.fonts.size() != state.Fonts().size()) {
        return false;
    }
    for (std::size_t i = 0; i < look.fonts.size(); ++i) {
        if (!SameFont(look.fonts[i], state.Fonts()[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < look.captions.size(); ++i) {
        const CaptionEntry& a = look.captions[i];
        const CaptionEntry& b = state.Captions()[i];
        if (a.FontID != b.FontID || a.Color != b.Color || !SameBits(a.X, b.X) ||
            !SameBits(a.Y, b.Y) || a.Text != b.Text) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<DrawnLook> LookOf(const LedState& state, const Surface& surface)
{
    auto look = std::make_shared<DrawnLook>();
    look->surface = &surface;
    look->width = surface.ScaleWidth();
    look->height = surface.ScaleHeight();
    look->outLineWidth = state.OutLineWidth;
    look->borderWidth = state.BorderWidth;
    look->inLineWidth = state.InLineWidth;
    look->outLineStyle = state.OutLineStyle;
    look->inLineStyle = state.InLineStyle;
    look->borderLight = state.BorderLight;
    look->borderShadow = state.BorderShadow;
    look->borderColor = state.BorderColor;
    look->captionNum = state.CaptionNum();
    look->captions.assign(state.Captions().begin(),
                          state.Captions().begin() + std::ptrdiff_t(CaptionsTried(state)));
    look->fonts.reserve(state.Fonts().size());
    for (const FontPtr& font : state.Fonts()) {
        look->fonts.push_back(font ? std::optional<Font>(*font) : std::nullopt);
    }
    return look;
}

// True when the frame may have a pixel in the area: always, unless every
// width is a plain one and the area lies inside the frame's inner edge.
bool FrameMeets(const LedState& state, const Surface& surface, const TouchedArea& area)
{
    if (state.OutLineWidth < 0 || state.BorderWidth < 0 || state.InLineWidth < 0) {
        return true;
    }
    const std::int64_t t = FrameWidths(state);
    return !(area.left >= t && area.top >= t && area.right <= surface.ScaleWidth() - t &&
             area.bottom <= surface.ScaleHeight() - t);
}

// The glyphs of a text as laid out, relative to the start of its baseline:
// marks stacked on a letter reach far above the text's box, a fallback font
// can be taller. Lines the text breaks into are put side by side, the way
// the text is drawn.
QRectF GlyphBounds(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    qreal x = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setPosition(QPointF(x, -line.ascent()));
        x += line.naturalTextWidth();
    }
    layout.endLayout();
    QRectF bounds;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            bounds |= raw.boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    return bounds;
}

// A box every pixel of a placed caption lies in: its text's box widened by
// its height on every side, and its glyphs' bounds as the image surface
// draws them (baseline at the font's ascent), with two pixels for rounding.
DrawnLook::Box CaptionReach(const FontPtr& font, const QString& text,
                            const DrawnLook::Placed& placed)
{
    const auto extent = [](double v) { return std::int64_t(std::ceil(std::clamp(v, 0.0, 1e12))); };
    const std::int64_t slack = extent(placed.height) + 1;
    DrawnLook::Box box{std::int64_t(placed.x) - slack, std::int64_t(placed.y) - slack,
                       std::int64_t(placed.x) + extent(placed.width) + slack,
                       std::int64_t(placed.y) + extent(placed.height) + slack};
    QFont qfont = font ? font->ToQFont() : Font::Default()->ToQFont();
    qfont.setStyleStrategy(QFont::NoAntialias);
    const QRectF glyphs = GlyphBounds(qfont, text);
    if (glyphs.isValid()) {
        const double baseline = double(placed.y) + QFontMetrics(qfont).ascent();
        const auto at = [](double v) { return std::int64_t(std::clamp(v, -1e12, 1e12)); };
        box.left = std::min(box.left, at(std::floor(placed.x + glyphs.left())) - 2);
        box.right = std::max(box.right, at(std::ceil(placed.x + glyphs.right())) + 2);
        box.top = std::min(box.top, at(std::floor(baseline + glyphs.top())) - 2);
        box.bottom = std::max(box.bottom, at(std::ceil(baseline + glyphs.bottom())) + 2);
    }
    return box;
}

}  // namespace

QString DrawnCaptionText(const QString& text)
{
    if (text.size() <= kMaxDrawnCaptionLength) {
        return text;
    }
    qsizetype length = kMaxDrawnCaptionLength;
    if (text[length - 1].isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

namespace {

// Every caption in order, as DrawCaptions; with `placed`, where each went.
void DrawAllCaptions(const LedState& state, Surface& surface,
                     std::vector<DrawnLook::Placed>* placed)
{
    const double w = surface.ScaleWidth();
    const double h = surface.ScaleHeight();
    for (std::int32_t i = 0; i < state.CaptionNum(); ++i) {
        if (std::size_t(i) >= state.Captions().size()) {
            throw Failure(FailureCode::SubscriptOutOfRange, "caption " + std::to_string(i));
        }
        const CaptionEntry& caption = state.Captions()[std::size_t(i)];
        if (caption.FontID < 0 || std::size_t(caption.FontID) >= state.Fonts().size()) {
            throw Failure(FailureCode::SubscriptOutOfRange,
                          "font " + std::to_string(caption.FontID));
        }
        surface.SetFont(state.Fonts()[std::size_t(caption.FontID)]);
        const QString text = DrawnCaptionText(caption.Text);
        const double tw = surface.TextWidth(text);
        const double th = surface.TextHeight(text);
        const std::int32_t x = RoundToLong(caption.X * w - tw / 2.0);
        const std::int32_t y = RoundToLong(caption.Y * h - th / 2.0);
        surface.SetForeColor(caption.Color);
        surface.TextOut(x, y, text);
        if (placed) {
            placed->push_back({x, y, tw, th, std::nullopt});
        }
    }
}

// The whole frame, then every caption; records what that left on the surface.
void DrawFrameAndCaptions(LedState& state, Surface& surface)
{
    std::shared_ptr<DrawnLook> look = LookOf(state, surface);
    try {
        DrawFrame(state, surface);
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "frame not drawn:" << e.what();
    }
    try {
        DrawAllCaptions(state, surface, &look->placed);
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "captions not drawn:" << e.what();
    }
    state.Drawn = std::move(look);
}

// The frame's pixels inside a repainted area. The frame is drawn in solid
// colours over the cells, so outside the area it is already there; a short
// row whose cells reach into the frame then costs a few pixels, not the
// whole frame.
void RedrawFrameWithin(const LedState& state, Surface& surface, const TouchedArea& area)
{
    const auto at = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    };
    const ClipRegion within =
        ClipRegion::Rectangular(at(area.left), at(area.top), at(area.right), at(area.bottom));
    surface.SelectClipRgn(&within);
    try {
        DrawFrame(state, surface);
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "frame not drawn:" << e.what();
    }
    surface.SelectClipRgn(nullptr);
}

// The captions a repainted area may have covered, each followed by every
// later one overlapping a caption drawn again, in order. The look is the
// surface's, so every other caption pixel is already the full drawing's.
void RedrawCaptionsMeeting(const LedState& state, Surface& surface, DrawnLook& look,
                           const TouchedArea& area)
{
    const DrawnLook::Box touched{area.left, area.top, area.right, area.bottom};
    std::vector<const DrawnLook::Box*> drawn;
    for (std::size_t j = 0; j < look.placed.size(); ++j) {
        DrawnLook::Placed& placed = look.placed[j];
        const CaptionEntry& caption = state.Captions()[j];
        const FontPtr& font = state.Fonts()[std::size_t(caption.FontID)];
        if (!placed.reach) {
            placed.reach = CaptionReach(font, DrawnCaptionText(caption.Text), placed);
        }
        bool again = placed.reach->Meets(touched);
        for (std::size_t k = 0; !again && k < drawn.size(); ++k) {
            again = placed.reach->Meets(*drawn[k]);
        }
        if (!again) {
            continue;
        }
        drawn.push_back(&*placed.reach);
        surface.SetFont(font);
        surface.SetForeColor(caption.Color);
        surface.TextOut(placed.x, placed.y, DrawnCaptionText(caption.Text));
    }
}

// Frame and captions over the cells, then the window update. After a full
// redraw, or when the surface may not show the current frame and captions,
// everything is drawn. Otherwise only what a repainted cell may have covered
// is drawn again: elsewhere the full drawing would put back the very pixels
// that are there.
void FinishRedraw(LedState& state, Surface& surface, const TouchedArea* touched,
                  std::shared_ptr<DrawnLook> shown)
{
    surface.SelectClipRgn(nullptr);
    if (!touched || !shown || !ShowsLook(*shown, state, surface)) {
        DrawFrameAndCaptions(state, surface);
    } else {
        if (touched->any) {
            if (FrameMeets(state, surface, *touched)) {
                RedrawFrameWithin(state, surface, *touched);
            }
            RedrawCaptionsMeeting(state, surface, *shown, *touched);
        }
        state.Drawn = std::move(shown);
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
    std::snprintf(text, sizeof text, "%X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

void BinaryWalk(LedState& state, Surface& surface, WalkForm form, TouchedArea* touched)
{
    const std::string digits = HexDigits(state.Value);
    const auto length = std::int32_t(digits.size());
    const std::int32_t last = state.LedNum() - 1;
    CellFit fit;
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
                    const CellRectL r = DrawFittedLed(state, surface, led, wanted, fit);
                    if (touched) {
                        touched->Add(r);
                    }
                    state.LedLitAt(std::size_t(led)) = wanted ? 1 : 0;
                }
            } catch (const Failure& e) {
                qCDebug(ControlLog) << "LED" << led << "not drawn:" << e.what();
            } catch (const std::out_of_range&) {
                qCDebug(ControlLog) << "LED" << led << "not drawn: beyond the lit-state array";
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
                const CellRectL r = DrawFittedLed(state, surface, led, false, fit);
                if (touched) {
                    touched->Add(r);
                }
                state.LedLitAt(std::size_t(led)) = 0;
            }
        } catch (const Failure& e) {
            qCDebug(ControlLog) << "LED" << led << "not drawn:" << e.what();
        } catch (const std::out_of_range&) {
            qCDebug(ControlLog) << "LED" << led << "not drawn: beyond the lit-state array";
        }
    }
}

void RedrawAll(LedState& state, Surface& surface)
{
    state.Drawn.reset();
    try {
        const std::int32_t f = FrameThickness(state);
        if (HasImage(state.BackPicture)) {
            const std::int64_t w = std::int64_t(surface.ScaleWidth()) - 2 * std::int64_t(f);
            const std::int64_t h = std::int64_t(surface.ScaleHeight()) - 2 * std::int64_t(f);
            surface.PaintPicture(*state.BackPicture, f, f, CheckedLong(w), CheckedLong(h));
        } else {
            surface.Cls();
        }
    } catch (const Failure& e) {
        qCDebug(ControlLog) << "background not drawn:" << e.what();
    }

    if (ValueModeOf(state.ValueMode) == LedValueMode::Binary) {
        BinaryWalk(state, surface, WalkForm::Full);
    } else {
        ResetBarValue(state);
        CellFit fit;
        const std::int32_t leds = DrawableLeds(state);
        for (std::int32_t i = 0; i < std::min(state.Value, leds) && !fit.Failed(); ++i) {
            TryDrawLed(state, surface, i, true, fit, nullptr);
        }
        for (std::int32_t i = state.Value; i < leds && !fit.Failed(); ++i) {
            TryDrawLed(state, surface, i, false, fit, nullptr);
        }
        state.LastValue = state.Value;
    }
    FinishRedraw(state, surface, nullptr, nullptr);
}

void RedrawValue(LedState& state, Surface& surface)
{
    // Unknown until this redraw completes: if it is cut short, the next one
    // draws everything.
    std::shared_ptr<DrawnLook> shown = std::move(state.Drawn);
    TouchedArea touched;
    if (ValueModeOf(state.ValueMode) == LedValueMode::Binary) {
        BinaryWalk(state, surface, WalkForm::Incremental, &touched);
    } else {
        ResetBarValue(state);
        CellFit fit;
        const std::int32_t leds = DrawableLeds(state);
        if (state.LastValue < state.Value) {
            for (std::int32_t i = std::max(state.LastValue, 0);
                 i < std::min(state.Value, leds) && !fit.Failed(); ++i) {
                TryDrawLed(state, surface, i, true, fit, &touched);
            }
        } else if (state.Value < state.LastValue) {
            for (std::int32_t i = state.Value; i < std::min(state.LastValue, leds) && !fit.Failed();
                 ++i) {
                TryDrawLed(state, surface, i, false, fit, &touched);
            }
        }
    }
    FinishRedraw(state, surface, &touched, std::move(shown));
}

void ForgetDrawnLook(LedState& state) { state.Drawn.reset(); }

CellRectL DrawLed(const LedState& state, Surface& surface, std::int32_t i, bool lit)
{
    return PaintCell(state, surface, i, LookOfLed(state, i, lit));
}

void SelectShapeClip(Surface& surface, std::int32_t shape, const CellRectL& r)
{
    switch (static_cast<LedShape>(shape)) {
    case LedShape::Ellipse: {
        const ClipRegion region = ClipRegion::Elliptic(r.Left, r.Top, r.Right, r.Bottom);
        surface.SelectClipRgn(&region);
        break;
    }
    case LedShape::Rectangle: {
        const ClipRegion region = ClipRegion::Rectangular(r.Left, r.Top, r.Right, r.Bottom);
        surface.SelectClipRgn(&region);
        break;
    }
    case LedShape::RoundedRectangle: {
        const std::int32_t w = RoundToLong((double(r.Right) - double(r.Left)) / 2.0);
        const std::int32_t h = RoundToLong((double(r.Bottom) - double(r.Top)) / 2.0);
        const ClipRegion region = ClipRegion::RoundRect(r.Left, r.Top, r.Right, r.Bottom, w, h);
        surface.SelectClipRgn(&region);
        break;
    }
    default: surface.SelectClipRgn(nullptr); break;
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
    const std::int64_t t = FrameWidths(state);
    const std::int64_t w = surface.ScaleWidth();
    const std::int64_t h = surface.ScaleHeight();
    const auto p = [](std::int64_t x, std::int64_t y) {
        return PointL{CheckedLong(x), CheckedLong(y)};
    };

    const LedLineStyle outer = LineStyleOf(state.OutLineStyle);
    const LedLineStyle inner = LineStyleOf(state.InLineStyle);
    if (o > 0 && outer != LedLineStyle::None) {
        const bool raised = outer == LedLineStyle::Raised;
        DrawPolygon(
            surface, raised ? state.BorderLight : state.BorderShadow,
            {p(0, 0), p(w, 0), p(w - o + 1, o - 1), p(o - 1, o - 1), p(o - 1, h - o), p(0, h - 1)});
        DrawPolygon(surface, raised ? state.BorderShadow : state.BorderLight,
                    {p(0, h), p(w, h), p(w, 0), p(w - o, o), p(w - o, h - o), p(o, h - o)});
    }
    if (in > 0 && inner != LedLineStyle::None) {
        const bool raised = inner == LedLineStyle::Raised;
        DrawPolygon(surface, raised ? state.BorderShadow : state.BorderLight,
                    {p(a, h - a - 1), p(w - a - 1, h - a - 1), p(w - a - 1, a), p(w - t, t - 1),
                     p(w - t, h - t), p(t, h - t)});
        DrawPolygon(surface, raised ? state.BorderLight : state.BorderShadow,
                    {p(a, a), p(w - a, a), p(w - t + 1, t - 1), p(t - 1, t - 1), p(t - 1, h - t),
                     p(a, h - a - 1)});
    }
    if (b > 0) {
        DrawPolygon(surface, state.BorderColor,
                    {p(o, o), p(w - o, o), p(w - a, a - 1), p(a - 1, a - 1), p(a - 1, h - a),
                     p(o, h - o - 1)});
        DrawPolygon(surface, state.BorderColor,
                    {p(o, h - o - 1), p(w - o - 1, h - o - 1), p(w - o - 1, o), p(w - a, a),
                     p(w - a, h - a), p(a, h - a)});
    }
}

void DrawCaptions(const LedState& state, Surface& surface)
{
    DrawAllCaptions(state, surface, nullptr);
}

}  // namespace orv
