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
    const std::size_t leds = LiveLeds(state);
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
    const std::size_t captions = LiveCaptions(state);
    for (std::size_t i = 0; i < captions; ++i) {
        if (state.Captions[i].FontID > state.FontNum - 1) {
            state.Captions[i].FontID = 0;
        }
    }
}

void ResizeLeds(LedState& state, std::int32_t count)
{
    const auto n = std::size_t(std::max(count, 0));
    state.LedStyleIDs.resize(n, 0);
    state.LedLit.resize(n, 0);
    state.LedNum = count;
}

void ResizeStyles(LedState& state, std::int32_t count)
{
    state.Styles.resize(std::size_t(std::max(count, 0)), NewStyleEntry());
    state.StyleNum = count;
}

void ResizeFonts(LedState& state, std::int32_t count, const std::function<FontPtr()>& newFont)
{
    const std::size_t old = state.Fonts.size();
    state.Fonts.resize(std::size_t(std::max(count, 0)));
    for (std::size_t i = old; i < state.Fonts.size(); ++i) {
        state.Fonts[i] = newFont();
    }
    state.FontNum = count;
}

void ResizeCaptions(LedState& state, std::int32_t count)
{
    if (count >= 1) {
        state.Captions.resize(std::size_t(count));
        state.CaptionNum = count;
    } else {
        state.Captions.clear();
        state.CaptionNum = 0;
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
    // Each count with its arrays, none of the old elements kept.
    state.LedStyleIDs.clear();
    state.LedLit.clear();
    state.Styles.clear();
    state.Fonts.clear();
    state.Captions.clear();
    ResizeLeds(state, 10);
    ResizeStyles(state, 1);
    ResizeFonts(state, 1, [&ambientFont] { return ambientFont; });
    ResizeCaptions(state, 0);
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
