#include "faces/widgets/panel_control.h"

#include "common/failure.h"
#include "faces/widgets/led_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv {
namespace {

constexpr double kTwipsPerPixel = 15.0;

// Control pixels far outside any image stay far outside it when moved.
std::int32_t Narrow(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// PanelSurface ------------------------------------------------------------------

PanelSurface::PanelSurface(const PanelControl& owner, SharedImage& shared)
    : owner_(owner), shared_(shared)
{}

PanelSurface::~PanelSurface() { Detach(); }

void PanelSurface::Detach()
{
    attached_ = false;
    if (shared_.current == this) {
        shared_.current = nullptr;
    }
}

std::int32_t PanelSurface::X(std::int64_t x) const { return Narrow(x + owner_.Geometry().x()); }

std::int32_t PanelSurface::Y(std::int64_t y) const { return Narrow(y + owner_.Geometry().y()); }

std::optional<ClipRegion> PanelSurface::PlacedClip() const
{
    if (!clip_) {
        return std::nullopt;
    }
    ClipRegion placed = *clip_;
    placed.left = X(placed.left);
    placed.right = X(placed.right);
    placed.top = Y(placed.top);
    placed.bottom = Y(placed.bottom);
    return placed;
}

void PanelSurface::Activate()
{
    if (shared_.current == this) {
        return;
    }
    shared_.current = this;
    ImageSurface& image = shared_.image;
    const std::optional<ClipRegion> clip = PlacedClip();
    image.SelectClipRgn(clip ? &*clip : nullptr);
    image.SetBounds(owner_.VisibleRegion());
    shared_.palette.SetBackColor(back_);
    shared_.palette.SetForeColor(fore_);
    shared_.palette.SetFillColor(fill_);
    shared_.palette.SetFont(font_);
}

bool PanelSurface::Begin()
{
    if (!attached_) {
        return false;
    }
    Activate();
    return true;
}

std::int32_t PanelSurface::ScaleWidth() const { return owner_.Geometry().width(); }

std::int32_t PanelSurface::ScaleHeight() const { return owner_.Geometry().height(); }

void PanelSurface::SetBackColor(OleColor color)
{
    back_ = color;
    if (shared_.current == this) {
        shared_.palette.SetBackColor(color);
    }
}

void PanelSurface::SetForeColor(OleColor color)
{
    fore_ = color;
    if (shared_.current == this) {
        shared_.palette.SetForeColor(color);
    }
}

void PanelSurface::SetFillColor(OleColor color)
{
    fill_ = color;
    if (shared_.current == this) {
        shared_.palette.SetFillColor(color);
    }
}

void PanelSurface::SetFont(const FontPtr& font)
{
    font_ = font;
    if (shared_.current == this) {
        shared_.palette.SetFont(font);
    }
}

void PanelSurface::SelectClipRgn(const ClipRegion* region)
{
    if (region) {
        clip_ = *region;
    } else {
        clip_.reset();
    }
    if (shared_.current == this) {
        const std::optional<ClipRegion> placed = PlacedClip();
        shared_.image.SelectClipRgn(placed ? &*placed : nullptr);
    }
}

void PanelSurface::Cls()
{
    if (Begin()) {
        shared_.palette.Cls();
    }
}

void PanelSurface::PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height)
{
    if (Begin()) {
        shared_.palette.PaintPicture(picture, X(x), Y(y), width, height);
    }
}

double PanelSurface::TextWidth(const QString& text)
{
    // Measuring draws nothing, so a detached view may still measure.
    Activate();
    return shared_.palette.TextWidth(text);
}

double PanelSurface::TextHeight(const QString& text)
{
    Activate();
    return shared_.palette.TextHeight(text);
}

void PanelSurface::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom)
{
    if (Begin()) {
        shared_.palette.Rectangle(X(left), Y(top), X(right), Y(bottom));
    }
}

void PanelSurface::Polygon(std::span<const PointL> points)
{
    if (!Begin()) {
        return;
    }
    std::vector<PointL> placed(points.begin(), points.end());
    for (PointL& p : placed) {
        p = {X(p.x), Y(p.y)};
    }
    shared_.palette.Polygon(placed);
}

void PanelSurface::TextOut(std::int32_t x, std::int32_t y, const QString& text)
{
    if (Begin()) {
        shared_.palette.TextOut(X(x), Y(y), text);
    }
}

void PanelSurface::Refresh()
{
    if (attached_) {
        shared_.palette.Refresh();
    }
}

// PanelControl ------------------------------------------------------------------

PanelControl::PanelControl(LedPanel& panel, SharedImage& shared, const QRect& geometry)
    : panel_(panel), geometry_(geometry), surface_(*this, shared), control_(*this)
{
    control_.SetChangeHook([this] {
        if (!orphaned_) {
            panel_.ControlChanged(*this);
        }
    });
}

PanelControl::~PanelControl()
{
    control_.SetChangeHook({});
    surface_.Detach();
    control_.Terminate();
}

double PanelControl::OuterWidthTwips() const { return geometry_.width() * kTwipsPerPixel; }

double PanelControl::OuterHeightTwips() const { return geometry_.height() * kTwipsPerPixel; }

double PanelControl::TwipsPerPixelX() const { return kTwipsPerPixel; }

double PanelControl::TwipsPerPixelY() const { return kTwipsPerPixel; }

void PanelControl::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel);
    const double h = std::round(height / kTwipsPerPixel);
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    SetGeometry(QRect(geometry_.topLeft(), QSize(int(w), int(h))));
}

FontPtr PanelControl::AmbientFont()
{
    return orphaned_ ? Font::Default() : Font::FromQFont(panel_.font());
}

std::int32_t PanelControl::WindowHandle()
{
    // The control draws in the panel's window; X window ids fit in 32 bits.
    return orphaned_ ? 0 : static_cast<std::int32_t>(panel_.effectiveWinId());
}

QWidget* PanelControl::Widget() { return &panel_; }

void PanelControl::InitNew()
{
    control_.InitProperties();
    control_.Resize();
}

void PanelControl::Load(const PropertyBag& bag) { control_.ReadProperties(bag); }

void PanelControl::SetGeometry(const QRect& geometry)
{
    if (geometry.width() < 0 || geometry.height() < 0 ||
        geometry.width() > ImageSurface::kMaxSide || geometry.height() > ImageSurface::kMaxSide ||
        removed_ || geometry == geometry_) {
        return;
    }
    const bool resized = geometry.size() != geometry_.size();
    // Moved only: the panel redraws it. Resized: the control's own handling.
    panel_.Reshape(*this, geometry);
    if (resized) {
        NotifyResized();
    }
}

void PanelControl::SetVisible(bool visible)
{
    if (!removed_ && visible != visible_) {
        panel_.ShowControl(*this, visible);
    }
}

void PanelControl::Raise()
{
    if (!removed_) {
        panel_.Restack(*this, true);
    }
}

void PanelControl::Lower()
{
    if (!removed_) {
        panel_.Restack(*this, false);
    }
}

void PanelControl::WindowPropertiesChanged()
{
    if (!removed_) {
        panel_.CursorChanged(*this);
    }
}

}  // namespace orv
