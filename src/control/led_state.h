#pragma once

#include "common/orvled_export.h"
#include "control/led_property_table.h"
#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/picture.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

/// The most entries an array of the state holds (LEDs, captions, fonts,
/// styles). A larger count, set or loaded, fails as out of memory rather than
/// trying to allocate gigabytes for cells no screen can show.
inline constexpr std::int32_t kMaxStateEntries = 1 << 20;
///@{
/// The most styles, fonts and captions: what their count properties accept.
/// A saved count beyond them is refused the same way when loading.
inline constexpr std::int32_t kMaxStyleNum = 100;
inline constexpr std::int32_t kMaxFontNum = 20;
inline constexpr std::int32_t kMaxCaptionNum = 1000;
///@}

struct DrawnLook;  ///< led_render.h

/// The look of an LED.
struct StyleEntry {
    OleColor OnColor = 0;      ///< fill of a lit LED without an on picture
    OleColor OffColor = 0;     ///< fill of an unlit LED without an off picture
    PicturePtr OnPicture;      ///< replaces OnColor when it holds an image
    PicturePtr OffPicture;     ///< replaces OffColor when it holds an image
    std::int32_t Shape = 0;    ///< an LedShape
    std::int32_t Library = 0;  ///< kOwnStyle, or the preset it came from (1 to kLastStylePreset)
};

/// One text drawn over the control.
struct CaptionEntry {
    QString Text;             ///< the text drawn
    std::int32_t FontID = 0;  ///< index into Fonts
    double X = 0.0;           ///< centre as a fraction of the client width
    OleColor Color = 0;       ///< text colour
    double Y = 0.0;           ///< centre as a fraction of the client height
};

namespace test {
struct StateAccess;  ///< tests/support/state_access.h
}

class LedState;

/// Which count of the state, with its arrays.
enum class StateCount {
    LedNum,
    StyleNum,
    FontNum,
    CaptionNum
};

///@{
/// Sets a count with its arrays resized to it: new LEDs take style 0 and are
/// unlit, new styles are NewStyleEntry(), new fonts come from `newFont`, new
/// captions are empty; a caption count below 1 is 0. The arrays change first,
/// so when an allocation (or `newFont`) throws, the count stays as it was and
/// an array already resized keeps its new length. The ranges are the caller's.
ORVLED_EXPORT void ResizeLeds(LedState& state, std::int32_t count);
ORVLED_EXPORT void ResizeStyles(LedState& state, std::int32_t count);
ORVLED_EXPORT void ResizeFonts(LedState& state, std::int32_t count,
                               const std::function<FontPtr()>& newFont);
ORVLED_EXPORT void ResizeCaptions(LedState& state, std::int32_t count);
///@}

/// ValueMode Binary shows at most `count` LEDs: LedNum drops to it while the
/// LED arrays keep their length, so the cells past it get their styles back
/// when LedNum is raised again. A LedNum already at or below `count` stays.
ORVLED_EXPORT void LowerLedNumKeepingArrays(LedState& state, std::int32_t count);

/// Stores a count without touching its arrays: loading keeps a count as the
/// bag holds it, even past its bound or below zero, and its arrays follow
/// through MakeLoadedArrays; a state made only to be laid out needs none.
ORVLED_EXPORT void KeepOversizedCount(LedState& state, StateCount which, std::int32_t count);
/// Loading: makes the arrays of `which` anew for its count, every entry zero
/// (style 0, unlit, colours 0 without pictures, no font, empty caption). A
/// style, font or caption count past `limit` becomes `limit`; a LedNum past
/// it fails as out of memory and is kept without arrays.
ORVLED_EXPORT void MakeLoadedArrays(LedState& state, StateCount which, std::int32_t limit);

/// The defaults of a new control, in the order a new control sets them.
/// `ambientFont` fills the one font slot. Draws nothing.
ORVLED_EXPORT void InitProperties(LedState& state, const FontPtr& ambientFont);
/// Releases the style, font and caption arrays and the background picture, as
/// the control does when it is destroyed; the counts stay.
ORVLED_EXPORT void Terminate(LedState& state);

/// The control's whole state. A value-initialised LedState is the state of a
/// control just constructed: everything zero or empty, and not yet
/// initialised. Each count and its arrays are private: they change together
/// through the functions above, and an entry is set through its accessor.
class LedState {
public:
    /// Every stored property of the member table but the counts, under its own name.
#define ORV_FIELD(Name, K, VarT, CppT, ...) CppT Name = CppT{};
#define ORV_LONG_FIELD(Name, ...) std::int32_t Name = 0;
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_FIELD, ORV_LONG_FIELD, ORV_LED_SKIP, ORV_LONG_FIELD,
                    ORV_LED_SKIP)
#undef ORV_FIELD
#undef ORV_LONG_FIELD
    PicturePtr BackPicture;      ///< drawn stretched over the client area
    std::int32_t LastValue = 0;  ///< the Value the bar was last drawn or set for
    /// Frame and captions as the surface shows them; empty when unknown, which
    /// makes the next change of value draw them all.
    std::shared_ptr<DrawnLook> Drawn;
    /// Set by InitProperties and by loading: until then nothing is laid out or drawn.
    bool Initialised = false;

    ///@{
    /// The counts of the member table and their arrays, to read.
    std::int32_t LedNum() const noexcept { return ledNum_; }
    std::int32_t StyleNum() const noexcept { return styleNum_; }
    std::int32_t FontNum() const noexcept { return fontNum_; }
    std::int32_t CaptionNum() const noexcept { return captionNum_; }
    const std::vector<std::int32_t>& LedStyleIDs() const noexcept { return ledStyleIDs_; }
    const std::vector<std::uint8_t>& LedLit() const noexcept { return ledLit_; }
    const std::vector<StyleEntry>& Styles() const noexcept { return styles_; }
    const std::vector<FontPtr>& Fonts() const noexcept { return fonts_; }
    const std::vector<CaptionEntry>& Captions() const noexcept { return captions_; }
    ///@}

    ///@{
    /// One entry of an array, to write; std::out_of_range past its length.
    std::int32_t& LedStyleIDAt(std::size_t i) { return ledStyleIDs_.at(i); }
    std::uint8_t& LedLitAt(std::size_t i) { return ledLit_.at(i); }
    StyleEntry& StyleAt(std::size_t i) { return styles_.at(i); }
    FontPtr& FontAt(std::size_t i) { return fonts_.at(i); }
    CaptionEntry& CaptionAt(std::size_t i) { return captions_.at(i); }
    ///@}

private:
    friend void ResizeLeds(LedState&, std::int32_t);
    friend void ResizeStyles(LedState&, std::int32_t);
    friend void ResizeFonts(LedState&, std::int32_t, const std::function<FontPtr()>&);
    friend void ResizeCaptions(LedState&, std::int32_t);
    friend void LowerLedNumKeepingArrays(LedState&, std::int32_t);
    friend void KeepOversizedCount(LedState&, StateCount, std::int32_t);
    friend void MakeLoadedArrays(LedState&, StateCount, std::int32_t);
    friend void InitProperties(LedState&, const FontPtr&);
    friend void Terminate(LedState&);
    friend struct test::StateAccess;

    std::int32_t& CountOf(StateCount which) noexcept;

    std::int32_t ledNum_ = 0;
    std::vector<std::int32_t> ledStyleIDs_;  ///< style of each LED
    std::vector<std::uint8_t> ledLit_;       ///< 1 where the last binary drawing showed the LED lit
    std::int32_t styleNum_ = 0;
    std::vector<StyleEntry> styles_;
    std::int32_t fontNum_ = 0;
    std::vector<FontPtr> fonts_;
    std::int32_t captionNum_ = 0;
    std::vector<CaptionEntry> captions_;
};

///@{
/// How many elements a count and its arrays both have: the count, or the
/// array's length where that is shorter. The two legitimately disagree when
/// ValueMode Binary has lowered LedNum to 32 (the LED arrays keep their length,
/// so the cells past 32 get their styles back when LedNum is raised again),
/// when a loaded count beyond its bound was kept without an array, and after
/// Terminate has released the arrays.
inline std::size_t LiveLeds(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.LedNum(), 0)),
                                 state.LedStyleIDs().size());
}
inline std::size_t LiveStyles(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.StyleNum(), 0)), state.Styles().size());
}
inline std::size_t LiveFonts(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.FontNum(), 0)), state.Fonts().size());
}
inline std::size_t LiveCaptions(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.CaptionNum(), 0)),
                                 state.Captions().size());
}
///@}

/// Red on, black off, no pictures, an ellipse, no preset.
ORVLED_EXPORT StyleEntry NewStyleEntry();

/// Moves StyleID and every LED whose style no longer exists to style 0, LEDs
/// kept past LedNum included.
ORVLED_EXPORT void ClampStyleIndices(LedState& state);
/// Moves FontID and every caption whose font no longer exists to font 0.
ORVLED_EXPORT void ClampFontIndices(LedState& state);

/// True once InitProperties or a load has given the control its state.
inline bool IsInitialised(const LedState& state) noexcept { return state.Initialised; }

}  // namespace orv
