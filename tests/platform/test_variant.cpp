/*
 * Tests Variant conversions. Booleans become −1 or 0, doubles round to the nearest whole number
 * with ties to the even one, and strings are trimmed and may use the &H hex prefix. Colours keep
 * all 32 bits when read as signed Longs. A conversion that cannot hold the value throws Failure
 * with Overflow, and one between unrelated kinds throws TypeMismatch. Objects compare by
 * reference, and a Long and an Integer of equal value are not equal.
 */
#include "platform/variant.h"

#include "common/failure.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Variant, NumbersConvertBetweenKinds)
{
    EXPECT_EQ(Variant::Boolean(true).ToLong(), -1);
    EXPECT_EQ(Variant::Boolean(false).ToLong(), 0);
    // 10.5 gives 10 and 11.5 gives 12: ties go to the even neighbour.
    EXPECT_EQ(Variant::Double(10.5).ToLong(), 10);
    EXPECT_EQ(Variant::Double(11.5).ToLong(), 12);
    EXPECT_EQ(Variant::Integer(-7).ToDouble(), -7.0);
    EXPECT_TRUE(Variant::Long(5).ToBool());
    EXPECT_FALSE(Variant().ToBool());
    EXPECT_EQ(Variant().ToLong(), 0);
    EXPECT_EQ(Variant::String(QStringLiteral(" 42 ")).ToLong(), 42);
    EXPECT_EQ(Variant::String(QStringLiteral("&H10")).ToLong(), 16);
    EXPECT_TRUE(Variant::String(QStringLiteral("true")).ToBool());
    EXPECT_EQ(Variant::Long(12).ToString(), QStringLiteral("12"));
    EXPECT_EQ(Variant::Boolean(true).ToString(), QStringLiteral("True"));
}

TEST(Variant, ColoursKeepTheirBitsAsLongs)
{
    EXPECT_EQ(Variant::Color(0x8000000F).ToLong(), -2147483633);
    EXPECT_EQ(Variant::Long(-2147483633).ToColor(), 0x8000000Fu);
    // 4294967295.0 is 2^32 − 1, the most a colour's 32 bits hold, so it converts; 5e9 below
    // exceeds it and overflows.
    EXPECT_EQ(Variant::Double(4294967295.0).ToColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Variant::String(QStringLiteral("&H8000000F")).ToColor(), 0x8000000Fu);
    EXPECT_EQ(Variant::Long(255).ToColor(), 255u);
}

struct BadConversion {
    Variant value;
    VarType target;
    FailureCode code;
};

class VariantFailure : public ::testing::TestWithParam<BadConversion> {};

TEST_P(VariantFailure, Throws)
{
    try {
        GetParam().value.ConvertTo(GetParam().target);
        FAIL() << "converted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), GetParam().code) << f.what();
    }
}

// 3e9 is above the Long maximum 2147483647 and overflows; "12abc" fails as a whole instead of
// reading its leading 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantFailure,
    ::testing::Values(
        BadConversion{Variant::Double(3e9), VarType::Long, FailureCode::Overflow},
        BadConversion{Variant::Long(40000), VarType::Integer, FailureCode::Overflow},
        BadConversion{Variant::Double(1e40), VarType::Single, FailureCode::Overflow},
        BadConversion{Variant::Double(5e9), VarType::Color, FailureCode::Overflow},
        BadConversion{Variant::String(QStringLiteral("twelve")), VarType::Long,
                      FailureCode::TypeMismatch},
        BadConversion{Variant::String(QStringLiteral("12abc")), VarType::Double,
                      FailureCode::TypeMismatch},
        BadConversion{Variant::Long(1), VarType::Picture, FailureCode::TypeMismatch},
        BadConversion{Variant::Picture(nullptr), VarType::Long, FailureCode::TypeMismatch},
        BadConversion{Variant::Font(Font::Default()), VarType::String, FailureCode::TypeMismatch}));

TEST(Variant, ObjectsCompareByReference)
{
    auto font = Font::Default();
    EXPECT_EQ(Variant::Font(font), Variant::Font(font));
    EXPECT_FALSE(Variant::Font(font) == Variant::Font(Font::Default()));
    EXPECT_EQ(Variant().ToPicture(), nullptr);
    // Equality also checks the kind, so equal numbers of different kinds differ.
    EXPECT_FALSE(Variant::Long(1) == Variant::Integer(1));
}

}  // namespace
}  // namespace orv
