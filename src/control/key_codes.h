#pragma once

#include "common/orvled_export.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <vector>

namespace orv {

// The key code a key notification carries: the classic virtual-key number of
// the key (65 for A, 112 for F1, 13 for Enter, 186 for ';' and ':', 91 for the
// system key), 0 for keys without one. With Qt::KeypadModifier the keypad's
// digits give 96-105 and its operators 106-111.
ORVLED_PLUGIN_EXPORT std::int16_t VirtualKeyCode(int qtKey,
                                                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The KeyAscii arguments of the key presses that type `text`: one per UTF-16
// unit, so that every character reaches the host, those beyond U+FFFF as
// their two surrogates in order. Units from U+8000 up are negative.
ORVLED_PLUGIN_EXPORT std::vector<std::int16_t> KeyAsciiUnits(const QString& text);

// The shift state a notification carries: 1 Shift, 2 Ctrl, 4 Alt.
ORVLED_PLUGIN_EXPORT std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);

// The button set a pointer notification carries: 1 left, 2 right, 4 middle.
ORVLED_PLUGIN_EXPORT std::int16_t ButtonState(Qt::MouseButtons buttons);

}  // namespace orv
