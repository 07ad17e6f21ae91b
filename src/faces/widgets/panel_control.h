#pragma once

#include "control/led_control.h"
#include "faces/core/led_palette_surface.h"
#include "platform/control_panel.h"
#include "platform/control_site.h"
#include "platform/image_surface.h"

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace orv {

class LedPanel;
class PanelSurface;

// The one image a panel's controls draw on, with the view whose drawing
// state (colours, font, clip, bounds) it holds at the moment.
struct SharedImage {
    SharedImage(int width, int height, double devicePixelRatio)
        : image(width, height, kColorButtonFace, devicePixelRatio), palette(image)
    {}

    ImageSurface image;
    PaletteSurface palette;  // system colours through the panel's palette
    const PanelSurface* current = nullptr;
};

// One control's drawing surface on the shared image: origin at the control's
// top left, the control's size, and every drawing kept inside the part of the
// control that the controls above it leave visible. The shared image holds
// one view's drawing state at a time; a view puts its own back before it draws.
class PanelSurface final : public Surface {
public:
    PanelSurface(const class PanelControl& owner, SharedImage& shared);
    ~PanelSurface() override;
    PanelSurface(const PanelSurface&) = delete;
    PanelSurface& operator=(const PanelSurface&) = delete;

    // The control left its panel: from now on nothing draws.
    void Detach();

    std::int32_t ScaleWidth() const override;
    std::int32_t ScaleHeight() const override;
    OleColor BackColor() const override { return back_; }
    void SetBackColor(OleColor color) override;
    void Cls() override;
    void PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) override;
    void SetForeColor(OleColor color) override;
    void SetFillColor(OleColor color) override;
    void SetFont(const FontPtr& font) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;
    void Polygon(std::span<const PointL> points) override;
    void TextOut(std::int32_t x, std::int32_t y, const QString& text) override;
    void SelectClipRgn(const ClipRegion* region) override;
    void Refresh() override;

private:
    // Makes this view the shared image's current one; false once detached.
    bool Begin();
    void Activate();
    std::int32_t X(std::int64_t x) const;
    std::int32_t Y(std::int64_t y) const;
    std::optional<ClipRegion> PlacedClip() const;

    const PanelControl& owner_;
    SharedImage& shared_;
    bool attached_ = true;
    OleColor back_ = kColorButtonFace;
    OleColor fore_ = 0;
    OleColor fill_ = 0;
    FontPtr font_;
    std::optional<ClipRegion> clip_;  // in the control's pixels
};

// A control on a panel and the panel as its site: geometry in the panel's
// pixels, 15 twips to a pixel, the panel's font as ambient font and the
// panel's window as its window. What the panel needs of it (visible part,
// z-order, removal) the panel keeps here and changes itself.
class PanelControl final : public ControlSite, public WindowlessControl {
public:
    PanelControl(LedPanel& panel, SharedImage& shared, const QRect& geometry);
    ~PanelControl() override;

    LedControl& Control() noexcept { return control_; }
    const LedControl& Control() const noexcept { return control_; }
    // The part of the panel the control shows in, in panel pixels.
    const QRegion& VisibleRegion() const noexcept { return region_; }
    bool Started() const noexcept { return IsInitialised(control_.State()); }
    bool Removed() const noexcept { return removed_; }
    // The panel is being destroyed while a call into this control is under
    // way: from now on the control reaches nothing of it.
    void Orphan()
    {
        removed_ = true;
        orphaned_ = true;
        surface_.Detach();
    }

    // ControlSite
    Surface& DrawingSurface() override { return surface_; }
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override;

    // WindowlessControl
    QWidget* Widget() override;
    Dispatch& Automation() override { return control_; }
    void ConnectEvents(EventSink* sink) override { control_.ConnectEvents(sink); }
    void DisconnectEvents(EventSink* sink) override { control_.DisconnectEvents(sink); }
    void ConnectNotifications(PropertyNotifySink* sink) override
    {
        control_.ConnectNotifications(sink);
    }
    void DisconnectNotifications(PropertyNotifySink* sink) override
    {
        control_.DisconnectNotifications(sink);
    }
    void InitNew() override;
    void Load(const PropertyBag& bag) override;
    void Save(PropertyBag& bag) override { control_.WriteProperties(bag); }
    QRect Geometry() const override { return geometry_; }
    void SetGeometry(const QRect& geometry) override;
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override;
    void Raise() override;
    void Lower() override;

protected:
    void WindowPropertiesChanged() override;

private:
    friend class LedPanel;

    LedPanel& panel_;
    QRect geometry_;
    QRegion region_;
    bool visible_ = true;
    bool removed_ = false;
    bool orphaned_ = false;
    std::size_t slot_ = 0;           // place in the panel's stacking order
    std::uint64_t visited_ = 0;      // the panel's last look-up that listed it
    std::int32_t lastValue_ = 0;     // what valueChanged last reported
    bool lastMouseControl_ = false;  // whether it counted as taking focus
    PanelSurface surface_;
    LedControl control_;
};

}  // namespace orv
