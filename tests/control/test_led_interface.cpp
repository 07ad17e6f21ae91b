#include "common/failure.h"
#include "control/headless_control.h"
#include "control/led_layout.h"
#include "support/event_recorder.h"
#include "support/services_doubles.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <map>

namespace orv {
namespace {

using test::EventRecorder;

// A new control on a headless site, with its events, notifications and
// window updates recorded.
class Interface : public ::testing::Test {
protected:
    Interface()
    {
        led.StartNew();
        control().ConnectEvents(&recorder);
        control().ConnectNotifications(&recorder);
        led.Surface().SetRefreshHandler([this](const QRegion&) { ++refreshes; });
    }

    LedControl& control() { return led.Control(); }

    // Every readable property by name.
    std::map<std::string, Variant> Snapshot()
    {
        std::map<std::string, Variant> values;
        for (std::size_t slot = 0; slot < control().MemberCount(); ++slot) {
            const MemberInfo& m = control().MemberAt(slot);
            if (m.Can(InvokeKind::Get)) {
                values[std::string(m.name)] = control().Invoke(m.id, InvokeKind::Get);
            }
        }
        return values;
    }

    HeadlessControl led{298, 28};
    EventRecorder recorder{led.Control()};
    int refreshes = 0;
};

// The interface as clients see it: slot order, names, ids and kinds.
TEST(Members, SlotOrderIdsAndKinds)
{
    struct Row {
        const char* name;
        DispId id;
        const char* kinds;
        VarType type;
    };
    const Row rows[] = {
        {"ShowAbout", -552, "m", VarType::Empty},
        {"Refresh", 0x6003002C, "m", VarType::Empty},
        {"Enabled", -514, "gp", VarType::Boolean},
        {"MouseControl", 0x6803002B, "gp", VarType::Boolean},
        {"MouseIcon", 0x6803002A, "gr", VarType::Picture},
        {"MousePointer", 0x68030029, "gp", VarType::Long},
        {"AutoRedraw", 0x68030028, "gp", VarType::Boolean},
        {"SizeMode", 0x68030027, "gp", VarType::Long},
        {"ValueMode", 0x68030026, "gp", VarType::Long},
        {"Orientation", 0x68030025, "gp", VarType::Long},
        {"Direction", 0x68030024, "gp", VarType::Long},
        {"BorderWidth", 0x68030023, "gp", VarType::Long},
        {"BorderColor", 0x68030022, "gp", VarType::Color},
        {"OutLineStyle", 0x68030021, "gp", VarType::Long},
        {"InLineStyle", 0x68030020, "gp", VarType::Long},
        {"BorderLight", 0x6803001F, "gp", VarType::Color},
        {"BorderShadow", 0x6803001E, "gp", VarType::Color},
        {"OutLineWidth", 0x6803001D, "gp", VarType::Long},
        {"InLineWidth", 0x6803001C, "gp", VarType::Long},
        {"PosX", 0x6803001B, "gp", VarType::Long},
        {"PosY", 0x6803001A, "gp", VarType::Long},
        {"BackColor", 0x68030019, "gp", VarType::Color},
        {"BackPicture", 0x68030018, "gr", VarType::Picture},
        {"LedWidth", 0x68030017, "gp", VarType::Long},
        {"LedHeight", 0x68030016, "gp", VarType::Long},
        {"LedSeparation", 0x68030015, "gp", VarType::Long},
        {"Value", 0x68030014, "gp", VarType::Long},
        {"FontNum", 0x68030013, "gp", VarType::Long},
        {"FontID", 0x68030012, "gp", VarType::Long},
        {"Font", -512, "gr", VarType::Font},
        {"StyleNum", 0x68030011, "gp", VarType::Long},
        {"StyleID", 0x68030010, "gp", VarType::Long},
        {"StyleLibrary", 0x6803000F, "gp", VarType::Long},
        {"StyleShape", 0x6803000E, "gp", VarType::Long},
        {"StyleOffPicture", 0x6803000D, "gr", VarType::Picture},
        {"StyleOnPicture", 0x6803000C, "gr", VarType::Picture},
        {"StyleOffColor", 0x6803000B, "gp", VarType::Color},
        {"StyleOnColor", 0x6803000A, "gp", VarType::Color},
        {"LedNum", 0x68030009, "gp", VarType::Long},
        {"LedID", 0x68030008, "gp", VarType::Long},
        {"LedStyleID", 0x68030007, "gp", VarType::Long},
        {"CaptionNum", 0x68030006, "gp", VarType::Long},
        {"CaptionID", 0x68030005, "gp", VarType::Long},
        {"CaptionText", 0x68030004, "gp", VarType::String},
        {"CaptionColor", 0x68030003, "gp", VarType::Color},
        {"CaptionFontID", 0x68030002, "gp", VarType::Long},
        {"CaptionX", 0x68030001, "gp", VarType::Double},
        {"CaptionY", 0x68030000, "gp", VarType::Double},
        {"hWnd", -515, "g", VarType::Long},
    };
    ASSERT_EQ(LedControl::MemberTableSize(), std::size(rows));
    for (std::size_t slot = 0; slot < std::size(rows); ++slot) {
        const MemberInfo& m = LedControl::MemberTableAt(slot);
        const Row& row = rows[slot];
        EXPECT_EQ(m.name, row.name) << "slot " << slot;
        EXPECT_EQ(m.id, row.id) << row.name;
        EXPECT_EQ(m.type, row.type) << row.name;
        std::string kinds;
        kinds += m.Can(InvokeKind::Get) ? "g" : "";
        kinds += m.Can(InvokeKind::Put) ? "p" : "";
        kinds += m.Can(InvokeKind::PutRef) ? "r" : "";
        kinds += m.Can(InvokeKind::Method) ? "m" : "";
        EXPECT_EQ(kinds, row.kinds) << row.name;
        const bool putFirst = std::string_view(row.name).starts_with("Style") &&
                              std::string_view(row.name) != "StyleNum" &&
                              std::string_view(row.name) != "StyleID" &&
                              std::string_view(row.name) != "StyleShape";
        EXPECT_EQ((m.flags & kPutFirst) != 0, putFirst) << row.name;
        EXPECT_EQ((m.flags & (kBindable | kDefaultBind)) != 0, m.name == "Value") << row.name;
    }
}

TEST(Members, EventsCarryIdsParametersAndHelp)
{
    const auto events = LedControl::Events();
    ASSERT_EQ(events.size(), 8u);
    const char* names[] = {"Change", "DblClick",  "KeyDown",   "KeyPress",
                           "KeyUp",  "MouseDown", "MouseMove", "MouseUp"};
    const std::size_t params[] = {0, 0, 2, 1, 2, 4, 4, 4};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(events[i].name, names[i]);
        EXPECT_EQ(events[i].id, DispId(i + 1));
        EXPECT_EQ(events[i].params.size(), params[i]) << names[i];
        EXPECT_EQ(events[i].help.empty(), i == 0) << names[i];
    }
    EXPECT_EQ(events[5].params[2].name, "X");
    EXPECT_EQ(events[5].params[2].type, VarType::Single);
    EXPECT_EQ(events[6].help, "当用户移动鼠标时发生。");
}

TEST_F(Interface, NamesAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(control().FindMember("ledNUM")->id, 0x68030009);
    EXPECT_EQ(control().FindMember(-552)->name, "ShowAbout");
    EXPECT_EQ(control().FindMember("NoSuchThing"), nullptr);
    control().Put("value", Variant::Long(4));
    EXPECT_EQ(control().Invoke(0x68030014, InvokeKind::Get), Variant::Long(4));
}

TEST_F(Interface, WrongKindsAndUnknownMembersFail)
{
    const auto code = [&](auto&& call) {
        try {
            call();
        } catch (const Failure& f) {
            return f.code();
        }
        return FailureCode::InvalidCall;
    };
    EXPECT_EQ(code([&] { control().Invoke(12345, InvokeKind::Get); }), FailureCode::NotSupported);
    EXPECT_EQ(code([&] { control().Put("hWnd", Variant::Long(1)); }),
              FailureCode::ReadOnlyProperty);
    EXPECT_EQ(code([&] { control().Put("Font", Variant::Font(Font::Default())); }),
              FailureCode::NotSupported);
    EXPECT_EQ(code([&] { control().Get("Refresh"); }), FailureCode::NotSupported);
    EXPECT_EQ(code([&] { control().Put("LedNum", Variant::String(QStringLiteral("many"))); }),
              FailureCode::TypeMismatch);
    EXPECT_EQ(code([&] { control().Put("MousePointer", Variant::Long(40000)); }),
              FailureCode::Overflow);
    EXPECT_EQ(control().MousePointer(), 0);
}

struct Refused {
    const char* name;
    Variant value;
};

class RefusedValue : public Interface, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValue, ChangesNothingRaisesNothingDrawsNothing)
{
    const auto before = Snapshot();
    refreshes = 0;
    control().Put(GetParam().name, GetParam().value);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(recorder.notifications.empty());
    EXPECT_EQ(refreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValue,
    ::testing::Values(
        Refused{"StyleNum", Variant::Long(0)}, Refused{"StyleNum", Variant::Long(101)},
        Refused{"FontNum", Variant::Long(0)}, Refused{"FontNum", Variant::Long(21)},
        Refused{"LedNum", Variant::Long(0)}, Refused{"CaptionNum", Variant::Long(1001)},
        Refused{"LedWidth", Variant::Long(0)}, Refused{"LedHeight", Variant::Long(-3)},
        Refused{"BorderWidth", Variant::Long(-1)}, Refused{"BorderWidth", Variant::Long(1001)},
        Refused{"InLineWidth", Variant::Long(1001)}, Refused{"OutLineWidth", Variant::Long(-1)},
        Refused{"InLineStyle", Variant::Long(0)}, Refused{"InLineStyle", Variant::Long(3)},
        Refused{"OutLineStyle", Variant::Long(0)}, Refused{"Direction", Variant::Long(2)},
        Refused{"Orientation", Variant::Long(-1)}, Refused{"SizeMode", Variant::Long(3)},
        Refused{"ValueMode", Variant::Long(2)}, Refused{"StyleLibrary", Variant::Long(15)},
        Refused{"StyleLibrary", Variant::Long(-1)}, Refused{"StyleShape", Variant::Long(3)},
        Refused{"LedID", Variant::Long(10)}, Refused{"LedID", Variant::Long(-1)},
        Refused{"StyleID", Variant::Long(1)}, Refused{"FontID", Variant::Long(1)},
        Refused{"CaptionID", Variant::Long(0)}, Refused{"LedStyleID", Variant::Long(1)},
        Refused{"CaptionFontID", Variant::Long(0)},
        Refused{"CaptionText", Variant::String(QStringLiteral("x"))},
        Refused{"CaptionX", Variant::Double(0.5)}, Refused{"CaptionColor", Variant::Long(255)}));

TEST_F(Interface, NotificationsComeFromExactlyFourSetters)
{
    struct Set {
        const char* name;
        Variant value;
    };
    const Set sets[] = {
        {"Enabled", Variant::Boolean(false)},
        {"MouseControl", Variant::Boolean(false)},
        {"MouseIcon", Variant::Picture(nullptr)},
        {"MousePointer", Variant::Long(2)},
        {"AutoRedraw", Variant::Boolean(true)},
        {"SizeMode", Variant::Long(2)},
        {"ValueMode", Variant::Long(1)},
        {"Orientation", Variant::Long(0)},
        {"Direction", Variant::Long(1)},
        {"BorderWidth", Variant::Long(2)},
        {"BorderColor", Variant::Long(255)},
        {"OutLineStyle", Variant::Long(1)},
        {"InLineStyle", Variant::Long(1)},
        {"BorderLight", Variant::Long(1)},
        {"BorderShadow", Variant::Long(2)},
        {"OutLineWidth", Variant::Long(2)},
        {"InLineWidth", Variant::Long(2)},
        {"PosX", Variant::Long(3)},
        {"PosY", Variant::Long(3)},
        {"BackColor", Variant::Long(0)},
        {"BackPicture", Variant::Picture(nullptr)},
        {"LedWidth", Variant::Long(9)},
        {"LedHeight", Variant::Long(9)},
        {"LedSeparation", Variant::Long(2)},
        {"Value", Variant::Long(3)},
        {"FontNum", Variant::Long(2)},
        {"FontID", Variant::Long(1)},
        {"StyleNum", Variant::Long(2)},
        {"StyleID", Variant::Long(1)},
        {"StyleShape", Variant::Long(1)},
        {"StyleOffColor", Variant::Long(5)},
        {"StyleOnColor", Variant::Long(6)},
        {"LedNum", Variant::Long(12)},
        {"LedID", Variant::Long(3)},
        {"LedStyleID", Variant::Long(1)},
        {"CaptionNum", Variant::Long(2)},
        {"CaptionID", Variant::Long(1)},
        {"CaptionText", Variant::String(QStringLiteral("t"))},
        {"CaptionColor", Variant::Long(1)},
        {"CaptionFontID", Variant::Long(1)},
        {"CaptionX", Variant::Double(0.5)},
        {"CaptionY", Variant::Double(0.5)},
    };
    for (const Set& set : sets) {
        if (control().FindMember(set.name)->Can(InvokeKind::PutRef)) {
            control().PutRef(set.name, set.value);
        } else {
            control().Put(set.name, set.value);
        }
    }
    control().PutRef("StyleOffPicture", Variant::Picture(nullptr));
    control().PutRef("StyleOnPicture", Variant::Picture(nullptr));
    control().PutRef("Font", Variant::Font(Font::Default()));
    EXPECT_EQ(recorder.notifications,
              (std::vector<std::string>{"Enabled", "MouseControl", "MouseIcon", "MousePointer"}));
    EXPECT_TRUE(recorder.events.empty());

    control().Call("Refresh");
    EXPECT_EQ(recorder.notifications.back(), "*");
}

struct DrawRule {
    const char* name;
    Variant value;
    bool draws;
};

class DrawsWithAutoRedrawOff : public Interface, public ::testing::WithParamInterface<DrawRule> {};

TEST_P(DrawsWithAutoRedrawOff, OnlyTheAlwaysRedrawingSetters)
{
    control().Put("AutoRedraw", Variant::Boolean(false));
    refreshes = 0;
    if (control().FindMember(GetParam().name)->Can(InvokeKind::PutRef)) {
        control().PutRef(GetParam().name, GetParam().value);
    } else {
        control().Put(GetParam().name, GetParam().value);
    }
    EXPECT_EQ(refreshes > 0, GetParam().draws);
}

QImage SolidImage(QRgb rgb)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawsWithAutoRedrawOff,
    ::testing::Values(
        DrawRule{"BackColor", Variant::Long(255), true},
        DrawRule{"StyleOffPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))), true},
        DrawRule{"StyleOnPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))), false},
        DrawRule{"BorderColor", Variant::Long(255), false},
        DrawRule{"Value", Variant::Long(5), false}, DrawRule{"LedNum", Variant::Long(5), false},
        DrawRule{"LedWidth", Variant::Long(5), false},
        DrawRule{"StyleOnColor", Variant::Long(5), false},
        DrawRule{"BackPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))), false},
        DrawRule{"MouseControl", Variant::Boolean(false), false}));

TEST_F(Interface, AutoRedrawTrueReLaysOutEvenWhenAlreadyTrue)
{
    control().Put("SizeMode", Variant::Long(1));
    test::Raw(test::MutableState(led)).LedNum =
        3;  // behind the property's back: only a re-layout shows it
    refreshes = 0;
    control().Put("AutoRedraw", Variant::Boolean(true));
    EXPECT_GT(refreshes, 0);
    EXPECT_EQ(led.Surface().ScaleWidth(), 2 * 4 + 3 * 20 + 2 * 10);
}

TEST_F(Interface, ValueWithAutoRedrawOffStillFollowsLastValue)
{
    control().Put("AutoRedraw", Variant::Boolean(false));
    control().Put("Value", Variant::Long(4));
    EXPECT_EQ(led.State().LastValue, 4);
    EXPECT_EQ(led.Surface().image().pixel(14, 14), qRgb(0, 0, 0));  // not drawn yet
    control().Call("Refresh");
    EXPECT_EQ(led.Surface().image().pixel(14, 14), qRgb(255, 0, 0));
}

TEST_F(Interface, ValueIsClampedInBarModeAndTakenAsIsInBinary)
{
    control().Put("Value", Variant::Long(-5));
    EXPECT_EQ(control().Value(), 0);
    control().Put("Value", Variant::Long(13));
    EXPECT_EQ(control().Value(), 10);
    control().Put("ValueMode", Variant::Long(1));
    control().Put("Value", Variant::Long(-100));
    EXPECT_EQ(control().Value(), -100);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(Interface, SelectorsAndElementsWithoutCaptions)
{
    control().Put("CaptionNum", Variant::Long(2));
    control().Put("CaptionID", Variant::Long(1));
    control().Put("CaptionNum", Variant::Long(-3));
    EXPECT_EQ(control().CaptionNum(), 0);
    EXPECT_EQ(control().CaptionID(), 0);
    EXPECT_TRUE(led.State().Captions().empty());
    EXPECT_EQ(control().Get("CaptionText"), Variant::String(QString()));
    EXPECT_EQ(control().Get("CaptionX"), Variant::Double(0.0));
    EXPECT_EQ(control().Get("CaptionColor"), Variant::Color(0));
    EXPECT_EQ(control().Get("CaptionFontID"), Variant::Long(0));
}

TEST_F(Interface, NewCaptionIsEmptyBlackAtTheCorner)
{
    control().Put("CaptionNum", Variant::Long(1));
    EXPECT_EQ(control().CaptionText(), QString());
    EXPECT_EQ(control().CaptionColor(), 0u);
    EXPECT_EQ(control().CaptionX(), 0.0);
    EXPECT_EQ(control().CaptionY(), 0.0);
    EXPECT_EQ(control().CaptionFontID(), 0);
}

TEST_F(Interface, LedNumInBinaryModeAndTheStylesThatComeBack)
{
    control().Put("StyleNum", Variant::Long(3));
    control().Put("LedNum", Variant::Long(40));
    for (int i : {33, 39}) {
        control().Put("LedID", Variant::Long(i));
        control().Put("LedStyleID", Variant::Long(2));
    }
    control().Put("ValueMode", Variant::Long(1));
    EXPECT_EQ(control().LedNum(), 32);
    EXPECT_EQ(control().LedID(), 39);  // left as it was
    control().Put("LedNum", Variant::Long(40));
    EXPECT_EQ(control().LedNum(), 32);  // refused in binary mode
    control().Put("ValueMode", Variant::Long(0));
    control().Put("LedNum", Variant::Long(40));
    EXPECT_EQ(control().LedNum(), 40);
    control().Put("LedID", Variant::Long(33));
    EXPECT_EQ(control().LedStyleID(), 2);
    control().Put("LedID", Variant::Long(39));
    EXPECT_EQ(control().LedStyleID(), 2);
}

// LEDs binary mode hid past 32 come back on a style that still exists when
// StyleNum was lowered while they were hidden, and are drawn.
struct HiddenStyleCase {
    std::int32_t styleNum;  // StyleNum while LEDs 33 and 39 are hidden
    std::int32_t expected;  // their style once LedNum is 40 again
};

class HiddenLedStyles : public Interface, public ::testing::WithParamInterface<HiddenStyleCase> {};

TEST_P(HiddenLedStyles, FollowAStyleCountLoweredWhileHidden)
{
    control().Put("StyleNum", Variant::Long(3));
    control().Put("LedNum", Variant::Long(40));
    for (int i : {33, 39}) {
        control().Put("LedID", Variant::Long(i));
        control().Put("LedStyleID", Variant::Long(2));
    }
    control().Put("ValueMode", Variant::Long(1));
    control().Put("StyleNum", Variant::Long(GetParam().styleNum));
    control().Put("ValueMode", Variant::Long(0));
    control().Put("LedNum", Variant::Long(40));
    for (int i : {33, 39}) {
        control().Put("LedID", Variant::Long(i));
        EXPECT_EQ(control().LedStyleID(), GetParam().expected) << "LED " << i;
        EXPECT_LT(control().LedStyleID(), control().StyleNum());
    }
    // Every LED is drawn: LED 39 in its style's off colour, black.
    control().Put("LedWidth", Variant::Long(6));
    control().Put("LedSeparation", Variant::Long(1));
    const CellRectL cell =
        CellRect(led.State(), 39, 0, {led.Surface().ScaleWidth(), led.Surface().ScaleHeight()});
    const QPoint centre((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    EXPECT_EQ(led.Surface().image().pixel(centre), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenLedStyles,
                         ::testing::Values(HiddenStyleCase{2, 0}, HiddenStyleCase{1, 0},
                                           HiddenStyleCase{3, 2}, HiddenStyleCase{5, 2}));

struct ModeSwitch {
    std::int32_t value;
    std::int32_t expected;
};

class ValueModeSwitch : public Interface, public ::testing::WithParamInterface<ModeSwitch> {};

TEST_P(ValueModeSwitch, ClampsValueWithoutChange)
{
    control().Put("ValueMode", Variant::Long(1));
    control().Put("Value", Variant::Long(GetParam().value));
    // Without a redraw the switch itself leaves LastValue alone.
    control().Put("AutoRedraw", Variant::Boolean(false));
    const std::int32_t lastValue = led.State().LastValue;
    control().Put("ValueMode", Variant::Long(0));
    EXPECT_EQ(control().Value(), GetParam().expected);
    EXPECT_EQ(led.State().LastValue, lastValue);
    EXPECT_TRUE(recorder.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueModeSwitch,
                         ::testing::Values(ModeSwitch{25, 10}, ModeSwitch{-5, 0},
                                           ModeSwitch{7, 7}));

TEST_F(Interface, StyleCountChangesMoveLedsAndAddFreshStyles)
{
    control().Put("StyleNum", Variant::Long(4));
    control().Put("StyleID", Variant::Long(3));
    control().Put("StyleOnColor", Variant::Long(0x00FF00));
    control().Put("LedID", Variant::Long(2));
    control().Put("LedStyleID", Variant::Long(3));
    control().Put("StyleNum", Variant::Long(2));
    EXPECT_EQ(control().StyleID(), 0);
    EXPECT_EQ(control().LedStyleID(), 0);
    control().Put("StyleNum", Variant::Long(4));
    control().Put("StyleID", Variant::Long(3));
    EXPECT_EQ(control().StyleOnColor(), 255u);
    EXPECT_EQ(control().StyleOffColor(), 0u);
    EXPECT_EQ(control().StyleShape(), 0);
    EXPECT_EQ(control().StyleLibrary(), 0);
    EXPECT_TRUE(control().StyleOnPicture()->IsEmpty());
}

TEST_F(Interface, FontCountGivesAmbientFontsAndClampsCaptions)
{
    control().Put("FontNum", Variant::Long(3));
    control().Put("FontID", Variant::Long(2));
    const FontPtr third = control().Font();
    EXPECT_EQ(*third, *led.Site().AmbientFont());
    control().Put("CaptionNum", Variant::Long(2));
    control().Put("CaptionFontID", Variant::Long(2));
    control().Put("FontNum", Variant::Long(1));
    EXPECT_EQ(control().FontID(), 0);
    EXPECT_EQ(control().CaptionFontID(), 0);
}

TEST_F(Interface, FontGetReturnsTheControlsOwnObject)
{
    const FontPtr font = control().Get("Font").ToFont();
    EXPECT_EQ(font, control().Get("Font").ToFont());
    refreshes = 0;
    font->SetSize(20);
    EXPECT_EQ(led.State().Fonts()[0]->Size(), 20);
    EXPECT_EQ(refreshes, 0);  // shows at the next redraw

    test::MutableState(led).FontAt(0).reset();
    const FontPtr filled = control().Font();
    ASSERT_TRUE(filled);
    EXPECT_EQ(led.State().Fonts()[0], filled);
}

TEST_F(Interface, PictureGetsStoreAnEmptyPicture)
{
    EXPECT_FALSE(led.State().BackPicture);
    const PicturePtr empty = control().Get("BackPicture").ToPicture();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Handle(), 0u);
    EXPECT_EQ(led.State().BackPicture, empty);
    control().Call("Refresh");
    EXPECT_EQ(led.Surface().image().pixel(4, 4), qRgb(192, 192, 192));
}

TEST_F(Interface, BackColorDropsTheBackgroundPicture)
{
    control().PutRef("BackPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))));
    EXPECT_EQ(led.Surface().image().pixel(4, 4), qRgb(0, 255, 0));
    control().Put("BackColor", Variant::Long(0xFF0000));
    EXPECT_FALSE(led.State().BackPicture);
    EXPECT_EQ(led.Surface().image().pixel(4, 4), qRgb(0, 0, 255));
}

TEST_F(Interface, StyleColourClearsItsPicture)
{
    control().PutRef("StyleOnPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))));
    control().Put("Value", Variant::Long(1));
    EXPECT_EQ(led.Surface().image().pixel(14, 14), qRgb(0, 255, 0));
    control().Put("StyleOnColor", Variant::Long(0xFF0000));
    EXPECT_FALSE(led.State().Styles()[0].OnPicture);
    EXPECT_EQ(led.Surface().image().pixel(14, 14), qRgb(0, 0, 255));
}

TEST_F(Interface, PresetStyleRefusesColoursAndPicturesButTakesShape)
{
    test::MutableState(led).StyleAt(0).Library = 5;  // as a preset leaves it
    const auto before = led.State().Styles()[0].OnColor;
    control().Put("StyleOnColor", Variant::Long(0x123456));
    control().Put("StyleOffColor", Variant::Long(0x123456));
    control().PutRef("StyleOnPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))));
    control().PutRef("StyleOffPicture", Variant::Picture(MakePicture(SolidImage(0xFF00FF00))));
    EXPECT_EQ(led.State().Styles()[0].OnColor, before);
    EXPECT_FALSE(led.State().Styles()[0].OnPicture);
    EXPECT_FALSE(led.State().Styles()[0].OffPicture);
    control().Put("StyleShape", Variant::Long(1));
    EXPECT_EQ(control().StyleShape(), 1);
    control().Put("StyleLibrary", Variant::Long(0));
    EXPECT_EQ(control().StyleLibrary(), 0);
    control().Put("StyleOnColor", Variant::Long(0x123456));
    EXPECT_EQ(control().StyleOnColor(), 0x123456u);
}

TEST_F(Interface, LedIdOutOfRangeKeepsTheEarlierSelection)
{
    control().Put("StyleNum", Variant::Long(2));
    control().Put("LedID", Variant::Long(4));
    control().Put("LedID", Variant::Long(10));
    control().Put("LedStyleID", Variant::Long(1));
    EXPECT_EQ(led.State().LedStyleIDs()[4], 1);
}

TEST_F(Interface, NegativeGapsAndMarginsAreStoredAsGiven)
{
    control().Put("LedSeparation", Variant::Long(-5));
    control().Put("PosX", Variant::Long(-3));
    EXPECT_EQ(control().LedSeparation(), -5);
    EXPECT_EQ(control().PosX(), -3);
}

TEST_F(Interface, CountFailureShowsItsMessageAndKeepsTheCount)
{
    test::ScriptedMessages messages;
    messages.Answer(MessageResult::Ok);
    control().Put("LedNum", Variant::Long(2147483647));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Out of memory"));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(control().LedNum(), 10);
}

TEST_F(Interface, ShowAboutAsksForTheAboutBoxByItsStandardIdAndTerminateUnloadsIt)
{
    test::RecordingAboutBox about;
    control().Invoke(-552, InvokeKind::Method);
    control().Call("showabout");
    EXPECT_EQ(about.shown, 2);
    EXPECT_EQ(about.unloaded, 0);
    control().Terminate();
    EXPECT_EQ(about.unloaded, 1);
}

TEST_F(Interface, ElementOfAnEmptyArrayIsTheCallersError)
{
    control().Terminate();
    EXPECT_THROW(control().Get("StyleOnColor"), Failure);
    EXPECT_THROW(control().Put("StyleShape", Variant::Long(1)), Failure);
    EXPECT_THROW(control().Get("Font"), Failure);
}

}  // namespace
}  // namespace orv
