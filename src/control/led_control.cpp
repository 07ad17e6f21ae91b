#include "control/led_control.h"

#include "common/failure.h"
#include "common/rounding.h"
#include "control/led_layout.h"
#include "control/led_render.h"
#include "control/logging.h"
#include "platform/services.h"

namespace orv {

LedControl::LedControl(ControlSite& site) : site_(site)
{
    site_.SetResizeHandler([this] { Resize(); });
}

LedControl::~LedControl() { site_.SetResizeHandler({}); }

void LedControl::InitProperties()
{
    FontPtr ambient;
    try {
        ambient = site_.AmbientFont();
    } catch (const Failure& e) {
        // An empty slot draws with the default font.
        qCDebug(ControlLog) << "no ambient font:" << e.what();
    }
    orv::InitProperties(state_, ambient);
}

void LedControl::Resize()
{
    if (!IsInitialised(state_)) {
        return;
    }
    overDrawingLimit_ = false;
    if (SizeModeOf(state_.SizeMode) == LedSizeMode::ControlFitsLeds) {
        try {
            SizeToLeds();
        } catch (const Failure& e) {
            // A size the window cannot take leaves the control as it is.
            qCDebug(ControlLog) << "not sized to its LEDs:" << e.what();
        }
    }
    RedrawAll();
}

void LedControl::SizeToLeds()
{
    const ClientSize needed = NeededClientSize(state_);
    if (std::int64_t(needed.width) * needed.height > kMaxDrawingArea) {
        overDrawingLimit_ = true;
        qCDebug(ControlLog).nospace()
            << "nothing drawn: the LEDs need " << needed.width << "x" << needed.height
            << " pixels, more than the limit of " << kMaxDrawingArea;
        return;
    }
    Surface& surface = site_.DrawingSurface();
    const double tppX = site_.TwipsPerPixelX();
    const double tppY = site_.TwipsPerPixelY();
    // Keep the non-client thickness the host draws around the client area.
    const std::int32_t outerWidth = RoundToLong(
        double(needed.width) + (site_.OuterWidthTwips() / tppX - double(surface.ScaleWidth())));
    const std::int32_t outerHeight = RoundToLong(
        double(needed.height) + (site_.OuterHeightTwips() / tppY - double(surface.ScaleHeight())));
    site_.SetOuterSizeTwips(double(outerWidth) * tppX, double(outerHeight) * tppY);
}

void LedControl::Terminate()
{
    orv::Terminate(state_);
    // An About window still loaded goes with the control.
    services::AboutBox().Unload();
}

void LedControl::RedrawAll()
{
    if (overDrawingLimit_) {
        site_.DrawingSurface().Cls();
    } else {
        orv::RedrawAll(state_, site_.DrawingSurface());
    }
    RunChangeHook();
}

void LedControl::Repaint()
{
    const std::int32_t value = state_.Value;
    orv::RedrawAll(state_, site_.DrawingSurface());
    state_.Value = value;
    RunChangeHook();
}

void LedControl::RedrawValue()
{
    if (!overDrawingLimit_) {
        orv::RedrawValue(state_, site_.DrawingSurface());
    }
    RunChangeHook();
}

void LedControl::Relayout()
{
    if (state_.AutoRedraw) {
        Resize();
    }
}

void LedControl::RedrawIfAuto()
{
    if (state_.AutoRedraw) {
        RedrawAll();
    }
}

void LedControl::ShowAbout()
{
    if (!services::AboutBox().Show()) {
        qCDebug(ControlLog) << "no About box shown: none installed, or no widget application";
    }
}

void LedControl::Refresh()
{
    RedrawAll();
    notifySinks_.ForEach([](PropertyNotifySink& sink) { sink.OnChanged(kDispIdUnknown); });
}

void LedControl::NotifyChanged(DispId id)
{
    notifySinks_.ForEach([id](PropertyNotifySink& sink) { sink.OnChanged(id); });
}

}  // namespace orv
