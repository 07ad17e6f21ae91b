#pragma once

#include "control/headless_control.h"
#include "control/led_control.h"

namespace orv::test {

/// Writable access to a control's state, for tests that set up states the
/// setters never make (counts and arrays that disagree, indices past the
/// arrays) or that change a field without the redraw its setter would do.
struct StateAccess {
    static LedState& Of(LedControl& control) noexcept { return control.state_; }
};

/// The state of `control`, to write.
inline LedState& MutableState(LedControl& control) noexcept
{
    return StateAccess::Of(control);
}

/// The state of `led`'s control, to write.
inline LedState& MutableState(HeadlessControl& led) noexcept
{
    return StateAccess::Of(led.Control());
}

}  // namespace orv::test
