#pragma once

#include "common/orvled_export.h"
#include "platform/control_site.h"
#include "platform/image_surface.h"

namespace orv {

/// A control site without a window: an ImageSurface of the client size, a
/// border of `borderPixels` on every side standing for the host's non-client
/// area, and 15 twips to a pixel. The command-line tool, tests and benchmarks
/// host controls in it.
class ORVLED_EXPORT HeadlessSite final : public ControlSite {
public:
    /// Twips per pixel, across and down: a 96 dpi screen.
    static constexpr double kTwipsPerPixel = 15.0;

    /// A client area of clientWidth x clientHeight pixels (button face until
    /// drawn on) inside a border of `borderPixels`; the ambient font is the
    /// default font.
    HeadlessSite(int clientWidth, int clientHeight, int borderPixels = 0);

    /// The image the control draws on.
    ImageSurface& Image() noexcept { return surface_; }
    Surface& DrawingSurface() override { return surface_; }

    /// Sets the client size as a host would and runs the resize handler.
    void SetClientSize(int width, int height);

    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override { return kTwipsPerPixel; }
    double TwipsPerPixelY() const override { return kTwipsPerPixel; }
    void SetOuterSizeTwips(double width, double height) override;

    /// Each slot filled from the ambient font gets its own object, so changing
    /// one font of a control never changes another.
    FontPtr AmbientFont() override { return std::make_shared<Font>(*ambientFont_); }
    /// A headless control has no window.
    std::int32_t WindowHandle() override { return 0; }
    /// The font AmbientFont copies from now on.
    void SetAmbientFont(FontPtr font) { ambientFont_ = std::move(font); }

private:
    ImageSurface surface_;
    int border_;
    FontPtr ambientFont_;
};

}  // namespace orv
