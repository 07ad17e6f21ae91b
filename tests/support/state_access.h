#pragma once

#include "control/headless_control.h"
#include "control/led_control.h"
#include "control/led_control_private.h"
#include "control/led_state.h"

#include <cstdint>
#include <vector>

namespace orv::test {

/// Writable access to a control's state, for tests that set up states the
/// setters never make (counts and arrays that disagree, indices past the
/// arrays) or that change a field without the redraw its setter would do.
struct StateAccess {
    static LedState& Of(LedControl& control) noexcept { return control.d->state; }

    /// The counts and arrays of a state, each to write without the others.
    struct Raw {
        std::int32_t& LedNum;
        std::vector<std::int32_t>& LedStyleIDs;
        std::vector<std::uint8_t>& LedLit;
        std::int32_t& StyleNum;
        std::vector<StyleEntry>& Styles;
        std::int32_t& FontNum;
        std::vector<FontPtr>& Fonts;
        std::int32_t& CaptionNum;
        std::vector<CaptionEntry>& Captions;
    };
    static Raw RawOf(LedState& s) noexcept
    {
        return {s.ledNum_,  s.ledStyleIDs_, s.ledLit_,     s.styleNum_, s.styles_,
                s.fontNum_, s.fonts_,       s.captionNum_, s.captions_};
    }
};

/// The counts and arrays of `state`, to write one without the others: for
/// counts and arrays that disagree, or arrays filled as a test needs them.
inline StateAccess::Raw Raw(LedState& state) noexcept { return StateAccess::RawOf(state); }

/// The state of `control`, to write.
inline LedState& MutableState(LedControl& control) noexcept { return StateAccess::Of(control); }

/// The state of `led`'s control, to write.
inline LedState& MutableState(HeadlessControl& led) noexcept
{
    return StateAccess::Of(led.Control());
}

}  // namespace orv::test
