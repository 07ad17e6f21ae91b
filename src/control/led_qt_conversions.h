#pragma once

#include "common/orvled_export.h"
#include "control/led_widget.h"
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

// A stored mode as the drawing reads it: for Orientation, Direction and
// ValueMode 0 is the first mode and anything else the second; SizeMode and
// the line styles read an unknown value as none; StyleShape reads it as a
// rectangle, which is how it draws. Writing stores the enum's value.
template <typename Mode>
ORVLED_PLUGIN_EXPORT Mode ModeFromLong(std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::ValueMode ModeFromLong<LedWidget::ValueMode>(std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::SizeMode ModeFromLong<LedWidget::SizeMode>(std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::Orientation ModeFromLong<LedWidget::Orientation>(
    std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::Direction ModeFromLong<LedWidget::Direction>(std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::StyleShape ModeFromLong<LedWidget::StyleShape>(std::int32_t value);
template <>
ORVLED_PLUGIN_EXPORT LedWidget::LineStyle ModeFromLong<LedWidget::LineStyle>(std::int32_t value);

template <typename Mode>
constexpr std::int32_t ModeToLong(Mode mode)
{
    return std::int32_t(mode);
}

}  // namespace orv
