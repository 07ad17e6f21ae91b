#pragma once

#include <cstdint>
#include <type_traits>

namespace orv {

// The modes of the control's properties. The state keeps the Long a client or
// a saved bag gave, so that any value reads back as it was; the control reads
// it through the ...Of functions, and a setter accepts only the values listed.

/// How Value shows: as a bar of lit LEDs from the first, or bit by bit.
enum class LedValueMode : std::int32_t {
    Bar = 0,
    Binary = 1
};
///@{
/// Who follows whom in size: nobody, the control its LEDs, or the LEDs the control.
enum class LedSizeMode : std::int32_t {
    None = 0,
    ControlFitsLeds = 1,
    LedsFitControl = 2
};
enum class LedOrientation : std::int32_t {
    Horizontal = 0,
    Vertical = 1
};
///@}
/// Forward puts LED 0 at the left or top.
enum class LedDirection : std::int32_t {
    Forward = 0,
    Backward = 1
};
/// Raised puts the light colour on the top and left, Sunken the shadow.
enum class LedLineStyle : std::int32_t {
    None = 0,
    Raised = 1,
    Sunken = 2
};
/// The shape an LED is clipped to; any other value does not clip.
enum class LedShape : std::int32_t {
    Ellipse = 0,
    Rectangle = 1,
    RoundedRectangle = 2
};

///@{
/// A style's Library: 0 the user's own look, 1 to 14 a built-in preset.
inline constexpr std::int32_t kOwnStyle = 0;
inline constexpr std::int32_t kLastStylePreset = 14;
///@}
/// The most LEDs a binary row shows: the bits of a Long.
inline constexpr std::int32_t kMaxBinaryLeds = 32;

/// A mode's value as the Long its property stores.
template <typename Mode>
constexpr std::int32_t ToLong(Mode mode) noexcept
{
    static_assert(std::is_enum_v<Mode>);
    return static_cast<std::int32_t>(mode);
}

/// A mode as the row of its property gives it.
template <typename Mode>
constexpr std::int32_t Long(Mode mode) noexcept
{
    return ToLong(mode);
}

/// Any value but Bar draws bits.
constexpr LedValueMode ValueModeOf(std::int32_t v) noexcept
{
    return v == ToLong(LedValueMode::Bar) ? LedValueMode::Bar : LedValueMode::Binary;
}
/// Only 1 and 2 size anything.
constexpr LedSizeMode SizeModeOf(std::int32_t v) noexcept
{
    return v == ToLong(LedSizeMode::ControlFitsLeds) || v == ToLong(LedSizeMode::LedsFitControl)
               ? static_cast<LedSizeMode>(v)
               : LedSizeMode::None;
}
/// Any value but Horizontal makes a column.
constexpr LedOrientation OrientationOf(std::int32_t v) noexcept
{
    return v == ToLong(LedOrientation::Horizontal) ? LedOrientation::Horizontal
                                                   : LedOrientation::Vertical;
}
/// Any value but Forward runs backward.
constexpr LedDirection DirectionOf(std::int32_t v) noexcept
{
    return v == ToLong(LedDirection::Forward) ? LedDirection::Forward : LedDirection::Backward;
}
/// Only 1 and 2 draw a line.
constexpr LedLineStyle LineStyleOf(std::int32_t v) noexcept
{
    return v == ToLong(LedLineStyle::Raised) || v == ToLong(LedLineStyle::Sunken)
               ? static_cast<LedLineStyle>(v)
               : LedLineStyle::None;
}

}  // namespace orv
