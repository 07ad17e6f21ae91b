#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/failure.h"
#include "common/rounding.h"

namespace orv {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct RoundCase {
    double input;
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c)
{
    return os << std::setprecision(17) << c.input << " -> " << c.expected;
}

class RoundToLongTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToLongTest, RoundsHalvesToEven)
{
    EXPECT_EQ(RoundToLong(GetParam().input), GetParam().expected);
}

// The answer must not follow the FP rounding mode someone else left behind.
TEST_P(RoundToLongTest, IgnoresTheCurrentRoundingMode)
{
    const int savedMode = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        const std::int32_t result = RoundToLong(GetParam().input);
        std::fesetround(savedMode);
        EXPECT_EQ(result, GetParam().expected) << "rounding mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundToLongTest,
    ::testing::Values(RoundCase{0.0, 0}, RoundCase{-0.0, 0}, RoundCase{0.5, 0}, RoundCase{1.5, 2},
                      RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{10.5, 10},
                      RoundCase{11.5, 12}, RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                      RoundCase{-2.5, -2}, RoundCase{-3.5, -4}, RoundCase{-10.5, -10},
                      RoundCase{-11.5, -12},
                      // Just beside a half: floor(x + 0.5) gets the first one wrong.
                      RoundCase{0.49999999999999994, 0}, RoundCase{2.4999999999999996, 2},
                      RoundCase{2.5000000000000004, 3}, RoundCase{-2.5000000000000004, -3},
                      RoundCase{1.4, 1}, RoundCase{1.6, 2}, RoundCase{-1.4, -1},
                      RoundCase{-1.6, -2}, RoundCase{1e-300, 0},
                      // Range edges are judged after rounding.
                      RoundCase{2147483647.0, kMax}, RoundCase{2147483647.4, kMax},
                      RoundCase{2147483646.5, 2147483646}, RoundCase{-2147483648.0, kMin},
                      RoundCase{-2147483648.4, kMin}, RoundCase{-2147483648.5, kMin},
                      RoundCase{-2147483647.5, kMin}));

class RoundToLongOverflowTest : public ::testing::TestWithParam<double> {};

TEST_P(RoundToLongOverflowTest, ThrowsOverflow)
{
    try {
        RoundToLong(GetParam());
        FAIL() << "no failure for " << GetParam();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), FailureCode::Overflow);
        EXPECT_STREQ(failure.what(), "Overflow");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToLongOverflowTest,
                         ::testing::Values(2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0,
                                           -2147483649.5, 1e300, -1e300,
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()));

TEST(CheckedLongTest, PassesValuesThatFit)
{
    EXPECT_EQ(CheckedLong(0), 0);
    EXPECT_EQ(CheckedLong(-7), -7);
    EXPECT_EQ(CheckedLong(kMax), kMax);
    EXPECT_EQ(CheckedLong(kMin), kMin);
}

TEST(CheckedLongTest, ThrowsOverflowOutsideTheRange)
{
    for (const std::int64_t value :
         {std::int64_t{kMax} + 1, std::int64_t{kMin} - 1, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        try {
            CheckedLong(value);
            ADD_FAILURE() << "no failure for " << value;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), FailureCode::Overflow) << value;
        }
    }
}

struct DescriptionCase {
    FailureCode code;
    const char* description;
};

std::ostream& operator<<(std::ostream& os, const DescriptionCase& c) { return os << c.description; }

class FailureTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(FailureTest, MessageIsTheStandardDescription)
{
    const auto [code, description] = GetParam();
    EXPECT_EQ(StandardDescription(code), description);
    const Failure plain(code);
    EXPECT_EQ(plain.code(), code);
    EXPECT_EQ(std::string(plain.what()), description);
    const Failure detailed(code, "while loading page 3");
    EXPECT_EQ(detailed.code(), code);
    EXPECT_EQ(std::string(detailed.what()), std::string(description) + ": while loading page 3");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailureTest,
    ::testing::Values(DescriptionCase{FailureCode::InvalidCall,
                                      "Invalid procedure call or argument"},
                      DescriptionCase{FailureCode::Overflow, "Overflow"},
                      DescriptionCase{FailureCode::OutOfMemory, "Out of memory"},
                      DescriptionCase{FailureCode::SubscriptOutOfRange, "Subscript out of range"},
                      DescriptionCase{FailureCode::DivisionByZero, "Division by zero"},
                      DescriptionCase{FailureCode::TypeMismatch, "Type mismatch"}));

}  // namespace
}  // namespace orv
