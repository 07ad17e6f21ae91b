#pragma once

/// The control's members, one row each, in slot order. Everything that names
/// a member comes from here: the dispatch ids, the member table, the state
/// fields, the defaults of a new control, the bag entries and their order,
/// and the trivial getters and setters. Adding a plain property is one row.
///
/// Each user defines the row kinds it needs and leaves the others empty:
///
///   ORV_METHOD(Name, Id)
///   ORV_PLAIN(Name, K, VarT, CppT, Default, Check, After, BagAt)
///       Stored in LedState::Name, id Run(K). A set refused by Check is
///       ignored; otherwise the value is stored and After runs (Nothing,
///       Notify, Redraw or Relayout). Getter and setter come from the row.
///   ORV_STORED(Name, K, Flags, Default, BagAt)
///       A Long stored in LedState::Name with its default and bag entry; the
///       getter comes from the row, the setter is written by hand.
///   ORV_COUNT(Name, K, Default, BagAt)
///       The length of one of the state's arrays, read as LedState::Name()
///       and changed with its arrays through led_state.h; its default makes
///       a new control's arrays. The control's setter and the array's bag
///       entries, written after the count, are written by hand.
///   ORV_CURSOR(Name, K, Count)
///       Selects an element of the array Count counts: accepts 0 to Count - 1,
///       0 in a loaded control, not saved.
///   ORV_CUSTOM(Name, Id, Kinds, VarT, Flags, CppT, BagAt)
///       Reached through the site or the selected element; getter, setter and
///       bag entry (when BagAt is not 0) written by hand.
///
/// Default is a value of CppT (Long(mode) for a mode, see led_modes.h); BagAt
/// is the entry's place in the order the bag is written and read
/// (1 first), 0 for a member that is not saved on its own.
#define ORV_LED_MEMBERS(ORV_METHOD, ORV_PLAIN, ORV_STORED, ORV_COUNT, ORV_CURSOR, ORV_CUSTOM)      \
    ORV_METHOD(ShowAbout, -552) /* the standard About-box id */                                    \
    ORV_METHOD(Refresh, 0x6003002C)                                                                \
    ORV_CUSTOM(Enabled, -514, kGetPut, Boolean, 0, bool, 4)                                        \
    ORV_PLAIN(MouseControl, 0x2B, Boolean, bool, true, Any(), Notify, 8)                           \
    ORV_CUSTOM(MouseIcon, Run(0x2A), kGetPutRef, Picture, 0, PicturePtr, 2)                        \
    ORV_CUSTOM(MousePointer, Run(0x29), kGetPut, Long, 0, std::int32_t, 3)                         \
    ORV_PLAIN(AutoRedraw, 0x28, Boolean, bool, true, Any(), Relayout, 5)                           \
    ORV_PLAIN(SizeMode, 0x27, Long, std::int32_t, Long(LedSizeMode::None),                         \
              Modes(LedSizeMode::None, LedSizeMode::LedsFitControl), Relayout, 12)                 \
    ORV_STORED(ValueMode, 0x26, 0, Long(LedValueMode::Bar), 14)                                    \
    ORV_PLAIN(Orientation, 0x25, Long, std::int32_t, Long(LedOrientation::Horizontal),             \
              Modes(LedOrientation::Horizontal, LedOrientation::Vertical), Relayout, 9)            \
    ORV_PLAIN(Direction, 0x24, Long, std::int32_t, Long(LedDirection::Forward),                    \
              Modes(LedDirection::Forward, LedDirection::Backward), Redraw, 7)                     \
    ORV_PLAIN(BorderWidth, 0x23, Long, std::int32_t, 1, Range(0, 1000), Relayout, 17)              \
    ORV_PLAIN(BorderColor, 0x22, Color, OleColor, kColorButtonFace, Any(), Redraw, 18)             \
    ORV_PLAIN(OutLineStyle, 0x21, Long, std::int32_t, Long(LedLineStyle::Sunken),                  \
              Modes(LedLineStyle::Raised, LedLineStyle::Sunken), Redraw, 21)                       \
    ORV_PLAIN(InLineStyle, 0x20, Long, std::int32_t, Long(LedLineStyle::Sunken),                   \
              Modes(LedLineStyle::Raised, LedLineStyle::Sunken), Redraw, 19)                       \
    ORV_PLAIN(BorderLight, 0x1F, Color, OleColor, 0x00FFFFFF, Any(), Redraw, 15)                   \
    ORV_PLAIN(BorderShadow, 0x1E, Color, OleColor, kColorButtonShadow, Any(), Redraw, 16)          \
    ORV_PLAIN(OutLineWidth, 0x1D, Long, std::int32_t, 1, Range(0, 1000), Relayout, 22)             \
    ORV_PLAIN(InLineWidth, 0x1C, Long, std::int32_t, 1, Range(0, 1000), Relayout, 20)              \
    ORV_PLAIN(PosX, 0x1B, Long, std::int32_t, 1, Any(), Relayout, 10)                              \
    ORV_PLAIN(PosY, 0x1A, Long, std::int32_t, 1, Any(), Relayout, 11)                              \
    ORV_CUSTOM(BackColor, Run(0x19), kGetPut, Color, 0, OleColor, 1)                               \
    ORV_CUSTOM(BackPicture, Run(0x18), kGetPutRef, Picture, 0, PicturePtr, 6)                      \
    ORV_PLAIN(LedWidth, 0x17, Long, std::int32_t, 20, AtLeast(1), Relayout, 26)                    \
    ORV_PLAIN(LedHeight, 0x16, Long, std::int32_t, 20, AtLeast(1), Relayout, 23)                   \
    ORV_PLAIN(LedSeparation, 0x15, Long, std::int32_t, 10, Any(), Relayout, 25)                    \
    ORV_STORED(Value, 0x14, kBindable | kDefaultBind, 0, 13)                                       \
    ORV_COUNT(FontNum, 0x13, 1, 28)                                                                \
    ORV_CURSOR(FontID, 0x12, FontNum)                                                              \
    ORV_CUSTOM(Font, -512, kGetPutRef, Font, 0, FontPtr, 0)                                        \
    ORV_COUNT(StyleNum, 0x11, 1, 29)                                                               \
    ORV_CURSOR(StyleID, 0x10, StyleNum)                                                            \
    ORV_CUSTOM(StyleLibrary, Run(0x0F), kGetPut, Long, kPutFirst, std::int32_t, 0)                 \
    ORV_CUSTOM(StyleShape, Run(0x0E), kGetPut, Long, 0, std::int32_t, 0)                           \
    ORV_CUSTOM(StyleOffPicture, Run(0x0D), kGetPutRef, Picture, kPutFirst, PicturePtr, 0)          \
    ORV_CUSTOM(StyleOnPicture, Run(0x0C), kGetPutRef, Picture, kPutFirst, PicturePtr, 0)           \
    ORV_CUSTOM(StyleOffColor, Run(0x0B), kGetPut, Color, kPutFirst, OleColor, 0)                   \
    ORV_CUSTOM(StyleOnColor, Run(0x0A), kGetPut, Color, kPutFirst, OleColor, 0)                    \
    ORV_COUNT(LedNum, 0x09, 10, 24)                                                                \
    ORV_CURSOR(LedID, 0x08, LedNum)                                                                \
    ORV_CUSTOM(LedStyleID, Run(0x07), kGetPut, Long, 0, std::int32_t, 0)                           \
    ORV_COUNT(CaptionNum, 0x06, 0, 27)                                                             \
    ORV_CURSOR(CaptionID, 0x05, CaptionNum)                                                        \
    ORV_CUSTOM(CaptionText, Run(0x04), kGetPut, String, 0, QString, 0)                             \
    ORV_CUSTOM(CaptionColor, Run(0x03), kGetPut, Color, 0, OleColor, 0)                            \
    ORV_CUSTOM(CaptionFontID, Run(0x02), kGetPut, Long, 0, std::int32_t, 0)                        \
    ORV_CUSTOM(CaptionX, Run(0x01), kGetPut, Double, 0, double, 0)                                 \
    ORV_CUSTOM(CaptionY, Run(0x00), kGetPut, Double, 0, double, 0)                                 \
    ORV_CUSTOM(hWnd, -515, kGet, Long, 0, std::int32_t, 0)

/// Expands to nothing: for the row kinds a user of the table leaves out.
#define ORV_LED_SKIP(...)

#include "control/led_modes.h"

#include <cstdint>

namespace orv::led_rule {

/// Which values a set accepts.
struct Check {
    std::int64_t low;   ///< the least value accepted
    std::int64_t high;  ///< the greatest value accepted
    /// True when `value` lies in [low, high].
    template <typename T>
    constexpr bool Accepts(T value) const noexcept
    {
        return std::int64_t(value) >= low && std::int64_t(value) <= high;
    }
};
constexpr Check Any() { return {INT64_MIN, INT64_MAX}; }
constexpr Check Range(std::int64_t low, std::int64_t high) { return {low, high}; }
constexpr Check AtLeast(std::int64_t low) { return {low, INT64_MAX}; }
/// The modes from `first` to `last`.
template <typename Mode>
constexpr Check Modes(Mode first, Mode last)
{
    return {ToLong(first), ToLong(last)};
}

/// What a set does once it has stored the value.
enum class After {
    Nothing,
    Notify,    ///< tells the container the property changed
    Redraw,    ///< redraws everything while AutoRedraw is True
    Relayout,  ///< resizes (in SizeMode 1) and redraws while AutoRedraw is True
};

}  // namespace orv::led_rule
