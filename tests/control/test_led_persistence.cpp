#include "control/headless_control.h"
#include "control/led_presets.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

std::vector<std::string> Keys(const PropertyBag& bag)
{
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries()) {
        keys.push_back(entry.first);
    }
    return keys;
}

PropertyBag Save(LedControl& control)
{
    PropertyBag bag;
    control.WriteProperties(bag);
    return bag;
}

// A control loaded from `bag` on a fresh headless site.
struct Loaded {
    explicit Loaded(const PropertyBag& bag, int width = 298, int height = 28)
        : led(width, height)
    {
        led.Control().ReadProperties(bag);
    }
    HeadlessControl led;
};

TEST(Persistence, NewControlSavesExactlyFourEntriesAndLoadsBackToDefaults)
{
    HeadlessControl fresh(298, 28);
    fresh.StartNew();
    const PropertyBag bag = Save(fresh.Control());
    EXPECT_EQ(Keys(bag), (std::vector<std::string>{"BackPicture", "Font0", "StyleOnPicture0", "StyleOffPicture0"}));

    Loaded loaded(bag);
    const LedState& s = loaded.led.State();
    LedState defaults;
    InitProperties(defaults, nullptr);
    EXPECT_EQ(s.AutoRedraw, defaults.AutoRedraw);
    EXPECT_EQ(s.MouseControl, defaults.MouseControl);
    EXPECT_EQ(s.LedNum, 10);
    EXPECT_EQ(s.LedWidth, 20);
    EXPECT_EQ(s.PosX, 1);
    EXPECT_EQ(s.BorderShadow, kColorButtonShadow);
    EXPECT_EQ(s.StyleNum, 1);
    EXPECT_EQ(s.Styles[0].OnColor, 255u);
    EXPECT_EQ(s.Styles[0].OffColor, 0u);
    EXPECT_EQ(s.FontNum, 1);
    EXPECT_EQ(loaded.led.Surface().BackColor(), kColorButtonFace);
    // And it is drawn: ten black ellipses.
    EXPECT_EQ(loaded.led.Surface().image().pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(loaded.led.Surface().image().pixel(4, 4), qRgb(192, 192, 192));
}

TEST(Persistence, MouseControlIsSavedOnlyWhenFalse)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    led.Control().SetMouseControl(false);
    PropertyBag bag = Save(led.Control());
    EXPECT_EQ(bag.Read("MouseControl", Variant()), Variant::Boolean(false));
    EXPECT_FALSE(Loaded(bag).led.State().MouseControl);
    led.Control().SetMouseControl(true);
    EXPECT_FALSE(Save(led.Control()).Contains("MouseControl"));
}

TEST(Persistence, CaptionsSaveOnlyWhatDiffersFromTheirDefaults)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetFontNum(2);
    c.SetCaptionNum(2);
    c.SetCaptionText(QStringLiteral("Caption"));
    c.SetCaptionX(0.5);
    c.SetCaptionY(0.5);
    c.SetCaptionColor(0x0000FF);
    c.SetCaptionFontID(1);
    // Caption 1 is left as CaptionNum made it: empty text at 0, 0.
    const PropertyBag bag = Save(c);
    for (const char* key : {"CaptionText0", "CaptionX0", "CaptionY0"}) {
        EXPECT_FALSE(bag.Contains(key)) << key;
    }
    EXPECT_EQ(bag.Read("CaptionColor0", Variant()), Variant::Long(0xFF));
    EXPECT_EQ(bag.Read("CaptionFontID0", Variant()), Variant::Long(1));
    EXPECT_EQ(bag.Read("CaptionText1", Variant()), Variant::String(QString()));
    EXPECT_EQ(bag.Read("CaptionX1", Variant()).ToDouble(), 0.0);
    EXPECT_EQ(bag.Read("CaptionY1", Variant()).ToDouble(), 0.0);

    Loaded loaded(bag);
    const auto& captions = loaded.led.State().Captions;
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].Text, QStringLiteral("Caption"));
    EXPECT_EQ(captions[0].X, 0.5);
    EXPECT_EQ(captions[0].FontID, 1);
    EXPECT_EQ(captions[1].Text, QString());
    EXPECT_EQ(captions[1].X, 0.0);
    EXPECT_EQ(captions[1].Y, 0.0);
}

TEST(Persistence, PresetStyleSavesShapeAndNumberAndComesBackWithItsPictures)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    led.Control().SetStyleShape(1);
    led.Control().SetStyleLibrary(7);
    const PropertyBag bag = Save(led.Control());
    EXPECT_EQ(bag.Read("StyleLibrary0", Variant()), Variant::Long(7));
    EXPECT_EQ(bag.Read("StyleShape0", Variant()), Variant::Long(1));
    for (const char* key : {"StyleOnColor0", "StyleOffColor0", "StyleOnPicture0", "StyleOffPicture0"}) {
        EXPECT_FALSE(bag.Contains(key)) << key;
    }

    Loaded loaded(bag);
    const StyleEntry& style = loaded.led.State().Styles[0];
    EXPECT_EQ(style.Library, 7);
    EXPECT_EQ(style.Shape, 1);
    EXPECT_EQ(style.OnColor, 0u);
    EXPECT_EQ(style.OffColor, 0u);
    ASSERT_TRUE(HasImage(style.OnPicture));
    ASSERT_TRUE(HasImage(style.OffPicture));
    EXPECT_EQ(style.OnPicture->image(), LoadResPicture(14)->image());
    EXPECT_EQ(style.OffPicture->image(), LoadResPicture(15)->image());
}

TEST(Persistence, LowerCaseKeysAndPartialStyleIndexes)
{
    PropertyBag bag;
    bag.Write("lednum", Variant::Long(16), Variant());
    bag.Write("stylenum", Variant::Long(3), Variant());
    for (int i = 4; i < 16; ++i) {
        bag.Write("ledstyleid" + std::to_string(i), Variant::Long(i % 2 ? 2 : 1), Variant());
    }
    bag.Write("styleoncolor1", Variant::Long(0x00FF00), Variant());
    Loaded loaded(bag, 600, 40);
    const LedState& s = loaded.led.State();
    ASSERT_EQ(s.LedStyleIDs.size(), 16u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.LedStyleIDs[std::size_t(i)], 0) << i;
    }
    EXPECT_EQ(s.LedStyleIDs[4], 1);
    EXPECT_EQ(s.LedStyleIDs[5], 2);
    EXPECT_EQ(s.Styles[1].OnColor, 0x00FF00u);
    EXPECT_EQ(s.Styles[2].OnColor, 255u);  // absent: its default
}

TEST(Persistence, SavedWithAutoRedrawOffStillLoadsFullyDrawnWithSelectorsAtZero)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetStyleNum(3);
    c.SetStyleID(2);
    c.SetLedID(5);
    c.SetValue(3);
    c.SetAutoRedraw(false);
    const PropertyBag bag = Save(c);
    Loaded loaded(bag);
    EXPECT_FALSE(loaded.led.State().AutoRedraw);
    EXPECT_EQ(loaded.led.State().StyleID, 0);
    EXPECT_EQ(loaded.led.State().LedID, 0);
    EXPECT_EQ(loaded.led.State().LastValue, 3);
    EXPECT_EQ(loaded.led.Surface().image().pixel(74, 14), qRgb(255, 0, 0));
    EXPECT_EQ(loaded.led.Surface().image().pixel(104, 14), qRgb(0, 0, 0));
}

TEST(Persistence, WriteReadWriteGivesIdenticalBags)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetValueMode(1);
    c.SetLedNum(16);
    c.SetValue(-100);
    c.SetBackColor(0x202020);
    c.SetStyleNum(3);
    c.SetStyleID(1);
    c.SetStyleLibrary(2);
    c.SetStyleID(2);
    QImage green(5, 5, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    c.SetStyleOnPicture(MakePicture(green));
    c.SetCaptionNum(1);
    c.SetCaptionText(QStringLiteral("電壓 V"));
    c.SetCaptionX(0.125);
    c.Font()->SetName(QStringLiteral("Arial"));
    c.SetMousePointer(2);
    c.SetBorderWidth(3);

    const PropertyBag first = Save(c);
    const PropertyBag reloaded = PropertyBag::FromJson(first.ToJson());
    Loaded loaded(reloaded);
    const PropertyBag second = Save(loaded.led.Control());
    EXPECT_EQ(first.ToJson().toStdString(), second.ToJson().toStdString());
}

// Saved state that breaks the control's invariants, or keys of the wrong
// type: each unreadable key is skipped, nothing reads outside an array, and
// the control still draws.
struct HostileBag {
    const char* name;
    const char* json;
};

class HostileBags : public ::testing::TestWithParam<HostileBag> {};

TEST_P(HostileBags, LoadWithoutFailing)
{
    Loaded loaded(PropertyBag::FromJson(GetParam().json));
    LedControl& c = loaded.led.Control();
    c.Refresh();
    c.OnMouseDown(1, 0, 50, 14);
    PropertyBag again;
    c.WriteProperties(again);
    EXPECT_FALSE(loaded.led.Surface().image().isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileBags, ::testing::Values(
    HostileBag{"WrongTypes", R"({"LedNum": "many", "PosX": {"x": 1}, "Value": true, "BackPicture": 3, "Font0": 7})"},
    HostileBag{"HugeCounts", R"({"LedNum": 2000000000, "CaptionNum": 2000000000, "FontNum": 2000000000, "StyleNum": 2000000000})"},
    HostileBag{"ZeroCounts", R"({"LedNum": 0, "CaptionNum": 0, "FontNum": 0, "StyleNum": 0})"},
    HostileBag{"NegativeCounts", R"({"LedNum": -4, "CaptionNum": -1, "FontNum": -3, "StyleNum": -9})"},
    HostileBag{"IndexesPastArrays", R"({"StyleNum": 2, "LedStyleID0": 7, "LedStyleID1": -3, "CaptionNum": 1, "CaptionFontID0": 9, "FontNum": 1})"},
    HostileBag{"PresetOutOfRange", R"({"StyleLibrary0": 99, "StyleNum": 1})"},
    HostileBag{"NegativePreset", R"({"StyleLibrary0": -2})"},
    HostileBag{"BinaryWithManyLeds", R"({"ValueMode": 1, "LedNum": 500, "Value": -1})"},
    HostileBag{"HugeFrame", R"({"BorderWidth": 2147483647, "OutLineWidth": -2147483648, "OutLineStyle": 1})"},
    HostileBag{"OverflowingValues", R"({"Value": 1e300, "CaptionNum": 1, "CaptionX0": 1e308, "MousePointer": 99999})"}),
    [](const ::testing::TestParamInfo<HostileBag>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orv
