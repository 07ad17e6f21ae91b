#pragma once

#include "control/led_control.h"
#include "platform/headless_site.h"

namespace orv {

/// An LED control on a headless site: what the command-line tool, tests and
/// benchmarks use to run a control without a window.
class HeadlessControl {
public:
    /// A control not yet initialised, on a client area of the given size.
    HeadlessControl(int clientWidth, int clientHeight, int borderPixels = 0)
        : site_(clientWidth, clientHeight, borderPixels), control_(site_)
    {}

    /// A new control, laid out and drawn as a host does on its first resize.
    void StartNew()
    {
        control_.InitProperties();
        control_.Resize();
    }

    /// The control.
    LedControl& Control() noexcept { return control_; }
    /// The control's state, to read; it changes through Control()'s setters.
    const LedState& State() const noexcept { return control_.State(); }
    /// The site it is built on.
    HeadlessSite& Site() noexcept { return site_; }
    /// The image it draws on.
    ImageSurface& Surface() noexcept { return site_.Image(); }

private:
    HeadlessSite site_;
    LedControl control_;
};

}  // namespace orv
