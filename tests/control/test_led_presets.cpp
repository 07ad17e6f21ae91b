#include "control/led_presets.h"

#include "common/failure.h"
#include "control/headless_control.h"
#include "control/led_layout.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRect>
#include <QString>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace orv {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kOlive = 0xFF808000;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kLime = 0xFF00FF00;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

constexpr QRgb kPalette[] = {
    kBlack, kMaroon, kGreen, kOlive,  kNavy, 0xFF800080, 0xFF008080, kSilver,
    kGrey,  kRed,    kLime,  kYellow, kBlue, 0xFFFF00FF, 0xFF00FFFF, kWhite,
};

bool Transparent(QRgb pixel) { return qAlpha(pixel) == 0; }

int CountIn(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += match(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    return CountIn(image, area, [colour](QRgb p) { return p == colour; });
}

// The average row of the pixels of one colour.
double MeanRow(const QImage& image, QRgb colour)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                sum += y;
                ++n;
            }
        }
    }
    return n == 0 ? -1.0 : sum / n;
}

// The first opaque pixel met walking from (x, y) by (dx, dy).
QRgb FirstOpaque(const QImage& image, int x, int y, int dx, int dy)
{
    for (; x >= 0 && y >= 0 && x < image.width() && y < image.height(); x += dx, y += dy) {
        if (!Transparent(image.pixel(x, y))) {
            return image.pixel(x, y);
        }
    }
    return 0;
}

// --- The icons, checked against what each one shows ------------------------

struct IconCase {
    int id;
    std::function<void(const QImage&)> check;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << "icon " << c.id; }

// A round lamp: clear corners, a grey bezel, the face colour in the middle
// and a small white highlight up and to the left of it.
IconCase Lamp(int id, QRgb face)
{
    return {id, [face](const QImage& icon) {
                for (const QRect corner : {QRect(0, 0, 3, 3), QRect(29, 0, 3, 3),
                                           QRect(0, 29, 3, 3), QRect(29, 29, 3, 3)}) {
                    EXPECT_EQ(CountIn(icon, corner, Transparent), 9)
                        << "corner " << corner.x() << "," << corner.y();
                }
                for (const QPoint bezel :
                     {QPoint(16, 1), QPoint(1, 16), QPoint(16, 30), QPoint(30, 16)}) {
                    const QRgb p = icon.pixel(bezel);
                    EXPECT_TRUE(p == kWhite || p == kSilver || p == kGrey || p == kBlack)
                        << "bezel at " << bezel.x() << "," << bezel.y();
                }
                EXPECT_EQ(icon.pixel(16, 16), face);
                const int highlight = CountColour(icon, QRect(8, 8, 8, 8), kWhite);
                EXPECT_GT(highlight, 0);
                EXPECT_LT(highlight, 25) << "a small highlight";
                EXPECT_EQ(CountColour(icon, QRect(16, 16, 8, 8), kWhite), 0)
                    << "highlight at top left";
            }};
}

// A bar segment: clear margins along both long sides, the face colour in the
// middle, the band colour along the right and the bottom edge.
IconCase Segment(int id, bool lying, QRgb face, QRgb band)
{
    return {id, [=](const QImage& icon) {
                const QRect margins[] = {lying ? QRect(0, 0, 32, 4) : QRect(0, 0, 4, 32),
                                         lying ? QRect(0, 28, 32, 4) : QRect(28, 0, 4, 32)};
                for (const QRect& margin : margins) {
                    EXPECT_EQ(CountIn(icon, margin, Transparent), 128)
                        << "margin at " << margin.x() << "," << margin.y();
                }
                EXPECT_EQ(icon.pixel(15, 15), face);
                EXPECT_EQ(FirstOpaque(icon, 31, 15, -1, 0), band) << "right edge";
                EXPECT_EQ(FirstOpaque(icon, 15, 31, 0, -1), band) << "bottom edge";
                EXPECT_EQ(FirstOpaque(icon, 0, 15, 1, 0), face) << "left edge";
                EXPECT_EQ(FirstOpaque(icon, 15, 0, 0, 1), face) << "top edge";
            }};
}

const QRect kLowerHalf(0, 16, 32, 16);
const QRect kKeyFace(6, 6, 20, 18);

class IconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconTest, IsA32By32PaletteImageShowingItsDescription)
{
    const PicturePtr picture = LoadResPicture(GetParam().id);
    ASSERT_TRUE(HasImage(picture));
    const QImage& icon = picture->image();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const int offPalette = CountIn(icon, icon.rect(), [](QRgb p) {
        return !Transparent(p) &&
               std::find(std::begin(kPalette), std::end(kPalette), p) == std::end(kPalette);
    });
    EXPECT_EQ(offPalette, 0) << "pixels that are neither transparent nor a palette colour";
    GetParam().check(icon);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, IconTest,
    ::testing::Values(Lamp(2, kRed), Lamp(4, kLime), Lamp(6, kBlue), Lamp(8, kYellow),
                      Lamp(9, kBlack), Segment(10, false, kRed, kRed),
                      Segment(11, false, kMaroon, kBlack), Segment(12, false, kLime, kOlive),
                      Segment(13, false, kOlive, kBlack), Segment(14, false, kBlue, kBlue),
                      Segment(15, false, kNavy, kBlack), Segment(16, false, kYellow, kGreen),
                      Segment(17, false, kOlive, kBlack), Segment(18, true, kRed, kRed),
                      Segment(19, true, kMaroon, kBlack), Segment(20, true, kLime, kGreen),
                      Segment(21, true, kGreen, kBlack), Segment(22, true, kBlue, kBlue),
                      Segment(23, true, kNavy, kBlack), Segment(24, true, kYellow, kGreen),
                      Segment(25, true, kOlive, kBlack),
                      // Rocker pressed in at the top: its red lower half stands out.
                      IconCase{26,
                               [](const QImage& icon) {
                                   EXPECT_GT(CountColour(icon, kLowerHalf, kRed), 60);
                                   EXPECT_GT(MeanRow(icon, kRed), 16.0) << "the red lies low";
                                   EXPECT_EQ(CountColour(icon, QRect(0, 0, 32, 8), kRed), 0);
                               }},
                      // Pressed in at the bottom: the black upper half stands out, no bright red.
                      IconCase{27,
                               [](const QImage& icon) {
                                   EXPECT_EQ(CountColour(icon, QRect(0, 0, 32, 32), kRed), 0);
                                   EXPECT_GT(CountColour(icon, QRect(12, 6, 8, 12), kBlack), 80);
                                   EXPECT_LT(MeanRow(icon.copy(11, 5, 10, 22), kBlack), 11.0)
                                       << "the black lies high";
                               }},
                      // Grey key caps: OFF in black, ON in red.
                      IconCase{28,
                               [](const QImage& icon) {
                                   EXPECT_GT(CountColour(icon, kKeyFace, kSilver), 150);
                                   EXPECT_GT(CountColour(icon, kKeyFace, kBlack), 40);
                                   EXPECT_EQ(CountColour(icon, kKeyFace, kRed), 0);
                               }},
                      IconCase{29, [](const QImage& icon) {
                                   EXPECT_GT(CountColour(icon, kKeyFace, kSilver), 150);
                                   EXPECT_GT(CountColour(icon, kKeyFace, kRed), 30);
                                   EXPECT_EQ(CountColour(icon, kKeyFace, kBlack), 0);
                               }}));

TEST(LoadResPicture, FailsForIdsWithoutAnIcon)
{
    for (std::int32_t id : {0, 1, 3, 5, 7, 30, -1, INT_MAX}) {
        EXPECT_THROW(LoadResPicture(id), Failure) << "id " << id;
    }
}

// --- ApplyStylePreset --------------------------------------------------------

// Two custom styles with everything set, so that any change shows.
LedState TwoCustomStyles()
{
    LedState s;
    test::Raw(s).StyleNum = 2;
    test::Raw(s).Styles.resize(2);
    for (StyleEntry& style : test::Raw(s).Styles) {
        style.OnColor = 0x00123456;
        style.OffColor = 0x00654321;
        style.OnPicture = MakePicture(QImage(4, 4, QImage::Format_ARGB32));
        style.OffPicture = MakePicture(QImage(4, 4, QImage::Format_ARGB32));
        style.Shape = 2;
        style.Library = 7;
    }
    return s;
}

bool SameImage(const PicturePtr& picture, std::int32_t resourceId)
{
    return HasImage(picture) && picture->image() == LoadResPicture(resourceId)->image();
}

struct PresetRow {
    std::int32_t preset;
    const char16_t* entry;
    std::int32_t on;
    std::int32_t off;
};

class PresetTest : public ::testing::TestWithParam<PresetRow> {};

TEST_P(PresetTest, GivesTheStyleItsIconsAndNothingElse)
{
    const PresetRow& row = GetParam();
    LedState s = TwoCustomStyles();
    const StyleEntry before = s.Styles()[1];
    const StyleEntry other = s.Styles()[0];
    ApplyStylePreset(s, 1, row.preset);

    const StyleEntry& style = s.Styles()[1];
    EXPECT_TRUE(SameImage(style.OnPicture, row.on));
    EXPECT_TRUE(SameImage(style.OffPicture, row.off));
    EXPECT_EQ(style.OnColor, before.OnColor);
    EXPECT_EQ(style.OffColor, before.OffColor);
    EXPECT_EQ(style.Shape, before.Shape);
    EXPECT_EQ(style.Library, before.Library);
    EXPECT_EQ(s.Styles()[0].OnPicture, other.OnPicture);
    EXPECT_EQ(s.Styles()[0].OffPicture, other.OffPicture);

    const StylePreset* entry = FindStylePreset(row.preset);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, row.preset);
    EXPECT_EQ(entry->listEntry, QStringView(row.entry));
    EXPECT_EQ(StylePresets()[std::size_t(row.preset)].listEntry, QStringView(row.entry));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresetTest,
    ::testing::Values(PresetRow{1, u"1-灯（红）", 2, 9}, PresetRow{2, u"2-灯（绿）", 4, 9},
                      PresetRow{3, u"3-灯（蓝）", 6, 9}, PresetRow{4, u"4-灯（黄）", 8, 9},
                      PresetRow{5, u"5-LED1（红）", 10, 11}, PresetRow{6, u"6-LED1（绿）", 12, 13},
                      PresetRow{7, u"7-LED1（蓝）", 14, 15}, PresetRow{8, u"8-LED1（黄）", 16, 17},
                      PresetRow{9, u"9-LED2（红）", 18, 19},
                      PresetRow{10, u"10-LED2（绿）", 20, 21},
                      PresetRow{11, u"11-LED2（蓝）", 22, 23},
                      PresetRow{12, u"12-LED2（黄）", 24, 25}, PresetRow{13, u"13-开关1", 26, 27},
                      PresetRow{14, u"14-开关2", 29, 28}));

TEST(Presets, ListStartsWithTheCustomEntry)
{
    ASSERT_EQ(StylePresets().size(), 15u);
    EXPECT_EQ(StylePresets()[0].number, 0);
    EXPECT_EQ(StylePresets()[0].listEntry, QStringView(u"0-自定义"));
    EXPECT_EQ(FindStylePreset(0), nullptr);
    EXPECT_EQ(FindStylePreset(15), nullptr);
}

TEST(Presets, LampsShareTheDarkLampButNotTheObject)
{
    LedState s = TwoCustomStyles();
    ApplyStylePreset(s, 0, 2);
    ApplyStylePreset(s, 1, 3);
    const StyleEntry& green = s.Styles()[0];
    const StyleEntry& blue = s.Styles()[1];
    EXPECT_TRUE(SameImage(green.OffPicture, 9));
    EXPECT_TRUE(SameImage(blue.OffPicture, 9));
    EXPECT_NE(green.OffPicture, blue.OffPicture);
    EXPECT_NE(green.OffPicture->Handle(), blue.OffPicture->Handle());
    EXPECT_NE(green.OnPicture->image(), blue.OnPicture->image());
}

TEST(Presets, EveryApplicationLoadsNewPictures)
{
    LedState s = TwoCustomStyles();
    ApplyStylePreset(s, 0, 5);
    const PicturePtr firstOn = s.Styles()[0].OnPicture;
    const PicturePtr firstOff = s.Styles()[0].OffPicture;
    const QImage firstImage = firstOn->image().copy();
    ApplyStylePreset(s, 0, 5);
    EXPECT_NE(s.Styles()[0].OnPicture, firstOn);
    EXPECT_NE(s.Styles()[0].OffPicture, firstOff);
    EXPECT_NE(s.Styles()[0].OnPicture->Handle(), firstOn->Handle());
    EXPECT_EQ(s.Styles()[0].OnPicture->image(), firstImage);
    EXPECT_EQ(firstOn->image(), firstImage) << "the earlier picture is left as it was";
}

TEST(Presets, NumbersOutsideTheTableDoNothing)
{
    for (std::int32_t preset : {0, 15, -1, INT_MIN, INT_MAX}) {
        LedState s = TwoCustomStyles();
        const LedState before = s;
        ApplyStylePreset(s, 1, preset);
        ApplyStylePreset(s, 99, preset);  // not even the style index is looked at
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(s.Styles()[i].OnPicture, before.Styles()[i].OnPicture) << "preset " << preset;
            EXPECT_EQ(s.Styles()[i].OffPicture, before.Styles()[i].OffPicture)
                << "preset " << preset;
        }
    }
}

TEST(Presets, MissingStyleFailsWithoutChangingAnything)
{
    for (std::int32_t index : {-1, 2, INT_MAX}) {
        LedState s = TwoCustomStyles();
        const LedState before = s;
        try {
            ApplyStylePreset(s, index, 1);
            ADD_FAILURE() << "style " << index << " does not exist";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), FailureCode::SubscriptOutOfRange);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(s.Styles()[i].OnPicture, before.Styles()[i].OnPicture);
            EXPECT_EQ(s.Styles()[i].OffPicture, before.Styles()[i].OffPicture);
        }
    }
}

// --- Drawing a preset style --------------------------------------------------

// A control of two cells of the given size on one style, the first lit,
// with the preset chosen through the property a client uses.
struct PresetControl {
    HeadlessControl led{10, 10};

    PresetControl(std::int32_t preset, std::int32_t shape, std::int32_t width, std::int32_t height)
    {
        led.StartNew();
        LedState& s = test::MutableState(led);
        s.SizeMode = 1;
        test::Raw(s).LedNum = 2;
        test::Raw(s).LedStyleIDs.assign(2, 0);
        test::Raw(s).LedLit.assign(2, 0);
        s.LedWidth = width;
        s.LedHeight = height;
        led.Control().SetStyleLibrary(preset);
        led.Control().SetStyleShape(shape);
        s.Value = 1;
        led.Control().Resize();
    }

    QRect Cell(std::int32_t i)
    {
        const QImage& image = led.Surface().image();
        const CellRectL r =
            CellRect(led.State(), i, led.State().Direction, {image.width(), image.height()});
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    }
};

// Compares a drawn cell with the icon stretched over it (the cell is a whole
// multiple of 32 pixels, so each icon pixel covers a block of cell pixels).
// Transparent icon pixels show the background; with an ellipse shape, so do
// pixels well outside the inscribed ellipse. Pixels close to the ellipse's
// edge are not judged. Returns how many opaque icon pixels fell clearly
// outside the ellipse.
int ExpectCellShowsIcon(const QImage& image, const QRect& cell, const QImage& icon, bool ellipse,
                        QRgb background)
{
    int outside = 0;
    int wrong = 0;
    const double a = cell.width() / 2.0;
    const double b = cell.height() / 2.0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const double ex = (x + 0.5 - a) / a;
            const double ey = (y + 0.5 - b) / b;
            const double r2 = ex * ex + ey * ey;
            if (ellipse && r2 > 0.95 && r2 < 1.05) {
                continue;
            }
            const QRgb source =
                icon.pixel(x * icon.width() / cell.width(), y * icon.height() / cell.height());
            const bool clipped = ellipse && r2 >= 1.05;
            if (!Transparent(source) && r2 >= 1.05) {
                ++outside;
            }
            const QRgb expected = (Transparent(source) || clipped) ? background : source;
            const QRgb shown = image.pixel(cell.left() + x, cell.top() + y);
            if (shown != expected && wrong++ < 5) {
                ADD_FAILURE() << "cell pixel " << x << "," << y << " shows " << std::hex << shown
                              << " instead of " << expected;
            }
        }
    }
    return outside;
}

TEST(PresetDrawing, SwitchTwoShowsTheOnKeyCapLitAndTheOffKeyCapUnlit)
{
    PresetControl control(14, 1, 32, 32);
    const StyleEntry& style = control.led.State().Styles()[0];
    EXPECT_TRUE(SameImage(style.OnPicture, 29));
    EXPECT_TRUE(SameImage(style.OffPicture, 28));

    const QImage& image = control.led.Surface().image();
    const QRgb face = ResolveOleColor(control.led.Surface().BackColor());
    ExpectCellShowsIcon(image, control.Cell(0), LoadResPicture(29)->image(), false, face);
    ExpectCellShowsIcon(image, control.Cell(1), LoadResPicture(28)->image(), false, face);
    EXPECT_GT(CountColour(image, control.Cell(0), kRed), 30) << "ON in red";
    EXPECT_EQ(CountColour(image, control.Cell(1), kRed), 0) << "OFF in black";
}

TEST(PresetDrawing, ShapeClipsTheStretchedBar)
{
    // Cells eight and sixteen times the icon size, so that the corners of the
    // upright bar's ends lie pixels away from the ellipse inscribed in the cell.
    for (std::int32_t shape : {0, 1}) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        PresetControl control(5, shape, 256, 512);
        const QImage& image = control.led.Surface().image();
        const QRgb face = ResolveOleColor(control.led.Surface().BackColor());
        const int litOutside = ExpectCellShowsIcon(image, control.Cell(0),
                                                   LoadResPicture(10)->image(), shape == 0, face);
        const int unlitOutside = ExpectCellShowsIcon(image, control.Cell(1),
                                                     LoadResPicture(11)->image(), shape == 0, face);
        EXPECT_GT(litOutside, 0) << "the bar must reach past the ellipse for this test to tell";
        EXPECT_GT(unlitOutside, 0);
    }
}

// The reference lists every preset by its number and the style page's entry,
// in order, so a user can read what a number means.
TEST(PresetReference, ListsEveryPresetWithItsEntry)
{
    QFile file(QStringLiteral(ORV_DOCS_DIR "/api.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("### Style presets"));
    ASSERT_GE(section, 0);
    qsizetype at = section;
    for (const StylePreset& preset : StylePresets()) {
        const QString row = QStringLiteral("\n| %1 | %2 ").arg(preset.number).arg(preset.listEntry);
        const qsizetype found = text.indexOf(row, at);
        EXPECT_GT(found, at) << row.toStdString();
        at = std::max(at, found);
    }
}

}  // namespace
}  // namespace orv
