/*
 * Converts a font size in points to the record's whole-point 16-bit form.
 */
#include "library/library_record.h"

#include "common/failure.h"
#include "common/rounding.h"

#include <limits>

namespace orv {

std::int16_t LibraryFontSize(double points)
{
    const std::int32_t whole = RoundToLong(points);
    // For example, 40000.0 rounds to 40000, which exceeds 32767 and throws.
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max()) {
        throw Failure(FailureCode::Overflow,
                      "font size " + std::to_string(points) + " does not fit a 16-bit Integer");
    }
    return static_cast<std::int16_t>(whole);
}

}  // namespace orv
