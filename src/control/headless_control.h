#pragma once

#include "control/led_control.h"
#include "platform/headless_site.h"

namespace orv {

// An LED control on a headless site: what the command-line tool, tests and
// benchmarks use to run a control without a window.
class HeadlessControl {
public:
    // A control not yet initialised, on a client area of the given size.
    HeadlessControl(int clientWidth, int clientHeight, int borderPixels = 0)
        : site_(clientWidth, clientHeight, borderPixels)
        , control_(site_)
    {
    }

    // A new control, laid out and drawn as a host does on its first resize.
    void StartNew()
    {
        control_.InitProperties();
        control_.Resize();
    }

    LedControl& Control() noexcept { return control_; }
    LedState& State() noexcept { return control_.State(); }
    HeadlessSite& Site() noexcept { return site_; }
    ImageSurface& Surface() noexcept { return site_.Image(); }

private:
    HeadlessSite site_;
    LedControl control_;
};

}  // namespace orv
