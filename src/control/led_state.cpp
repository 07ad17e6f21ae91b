#include "control/led_state.h"

#include <algorithm>

namespace orv {

StyleEntry NewStyleEntry()
{
    StyleEntry style;
    style.OnColor = 255;  // red
    style.OffColor = 0;   // black
    style.Shape = 0;
    style.Library = 0;
    return style;
}

void ClampStyleIndices(LedState& state)
{
    if (state.StyleID > state.StyleNum - 1) {
        state.StyleID = 0;
    }
    const auto leds = std::min<std::size_t>(std::size_t(std::max(state.LedNum, 0)),
                                            state.LedStyleIDs.size());
    for (std::size_t i = 0; i < leds; ++i) {
        if (state.LedStyleIDs[i] > state.StyleNum - 1) {
            state.LedStyleIDs[i] = 0;
        }
    }
}

void ClampFontIndices(LedState& state)
{
    if (state.FontID > state.FontNum - 1) {
        state.FontID = 0;
    }
    const auto captions = std::min<std::size_t>(std::size_t(std::max(state.CaptionNum, 0)),
                                                state.Captions.size());
    for (std::size_t i = 0; i < captions; ++i) {
        if (state.Captions[i].FontID > state.FontNum - 1) {
            state.Captions[i].FontID = 0;
        }
    }
}

void InitProperties(LedState& state, const FontPtr& ambientFont)
{
#define ORV_DEFAULT(Name, K, VarT, CppT, Default, ...) state.Name = Default;
#define ORV_LONG_DEFAULT(Name, K, Flags, Default, BagAt) state.Name = Default;
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_DEFAULT, ORV_LONG_DEFAULT, ORV_LED_SKIP, ORV_LED_SKIP, ORV_LED_SKIP)
#undef ORV_DEFAULT
#undef ORV_LONG_DEFAULT
    state.BackPicture.reset();
    // Each count with its array.
    state.LedNum = 10;
    state.LedStyleIDs.assign(10, 0);
    state.LedLit.assign(10, 0);
    state.StyleNum = 1;
    state.Styles.assign(1, NewStyleEntry());
    state.FontNum = 1;
    state.Fonts.assign(1, ambientFont);
    state.CaptionNum = 0;
    state.Captions.clear();
    state.Initialised = true;
}

void Terminate(LedState& state)
{
    state.Captions.clear();
    state.Styles.clear();
    state.Fonts.clear();
    state.BackPicture.reset();
    state.Drawn.reset();
}

}  // namespace orv
