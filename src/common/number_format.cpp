#include "common/number_format.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace orv {

// Not-a-number gives "NaN" and the infinities "Infinity" / "-Infinity": the
// pattern has no form for them, and a caller drawing text is better served by a
// readable word than by an exception.

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kFractionDigits = 2;

}  // namespace

std::string FormatFixed2(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }

    // Take the magnitude to 15 significant digits first: "d.dddddddddddddde±x".
    // to_chars is exact and independent of the locale and the FP rounding mode.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific, kSignificantDigits - 1);
    if (error != std::errc()) {
        return "NaN";  // cannot happen for a finite double in this buffer
    }
    std::string significand;
    const char* p = buffer;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            significand.push_back(*p);
        }
    }
    int exponent = 0;
    if (p != end) {
        ++p;  // 'e'
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        std::from_chars(p, end, exponent);
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    // The first digit stands at 10^exponent; keep the digits down to 10^-2 and
    // round half away from zero on the digit after them.
    const int keep = exponent + 1 + kFractionDigits;
    const int available = static_cast<int>(significand.size());
    std::string digits;
    int top = exponent;  // power of ten of digits[0]
    bool roundUp = false;
    if (keep >= available) {
        digits = significand + std::string(static_cast<std::size_t>(keep - available), '0');
    } else if (keep >= 0) {
        digits = significand.substr(0, static_cast<std::size_t>(keep));
        roundUp = significand[static_cast<std::size_t>(keep)] >= '5';
    } else {
        top = -kFractionDigits - 1;  // nothing left: the value is zero
    }
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[i - 1] = '0';
            --i;
        }
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            ++top;
        }
    }

    // digits now covers 10^top down to 10^-2.
    std::string integerPart;
    std::string fractionPart;
    if (top >= 0) {
        const auto integerDigits = static_cast<std::size_t>(top + 1);
        integerPart = digits.substr(0, integerDigits);
        fractionPart = digits.substr(integerDigits);
    } else {
        integerPart = "0";
        fractionPart = std::string(static_cast<std::size_t>(-1 - top), '0') + digits;
    }

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string result;
    if (std::signbit(value) && !isZero) {
        result += '-';
    }
    result += integerPart;
    result += '.';
    result += fractionPart;
    return result;
}

}  // namespace orv
