/*
 * Checks how the LED control draws, in two ways: by pixels read from a headless control's image,
 * and by the calls a RecordingSurface logs, each with its kind, arguments, colours and clip.
 * NewState builds a bare state; the free functions RedrawAll, RedrawValue, DrawLed, DrawFrame and
 * DrawCaptions then draw it onto a surface. Many cases draw fully, clear the log, change the value
 * and call RedrawValue, so the log holds only what the change repainted. Parameterised suites
 * cover binary walks, bar steps, fitting on placement and malformed state.
 */
#include "control/headless_control.h"
#include "control/led_layout.h"
#include "control/led_render.h"
#include "support/recording_surface.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace orv {
namespace {

using test::DrawCall;
using test::RecordingSurface;

// Pixel values as QImage::pixel returns them, alpha included. The face colour is what the frame
// band and the gaps between cells show.
constexpr QRgb kFace = 0xFFC0C0C0;
constexpr QRgb kShadow = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// Writes the raw fields, bypassing the setters, and resizes both per-LED arrays to the new count
// so they stay consistent with LedNum. Every LED gets style 0 and starts unlit. The default of ten
// matches the count a new control shows.
LedState NewState(std::int32_t leds = 10)
{
    LedState s;
    InitProperties(s, Font::Default());
    test::Raw(s).LedNum = leds;
    test::Raw(s).LedStyleIDs.assign(std::size_t(leds), 0);
    test::Raw(s).LedLit.assign(std::size_t(leds), 0);
    return s;
}

// The LEDs DrawLed painted, in order, with the colour each was filled with;
// a cell is known by its rectangle's left edge (forward row, default geometry).
std::vector<std::pair<int, OleColor>> PaintedLeds(const RecordingSurface& surface, int pitch = 30,
                                                  int x0 = 4)
{
    std::vector<std::pair<int, OleColor>> leds;
    for (const DrawCall& call : surface.Only(DrawCall::Kind::Rectangle)) {
        // Integer division turns a left edge into an index. With the default pitch of 30 (a
        // 20-wide cell plus a 10 gap), a left of 64 gives (64 - 4) / 30 = 2. The binary cases pass
        // a pitch of 10 for their 8-wide cells with 2 between.
        leds.emplace_back((call.args[0] - x0) / pitch, call.fill);
    }
    return leds;
}

TEST(Render, NewControlShowsTenBlackEllipsesInASunkenFrame)
{
    // A new control sized to its LEDs on a borderless host.
    HeadlessControl led(100, 100);
    led.Control().InitProperties();
    // Size mode 1 sizes the control to its LEDs. 4 + 9 * 30 + 20 + 4 gives 298 wide, and 4 + 20 +
    // 4 gives 28 high.
    test::MutableState(led).SizeMode = 1;
    led.Control().Resize();
    const QImage& image = led.Surface().image();
    ASSERT_EQ(image.size(), QSize(298, 28));

    for (int i = 0; i < 10; ++i) {
        // Each cell spans left to left + 19. The samples are its centre and the midpoints of its
        // four sides, which lie on the ellipse. The cell's corners and the first gap column show
        // face.
        const int left = 4 + 30 * i;
        EXPECT_EQ(image.pixel(left + 10, 14), kBlack) << "centre of LED " << i;
        EXPECT_EQ(image.pixel(left + 10, 4), kBlack) << "top of LED " << i;
        EXPECT_EQ(image.pixel(left, 14), kBlack) << "left of LED " << i;
        EXPECT_EQ(image.pixel(left + 19, 14), kBlack) << "right of LED " << i;
        EXPECT_EQ(image.pixel(left, 4), kFace) << "corner outside LED " << i;
        EXPECT_EQ(image.pixel(left + 19, 23), kFace) << "corner outside LED " << i;
        EXPECT_EQ(image.pixel(left + 20, 14), kFace) << "gap after LED " << i;
    }
    // Sunken: outer line shadow on top and left, light on bottom and right;
    // the band in button face; inner line shadow on top and left again.
    EXPECT_EQ(image.pixel(0, 0), kShadow);
    EXPECT_EQ(image.pixel(150, 0), kShadow);
    EXPECT_EQ(image.pixel(0, 14), kShadow);
    EXPECT_EQ(image.pixel(150, 27), kWhite);
    EXPECT_EQ(image.pixel(297, 14), kWhite);
    // The frame's three default lines are each one pixel: row and column 0 are the outer line, 1
    // the band, and 2 the inner line.
    EXPECT_EQ(image.pixel(150, 1), kFace);
    EXPECT_EQ(image.pixel(1, 14), kFace);
    EXPECT_EQ(image.pixel(150, 26), kFace);
    EXPECT_EQ(image.pixel(296, 14), kFace);
    EXPECT_EQ(image.pixel(150, 2), kShadow);
    EXPECT_EQ(image.pixel(2, 14), kShadow);
    EXPECT_EQ(image.pixel(150, 25), kWhite);
    EXPECT_EQ(image.pixel(295, 14), kWhite);
}

TEST(Render, ResizeBeforeInitialisationDrawsNothing)
{
    HeadlessControl led(50, 20);
    // Setting the client size before InitProperties must not paint or refresh. Row 15 is sampled
    // every 7 pixels to confirm the image is still plain face.
    led.Site().SetClientSize(300, 30);
    EXPECT_TRUE(led.Surface().LastRefreshRegion().isEmpty());
    for (int x = 0; x < 300; x += 7) {
        ASSERT_EQ(led.Surface().image().pixel(x, 15), kFace);
    }
    EXPECT_FALSE(IsInitialised(led.State()));
}

TEST(Render, LitDefaultStyleIsRedAndRedrawKeepsShapes)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    // In bar mode a value of 3 lights LEDs 0 to 2. Pixels 14, 74 and 104 are the centres of LEDs
    // 0, 2 and 3, at 4 + 30 * i + 10.
    test::MutableState(led).Value = 3;
    led.Control().RedrawAll();
    led.Control().RedrawAll();  // a second pass must clip exactly like the first
    const QImage& image = led.Surface().image();
    EXPECT_EQ(image.pixel(14, 14), kRed);
    EXPECT_EQ(image.pixel(74, 14), kRed);
    EXPECT_EQ(image.pixel(104, 14), kBlack);
    // The cell corner must still show face after two passes: a clip left behind would let the
    // second fill spread outside the ellipse.
    EXPECT_EQ(image.pixel(4, 4), kFace);
}

// The indices in lit are the LEDs expected lit; every other LED in the row is expected unlit.
struct WalkCase {
    std::int32_t leds;
    std::int32_t value;
    std::vector<int> lit;
};

class BinaryWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BinaryWalkTest, LedShowsItsBit)
{
    const WalkCase& c = GetParam();
    LedState s = NewState(c.leds);
    // Binary mode: LED i shows bit i of the value. 8-wide cells with 2 between give a pitch of 10,
    // so 32 cells fit the 400-wide surface.
    s.ValueMode = 1;
    s.LedWidth = 8;
    s.LedSeparation = 2;
    s.Value = c.value;
    test::Raw(s).LedLit.assign(std::size_t(c.leds),
                               1);  // stale: the full walk must rewrite every entry
    RecordingSurface surface(400, 30);
    RedrawAll(s, surface);

    // Built from the case's list so it covers the whole row, including LEDs past the last hex
    // digit.
    std::vector<std::uint8_t> expected(std::size_t(c.leds), 0);
    for (int i : c.lit) {
        expected[std::size_t(i)] = 1;
    }
    EXPECT_EQ(s.LedLit(), expected);
    const auto painted = PaintedLeds(surface, 10);
    ASSERT_EQ(painted.size(), std::size_t(c.leds));
    for (const auto& [led, colour] : painted) {
        // 255 is the fill of a lit LED in the default style and 0 that of an unlit one.
        EXPECT_EQ(colour, expected[std::size_t(led)] ? 255u : 0u) << "LED " << led;
    }
}

// The low byte 9C is 1001 1100, which sets bits 2, 3, 4 and 7. Each F above it sets four more
// bits, up to bit 31. 31 is 1 1111, so all five LEDs light.
INSTANTIATE_TEST_SUITE_P(Cases, BinaryWalkTest,
                         ::testing::Values(
                             // FFFFFF9C: bits 2, 3, 4 and 7 to 31.
                             WalkCase{32, -100, {2,  3,  4,  7,  8,  9,  10, 11, 12, 13,
                                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                 24, 25, 26, 27, 28, 29, 30, 31}},
                             WalkCase{32, 0, {}}, WalkCase{5, 31, {0, 1, 2, 3, 4}},
                             WalkCase{3, 0x7F, {0, 1, 2}},  // digits beyond the row are not visited
                             WalkCase{10, 0x1, {0}}));      // the tail past the digits is unlit

TEST(Render, HexDigitsOfTheWalk)
{
    // Uppercase, with no leading zeros, and zero gives "0". Negatives are written as their 32-bit
    // two's complement, so INT32_MIN gives 80000000.
    EXPECT_EQ(HexDigits(-100), "FFFFFF9C");
    EXPECT_EQ(HexDigits(0), "0");
    EXPECT_EQ(HexDigits(31), "1F");
    EXPECT_EQ(HexDigits(INT32_MIN), "80000000");
}

TEST(Render, IncrementalWalkPaintsOnlyChangedLeds)
{
    LedState s = NewState(8);
    s.ValueMode = 1;
    s.LedWidth = 8;
    s.LedSeparation = 2;
    // The full redraw records bits 0 and 2 as lit; the log is then cleared, so only the
    // incremental pass is checked.
    s.Value = 0b0101;
    RecordingSurface surface(200, 30);
    RedrawAll(s, surface);
    surface.Clear();

    s.Value = 0b1100;
    RedrawValue(s, surface);
    const auto painted = PaintedLeds(surface, 10);
    // From 0101 to 1100, bit 0 goes out, bit 3 comes on, and bits 1 and 2 keep their state, so
    // only LEDs 0 and 3 are repainted, in index order.
    EXPECT_EQ(painted, (std::vector<std::pair<int, OleColor>>{{0, 0}, {3, 255}}));
    EXPECT_EQ(s.LedLit(), (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 0, 0, 0}));
}

TEST(Render, BarResetsAValueAboveTheLedCount)
{
    LedState s = NewState(5);
    // Eight exceeds the five LEDs. The bar redraw resets both Value and LastValue to 0 and paints
    // every cell unlit.
    s.Value = 8;
    RecordingSurface surface(200, 30);
    RedrawAll(s, surface);
    EXPECT_EQ(s.Value, 0);
    EXPECT_EQ(s.LastValue, 0);
    const auto painted = PaintedLeds(surface);
    ASSERT_EQ(painted.size(), 5u);
    for (const auto& [led, colour] : painted) {
        EXPECT_EQ(colour, 0u) << "LED " << led;
    }
}

struct BarStep {
    std::int32_t from;
    std::int32_t to;
    // The cells RedrawValue is expected to paint, in order, as index and fill.
    std::vector<std::pair<int, OleColor>> painted;
};

class BarRedrawValue : public ::testing::TestWithParam<BarStep> {};

TEST_P(BarRedrawValue, PaintsOnlyTheCellsBetweenOldAndNew)
{
    LedState s = NewState(10);
    // The full draw at the old value sets up what the surface shows; clearing the log leaves only
    // the incremental calls.
    s.Value = GetParam().from;
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);
    surface.Clear();

    s.Value = GetParam().to;
    RedrawValue(s, surface);
    EXPECT_EQ(PaintedLeds(surface), GetParam().painted);
    // An incremental change must not clear the surface.
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Cls).empty());
    EXPECT_EQ(s.LastValue, GetParam().from);  // callers set it
    // The cells lie inside the frame, so the frame is not drawn again; the
    // window is updated.
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Polygon).empty());
    EXPECT_EQ(surface.calls.back().kind, DrawCall::Kind::Refresh);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarRedrawValue,
                         ::testing::Values(BarStep{3, 7, {{3, 255}, {4, 255}, {5, 255}, {6, 255}}},
                                           BarStep{7, 3, {{3, 0}, {4, 0}, {5, 0}, {6, 0}}},
                                           BarStep{5, 5, {}}));

TEST(Render, FrameAndCaptionsAreDrawnAgainWhereAChangedCellMayCoverThem)
{
    LedState s = NewState(10);
    // A negative PosY moves the cells up into the frame lines, so repainting a cell overwrites
    // part of the frame.
    s.PosY = -6;  // cells reach into the frame at the top
    test::Raw(s).CaptionNum = 2;
    // An x fraction of 44/298 centres the caption at x = 44, which lies in LED 1 (cells span 34 to
    // 53). The other caption is at the far right.
    test::Raw(s).Captions = {{QStringLiteral("over LED 1"), 0, 44.0 / 298, 0, 0.5},
                             {QStringLiteral("far"), 0, 0.95, 0, 0.5}};
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);
    surface.Clear();
    // From 0 to 2 changes LEDs 0 and 1.
    s.Value = 2;
    RedrawValue(s, surface);
    // The frame is drawn again within the changed cells alone: the clip
    // selected before its polygons spans LEDs 0 and 1, and is lifted after.
    EXPECT_EQ(surface.Only(DrawCall::Kind::Polygon).size(), 6u);
    // The six frame polygons are logged one after another, so first + 6 is the call that follows
    // the last of them.
    const auto first = std::find_if(surface.calls.begin(), surface.calls.end(), [](const auto& c) {
        return c.kind == DrawCall::Kind::Polygon;
    });
    ASSERT_NE(first, surface.calls.begin());
    const DrawCall& within = *(first - 1);
    ASSERT_EQ(within.kind, DrawCall::Kind::SelectClip);
    ASSERT_TRUE(within.clip);
    EXPECT_EQ(within.clip->kind, ClipRegion::Kind::Rectangular);
    const CellRectL led0 = CellRect(s, 0, s.Direction, {298, 28});
    const CellRectL led1 = CellRect(s, 1, s.Direction, {298, 28});
    // The clip is one rectangle from LED 0's top-left to LED 1's bottom-right, so the frame is
    // redrawn only where the cells may have painted over it.
    EXPECT_EQ(*within.clip, ClipRegion::Rectangular(led0.Left, led0.Top, led1.Right, led1.Bottom));
    const DrawCall& lifted = *(first + 6);
    EXPECT_EQ(lifted.kind, DrawCall::Kind::SelectClip);
    EXPECT_FALSE(lifted.clip);
    // Only the caption over them is drawn again, over the frame.
    const auto over = surface.Only(DrawCall::Kind::TextOut);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].text, QStringLiteral("over LED 1"));

    // With PosY 1 the cells sit wholly inside the frame, so a change never redraws the frame, only
    // a caption that overlaps a changed cell.
    s.PosY = 1;
    RedrawAll(s, surface);
    surface.Clear();
    s.Value = 1;  // LED 1 goes out: only the caption over it is drawn again
    RedrawValue(s, surface);
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Polygon).empty());
    const auto texts = surface.Only(DrawCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("over LED 1"));
}

// A caption of a megabyte draws its first kMaxDrawnCaptionLength units, and
// is kept whole; a surrogate pair at the cut is left out whole.
TEST(Render, ALongCaptionDrawsItsFirstUnits)
{
    struct Case {
        QString text;
        QString drawn;
    };
    // kMaxDrawnCaptionLength counts UTF-16 units. The third case puts a two-unit pair across the
    // cut, so the pair is dropped and one unit fewer is drawn.
    const QString limit(kMaxDrawnCaptionLength, QLatin1Char('a'));
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const QString beforePair(kMaxDrawnCaptionLength - 1, QLatin1Char('b'));
    for (const Case& c :
         {Case{limit, limit},
          Case{QString(1 << 20, QLatin1Char('x')), QString(kMaxDrawnCaptionLength, 'x')},
          Case{beforePair + pair + pair, beforePair}}) {
        LedState s = NewState(10);
        test::Raw(s).CaptionNum = 1;
        test::Raw(s).Captions = {{c.text, 0, 0.5, 0, 0.5}};
        RecordingSurface surface(298, 28);
        RedrawAll(s, surface);
        const auto texts = surface.Only(DrawCall::Kind::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn);
        // Only what is drawn is cut; the stored caption keeps its full text.
        EXPECT_EQ(s.Captions()[0].Text, c.text);
    }
}

TEST(Render, ACaptionDrawnAgainBringsBackTheLaterCaptionsOverIt)
{
    LedState s = NewState(10);
    test::Raw(s).CaptionNum = 3;
    // 0 over LED 1; 1 over 0 but away from LED 1; 2 apart from both.
    test::Raw(s).Captions = {{QStringLiteral("over LED 1"), 0, 44.0 / 298, 0, 0.5},
                             {QStringLiteral("ab"), 0, 90.0 / 298, 0, 0.5},
                             {QStringLiteral("far"), 0, 0.95, 0, 0.5}};
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);
    surface.Clear();
    s.Value = 2;
    RedrawValue(s, surface);
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Polygon).empty());
    const auto texts = surface.Only(DrawCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("over LED 1"));
    EXPECT_EQ(texts[1].text, QStringLiteral("ab"));
}

TEST(Render, FrameAndCaptionsChangedSinceTheyWereDrawnAreDrawnWholeAtTheNextValueChange)
{
    LedState s = NewState(10);
    test::Raw(s).CaptionNum = 1;
    test::Raw(s).Captions = {{QStringLiteral("far"), 0, 0.95, 0, 0.5}};
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);

    // Changing the border colour draws nothing yet. The next RedrawValue must draw the whole frame
    // and every caption, because the surface still shows the old colour.
    s.BorderColor = 0x00FF00;  // as a set without AutoRedraw leaves it
    surface.Clear();
    s.Value = 1;
    RedrawValue(s, surface);
    EXPECT_EQ(surface.Only(DrawCall::Kind::Polygon).size(), 6u);
    EXPECT_EQ(surface.Only(DrawCall::Kind::TextOut).size(), 1u);

    // Now the surface shows them: the next change draws only its cell.
    surface.Clear();
    s.Value = 2;
    RedrawValue(s, surface);
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Polygon).empty());
    EXPECT_TRUE(surface.Only(DrawCall::Kind::TextOut).empty());

    // The font is changed through the shared object, without a setter. The next value change still
    // redraws the caption that uses it.
    s.Fonts()[0]->SetItalic(true);  // in place, through the shared object
    surface.Clear();
    s.Value = 3;
    RedrawValue(s, surface);
    EXPECT_EQ(surface.Only(DrawCall::Kind::TextOut).size(), 1u);
}

// However values change, the incremental redraws leave exactly the picture a
// full redraw of the final state gives: nothing is missed, and drawing frame
// or captions again never darkens or thickens them.
struct Sequence {
    const char* name;
    std::int32_t valueMode;
    std::int32_t posY;
    std::vector<std::int32_t> values;
};

class IncrementalMatchesFull : public ::testing::TestWithParam<Sequence> {};

TEST_P(IncrementalMatchesFull, AfterEveryChange)
{
    // Drives the public setters, so each SetValue paints incrementally, as a host would see it.
    HeadlessControl led(392, 37);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetLedNum(12);
    c.SetValueMode(GetParam().valueMode);
    c.SetLedSeparation(2);
    c.SetPosY(GetParam().posY);
    c.SetStyleShape(2);
    c.SetCaptionNum(2);
    c.SetCaptionText(QStringLiteral("液位 LEVEL"));
    c.SetCaptionX(0.3);
    c.SetCaptionY(0.5);
    // The setters that follow SetCaptionID(1) set the text and place of caption 1; the three
    // before it set those of caption 0.
    c.SetCaptionID(1);
    c.SetCaptionText(QStringLiteral("MAX"));
    c.SetCaptionX(0.97);
    c.SetCaptionY(0.1);
    for (std::int32_t v : GetParam().values) {
        c.SetValue(v);
        // Snapshot copies the incrementally drawn image before RedrawAll overwrites it; image()
        // would only give a reference to the same buffer.
        const QImage incremental = led.Surface().Snapshot();
        c.RedrawAll();
        EXPECT_EQ(incremental, led.Surface().image()) << "after value " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementalMatchesFull,
    ::testing::Values(Sequence{"BarInside", 0, 1, {3, 9, 12, 0, 5, 5, 11}},
                      Sequence{"BarOverFrame", 0, -5, {4, 12, 1, 7}},
                      Sequence{"BinaryInside", 1, 1, {0x5A5, 0xFFF, 0, 0x801, -1}},
                      Sequence{"BinaryOverFrame", 1, -5, {0x0F0, 0x00F, 0xAAA}}),
    [](const ::testing::TestParamInfo<Sequence>& param) { return std::string(param.param.name); });

TEST(Render, RoundedRectangleCornerIsHalfTheCellRoundedToEven)
{
    LedState s = NewState(1);
    s.LedWidth = 31;
    s.LedHeight = 29;
    s.StyleAt(0).Shape = 2;
    RecordingSurface surface(100, 40);
    // A 31 by 29 cell spans 4 to 35 and 4 to 33. Half of 31 is 15.5, which rounds to the even 16;
    // half of 29 is 14.5, which rounds to the even 14.
    DrawLed(s, surface, 0, true);
    const auto clips = surface.Only(DrawCall::Kind::SelectClip);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_TRUE(clips[0].clip);
    EXPECT_EQ(*clips[0].clip, ClipRegion::RoundRect(4, 4, 35, 33, 16, 14));
}

TEST(Render, ShapeClipsForEachShape)
{
    const CellRectL r{4, 4, 24, 24};
    RecordingSurface surface(100, 40);
    // Shape 0 gives an ellipse clip and 1 a rectangle clip. Shape 3 and the out-of-range -1 each
    // log a selection with no clip; the rounded shape 2 is covered above.
    SelectShapeClip(surface, 0, r);
    SelectShapeClip(surface, 1, r);
    SelectShapeClip(surface, 3, r);
    SelectShapeClip(surface, -1, r);
    const auto clips = surface.Only(DrawCall::Kind::SelectClip);
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(*clips[0].clip, ClipRegion::Elliptic(4, 4, 24, 24));
    EXPECT_EQ(*clips[1].clip, ClipRegion::Rectangular(4, 4, 24, 24));
    EXPECT_FALSE(clips[2].clip);
    EXPECT_FALSE(clips[3].clip);
}

TEST(Render, ShapeThreeDrawsAPlainRectangle)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    // Shape 3 fills the whole cell: both corners of LED 0 (4,4 and 23,23) are black, while column
    // 24 is the gap.
    test::MutableState(led).StyleAt(0).Shape = 3;
    led.Control().RedrawAll();
    const QImage& image = led.Surface().image();
    EXPECT_EQ(image.pixel(4, 4), kBlack);
    EXPECT_EQ(image.pixel(23, 23), kBlack);
    EXPECT_EQ(image.pixel(24, 14), kFace);
}

TEST(Render, PictureReplacesColourAndOnlyWhereItIsSet)
{
    // An on picture and no off picture: lit shows the picture, unlit the
    // off colour, both clipped to the ellipse.
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    HeadlessControl led(298, 28);
    led.StartNew();
    // Only the style's on picture is set. LED 0, lit, shows it clipped to the ellipse; LED 1,
    // unlit, at centre 44, keeps the off colour.
    test::MutableState(led).StyleAt(0).OnPicture = MakePicture(green);
    test::MutableState(led).Value = 1;
    led.Control().RedrawAll();
    const QImage& image = led.Surface().image();
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(4, 4), kFace);
    EXPECT_EQ(image.pixel(44, 14), kBlack);
}

TEST(Render, BackgroundPictureIsStretchedInsideTheFrame)
{
    QImage quadrants(2, 2, QImage::Format_RGB32);
    quadrants.setPixel(0, 0, qRgb(255, 0, 0));
    quadrants.setPixel(1, 0, qRgb(0, 255, 0));
    quadrants.setPixel(0, 1, qRgb(0, 0, 255));
    quadrants.setPixel(1, 1, qRgb(255, 255, 0));
    HeadlessControl led(120, 60);
    led.Control().InitProperties();
    LedState& s = test::MutableState(led);
    // With no cells only the background and the frame are drawn. The default frame is three
    // pixels, so the picture fills 3 to 116 by 3 to 56, and its 2 by 2 pixels split at x 60 and y
    // 30.
    test::Raw(s).LedNum = 0;  // no cells: only background and frame
    s.BackPicture = MakePicture(quadrants);
    s.OutLineStyle = 0;  // an element that is not drawn keeps what the surface held
    // Magenta is painted over the whole surface first, so any pixel the outer line would have
    // covered shows whether it was drawn.
    led.Surface().SetForeColor(0x00FF00FF);
    led.Surface().SetFillColor(0x00FF00FF);
    led.Surface().Rectangle(0, 0, 120, 60);
    led.Control().Resize();

    const QImage& image = led.Surface().image();
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(116, 3), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(3, 56), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(116, 56), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(59, 29), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, 30), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 255));  // outer line not drawn
    EXPECT_EQ(image.pixel(119, 59), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(1, 30), kFace);    // band
    EXPECT_EQ(image.pixel(2, 30), kShadow);  // sunken inner line
}

TEST(Render, FramePolygonsComeInOrderAndColour)
{
    LedState s = NewState();
    s.OutLineWidth = 2;
    s.BorderWidth = 3;
    s.InLineWidth = 1;
    s.OutLineStyle = 1;
    s.InLineStyle = 2;
    s.BorderColor = 0x123456;
    RecordingSurface surface(100, 50);
    DrawFrame(s, surface);
    const auto polygons = surface.Only(DrawCall::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 6u);
    // Widths 2, 3 and 1 place the outer line at 0 to 2, the band at 2 to 5 and the inner line at 5
    // to 6. The outer line's pair comes first, then the inner line's pair, then the band's two
    // polygons.
    const int w = 100;
    const int h = 50;
    // Raised outer line: light on top and left first.
    EXPECT_EQ(polygons[0].fill, s.BorderLight);
    EXPECT_EQ(polygons[0].args, (std::vector<int>{0, 0, w, 0, w - 1, 1, 1, 1, 1, h - 2, 0, h - 1}));
    EXPECT_EQ(polygons[1].fill, s.BorderShadow);
    EXPECT_EQ(polygons[1].args,
              (std::vector<int>{0, h, w, h, w, 0, w - 2, 2, w - 2, h - 2, 2, h - 2}));
    // Sunken inner line: its first polygon (bottom and right) in the light colour.
    EXPECT_EQ(polygons[2].fill, s.BorderLight);
    EXPECT_EQ(polygons[2].args, (std::vector<int>{5, h - 6, w - 6, h - 6, w - 6, 5, w - 6, 5, w - 6,
                                                  h - 6, 6, h - 6}));
    EXPECT_EQ(polygons[3].fill, s.BorderShadow);
    EXPECT_EQ(polygons[3].args,
              (std::vector<int>{5, 5, w - 5, 5, w - 5, 5, 5, 5, 5, h - 6, 5, h - 6}));
    // Band.
    EXPECT_EQ(polygons[4].fill, 0x123456u);
    EXPECT_EQ(polygons[4].args,
              (std::vector<int>{2, 2, w - 2, 2, w - 5, 4, 4, 4, 4, h - 5, 2, h - 3}));
    EXPECT_EQ(polygons[5].args, (std::vector<int>{2, h - 3, w - 3, h - 3, w - 3, 2, w - 5, 5, w - 5,
                                                  h - 5, 5, h - 5}));
    for (const DrawCall& p : polygons) {
        // Every polygon's outline colour equals its fill, so edges are never drawn in a different
        // colour.
        EXPECT_EQ(p.fore, p.fill);
    }
}

TEST(Render, LineWithoutAStyleIsNotDrawnWhateverItsWidth)
{
    LedState s = NewState();
    s.OutLineStyle = 0;
    // Style 3, like style 0, draws no line, and a band of width 0 draws none either, so this frame
    // logs no polygon.
    s.InLineStyle = 3;
    s.OutLineWidth = 5;
    s.BorderWidth = 0;
    RecordingSurface surface(100, 50);
    DrawFrame(s, surface);
    EXPECT_TRUE(surface.Only(DrawCall::Kind::Polygon).empty());
}

TEST(Render, CaptionsAreCentredOnTheirFractions)
{
    LedState s = NewState();
    test::Raw(s).CaptionNum = 2;
    // The caption fields are text, font index, x fraction, colour and y fraction, in that order,
    // as the places and colours below bear out.
    test::Raw(s).Captions = {{QStringLiteral("ABC"), 0, 0.5, 0x0000FF, 0.5},
                             {QStringLiteral("xy"), 0, 0.25, 0, 0.07}};
    RecordingSurface surface(300, 100);
    DrawCaptions(s, surface);
    const auto texts = surface.Only(DrawCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    // Width 24 and height 16 at the middle of 300 x 100.
    EXPECT_EQ(texts[0].args, (std::vector<int>{138, 42}));
    EXPECT_EQ(texts[0].fore, 0x0000FFu);
    EXPECT_EQ(texts[0].text, QStringLiteral("ABC"));
    // x = 75 - 8 = 67, y = round(7 - 8) = -1.
    EXPECT_EQ(texts[1].args, (std::vector<int>{67, -1}));
}

TEST(Render, CaptionDrawnCentredOnTheImage)
{
    HeadlessControl led(300, 80);
    led.StartNew();
    LedState& s = test::MutableState(led);
    test::Raw(s).LedNum = 0;
    test::Raw(s).CaptionNum = 1;
    // Uses a real font on a real image, so the check is on the bounding box of the red ink rather
    // than on metrics. The tolerances allow for glyph bounds differing from the line box.
    test::Raw(s).Captions = {{QStringLiteral("中央 CENTRE"), 0, 0.5, 0x000000FF, 0.5}};
    led.Control().RedrawAll();
    const QImage& image = led.Surface().image();
    QRect ink;
    for (int y = 3; y < 77; ++y) {
        for (int x = 3; x < 297; ++x) {
            // Counts only strongly red pixels, which leaves out the black of the frame lines and
            // the grey of the face.
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 150, 3);
    EXPECT_NEAR(ink.center().y(), 40, 4);
}

TEST(Render, CaptionWithAMissingFontEndsTheCaptionsButNotTheRedraw)
{
    LedState s = NewState();
    test::Raw(s).CaptionNum = 3;
    // Caption "b" names font 7, which does not exist. Drawing stops there, so "c" is never drawn,
    // but the redraw still ends with its refresh.
    test::Raw(s).Captions = {{QStringLiteral("a"), 0, 0.1, 0, 0.5},
                             {QStringLiteral("b"), 7, 0.5, 0, 0.5},
                             {QStringLiteral("c"), 0, 0.9, 0, 0.5}};
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);
    const auto texts = surface.Only(DrawCall::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("a"));
    EXPECT_EQ(surface.calls.back().kind, DrawCall::Kind::Refresh);
}

TEST(Render, LedWithAMissingStyleIsLeftOutAndTheOthersDrawn)
{
    LedState s = NewState();
    // Style 9 does not exist: LED 4 is skipped and the other nine are painted.
    s.LedStyleIDAt(4) = 9;
    RecordingSurface surface(298, 28);
    RedrawAll(s, surface);
    const auto painted = PaintedLeds(surface);
    ASSERT_EQ(painted.size(), 9u);
    for (const auto& [led, colour] : painted) {
        EXPECT_NE(led, 4);
    }
}

// Combinations that saved state or odd property values can produce. Each must
// draw without failing or touching memory it does not own; the sanitizers
// catch the latter. What can still be checked is checked.
struct Hostile {
    const char* name;
    void (*apply)(LedState&);
};

class HostileState : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileState, DrawsWithoutFailing)
{
    // The state is corrupted after InitProperties, then drawn through every path: resize, an
    // incremental change, a full redraw, and a redraw after Terminate. Only an image that is still
    // valid is checked.
    HeadlessControl led(200, 60);
    led.Control().InitProperties();
    GetParam().apply(test::MutableState(led));
    led.Control().Resize();
    test::MutableState(led).Value = led.State().Value + 1;
    led.Control().RedrawValue();
    led.Control().RedrawAll();
    led.Control().Terminate();
    led.Control().RedrawAll();  // arrays released: still nothing may fail
    EXPECT_FALSE(led.Surface().image().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileState,
    ::testing::Values(
        Hostile{"FitTooSmall",
                [](LedState& s) {
                    s.SizeMode = 2;
                    test::Raw(s).LedNum = 10;
                    s.LedSeparation = 40;
                }},
        Hostile{"FitColumnTooSmall",
                [](LedState& s) {
                    s.SizeMode = 2;
                    s.Orientation = 1;
                    s.PosY = 500;
                }},
        Hostile{"NegativeGap",
                [](LedState& s) {
                    s.LedSeparation = -50;
                    s.Direction = 1;
                }},
        Hostile{"ZeroPitch",
                [](LedState& s) {
                    s.LedWidth = 10;
                    s.LedSeparation = -10;
                }},
        Hostile{"WideFrame",
                [](LedState& s) {
                    s.OutLineWidth = 1000;
                    s.BorderWidth = 1000;
                    s.InLineWidth = 1000;
                }},
        Hostile{"HugeCells",
                [](LedState& s) {
                    s.LedWidth = INT_MAX;
                    s.LedHeight = INT_MAX;
                }},
        Hostile{"HugeMargins",
                [](LedState& s) {
                    s.PosX = INT_MIN;
                    s.PosY = INT_MAX;
                    s.SizeMode = 1;
                }},
        Hostile{"FarCaptions",
                [](LedState& s) {
                    test::Raw(s).CaptionNum = 3;
                    test::Raw(s).Captions = {{QStringLiteral("far"), 0, 1e12, 0, -1e12},
                                             {QStringLiteral("nan"), 0, std::nan(""), 0, 0},
                                             {QStringLiteral("edge"), 0, -2e9, 0, 2e9}};
                }},
        Hostile{"CountsAboveArrays",
                [](LedState& s) {
                    test::Raw(s).LedNum = 40;
                    test::Raw(s).CaptionNum = 5;
                    test::Raw(s).StyleNum = 3;
                }},
        Hostile{"StyleIndexPastArray",
                [](LedState& s) { test::Raw(s).LedStyleIDs = {0, 5, -1, 100, 0, 0, 0, 0, 0, 0}; }},
        Hostile{"FontIndexPastArray",
                [](LedState& s) {
                    test::Raw(s).CaptionNum = 2;
                    test::Raw(s).Captions = {{QStringLiteral("a"), 3, 0.5, 0, 0.5},
                                             {QStringLiteral("b"), -2, 0.5, 0, 0.5}};
                }},
        Hostile{"EmptyFontSlot",
                [](LedState& s) {
                    s.FontAt(0).reset();
                    test::Raw(s).CaptionNum = 1;
                    test::Raw(s).Captions = {{QStringLiteral("default"), 0, 0.5, 0, 0.5}};
                }},
        Hostile{"ValueFarAboveLedNum", [](LedState& s) { s.Value = INT_MAX - 1; }},
        Hostile{"BinaryValueBelowZero",
                [](LedState& s) {
                    s.ValueMode = 1;
                    test::Raw(s).LedNum = 32;
                    s.Value = INT_MIN;
                }},
        Hostile{"BinaryShortArrays",
                [](LedState& s) {
                    s.ValueMode = 1;
                    test::Raw(s).LedNum = 32;
                    s.Value = -1;
                }},
        Hostile{"SizeToHugeRow",
                [](LedState& s) {
                    s.SizeMode = 1;
                    test::Raw(s).LedNum = 100000;
                    test::Raw(s).LedStyleIDs.assign(100000, 0);
                }},
        Hostile{"EmptyPictures",
                [](LedState& s) {
                    s.BackPicture = std::make_shared<Picture>();
                    s.StyleAt(0).OnPicture = std::make_shared<Picture>();
                    s.Value = 3;
                }}),
    [](const ::testing::TestParamInfo<Hostile>& param) { return param.param.name; });

// In fit mode a redraw sizes the cells for its surface before placing any;
// when that size cannot be computed no LED is drawn, yet the frame is.
TEST(Render, RedrawFitsTheCellsToItsSurfaceFirst)
{
    // 32 cells and 31 gaps of 2 must fit 392 less 6 of frame: (386 - 62) / 32 gives 10. The height
    // is 37 less 6 of frame less the default PosY of 1 at each edge, giving 29.
    LedState s = NewState(32);
    s.SizeMode = 2;
    s.PosX = 0;
    s.LedSeparation = 2;
    RecordingSurface surface(392, 37);
    RedrawAll(s, surface);
    EXPECT_EQ(s.LedWidth, 10);
    EXPECT_EQ(s.LedHeight, 29);
    const std::vector<DrawCall> cells = surface.Only(DrawCall::Kind::Rectangle);
    ASSERT_EQ(cells.size(), 32u);
    // The last cell starts at 3 + 31 * (10 + 2) = 375.
    EXPECT_EQ(cells.back().args[0], 3 + 31 * 12);  // PosX 0 plus the frame

    s.PosX = INT32_MAX;  // the row's start no longer fits a Long
    RecordingSurface unfit(392, 37);
    RedrawAll(s, unfit);
    EXPECT_TRUE(unfit.Only(DrawCall::Kind::Rectangle).empty());
    // The frame is still drawn when no cell can be placed.
    EXPECT_FALSE(unfit.Only(DrawCall::Kind::Polygon).empty());
}

// The cell size is fitted where a cell is placed: a change of value that
// repaints no cell leaves the stored size (20 by 20) alone; one that repaints
// a cell fits it to the surface, 50 by 22.
struct FitOnPlacement {
    const char* name;
    std::int32_t valueMode;
    std::int32_t lastValue;  // what the surface shows: drawn before the change
    std::int32_t value;      // then the change
    // True when the change must repaint at least one cell.
    bool placesCell;
};

class ValueChangeFit : public ::testing::TestWithParam<FitOnPlacement> {};

TEST_P(ValueChangeFit, HappensOnlyWhereACellIsPlaced)
{
    const FitOnPlacement& c = GetParam();
    LedState s = NewState(4);
    s.SizeMode = 2;
    s.PosX = 0;
    s.PosY = 0;
    s.LedSeparation = 0;
    s.ValueMode = c.valueMode;
    s.Value = c.lastValue;
    // Four 20-wide cells with no gap, plus 3 of frame on each side; the larger surface fits 200 /
    // 4 = 50 by 22.
    RecordingSurface drawn(80 + 6, 20 + 6);  // fits 20 by 20
    RedrawAll(s, drawn);
    ASSERT_EQ(s.LedWidth, 20);

    RecordingSurface larger(200 + 6, 22 + 6);
    s.Value = c.value;
    RedrawValue(s, larger);
    const std::size_t cells = larger.Only(DrawCall::Kind::Rectangle).size();
    if (c.placesCell) {
        EXPECT_GT(cells, 0u);
        EXPECT_EQ(s.LedWidth, 50);
        EXPECT_EQ(s.LedHeight, 22);
    } else {
        EXPECT_EQ(cells, 0u);
        EXPECT_EQ(s.LedWidth, 20);
        EXPECT_EQ(s.LedHeight, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueChangeFit,
                         ::testing::Values(FitOnPlacement{"BarUnchanged", 0, 2, 2, false},
                                           FitOnPlacement{"BarRaised", 0, 2, 3, true},
                                           FitOnPlacement{"BarLowered", 0, 2, 0, true},
                                           FitOnPlacement{"BinaryUnchanged", 1, 5, 5, false},
                                           // Bits above the row change no cell.
                                           FitOnPlacement{"BinaryBitsPastTheRow", 1, 5, 0x15,
                                                          false},
                                           FitOnPlacement{"BinaryChanged", 1, 5, 6, true}),
                         [](const ::testing::TestParamInfo<FitOnPlacement>& param) {
                             return std::string(param.param.name);
                         });

TEST(Render, SizeToLedsKeepsTheHostBorder)
{
    // The third argument gives the host a border of 2 pixels.
    HeadlessControl led(100, 50, 2);
    led.Control().InitProperties();
    test::MutableState(led).SizeMode = 1;
    test::Raw(test::MutableState(led)).LedNum = 3;
    test::Raw(test::MutableState(led)).LedStyleIDs.assign(3, 0);
    test::Raw(test::MutableState(led)).LedLit.assign(3, 0);
    led.Control().Resize();
    // 2 * 4 + 3 * 20 + 2 * 10 is 88: two margins, three cells and two gaps. The height is 28, as
    // for a new control.
    EXPECT_EQ(led.Surface().image().size(), QSize(2 * 4 + 3 * 20 + 2 * 10, 28));
    // The outer width adds the host border on both sides to the 88 pixels of the image, at 15
    // twips per pixel.
    EXPECT_DOUBLE_EQ(led.Site().OuterWidthTwips(), (88 + 4) * 15.0);
}

}  // namespace
}  // namespace orv
