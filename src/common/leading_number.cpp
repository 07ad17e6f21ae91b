#include "common/leading_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace orv {

// Choices beyond the basic rule:
//  - A sign may also precede "&H" / "&O" and negates that value ("-&H10" is -16).
//  - "&H" with up to four digits, or "&O" with up to six digits whose value fits
//    16 bits, is a signed 16-bit value (digits are counted as written, so
//    "&H0FFFF" is 65535, not -1). Longer forms, and six octal digits above
//    177777, are read as a signed 32-bit value ("&HFFFFFFFF" is -1, "&H10000"
//    is 65536, "&O777777" is 262143). Reading stops before a digit that would
//    take the value past 32 bits, so "&H123456789" reads as "&H12345678".
//  - A decimal number too large for a double gives +/-infinity (callers turn it
//    into a Long with RoundToLong, which reports Overflow); one too small gives 0.
//  - A result of zero is always +0.

namespace {

class Reader {
public:
    explicit Reader(std::u16string_view text) : text_(text) {}

    // The next character after blanks, or 0 at the end. Blanks are skipped
    // wherever they stand, even between digits.
    char16_t peek()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
        return pos_ < text_.size() ? text_[pos_] : u'\0';
    }

    void take() { ++pos_; }

    bool takeIf(char16_t c)
    {
        if (peek() == c) {
            take();
            return true;
        }
        return false;
    }

    bool takeEither(char16_t upper, char16_t lower) { return takeIf(upper) || takeIf(lower); }

private:
    static bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

    std::u16string_view text_;
    std::size_t pos_ = 0;
};

bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
        value = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        value = c - u'A' + 10;
    }
    return value < base ? value : -1;
}

double readRadixInteger(Reader& reader, int base, int shortDigits)
{
    std::uint64_t value = 0;
    int digitCount = 0;
    for (;;) {
        const int digit = digitValue(reader.peek(), base);
        if (digit < 0) {
            break;
        }
        const std::uint64_t next =
            value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (next > std::numeric_limits<std::uint32_t>::max()) {
            break;
        }
        value = next;
        ++digitCount;
        reader.take();
    }
    if (digitCount <= shortDigits && value <= std::numeric_limits<std::uint16_t>::max()) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

double readDecimal(Reader& reader)
{
    // Gather the digits into a plain ASCII form for from_chars, which is
    // locale-free and correctly rounded.
    std::string mantissa;
    bool seenPoint = false;
    bool seenDigit = false;
    int leadingExponent = 0;  // one above the decimal exponent of the first non-zero digit
    bool seenNonZero = false;
    for (;;) {
        const char16_t c = reader.peek();
        if (isDecimalDigit(c)) {
            seenDigit = true;
            if (c != u'0' && !seenNonZero) {
                seenNonZero = true;
            }
            if (seenNonZero && !seenPoint) {
                ++leadingExponent;
            } else if (!seenNonZero && seenPoint) {
                --leadingExponent;
            }
            mantissa.push_back(static_cast<char>(c));
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            mantissa.push_back('.');
        } else {
            break;
        }
        reader.take();
    }
    if (!seenDigit || !seenNonZero) {
        return 0.0;
    }

    // The exponent, saturated far beyond the range of a double so that a
    // silly number of digits cannot overflow the counter.
    constexpr long kExponentLimit = 100000;
    long exponent = 0;
    const char16_t marker = reader.peek();
    if (marker == u'E' || marker == u'e' || marker == u'D' || marker == u'd') {
        reader.take();
        bool negative = false;
        if (reader.takeIf(u'-')) {
            negative = true;
        } else {
            reader.takeIf(u'+');
        }
        while (isDecimalDigit(reader.peek())) {
            if (exponent < kExponentLimit) {
                exponent = exponent * 10 + (reader.peek() - u'0');
            }
            reader.take();
        }
        if (negative) {
            exponent = -exponent;
        }
    }

    std::string ascii = mantissa;
    ascii += 'e';
    ascii += std::to_string(exponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range in one direction or the other: the position of the
        // first significant digit tells which.
        return leadingExponent + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return 0.0;
    }
    return value;
}

}  // namespace

double LeadingNumber(std::u16string_view text)
{
    Reader reader(text);
    bool negative = false;
    if (reader.takeIf(u'-')) {
        negative = true;
    } else {
        reader.takeIf(u'+');
    }

    double value = 0.0;
    if (reader.takeIf(u'&')) {
        if (reader.takeEither(u'H', u'h')) {
            value = readRadixInteger(reader, 16, 4);
        } else if (reader.takeEither(u'O', u'o')) {
            value = readRadixInteger(reader, 8, 6);
        }
    } else {
        value = readDecimal(reader);
    }

    if (value == 0.0) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace orv
