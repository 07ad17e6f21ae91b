/*
 * Tests PropertyBag, the name-to-Variant store. Write keeps a value only when it differs from the
 * given default. Read finds names without regard to case and returns the default for absent ones.
 * ToJson/FromJson and Save/Load carry the entries through a JSON file that keeps writing order,
 * name spelling and each value's type, including pictures, fonts and non-finite numbers. Malformed
 * text raises BagError naming a byte position, and stored values with no bag form fail when read.
 */
#include "platform/property_bag.h"

#include "common/failure.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orv {
namespace {

TEST(PropertyBag, ValuesEqualToTheirDefaultLeaveNoEntry)
{
    PropertyBag bag;
    bag.Write("LedNum", Variant::Long(10), Variant::Long(10));
    bag.Write("PosX", Variant::Long(3), Variant::Long(1));
    bag.Write("MouseControl", Variant::Boolean(true), Variant::Long(1));  // 1 counts as True
    bag.Write("AutoRedraw", Variant::Boolean(false), Variant::Boolean(true));
    bag.Write("CaptionX0", Variant::Double(0.5), Variant::Double(0.5));
    // A null picture matches the empty default and is dropped, yet the empty Picture object
    // written next is kept, as the expected keys show.
    bag.Write("MouseIcon", Variant::Picture(nullptr), Variant());
    bag.Write("BackPicture", Variant::Picture(std::make_shared<Picture>()), Variant());
    // A font is kept against an empty default even when it is the default font.
    bag.Write("Font0", Variant::Font(Font::Default()), Variant());
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries()) {
        keys.push_back(entry.first);
    }
    // Entries keep the order of writing; LedNum, CaptionX0 and MouseIcon equalled their defaults
    // and are absent.
    EXPECT_EQ(keys, (std::vector<std::string>{"PosX", "AutoRedraw", "BackPicture", "Font0"}));
}

TEST(PropertyBag, NamesMatchWithoutRegardToCase)
{
    PropertyBag bag;
    bag.Write("StyleOnColor0", Variant::Long(5), Variant::Long(255));
    EXPECT_EQ(bag.Read("styleoncolor0", Variant::Long(255)), Variant::Long(5));
    // A name with no entry gives back the default passed to Read.
    EXPECT_EQ(bag.Read("STYLEONCOLOR1", Variant::Long(255)), Variant::Long(255));
    // The same name in other letter case replaces the entry instead of adding one, so the count
    // stays 1.
    bag.Write("styleONcolor0", Variant::Long(7), Variant::Long(255));
    ASSERT_EQ(bag.Entries().size(), 1u);
    EXPECT_EQ(bag.Read("StyleOnColor0", Variant()), Variant::Long(7));
}

TEST(PropertyBag, FileFormKeepsOrderSpellingAndTypes)
{
    PropertyBag bag;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    auto font = Font::Default();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(12);
    font->SetBold(true);
    // −2147483633 is the signed reading of a colour's bits and must come back as the same Long.
    bag.Write("Zeta", Variant::Long(-2147483633), Variant::Long(0));
    bag.Write("alpha", Variant::Boolean(false), Variant::Boolean(true));
    bag.Write("CaptionText0", Variant::String(QStringLiteral("液位 \"1\"")), Variant());
    bag.Write("CaptionX0", Variant::Double(0.125), Variant::Double(0.5));
    bag.Write("BackPicture", Variant::Picture(MakePicture(image)), Variant());
    bag.Write("StyleOnPicture0", Variant::Picture(std::make_shared<Picture>()), Variant());
    bag.Write("Font0", Variant::Font(font), Variant());

    const QByteArray json = bag.ToJson();
    // Zeta was written first and stays first although alpha sorts before it, so the file is not
    // reordered by name.
    EXPECT_LT(json.indexOf("\"Zeta\""), json.indexOf("\"alpha\""));
    EXPECT_TRUE(json.contains("\"StyleOnPicture0\": {\"empty\":true}")) << json.toStdString();

    const PropertyBag back = PropertyBag::FromJson(json);
    // A lower-case name shows case-insensitive lookup survives the file round trip.
    EXPECT_EQ(back.Read("zeta", Variant()), Variant::Long(-2147483633));
    EXPECT_EQ(back.Read("alpha", Variant()), Variant::Boolean(false));
    EXPECT_EQ(back.Read("CaptionText0", Variant()), Variant::String(QStringLiteral("液位 \"1\"")));
    EXPECT_EQ(back.Read("CaptionX0", Variant()), Variant::Double(0.125));
    const PicturePtr picture = back.Read("BackPicture", Variant()).ToPicture();
    ASSERT_TRUE(HasImage(picture));
    EXPECT_EQ(picture->image().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(back.Read("StyleOnPicture0", Variant()).ToPicture()->IsEmpty());
    // The font read back is a new object and Variant compares objects by reference, so equality is
    // checked on the Font values themselves.
    EXPECT_EQ(*back.Read("Font0", Variant()).ToFont(), *font);
}

struct BadBag {
    const char* text;
    const char* mentions;
};

class BagErrors : public ::testing::TestWithParam<BadBag> {};

TEST_P(BagErrors, NameThePosition)
{
    try {
        PropertyBag::FromJson(GetParam().text);
        // FromJson must throw BagError; reaching this line means the bad text was accepted.
        FAIL() << "parsed";
    } catch (const BagError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// Empty text fails at byte 0, a trailing comma and a misspelt literal fail at some byte, and a
// top-level array fails for not being a JSON object.
INSTANTIATE_TEST_SUITE_P(Cases, BagErrors,
                         ::testing::Values(BadBag{"", "at byte 0"},
                                           BadBag{"{\"a\": 1,}", "at byte"},
                                           BadBag{"[1, 2]", "JSON object"},
                                           BadBag{"{\"a\": tru}", "at byte"}));

TEST(PropertyBag, ValuesWithoutABagFormFailToRead)
{
    // Read as a value they would overwrite what the reader holds (null read
    // as False disabled a control); failing, the reader keeps its own.
    const PropertyBag bag =
        PropertyBag::FromJson(R"({"a": [1, 2], "b": {"png": "!!!"}, "c": null, "d": {"x": 1}})");
    // Each key fails with or without a default, so a default never masks an unreadable entry.
    for (const char* key : {"a", "b", "c", "d"}) {
        EXPECT_THROW(bag.Read(key, Variant::Long(9)), Failure) << key;
        EXPECT_THROW(bag.Read(key, Variant()), Failure) << key;
    }
    // An absent key is no failure: the default comes back.
    EXPECT_EQ(bag.Read("e", Variant::Long(9)), Variant::Long(9));
}

// JSON has no NaN or infinity; they must still come back as themselves.
class NonFiniteNumbers : public ::testing::TestWithParam<double> {};

TEST_P(NonFiniteNumbers, SurviveTheFileForm)
{
    const double value = GetParam();
    auto font = Font::Default();
    font->SetSize(value);
    PropertyBag bag;
    bag.Write("CaptionX0", Variant::Double(value), Variant::Double(0.5));
    bag.Write("Font0", Variant::Font(font), Variant());
    const PropertyBag back = PropertyBag::FromJson(bag.ToJson());

    const double x = back.Read("CaptionX0", Variant::Double(0.5)).ToDouble();
    const double size = back.Read("Font0", Variant()).ToFont()->Size();
    for (const double read : {x, size}) {
        // NaN never equals itself, so it is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(read)) << read;
        } else {
            EXPECT_EQ(read, value);
        }
    }
    // Writing the parsed bag again must give the same bytes, so the non-finite forms are stable.
    EXPECT_EQ(back.ToJson(), bag.ToJson());
}

INSTANTIATE_TEST_SUITE_P(Values, NonFiniteNumbers,
                         ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()));

// A string holding a number word stays a string when read as one, but reads as that number where a
// double is asked for; "Inf" is not a word the file form writes and fails.
TEST(PropertyBag, NumberWordsAreNumbersOnlyWhereANumberIsRead)
{
    PropertyBag bag;
    bag.Write("CaptionText0", Variant::String(QStringLiteral("NaN")),
              Variant::String(QStringLiteral("Caption")));
    bag.Write("CaptionX0", Variant::Double(0.125), Variant::Double(0.5));
    const QByteArray json = bag.ToJson();
    // Finite numbers keep their plain form, so existing bags read and write alike.
    EXPECT_TRUE(json.contains("\"CaptionX0\": 0.125")) << json.toStdString();
    const PropertyBag back = PropertyBag::FromJson(json);
    EXPECT_EQ(back.Read("CaptionText0", Variant::String(QString())),
              Variant::String(QStringLiteral("NaN")));
    EXPECT_TRUE(std::isnan(back.Read("CaptionText0", Variant::Double(0.5)).ToDouble()));
    EXPECT_THROW(
        PropertyBag::FromJson(R"({"x": "Inf"})").Read("x", Variant::Double(0.5)).ToDouble(),
        Failure);
}

TEST(PropertyBag, SaveAndLoadFiles)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("led.bag")).toStdString();
    PropertyBag bag;
    bag.Write("LedNum", Variant::Long(16), Variant::Long(10));
    bag.Save(path);
    // Load must rebuild a bag equal to the saved one.
    EXPECT_EQ(PropertyBag::Load(path), bag);
    try {
        PropertyBag::Load(path + ".missing");
        FAIL();
    } catch (const BagError& e) {
        // The error for a missing file names the path that failed.
        EXPECT_NE(std::string(e.what()).find(path + ".missing"), std::string::npos);
    }
    // Saving into a folder that does not exist must raise BagError.
    EXPECT_THROW(bag.Save("/nonexistent-folder/x.bag"), BagError);
}

}  // namespace
}  // namespace orv
