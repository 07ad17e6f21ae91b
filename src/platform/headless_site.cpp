#include "platform/headless_site.h"

#include "common/failure.h"

#include <cmath>

namespace orv {

HeadlessSite::HeadlessSite(int clientWidth, int clientHeight, int borderPixels)
    : surface_(clientWidth, clientHeight), border_(borderPixels), ambientFont_(Font::Default())
{}

void HeadlessSite::SetClientSize(int width, int height)
{
    surface_.Resize(width, height);
    NotifyResized();
}

double HeadlessSite::OuterWidthTwips() const
{
    return (surface_.ScaleWidth() + 2 * border_) * kTwipsPerPixel;
}

double HeadlessSite::OuterHeightTwips() const
{
    return (surface_.ScaleHeight() + 2 * border_) * kTwipsPerPixel;
}

void HeadlessSite::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel) - 2 * border_;
    const double h = std::round(height / kTwipsPerPixel) - 2 * border_;
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    if (int(w) == surface_.ScaleWidth() && int(h) == surface_.ScaleHeight()) {
        return;
    }
    SetClientSize(int(w), int(h));
}

}  // namespace orv
