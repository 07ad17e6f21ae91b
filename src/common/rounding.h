#pragma once

#include <cstdint>

namespace orv {

// Rounds to the nearest 32-bit integer, halves to the even neighbour
// (10.5 -> 10, 11.5 -> 12, -2.5 -> -2). Throws Failure(Overflow) when the
// rounded value lies outside [-2^31, 2^31 - 1] or the input is not a number.
std::int32_t RoundToLong(double value);

// Narrows a wider integer to a Long; throws Failure(Overflow) when it does not fit.
std::int32_t CheckedLong(std::int64_t value);

}  // namespace orv
