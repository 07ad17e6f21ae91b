#pragma once

#include "common/orvled_export.h"
#include "platform/font.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>

namespace orv {

/// The window object a control is built on, as the control sees it: its
/// drawing surface, its outer size in twips (including any border the host
/// draws around the client area), the screen's twips per pixel and the host's
/// ambient font. A widget or a headless image implements it.
class ORVLED_EXPORT ControlSite {
public:
    virtual ~ControlSite();

    /// The surface the control draws on; it lives as long as the site.
    virtual Surface& DrawingSurface() = 0;

    ///@{
    /// The control's outer size in twips, border included.
    virtual double OuterWidthTwips() const = 0;
    virtual double OuterHeightTwips() const = 0;
    ///@}
    ///@{
    /// Twips per screen pixel, across and down (15 on a 96 dpi screen).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    ///@}
    /// Resizes the control. A size the window cannot take (negative, or more
    /// than its largest side) throws Failure(InvalidCall) and changes nothing.
    /// A size that changes the client area runs the resize handler before it
    /// returns, as a window does.
    virtual void SetOuterSizeTwips(double width, double height) = 0;

    /// The host's ambient font; the control stores the reference it is given.
    virtual FontPtr AmbientFont() = 0;

    ///@{
    /// Window properties the control passes through. The site keeps them;
    /// a widget site shows them (enabled state, mouse cursor).
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    std::int16_t MousePointer() const noexcept { return mousePointer_; }
    void SetMousePointer(std::int16_t code);
    const PicturePtr& MouseIcon() const noexcept { return mouseIcon_; }
    void SetMouseIcon(PicturePtr icon);
    ///@}
    /// The handle of the control's window; 0 when it has none.
    virtual std::int32_t WindowHandle() = 0;

    /// The control's resize handling, run whenever the client size changes.
    void SetResizeHandler(std::function<void()> handler) { resizeHandler_ = std::move(handler); }

protected:
    /// Called after Enabled, MousePointer or MouseIcon changed.
    virtual void WindowPropertiesChanged() {}

    /// Runs the resize handler; a site calls it when its client size changed.
    void NotifyResized()
    {
        if (resizeHandler_) {
            resizeHandler_();
        }
    }

private:
    std::function<void()> resizeHandler_;
    bool enabled_ = true;
    std::int16_t mousePointer_ = 0;
    PicturePtr mouseIcon_;
};

}  // namespace orv
