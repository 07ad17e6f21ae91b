#pragma once

#include <Qt>

#include <cstdint>

namespace orv {

// The key code a key notification carries: the classic virtual-key number of
// the key (65 for A, 112 for F1, 13 for Enter), 0 for keys without one.
std::int16_t VirtualKeyCode(int qtKey);

// The shift state a notification carries: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);

// The button set a pointer notification carries: 1 left, 2 right, 4 middle.
std::int16_t ButtonState(Qt::MouseButtons buttons);

}  // namespace orv
