#include "control/led_control.h"

#include "common/failure.h"
#include "common/rounding.h"
#include "control/led_control_private.h"
#include "control/led_layout.h"
#include "control/led_render.h"
#include "control/logging.h"
#include "platform/services.h"

namespace orv {

LedControl::LedControl(ControlSite& site) : d(std::make_unique<Private>(site))
{
    d->site.SetResizeHandler([this] { Resize(); });
}

LedControl::~LedControl() { d->site.SetResizeHandler({}); }

const LedState& LedControl::State() const noexcept { return d->state; }

ControlSite& LedControl::Site() noexcept { return d->site; }

bool LedControl::OverDrawingLimit() const noexcept { return d->overDrawingLimit; }

// Table rows: the getters of the plain, stored and count properties.
#define ORV_GETTER(Name, K, VarT, CppT, ...)                                                       \
    CppT LedControl::Name() const { return d->state.Name; }
#define ORV_LONG_GETTER(Name, ...)                                                                 \
    std::int32_t LedControl::Name() const { return d->state.Name; }
#define ORV_COUNT_GETTER(Name, ...)                                                                \
    std::int32_t LedControl::Name() const { return d->state.Name(); }
ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_GETTER, ORV_LONG_GETTER, ORV_COUNT_GETTER, ORV_LONG_GETTER,
                ORV_LED_SKIP)
#undef ORV_GETTER
#undef ORV_LONG_GETTER
#undef ORV_COUNT_GETTER

void LedControl::ConnectEvents(EventSink* sink) { d->eventSinks.Connect(sink); }

void LedControl::DisconnectEvents(EventSink* sink) { d->eventSinks.Disconnect(sink); }

void LedControl::ConnectNotifications(PropertyNotifySink* sink) { d->notifySinks.Connect(sink); }

void LedControl::DisconnectNotifications(PropertyNotifySink* sink)
{
    d->notifySinks.Disconnect(sink);
}

void LedControl::SetChangeHook(std::function<void()> hook) { d->changeHook = std::move(hook); }

void LedControl::RunChangeHook() const
{
    if (d->changeHook) {
        d->changeHook();
    }
}

void LedControl::InitProperties()
{
    FontPtr ambient;
    try {
        ambient = d->site.AmbientFont();
    } catch (const Failure& e) {
        // An empty slot draws with the default font.
        qCDebug(ControlLog) << "no ambient font:" << e.what();
    }
    orv::InitProperties(d->state, ambient);
}

void LedControl::Resize()
{
    if (!IsInitialised(d->state)) {
        return;
    }
    d->overDrawingLimit = false;
    if (SizeModeOf(d->state.SizeMode) == LedSizeMode::ControlFitsLeds) {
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
    const ClientSize needed = NeededClientSize(d->state);
    if (std::int64_t(needed.width) * needed.height > kMaxDrawingArea) {
        d->overDrawingLimit = true;
        qCDebug(ControlLog).nospace()
            << "nothing drawn: the LEDs need " << needed.width << "x" << needed.height
            << " pixels, more than the limit of " << kMaxDrawingArea;
        return;
    }
    Surface& surface = d->site.DrawingSurface();
    const double tppX = d->site.TwipsPerPixelX();
    const double tppY = d->site.TwipsPerPixelY();
    // Keep the non-client thickness the host draws around the client area.
    const std::int32_t outerWidth = RoundToLong(
        double(needed.width) + (d->site.OuterWidthTwips() / tppX - double(surface.ScaleWidth())));
    const std::int32_t outerHeight =
        RoundToLong(double(needed.height) +
                    (d->site.OuterHeightTwips() / tppY - double(surface.ScaleHeight())));
    d->site.SetOuterSizeTwips(double(outerWidth) * tppX, double(outerHeight) * tppY);
}

void LedControl::Terminate()
{
    orv::Terminate(d->state);
    // An About window still loaded goes with the control.
    services::AboutBox().Unload();
}

void LedControl::RedrawAll()
{
    if (d->overDrawingLimit) {
        d->site.DrawingSurface().Cls();
    } else {
        orv::RedrawAll(d->state, d->site.DrawingSurface());
    }
    RunChangeHook();
}

void LedControl::Repaint()
{
    const std::int32_t value = d->state.Value;
    orv::RedrawAll(d->state, d->site.DrawingSurface());
    d->state.Value = value;
    RunChangeHook();
}

void LedControl::RedrawValue()
{
    if (!d->overDrawingLimit) {
        orv::RedrawValue(d->state, d->site.DrawingSurface());
    }
    RunChangeHook();
}

void LedControl::Relayout()
{
    if (d->state.AutoRedraw) {
        Resize();
    }
}

void LedControl::RedrawIfAuto()
{
    if (d->state.AutoRedraw) {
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
    d->notifySinks.ForEach([](PropertyNotifySink& sink) { sink.OnChanged(kDispIdUnknown); });
}

void LedControl::NotifyChanged(DispId id)
{
    d->notifySinks.ForEach([id](PropertyNotifySink& sink) { sink.OnChanged(id); });
}

}  // namespace orv
