#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/leading_number.h"

namespace orv {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NumberCase {
    std::u16string text;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c)
{
    os << '"';
    for (const char16_t ch : c.text) {
        if (ch >= 0x20 && ch < 0x7F) {
            os << static_cast<char>(ch);
        } else {
            os << "\\u" << std::hex << static_cast<unsigned>(ch) << std::dec;
        }
    }
    return os << "\" -> " << c.expected;
}

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Exact comparison on purpose: the result must be the correctly rounded double.
TEST_P(LeadingNumberTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, LeadingNumberTest,
    ::testing::Values(NumberCase{u"", 0}, NumberCase{u"abc", 0}, NumberCase{u".", 0},
                      NumberCase{u"-", 0}, NumberCase{u"+", 0}, NumberCase{u"+-3", 0},
                      NumberCase{u"e5", 0}, NumberCase{u"12abc", 12}, NumberCase{u"-3.5", -3.5},
                      NumberCase{u"  +7", 7}, NumberCase{u".5", 0.5}, NumberCase{u"-.5", -0.5},
                      NumberCase{u"5.", 5}, NumberCase{u"1.5.3", 1.5}, NumberCase{u"3-4", 3},
                      NumberCase{u"1,5", 1}, NumberCase{u"007", 7},
                      NumberCase{u"\uFF11", 0},  // a full-width digit is no digit
                      NumberCase{u"0.3", 0.3}, NumberCase{u"0.1", 0.1},
                      NumberCase{u"123456789.123456789e-5", 1234.56789123456789},
                      NumberCase{u"9007199254740993", 9007199254740992.0}));

INSTANTIATE_TEST_SUITE_P(Blanks, LeadingNumberTest,
                         ::testing::Values(NumberCase{u"1 000", 1000}, NumberCase{u"- 3.5", -3.5},
                                           NumberCase{u"\t\n42\n", 42},
                                           NumberCase{u"1 . 2 5", 1.25}, NumberCase{u"1 E 2", 100},
                                           NumberCase{u"2e - 1", 0.2}, NumberCase{u"& H 1 0", 16},
                                           NumberCase{u"1\r2", 1}));

INSTANTIATE_TEST_SUITE_P(
    Exponent, LeadingNumberTest,
    ::testing::Values(NumberCase{u"2E3", 2000}, NumberCase{u"2e3", 2000}, NumberCase{u"2D3", 2000},
                      NumberCase{u"2d-1", 0.2}, NumberCase{u"1e+2", 100}, NumberCase{u"1e", 1},
                      NumberCase{u"1e-", 1}, NumberCase{u"1ex", 1}, NumberCase{u"1.5e2.5", 150},
                      NumberCase{u"1e400", kInfinity}, NumberCase{u"-1e400", -kInfinity},
                      NumberCase{u"1e-400", 0}, NumberCase{u"0.0001e-320", 0},
                      NumberCase{u"1e99999999999999999999999", kInfinity},
                      NumberCase{u"1e-99999999999999999999999", 0}, NumberCase{u"0e99999", 0}));

INSTANTIATE_TEST_SUITE_P(
    Radix, LeadingNumberTest,
    ::testing::Values(NumberCase{u"&H10", 16}, NumberCase{u"&hff", 255}, NumberCase{u"&HFFFF", -1},
                      NumberCase{u"&H7FFF", 32767}, NumberCase{u"&H8000", -32768},
                      NumberCase{u"&H0FFFF", 65535}, NumberCase{u"&H10000", 65536},
                      NumberCase{u"&H7FFFFFFF", 2147483647},
                      NumberCase{u"&H80000000", -2147483648.0}, NumberCase{u"&HFFFFFFFF", -1},
                      NumberCase{u"&H123456789", 0x12345678}, NumberCase{u"&H00000000FFFFFFFF", -1},
                      NumberCase{u"&H1G", 1}, NumberCase{u"&O17", 15}, NumberCase{u"&o17", 15},
                      NumberCase{u"&O177777", -1}, NumberCase{u"&O100000", -32768},
                      NumberCase{u"&O777777", 262143}, NumberCase{u"&O0177777", 65535},
                      NumberCase{u"&O37777777777", -1}, NumberCase{u"&O18", 1},
                      NumberCase{u"-&H10", -16}, NumberCase{u"-&HFFFF", 1}, NumberCase{u"&H", 0},
                      NumberCase{u"&", 0}, NumberCase{u"&X1", 0}, NumberCase{u"&HG", 0}));

TEST(LeadingNumberTest, ZeroHasNoSign)
{
    for (const std::u16string text : {u"-0", u"-0.000", u"-&H0", u"-1e-400"}) {
        const double value = LeadingNumber(text);
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(std::signbit(value));
    }
}

// Digits far beyond double precision, on either side of the point.
TEST(LeadingNumberTest, LongDigitRuns)
{
    const std::u16string zeros(400, u'0');
    EXPECT_EQ(LeadingNumber(u"1" + zeros + u"e-300"), 1e100);
    EXPECT_EQ(LeadingNumber(u"0." + zeros + u"25e400"), 0.25);
    EXPECT_EQ(LeadingNumber(u"1" + zeros), kInfinity);
}

// The point is a period in every locale; the application sets the user's
// locale at start-up.
TEST(LeadingNumberTest, IgnoresTheNumericLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const double point = LeadingNumber(u"1.5");
    const double comma = LeadingNumber(u"1,5");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(point, 1.5);
    EXPECT_EQ(comma, 1.0);
}

}  // namespace
}  // namespace orv
