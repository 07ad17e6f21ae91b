#include "apps/demo/order_pricing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace orv::demo {
namespace {

// The amount unit by unit from the marginal rates, as a customer would add it up.
double ByBands(std::int32_t quantity, std::int32_t price)
{
    struct Band {
        std::int64_t last;
        double rate;
    };
    const Band bands[] = {{1, 1.0},  {10, 0.5},  {20, 0.4},       {30, 0.3},
                          {40, 0.2}, {50, 0.15}, {INT32_MAX, 0.1}};
    double amount = 0;
    std::int64_t first = 1;
    for (const Band& band : bands) {
        const std::int64_t units = std::min<std::int64_t>(quantity, band.last) - first + 1;
        if (units <= 0) {
            break;
        }
        amount += double(units) * band.rate * price;
        first = band.last + 1;
    }
    return amount;
}

class ItemAmountBands : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ItemAmountBands, EachFurtherUnitCostsItsBandsRate)
{
    for (const std::int32_t price : {350, 1400, 650}) {
        const std::optional<float> amount = ItemAmount(GetParam(), price);
        ASSERT_TRUE(amount.has_value());
        EXPECT_FLOAT_EQ(*amount, float(ByBands(GetParam(), price))) << "price " << price;
    }
}

INSTANTIATE_TEST_SUITE_P(BandEdges, ItemAmountBands,
                         ::testing::Values(1, 2, 9, 10, 11, 20, 21, 30, 31, 40, 41, 45, 50, 51, 60,
                                           1000));

TEST(ItemAmount, UpToOneUnitIsQuantityTimesPrice)
{
    EXPECT_EQ(ItemAmount(0, 350), 0.0f);
    EXPECT_EQ(ItemAmount(-3, 350), -1050.0f);
}

TEST(ItemAmount, IntegerProductsThatOverflowFail)
{
    EXPECT_FALSE(ItemAmount(-2'000'000, 1400).has_value());  // q x b
    EXPECT_FALSE(ItemAmount(10, 300'000'000).has_value());   // (q - 1) x b
    EXPECT_TRUE(ItemAmount(1'000'000, 1400).has_value());    // the bands are in floating point
}

struct QuantityCase {
    const char* text;
    std::int32_t expected;
};

void PrintTo(const QuantityCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ReadQuantityCases : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(ReadQuantityCases, LeadingNumberRoundedHalfToEven)
{
    EXPECT_EQ(ReadQuantity(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadQuantityCases,
    ::testing::Values(QuantityCase{"3.5", 4}, QuantityCase{"2.5", 2}, QuantityCase{"-2.5", -2},
                      QuantityCase{" 12 套", 12}, QuantityCase{"", 0}, QuantityCase{"abc", 0},
                      QuantityCase{"&H10", 16}, QuantityCase{"2147483647", 2147483647},
                      QuantityCase{"2147483648", 0}, QuantityCase{"1e300", 0}));

TEST(PackageAmount, FirstSetThenEachFurtherOneUpToTen)
{
    EXPECT_EQ(PackageAmountText(QStringLiteral("1")), QStringLiteral("4500.00"));
    EXPECT_EQ(PackageAmountText(QStringLiteral("2")), QStringLiteral("6000.00"));
    EXPECT_EQ(PackageAmountText(QStringLiteral("10")), QStringLiteral("18000.00"));
    EXPECT_EQ(PackageAmountText(QStringLiteral("11")), QStringLiteral("0"));
    EXPECT_EQ(PackageAmountText(QStringLiteral("0")), QStringLiteral("0.00"));
    EXPECT_EQ(PackageAmountText(QStringLiteral("-4")), QStringLiteral("0.00"));
}

TEST(Total, SumsTheLeadingNumbersOfTheAmountTexts)
{
    EXPECT_EQ(TotalText({QStringLiteral("4500.00"), QStringLiteral("0"), QStringLiteral("-1050.00"),
                         QStringLiteral("5337.50")}),
              QStringLiteral("8787.50"));
    EXPECT_EQ(TotalText({QStringLiteral("0"), QStringLiteral("0")}), QStringLiteral("0.00"));
}

}  // namespace
}  // namespace orv::demo
