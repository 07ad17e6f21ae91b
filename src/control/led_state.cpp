#include "control/led_state.h"

#include "common/failure.h"

#include <algorithm>
#include <string>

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
    if (state.StyleID > state.StyleNum() - 1) {
        state.StyleID = 0;
    }
    // The whole array: LEDs that binary mode hid past 32 come back when LedNum
    // is raised, and must come back on a style that exists.
    for (std::size_t i = 0; i < state.LedStyleIDs().size(); ++i) {
        if (state.LedStyleIDs()[i] > state.StyleNum() - 1) {
            state.LedStyleIDAt(i) = 0;
        }
    }
}

void ClampFontIndices(LedState& state)
{
    if (state.FontID > state.FontNum() - 1) {
        state.FontID = 0;
    }
    const std::size_t captions = LiveCaptions(state);
    for (std::size_t i = 0; i < captions; ++i) {
        if (state.Captions()[i].FontID > state.FontNum() - 1) {
            state.CaptionAt(i).FontID = 0;
        }
    }
}

void ResizeLeds(LedState& state, std::int32_t count)
{
    const auto n = std::size_t(std::max(count, 0));
    state.ledStyleIDs_.resize(n, 0);
    state.ledLit_.resize(n, 0);
    state.ledNum_ = count;
}

void ResizeStyles(LedState& state, std::int32_t count)
{
    state.styles_.resize(std::size_t(std::max(count, 0)), NewStyleEntry());
    state.styleNum_ = count;
}

void ResizeFonts(LedState& state, std::int32_t count, const std::function<FontPtr()>& newFont)
{
    const std::size_t old = state.fonts_.size();
    state.fonts_.resize(std::size_t(std::max(count, 0)));
    for (std::size_t i = old; i < state.fonts_.size(); ++i) {
        state.fonts_[i] = newFont();
    }
    state.fontNum_ = count;
}

void ResizeCaptions(LedState& state, std::int32_t count)
{
    if (count >= 1) {
        state.captions_.resize(std::size_t(count));
        state.captionNum_ = count;
    } else {
        state.captions_.clear();
        state.captionNum_ = 0;
    }
}

void LowerLedNumKeepingArrays(LedState& state, std::int32_t count)
{
    state.ledNum_ = std::min(state.ledNum_, count);
}

std::int32_t& LedState::CountOf(StateCount which) noexcept
{
    switch (which) {
    case StateCount::StyleNum: return styleNum_;
    case StateCount::FontNum: return fontNum_;
    case StateCount::CaptionNum: return captionNum_;
    case StateCount::LedNum: break;
    }
    return ledNum_;
}

void KeepOversizedCount(LedState& state, StateCount which, std::int32_t count)
{
    state.CountOf(which) = count;
}

void MakeLoadedArrays(LedState& state, StateCount which, std::int32_t limit)
{
    // Nothing is kept from before, even when the new arrays cannot be made;
    // beyond what the count's property accepts, the LED arrays are not made,
    // like an allocation that fails.
    const auto checked = [limit](std::int32_t count) {
        if (count > limit) {
            throw Failure(FailureCode::OutOfMemory, std::to_string(count) + " entries");
        }
        return std::size_t(std::max(count, 0));
    };
    // A style, font or caption count past its bound comes down to it: the
    // entries within the bound are read, and saving again keeps them.
    const auto bounded = [limit](std::int32_t& count) {
        count = std::min(count, limit);
        return std::size_t(std::max(count, 0));
    };
    switch (which) {
    case StateCount::LedNum: {
        state.ledStyleIDs_.clear();
        state.ledLit_.clear();
        const std::size_t n = checked(state.ledNum_);
        state.ledStyleIDs_.assign(n, 0);
        state.ledLit_.assign(n, 0);
        break;
    }
    case StateCount::StyleNum:
        state.styles_.clear();
        state.styles_.assign(bounded(state.styleNum_), StyleEntry{});
        break;
    case StateCount::FontNum:
        state.fonts_.clear();
        state.fonts_.assign(bounded(state.fontNum_), nullptr);
        break;
    case StateCount::CaptionNum:
        state.captions_.clear();
        state.captions_.assign(bounded(state.captionNum_), CaptionEntry{});
        break;
    }
}

void InitProperties(LedState& state, const FontPtr& ambientFont)
{
#define ORV_DEFAULT(Name, K, VarT, CppT, Default, ...) state.Name = Default;
#define ORV_LONG_DEFAULT(Name, K, Flags, Default, BagAt) state.Name = Default;
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_DEFAULT, ORV_LONG_DEFAULT, ORV_LED_SKIP, ORV_LED_SKIP,
                    ORV_LED_SKIP)
#undef ORV_DEFAULT
#undef ORV_LONG_DEFAULT
    state.BackPicture.reset();
    // Each count with its arrays, none of the old elements kept.
    state.ledStyleIDs_.clear();
    state.ledLit_.clear();
    state.styles_.clear();
    state.fonts_.clear();
    state.captions_.clear();
#define ORV_COUNT_DEFAULT(Name, K, Default, BagAt) Resize##Name(state, Default);
    const auto ResizeLedNum = [](LedState& s, std::int32_t n) { ResizeLeds(s, n); };
    const auto ResizeStyleNum = [](LedState& s, std::int32_t n) { ResizeStyles(s, n); };
    const auto ResizeFontNum = [&ambientFont](LedState& s, std::int32_t n) {
        ResizeFonts(s, n, [&ambientFont] { return ambientFont; });
    };
    const auto ResizeCaptionNum = [](LedState& s, std::int32_t n) { ResizeCaptions(s, n); };
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_LED_SKIP, ORV_LED_SKIP, ORV_COUNT_DEFAULT, ORV_LED_SKIP,
                    ORV_LED_SKIP)
#undef ORV_COUNT_DEFAULT
    state.Initialised = true;
}

void Terminate(LedState& state)
{
    state.captions_.clear();
    state.styles_.clear();
    state.fonts_.clear();
    state.BackPicture.reset();
    state.Drawn.reset();
}

}  // namespace orv
