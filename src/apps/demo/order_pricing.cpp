#include "apps/demo/order_pricing.h"

#include "common/failure.h"
#include "common/leading_number.h"
#include "common/number_format.h"
#include "common/rounding.h"

namespace orv::demo {
namespace {

QString Fixed2(double value) { return QString::fromStdString(FormatFixed2(value)); }

}  // namespace

std::int32_t ReadQuantity(const QString& text)
{
    try {
        return RoundToLong(LeadingNumber(text.toStdU16String()));
    } catch (const Failure&) {
        return 0;
    }
}

std::optional<float> ItemAmount(std::int32_t quantity, std::int32_t unitPrice)
{
    const std::int64_t q = quantity;
    const double b = unitPrice;
    try {
        double amount = 0;
        if (q <= 1) {
            amount = CheckedLong(q * unitPrice);
        } else if (q <= 10) {
            amount = CheckedLong((q - 1) * unitPrice) * 0.5 + b;
        } else {
            // The full bands below the quantity's band, summed in the order
            // the rates fall, then the units inside its own band.
            double full = b * 0.5 * 9 + b;
            if (q <= 20) {
                amount = b * 0.4 * double(q - 10) + full;
            } else if ((full += b * 0.4 * 10), q <= 30) {
                amount = b * 0.3 * double(q - 20) + full;
            } else if ((full += b * 0.3 * 10), q <= 40) {
                amount = b * 0.2 * double(q - 30) + full;
            } else if ((full += b * 0.2 * 10), q <= 50) {
                amount = b * 0.15 * double(q - 40) + full;
            } else {
                full += b * 0.15 * 10;
                amount = b * 0.1 * double(q - 50) + full;
            }
        }
        return static_cast<float>(amount);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::optional<QString> ItemAmountText(const QString& text, std::int32_t unitPrice)
{
    const std::optional<float> amount = ItemAmount(ReadQuantity(text), unitPrice);
    if (!amount) {
        return std::nullopt;
    }
    return Fixed2(double(*amount));
}

QString PackageAmountText(const QString& text)
{
    const std::int64_t q = ReadQuantity(text);
    if (q > 10) {
        return QStringLiteral("0");
    }
    if (q <= 0) {
        return Fixed2(0);
    }
    return Fixed2(double(4500 + (q - 1) * 1500));
}

QString TotalText(const QStringList& amountTexts)
{
    double total = 0;
    for (const QString& text : amountTexts) {
        total += LeadingNumber(text.toStdU16String());
    }
    return Fixed2(total);
}

}  // namespace orv::demo
