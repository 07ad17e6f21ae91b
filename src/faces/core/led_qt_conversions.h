#pragma once

#include "common/orvled_export.h"
#include "platform/ole_color.h"

#include <QColor>
#include <QPalette>
#include <Qt>

#include <cstdint>
#include <optional>

namespace orv {

// Conversions between the automation interface's values and the Qt face's.

// The colour `color` shows in a widget with `palette`: a system colour
// through the palette role that stands for the same thing (button face is
// Button, button shadow Dark, window text Text...), the system colours
// without such a role from the classic table, RGB colours as they are.
ORVLED_PLUGIN_EXPORT QRgb ResolveOleColor(OleColor color, const QPalette& palette);

// The RGB colour a QColor is stored as (alpha dropped); nothing for an
// invalid colour.
ORVLED_PLUGIN_EXPORT std::optional<OleColor> ToOleColor(const QColor& color);

// The shift state (1 Shift, 2 Ctrl, 4 Alt) and button set (1 left, 2 right,
// 4 middle) of the automation events, as Qt flags.
ORVLED_PLUGIN_EXPORT Qt::KeyboardModifiers ModifiersFromShift(std::int32_t shift);
ORVLED_PLUGIN_EXPORT Qt::MouseButtons ButtonsFromState(std::int32_t buttons);

// A stored mode as the drawing reads it, as the face's enum value: for
// Orientation, Direction and ValueMode 0 is the first mode and anything else
// the second; SizeMode and the line styles read an unknown value as none;
// StyleShape reads it as a rectangle, which is how it draws.
enum class FaceMode {
    SizeMode,
    ValueMode,
    Orientation,
    Direction,
    StyleShape,
    LineStyle
};
ORVLED_PLUGIN_EXPORT int FaceModeFromLong(FaceMode mode, std::int32_t value);

}  // namespace orv
