#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace orv::demo {

// The quantity typed into a box: its leading number rounded to a Long, halves
// to even (2.5 -> 2, 3.5 -> 4); 0 when there is none or it does not fit 32 bits.
std::int32_t ReadQuantity(const QString& text);

// The amount of `quantity` units at `unitPrice` yuan, each further unit
// cheaper by band: the 1st at 100 %, the 2nd-10th at 50 %, 11th-20th 40 %,
// 21st-30th 30 %, 31st-40th 20 %, 41st-50th 15 %, beyond 10 %. Quantities
// up to 1 (also 0 and negative ones) are quantity x price. Empty when a
// 32-bit product overflows.
std::optional<float> ItemAmount(std::int32_t quantity, std::int32_t unitPrice);

// The text of a component row's amount label for `text` typed as quantity,
// or empty when the amount cannot be worked out (the label keeps its text).
std::optional<QString> ItemAmountText(const QString& text, std::int32_t unitPrice);

// The package row: "0" above ten sets (the form does not price them), "0.00"
// for none, else 4500 for the first set and 1500 for each further one.
QString PackageAmountText(const QString& text);

// The total of the amount labels' texts, "##0.00".
QString TotalText(const QStringList& amountTexts);

}  // namespace orv::demo
