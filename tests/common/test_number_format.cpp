#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/number_format.h"

namespace orv {
namespace {

struct FormatCase {
    double value;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.expected; }

class FormatFixed2Test : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed2Test, Formats)
{
    EXPECT_EQ(FormatFixed2(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Plain, FormatFixed2Test,
                         ::testing::Values(FormatCase{0.0, "0.00"}, FormatCase{1.0, "1.00"},
                                           FormatCase{-1.0, "-1.00"}, FormatCase{0.5, "0.50"},
                                           FormatCase{123.0, "123.00"}, FormatCase{-42.1, "-42.10"},
                                           FormatCase{1234567.891, "1234567.89"},
                                           FormatCase{-1234567.891, "-1234567.89"},
                                           FormatCase{0.1 + 0.2, "0.30"}));

// Halves are judged on the 15-digit value, so binary near-halves count as
// halves, and they go away from zero.
INSTANTIATE_TEST_SUITE_P(Halves, FormatFixed2Test,
                         ::testing::Values(FormatCase{2.345, "2.35"}, FormatCase{-2.345, "-2.35"},
                                           FormatCase{0.125, "0.13"}, FormatCase{-0.125, "-0.13"},
                                           FormatCase{0.005, "0.01"}, FormatCase{-0.005, "-0.01"},
                                           FormatCase{1.005, "1.01"}, FormatCase{2.675, "2.68"},
                                           FormatCase{0.995, "1.00"}, FormatCase{0.0049, "0.00"},
                                           FormatCase{0.0050000001, "0.01"},
                                           FormatCase{2.3449999, "2.34"},
                                           FormatCase{9.995, "10.00"},
                                           FormatCase{-99.995, "-100.00"},
                                           FormatCase{999999.995, "1000000.00"}));

INSTANTIATE_TEST_SUITE_P(Zero, FormatFixed2Test,
                         ::testing::Values(FormatCase{-0.0, "0.00"}, FormatCase{-0.001, "0.00"},
                                           FormatCase{-0.0049, "0.00"}, FormatCase{1e-300, "0.00"},
                                           FormatCase{-std::numeric_limits<double>::denorm_min(),
                                                      "0.00"}));

INSTANTIATE_TEST_SUITE_P(
    Large, FormatFixed2Test,
    ::testing::Values(FormatCase{1e20, "100000000000000000000.00"},
                      FormatCase{-1e20, "-100000000000000000000.00"},
                      // Only 15 significant digits survive.
                      FormatCase{1234567890123456789.0, "1234567890123460000.00"},
                      // 15 digits give ...012.345, a half, although the value is below it.
                      FormatCase{123456789012.3449, "123456789012.35"},
                      FormatCase{999999999999999.9, "1000000000000000.00"}));

INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatFixed2Test,
    ::testing::Values(FormatCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                      FormatCase{std::numeric_limits<double>::infinity(), "Infinity"},
                      FormatCase{-std::numeric_limits<double>::infinity(), "-Infinity"}));

TEST(FormatFixed2LargestTest, PrintsEveryIntegerDigit)
{
    const std::string expected = "179769313486232" + std::string(294, '0') + ".00";
    EXPECT_EQ(FormatFixed2(std::numeric_limits<double>::max()), expected);
    EXPECT_EQ(FormatFixed2(-std::numeric_limits<double>::max()), "-" + expected);
}

}  // namespace
}  // namespace orv
