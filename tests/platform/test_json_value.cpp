/*
 * Checks the JSON form of Variant values. For a listing, json::FromVariant with PictureForm::Size
 * must give the same JSON that PropertyBag writes for that value in its file. A colour appears as
 * the signed reading of its 32 bits, a non-finite double as a string, and an empty picture as
 * {"empty": true}. A picture listed by size reads back as an empty Variant, while its Png form and
 * a font from json::FromFont read back with their image and attributes.
 */
#include "platform/json_value.h"

#include "platform/property_bag.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace orv {
namespace {

// A listing (PictureForm::Size) shows every value but pictures exactly as the
// bag file holds it: one colour form for the file, the dump and the events.
struct Listed {
    const char* name;
    Variant value;
    QJsonValue expected;
};

class ListedValues : public ::testing::TestWithParam<Listed> {};

TEST_P(ListedValues, MatchTheBagFile)
{
    const Listed& c = GetParam();
    EXPECT_EQ(json::FromVariant(c.value, json::PictureForm::Size), c.expected);

    PropertyBag bag;
    // With an empty Variant as the default, each case must still leave an entry; a missing key
    // would read as undefined and fail the comparison below.
    bag.Write(c.name, c.value, Variant());
    const QJsonObject file = QJsonDocument::fromJson(bag.ToJson()).object();
    EXPECT_EQ(file.value(QLatin1String(c.name)), c.expected);
}

// 0x8000000F is 2147483663 unsigned, which is past the signed 32-bit limit, so it reads as
// 2147483663 − 4294967296 = −2147483633. The last argument names each case after its bag key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListedValues,
    ::testing::Values(Listed{"SystemColour", Variant::Color(0x8000000Fu), QJsonValue(-2147483633)},
                      Listed{"RgbColour", Variant::Color(0x00FF00u), QJsonValue(0xFF00)},
                      Listed{"White", Variant::Color(0x00FFFFFFu), QJsonValue(0xFFFFFF)},
                      Listed{"Long", Variant::Long(-7), QJsonValue(-7)},
                      Listed{"NotANumber",
                             Variant::Double(std::numeric_limits<double>::quiet_NaN()),
                             QJsonValue(QStringLiteral("NaN"))},
                      Listed{"Infinite", Variant::Double(-std::numeric_limits<double>::infinity()),
                             QJsonValue(QStringLiteral("-Infinity"))},
                      Listed{"EmptyPicture", Variant::Picture(std::make_shared<Picture>()),
                             QJsonObject{{QStringLiteral("empty"), true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonValue, PicturesListTheirSizeAndOnlyTheFileFormReadsBack)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Variant picture = Variant::Picture(MakePicture(image));

    const QJsonValue listed = json::FromVariant(picture, json::PictureForm::Size);
    EXPECT_EQ(listed, (QJsonObject{{QStringLiteral("width"), 3}, {QStringLiteral("height"), 2}}));
    // The size listing holds no pixels, so reading it back gives an empty Variant rather than a
    // picture.
    EXPECT_TRUE(json::ToVariant(listed).IsEmpty());

    const Variant back = json::ToVariant(json::FromVariant(picture, json::PictureForm::Png));
    ASSERT_EQ(back.Type(), VarType::Picture);
    // Converting to RGB32 before comparing means only the pixels, not the stored format, must
    // match.
    EXPECT_EQ(back.ToPicture()->image().convertToFormat(QImage::Format_RGB32), image);
}

TEST(JsonValue, FontsKeepTheirAttributes)
{
    auto font = std::make_shared<Font>();
    font->SetName(QStringLiteral("Arial"));
    // An infinite size checks that the font form carries a number JSON cannot hold directly.
    font->SetSize(std::numeric_limits<double>::infinity());
    font->SetWeight(700);
    font->SetItalic(true);
    font->SetCharset(134);

    const Variant back = json::ToVariant(json::FromFont(font));
    ASSERT_EQ(back.Type(), VarType::Font);
    const Font& read = *back.ToFont();
    EXPECT_EQ(read.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(read.Size(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(read.Weight(), 700);
    // Only the weight 700 was set, so Bold reading true shows that the weight drives the bold
    // flag.
    EXPECT_TRUE(read.Bold());
    EXPECT_TRUE(read.Italic());
    EXPECT_EQ(read.Charset(), 134);
    EXPECT_TRUE(json::FromFont(nullptr).isNull());
}

}  // namespace
}  // namespace orv
