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
    OleColor OnColor = 0;     ///< fill of a lit LED without an on picture
    OleColor OffColor = 0;    ///< fill of an unlit LED without an off picture
    PicturePtr OnPicture;     ///< replaces OnColor when it holds an image
    PicturePtr OffPicture;    ///< replaces OffColor when it holds an image
    std::int32_t Shape = 0;   ///< an LedShape
    std::int32_t Library = 0; ///< kOwnStyle, or the preset it came from (1 to kLastStylePreset)
};

/// One text drawn over the control.
struct CaptionEntry {
    QString Text;             ///< the text drawn
    std::int32_t FontID = 0;  ///< index into Fonts
    double X = 0.0;           ///< centre as a fraction of the client width
    OleColor Color = 0;       ///< text colour
    double Y = 0.0;           ///< centre as a fraction of the client height
};

/// The control's whole state, field for field. A value-initialised LedState is
/// the state of a control just constructed: everything zero or empty, and
/// not yet initialised.
struct LedState {
    /// Every stored property of the member table, under its own name.
#define ORV_FIELD(Name, K, VarT, CppT, ...) CppT Name = CppT{};
#define ORV_LONG_FIELD(Name, ...) std::int32_t Name = 0;
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_FIELD, ORV_LONG_FIELD, ORV_LONG_FIELD, ORV_LONG_FIELD, ORV_LED_SKIP)
#undef ORV_FIELD
#undef ORV_LONG_FIELD
    PicturePtr BackPicture;                 ///< drawn stretched over the client area
    std::vector<std::int32_t> LedStyleIDs;  ///< style of each LED
    std::vector<FontPtr> Fonts;             ///< FontNum fonts
    std::vector<CaptionEntry> Captions;     ///< CaptionNum captions
    std::vector<StyleEntry> Styles;         ///< StyleNum styles
    std::vector<std::uint8_t> LedLit;  ///< 1 where the last binary drawing showed the LED lit
    std::int32_t LastValue = 0;        ///< the Value the bar was last drawn or set for
    /// Frame and captions as the surface shows them; empty when unknown, which
    /// makes the next change of value draw them all.
    std::shared_ptr<DrawnLook> Drawn;
    /// Set by InitProperties and by loading: until then nothing is laid out or drawn.
    bool Initialised = false;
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
    return std::min<std::size_t>(std::size_t(std::max(state.LedNum, 0)), state.LedStyleIDs.size());
}
inline std::size_t LiveStyles(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.StyleNum, 0)), state.Styles.size());
}
inline std::size_t LiveFonts(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.FontNum, 0)), state.Fonts.size());
}
inline std::size_t LiveCaptions(const LedState& state) noexcept
{
    return std::min<std::size_t>(std::size_t(std::max(state.CaptionNum, 0)), state.Captions.size());
}
///@}

///@{
/// Sets a count with its arrays resized to it: new LEDs take style 0 and are
/// unlit, new styles are NewStyleEntry(), new fonts come from `newFont`, new
/// captions are empty; a caption count below 1 is 0. The arrays change first,
/// so when an allocation (or `newFont`) throws, the count stays as it was and
/// an array already resized keeps its new length. The ranges are the caller's.
ORVLED_EXPORT void ResizeLeds(LedState& state, std::int32_t count);
ORVLED_EXPORT void ResizeStyles(LedState& state, std::int32_t count);
ORVLED_EXPORT void ResizeFonts(LedState& state, std::int32_t count, const std::function<FontPtr()>& newFont);
ORVLED_EXPORT void ResizeCaptions(LedState& state, std::int32_t count);
///@}

/// Red on, black off, no pictures, an ellipse, no preset.
ORVLED_EXPORT StyleEntry NewStyleEntry();

/// Moves StyleID and every LED whose style no longer exists to style 0.
ORVLED_EXPORT void ClampStyleIndices(LedState& state);
/// Moves FontID and every caption whose font no longer exists to font 0.
ORVLED_EXPORT void ClampFontIndices(LedState& state);

/// The defaults of a new control, in the order a new control sets them.
/// `ambientFont` fills the one font slot. Draws nothing.
ORVLED_EXPORT void InitProperties(LedState& state, const FontPtr& ambientFont);

/// Releases the arrays and the background picture, as the control does when
/// it is destroyed.
ORVLED_EXPORT void Terminate(LedState& state);

/// True once InitProperties or a load has given the control its state.
inline bool IsInitialised(const LedState& state) noexcept
{
    return state.Initialised;
}

}  // namespace orv
