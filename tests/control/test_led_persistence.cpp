#include "control/headless_control.h"
#include "control/led_presets.h"
#include "faces/widgets/led_widget.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    explicit Loaded(const PropertyBag& bag, int width = 298, int height = 28) : led(width, height)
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
    EXPECT_EQ(Keys(bag), (std::vector<std::string>{"BackPicture", "Font0", "StyleOnPicture0",
                                                   "StyleOffPicture0"}));

    Loaded loaded(bag);
    const LedState& s = loaded.led.State();
    LedState defaults;
    InitProperties(defaults, nullptr);
    EXPECT_EQ(s.AutoRedraw, defaults.AutoRedraw);
    EXPECT_EQ(s.MouseControl, defaults.MouseControl);
    EXPECT_EQ(s.LedNum(), 10);
    EXPECT_EQ(s.LedWidth, 20);
    EXPECT_EQ(s.PosX, 1);
    EXPECT_EQ(s.BorderShadow, kColorButtonShadow);
    EXPECT_EQ(s.StyleNum(), 1);
    EXPECT_EQ(s.Styles()[0].OnColor, 255u);
    EXPECT_EQ(s.Styles()[0].OffColor, 0u);
    EXPECT_EQ(s.FontNum(), 1);
    EXPECT_EQ(loaded.led.Surface().BackColor(), kColorButtonFace);
    // And it is drawn: ten black ellipses.
    EXPECT_EQ(loaded.led.Surface().image().pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(loaded.led.Surface().image().pixel(4, 4), qRgb(192, 192, 192));
}

// Being loaded is what makes a control initialised, whatever its counts say:
// a bag without fonts still gives a control that is drawn.
TEST(Persistence, ABagWithoutFontsLoadsAnInitialisedControl)
{
    PropertyBag bag;
    bag.Write("FontNum", Variant::Long(0), Variant::Long(1));
    Loaded loaded(bag);
    EXPECT_EQ(loaded.led.State().FontNum(), 0);
    EXPECT_TRUE(IsInitialised(loaded.led.State()));
    EXPECT_EQ(loaded.led.Surface().image().pixel(14, 14), qRgb(0, 0, 0));  // LED 0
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
    const auto& captions = loaded.led.State().Captions();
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
    for (const char* key :
         {"StyleOnColor0", "StyleOffColor0", "StyleOnPicture0", "StyleOffPicture0"}) {
        EXPECT_FALSE(bag.Contains(key)) << key;
    }

    Loaded loaded(bag);
    const StyleEntry& style = loaded.led.State().Styles()[0];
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
    ASSERT_EQ(s.LedStyleIDs().size(), 16u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.LedStyleIDs()[std::size_t(i)], 0) << i;
    }
    EXPECT_EQ(s.LedStyleIDs()[4], 1);
    EXPECT_EQ(s.LedStyleIDs()[5], 2);
    EXPECT_EQ(s.Styles()[1].OnColor, 0x00FF00u);
    EXPECT_EQ(s.Styles()[2].OnColor, 255u);  // absent: its default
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

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileBags,
    ::testing::Values(
        HostileBag{
            "WrongTypes",
            R"({"LedNum": "many", "PosX": {"x": 1}, "Value": true, "BackPicture": 3, "Font0": 7})"},
        HostileBag{
            "HugeCounts",
            R"({"LedNum": 2000000000, "CaptionNum": 2000000000, "FontNum": 2000000000, "StyleNum": 2000000000})"},
        HostileBag{"ZeroCounts", R"({"LedNum": 0, "CaptionNum": 0, "FontNum": 0, "StyleNum": 0})"},
        HostileBag{"NegativeCounts",
                   R"({"LedNum": -4, "CaptionNum": -1, "FontNum": -3, "StyleNum": -9})"},
        HostileBag{
            "IndexesPastArrays",
            R"({"StyleNum": 2, "LedStyleID0": 7, "LedStyleID1": -3, "CaptionNum": 1, "CaptionFontID0": 9, "FontNum": 1})"},
        HostileBag{"PresetOutOfRange", R"({"StyleLibrary0": 99, "StyleNum": 1})"},
        HostileBag{"NegativePreset", R"({"StyleLibrary0": -2})"},
        HostileBag{"BinaryWithManyLeds", R"({"ValueMode": 1, "LedNum": 500, "Value": -1})"},
        HostileBag{
            "HugeFrame",
            R"({"BorderWidth": 2147483647, "OutLineWidth": -2147483648, "OutLineStyle": 1})"},
        HostileBag{
            "OverflowingValues",
            R"({"Value": 1e300, "CaptionNum": 1, "CaptionX0": 1e308, "MousePointer": 99999})"}),
    [](const ::testing::TestParamInfo<HostileBag>& param) {
        return std::string(param.param.name);
    });

// Counts a bag asks for make arrays only up to what the count's property
// accepts: a 20-byte bag must not allocate and write a million styles.
struct BoundedCount {
    const char* json;
    std::size_t leds, captions, fonts, styles;  // array sizes after loading
};

class BoundedCounts : public ::testing::TestWithParam<BoundedCount> {};

TEST_P(BoundedCounts, ArraysStayWithinWhatTheirPropertyAccepts)
{
    const BoundedCount& expected = GetParam();
    Loaded loaded(PropertyBag::FromJson(expected.json));
    const LedState& s = loaded.led.State();
    EXPECT_EQ(s.LedStyleIDs().size(), expected.leds);
    EXPECT_EQ(s.Captions().size(), expected.captions);
    EXPECT_EQ(s.Fonts().size(), expected.fonts);
    EXPECT_EQ(s.Styles().size(), expected.styles);
    // Saving writes no more entries than the arrays hold.
    const std::size_t perStyle = 6;  // shape, preset, two colours, two pictures
    const std::size_t perCaption = 5;
    EXPECT_LE(Save(loaded.led.Control()).Entries().size(),
              40 + expected.captions * perCaption + expected.fonts + expected.styles * perStyle);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundedCounts,
                         ::testing::Values(BoundedCount{R"({"StyleNum": 100})", 10, 0, 1, 100},
                                           BoundedCount{R"({"StyleNum": 101})", 10, 0, 1, 100},
                                           BoundedCount{R"({"StyleNum": 1000000})", 10, 0, 1, 100},
                                           BoundedCount{R"({"FontNum": 20})", 10, 0, 20, 1},
                                           BoundedCount{R"({"FontNum": 21})", 10, 0, 20, 1},
                                           BoundedCount{R"({"CaptionNum": 1000})", 10, 1000, 1, 1},
                                           BoundedCount{R"({"CaptionNum": 1001})", 10, 1000, 1, 1},
                                           BoundedCount{R"({"LedNum": 1048577})", 0, 0, 1, 1}));

// A count one past its bound comes down to the bound: the entries within it
// load, and saving again keeps them and a count the property accepts.
struct PastBound {
    const char* json;
    const char* countKey;
    std::int32_t bound;
    const char* keptKey;
};

class CountsPastTheirBound : public ::testing::TestWithParam<PastBound> {};

TEST_P(CountsPastTheirBound, KeepTheEntriesWithinIt)
{
    const PastBound& c = GetParam();
    Loaded loaded(PropertyBag::FromJson(c.json));
    const PropertyBag saved = Save(loaded.led.Control());
    EXPECT_EQ(saved.Read(c.countKey, Variant()).ToLong(), c.bound);
    EXPECT_TRUE(saved.Contains(c.keptKey)) << c.keptKey;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountsPastTheirBound,
    ::testing::Values(PastBound{R"({"StyleNum": 101, "StyleOnColor99": 65280})", "StyleNum", 100,
                                "StyleOnColor99"},
                      PastBound{R"({"FontNum": 21, "Font19": {"Name": "Serif", "Size": 30}})",
                                "FontNum", 20, "Font19"},
                      PastBound{R"({"CaptionNum": 1001, "CaptionText999": "last"})", "CaptionNum",
                                1000, "CaptionText999"}));

// A few bytes may ask for LEDs of 32000 x 32000 pixels: a control sized to
// them stays at its size and draws nothing until it fits again.
TEST(Persistence, LedsPastTheDrawingAreaLeaveTheControlUndrawn)
{
    Loaded loaded(PropertyBag::FromJson(
        R"({"SizeMode": 1, "LedNum": 1, "LedWidth": 32000, "LedHeight": 32000})"));
    EXPECT_TRUE(loaded.led.Control().OverDrawingLimit());
    EXPECT_EQ(loaded.led.Surface().ScaleWidth(), 298);
    EXPECT_EQ(loaded.led.Surface().ScaleHeight(), 28);
    const QImage image = loaded.led.Surface().Snapshot();
    const QRgb back = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), back) << x << "," << y;
        }
    }

    // Just within the area, the control takes the size.
    loaded.led.Control().Put("LedWidth", Variant::Long(20000));
    loaded.led.Control().Put("LedHeight", Variant::Long(40));
    loaded.led.Control().Resize();
    EXPECT_FALSE(loaded.led.Control().OverDrawingLimit());
    EXPECT_LE(std::int64_t(loaded.led.Surface().ScaleWidth()) * loaded.led.Surface().ScaleHeight(),
              LedControl::kMaxDrawingArea);
    EXPECT_GT(loaded.led.Surface().ScaleWidth(), 298);
}

// LED keys are found by walking the bag, so a bag asking for a million LEDs
// stays cheap; only the name and the plain index make a key.
TEST(Persistence, LedStyleKeysAreTheNameAndAPlainIndex)
{
    PropertyBag bag;
    bag.Write("LedNum", Variant::Long(12), Variant());
    bag.Write("StyleNum", Variant::Long(5), Variant());
    for (const char* key :
         {"LedStyleID07", "LedStyleID+8", "LedStyleID 10", "LedStyleID12", "LedStyle1"}) {
        bag.Write(key, Variant::Long(3), Variant());
    }
    bag.Write("ledstyleid9", Variant::Long(2), Variant());
    bag.Write("LedStyleID0", Variant::Long(4), Variant());
    bag.Write("LedStyleID11", Variant::String(QStringLiteral("1")), Variant());
    Loaded loaded(bag, 600, 40);
    std::vector<std::int32_t> expected(12, 0);
    expected[0] = 4;
    expected[9] = 2;
    expected[11] = 1;
    EXPECT_EQ(loaded.led.State().LedStyleIDs(), expected);

    // Saving again into a bag that holds LED keys removes those now at style 0.
    PropertyBag again = Save(loaded.led.Control());
    test::MutableState(loaded.led).LedStyleIDAt(9) = 0;
    loaded.led.Control().WriteProperties(again);
    EXPECT_FALSE(again.Contains("LedStyleID9"));
    EXPECT_TRUE(again.Contains("LedStyleID11"));
}

// CaptionX and CaptionY take any number, the font size too; the bag's JSON
// has no NaN or infinity, yet a saved control must come back as it was.
class NonFinitePositions : public ::testing::TestWithParam<double> {};

TEST_P(NonFinitePositions, ComeBackFromTheFileForm)
{
    const double value = GetParam();
    HeadlessControl led(298, 28);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetCaptionNum(1);
    c.SetCaptionX(value);
    c.SetCaptionY(-value);
    c.Font()->SetSize(value);
    const QByteArray json = Save(c).ToJson();

    Loaded loaded(PropertyBag::FromJson(json));
    const LedState& s = loaded.led.State();
    ASSERT_EQ(s.Captions().size(), 1u);
    ASSERT_EQ(s.Fonts().size(), 1u);
    ASSERT_TRUE(s.Fonts()[0]);
    const auto same = [](double read, double written) {
        return std::isnan(written) ? std::isnan(read) : read == written;
    };
    EXPECT_TRUE(same(s.Captions()[0].X, value)) << s.Captions()[0].X;
    EXPECT_TRUE(same(s.Captions()[0].Y, -value)) << s.Captions()[0].Y;
    EXPECT_TRUE(same(s.Fonts()[0]->Size(), value)) << s.Fonts()[0]->Size();
    EXPECT_EQ(Save(loaded.led.Control()).ToJson().toStdString(), json.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Values, NonFinitePositions,
                         ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity()));

// The saved form of a control, without the fonts a host's ambient font fills.
std::string SavedWithoutFonts(LedControl& control)
{
    PropertyBag bag = Save(control);
    for (int i = 0; i < kMaxFontNum; ++i) {
        bag.Write("Font" + std::to_string(i), Variant::Font(nullptr), Variant());
    }
    return bag.ToJson().toStdString();
}

// A value that cannot be read leaves its field as loading found it: the
// state of a control just constructed, whatever the host did before loading
// (a widget initialises itself when it is made; the tool's control does not).
class UnreadableValues : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableValues, LoadAlikeInEveryHost)
{
    const PropertyBag bag = PropertyBag::FromJson(GetParam());
    Loaded headless(bag);
    LedWidget widget;
    widget.resize(298, 28);
    widget.Control().ReadProperties(bag);
    EXPECT_EQ(SavedWithoutFonts(widget.Control()), SavedWithoutFonts(headless.led.Control()));
    EXPECT_EQ(widget.Control().State().LedStyleIDs().size(),
              headless.led.State().LedStyleIDs().size());
    EXPECT_EQ(widget.Control().State().Styles().size(), headless.led.State().Styles().size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableValues,
    ::testing::Values(R"({"LedNum": "abc"})", R"({"LedNum": null})",
                      R"({"StyleNum": [1], "PosX": {"x": 1}})",
                      R"({"LedWidth": null, "BorderColor": "red", "InLineStyle": {}})",
                      R"({"Enabled": null, "BackColor": [0], "MousePointer": {}})"));

TEST(Persistence, UnreadableValuesKeepTheFieldsTheyWouldHaveSet)
{
    const PropertyBag bag = PropertyBag::FromJson(
        R"({"Enabled": null, "BackColor": null, "MouseControl": [], "LedNum": null, "FontNum": 1,
            "Font0": null, "BackPicture": {"png": "AAAA"}, "StyleNum": 1, "StyleOnColor0": {}})");
    Loaded loaded(bag);
    const LedState& s = loaded.led.State();
    EXPECT_TRUE(loaded.led.Site().Enabled());
    EXPECT_EQ(loaded.led.Surface().BackColor(), kColorButtonFace);
    // Construction's values, as for {"LedNum": "abc"}.
    EXPECT_FALSE(s.MouseControl);
    EXPECT_EQ(s.LedNum(), 0);
    EXPECT_TRUE(s.LedStyleIDs().empty());
    ASSERT_EQ(s.Fonts().size(), 1u);
    EXPECT_FALSE(s.Fonts()[0]);  // an empty slot, not a font made from nothing
    EXPECT_FALSE(HasImage(s.BackPicture));
    ASSERT_EQ(s.Styles().size(), 1u);
    EXPECT_EQ(s.Styles()[0].OnColor, 0u);
}

}  // namespace
}  // namespace orv
