#pragma once

#include <string>

namespace orv {

// Formats a number with the pattern "##0.00": at least one digit before the
// point, exactly two after it, no digit grouping, a leading minus for a
// negative value. Halves round away from zero after the value has been taken
// to 15 significant digits, so 2.345 gives "2.35" and 0.125 gives "0.13".
// A value that rounds to zero shows as "0.00", never "-0.00". Not-a-number
// gives "NaN", the infinities "Infinity" and "-Infinity".
std::string FormatFixed2(double value);

}  // namespace orv
