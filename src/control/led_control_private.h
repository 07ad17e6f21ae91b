#pragma once

#include "control/led_control.h"
#include "control/led_state.h"
#include "platform/control_site.h"
#include "platform/dispatch.h"

#include <functional>

namespace orv {

/// What a LedControl holds. It lives here, out of the installed header, so
/// that a new field leaves the public class's layout as it is.
struct LedControl::Private {
    explicit Private(ControlSite& controlSite) : site(controlSite) {}

    ControlSite& site;
    LedState state;
    SinkList<EventSink> eventSinks;
    SinkList<PropertyNotifySink> notifySinks;
    std::function<void()> changeHook;
    /// True while the LEDs need more than kMaxDrawingArea pixels.
    bool overDrawingLimit = false;
};

}  // namespace orv
