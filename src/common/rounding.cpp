#include "common/rounding.h"

#include <cmath>
#include <limits>

#include "common/failure.h"

namespace orv {

namespace {

constexpr double kLongMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kLongMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());

}  // namespace

std::int32_t RoundToLong(double value)
{
    if (!std::isfinite(value)) {
        throw Failure(FailureCode::Overflow);
    }
    // Explicit half-to-even instead of nearbyint, so the result never depends
    // on whatever FP rounding mode the process happens to be in. value - floor
    // is exact for every double (beyond 2^52 both are the same integer).
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5) {
        rounded += 1.0;
    } else if (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded += 1.0;
    }
    // The range check comes after rounding: -2147483648.4 is still a Long,
    // 2147483647.5 is not.
    if (rounded < kLongMin || rounded > kLongMax) {
        throw Failure(FailureCode::Overflow);
    }
    return static_cast<std::int32_t>(rounded);
}

std::int32_t CheckedLong(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw Failure(FailureCode::Overflow);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace orv
