#pragma once

#include "control/led_state.h"
#include "platform/control_site.h"

namespace orv {

// The LED control: its state and the window object it draws on. It answers
// the host's lifecycle notifications (new control, resize, termination) and
// owns the two redraw paths. Property access and pointer handling build on it.
class LedControl {
public:
    // Hooks the site's resize notification; the site must outlive the control.
    explicit LedControl(ControlSite& site);
    ~LedControl();
    LedControl(const LedControl&) = delete;
    LedControl& operator=(const LedControl&) = delete;

    LedState& State() noexcept { return state_; }
    const LedState& State() const noexcept { return state_; }
    ControlSite& Site() noexcept { return site_; }

    // A new control: the defaults, with the host's ambient font. Draws nothing.
    void InitProperties();

    // The host resized the control (or a layout property changed): in
    // SizeMode 1 resize the control to fit its LEDs, then redraw everything.
    // Does nothing before InitProperties or a load.
    void Resize();

    // The control is going away: release arrays and pictures.
    void Terminate();

    void RedrawAll();
    void RedrawValue();

private:
    void SizeToLeds();

    ControlSite& site_;
    LedState state_;
};

}  // namespace orv
