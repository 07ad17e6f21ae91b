#include "control/led_state.h"

#include "common/failure.h"
#include "support/state_access.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(LedState, ConstructedStateIsEmptyAndUninitialised)
{
    const LedState s;
    EXPECT_FALSE(IsInitialised(s));
    EXPECT_EQ(s.FontNum(), 0);
    EXPECT_EQ(s.LedNum(), 0);
    EXPECT_TRUE(s.Styles().empty());
    EXPECT_FALSE(s.AutoRedraw);
}

TEST(LedState, InitPropertiesSetsTheDefaults)
{
    LedState s;
    const FontPtr ambient = Font::Default();
    InitProperties(s, ambient);

    EXPECT_TRUE(IsInitialised(s));
    EXPECT_TRUE(s.AutoRedraw);
    EXPECT_TRUE(s.MouseControl);
    EXPECT_EQ(s.Orientation, 0);
    EXPECT_EQ(s.Direction, 0);
    EXPECT_EQ(s.ValueMode, 0);
    EXPECT_EQ(s.SizeMode, 0);
    EXPECT_EQ(s.PosX, 1);
    EXPECT_EQ(s.PosY, 1);
    EXPECT_FALSE(s.BackPicture);
    EXPECT_EQ(s.BorderColor, 0x8000000Fu);
    EXPECT_EQ(s.BorderWidth, 1);
    EXPECT_EQ(s.BorderLight, 0x00FFFFFFu);
    EXPECT_EQ(s.BorderShadow, 0x80000010u);
    EXPECT_EQ(s.InLineStyle, 2);
    EXPECT_EQ(s.InLineWidth, 1);
    EXPECT_EQ(s.OutLineStyle, 2);
    EXPECT_EQ(s.OutLineWidth, 1);
    EXPECT_EQ(s.LedWidth, 20);
    EXPECT_EQ(s.LedHeight, 20);
    EXPECT_EQ(s.LedSeparation, 10);
    EXPECT_EQ(s.LedNum(), 10);
    EXPECT_EQ(s.LedStyleIDs(), std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(s.LedLit(), std::vector<std::uint8_t>(10, 0));
    ASSERT_EQ(s.StyleNum(), 1);
    ASSERT_EQ(s.Styles().size(), 1u);
    EXPECT_EQ(s.Styles()[0].OnColor, 255u);
    EXPECT_EQ(s.Styles()[0].OffColor, 0u);
    EXPECT_FALSE(s.Styles()[0].OnPicture);
    EXPECT_FALSE(s.Styles()[0].OffPicture);
    EXPECT_EQ(s.Styles()[0].Shape, 0);
    EXPECT_EQ(s.Styles()[0].Library, 0);
    ASSERT_EQ(s.FontNum(), 1);
    ASSERT_EQ(s.Fonts().size(), 1u);
    EXPECT_EQ(s.Fonts()[0], ambient);  // the reference, not a copy
    EXPECT_EQ(s.CaptionNum(), 0);
    EXPECT_TRUE(s.Captions().empty());
    EXPECT_EQ(s.Value, 0);
    EXPECT_EQ(s.LastValue, 0);
    EXPECT_EQ(s.LedID, 0);
    EXPECT_EQ(s.StyleID, 0);
    EXPECT_EQ(s.FontID, 0);
    EXPECT_EQ(s.CaptionID, 0);
}

TEST(LedState, ClampStyleIndicesMovesLedsOfRemovedStylesToStyleZero)
{
    LedState s;
    InitProperties(s, Font::Default());
    test::Raw(s).LedStyleIDs = {0, 1, 2, 3, 4, 1, 0, 4, 3, 2};
    s.StyleID = 4;
    ResizeStyles(s, 2);
    ClampStyleIndices(s);
    EXPECT_EQ(s.StyleID, 0);
    EXPECT_EQ(s.LedStyleIDs(), (std::vector<std::int32_t>{0, 1, 0, 0, 0, 1, 0, 0, 0, 0}));

    // A selector still in range stays.
    s.StyleID = 1;
    ClampStyleIndices(s);
    EXPECT_EQ(s.StyleID, 1);
}

TEST(LedState, ClampStyleIndicesReachesEntriesPastLedNum)
{
    // Entries beyond LedNum come back if LedNum grows: they must name a style
    // that exists then too.
    LedState s;
    InitProperties(s, Font::Default());
    test::Raw(s).LedStyleIDs = {3, 1, 3, 1, 0};
    test::Raw(s).LedNum = 2;
    ResizeStyles(s, 2);
    ClampStyleIndices(s);
    EXPECT_EQ(s.LedStyleIDs(), (std::vector<std::int32_t>{0, 1, 0, 1, 0}));
}

TEST(LedState, ClampFontIndicesMovesCaptionsOfRemovedFontsToFontZero)
{
    LedState s;
    InitProperties(s, Font::Default());
    ResizeCaptions(s, 3);
    s.CaptionAt(0).FontID = 2;
    s.CaptionAt(1).FontID = 1;
    s.CaptionAt(2).FontID = 0;
    s.FontID = 2;
    ResizeFonts(s, 2, [] { return FontPtr(); });
    ClampFontIndices(s);
    EXPECT_EQ(s.FontID, 0);
    EXPECT_EQ(s.Captions()[0].FontID, 0);
    EXPECT_EQ(s.Captions()[1].FontID, 1);
    EXPECT_EQ(s.Captions()[2].FontID, 0);
}

TEST(LedState, TerminateReleasesArraysAndPictures)
{
    LedState s;
    InitProperties(s, Font::Default());
    auto picture = MakePicture(QImage(4, 4, QImage::Format_RGB32));
    s.BackPicture = picture;
    s.StyleAt(0).OnPicture = picture;
    ResizeCaptions(s, 1);
    Terminate(s);
    EXPECT_TRUE(s.Styles().empty());
    EXPECT_TRUE(s.Fonts().empty());
    EXPECT_TRUE(s.Captions().empty());
    EXPECT_FALSE(s.BackPicture);
    EXPECT_EQ(picture.use_count(), 1);  // every reference the control held is gone
}

// The ways a count and its arrays may disagree, each made only by its own function.
TEST(LedState, CountsLeaveTheirArraysOnlyWhereMeantTo)
{
    LedState s;
    InitProperties(s, Font::Default());
    ResizeLeds(s, 40);
    s.LedStyleIDAt(39) = 1;

    // Binary's 32 LEDs keep the longer arrays; a lower count is not raised.
    LowerLedNumKeepingArrays(s, 32);
    EXPECT_EQ(s.LedNum(), 32);
    EXPECT_EQ(s.LedStyleIDs().size(), 40u);
    EXPECT_EQ(s.LedLit().size(), 40u);
    EXPECT_EQ(LiveLeds(s), 32u);
    LowerLedNumKeepingArrays(s, 35);
    EXPECT_EQ(s.LedNum(), 32);
    ResizeLeds(s, 40);
    EXPECT_EQ(s.LedStyleIDs()[39], 1);  // the cell past 32 has its style back

    // A loaded style count past its bound comes down to it; a LedNum past
    // its bound is kept without arrays.
    KeepOversizedCount(s, StateCount::StyleNum, 101);
    MakeLoadedArrays(s, StateCount::StyleNum, kMaxStyleNum);
    EXPECT_EQ(s.StyleNum(), kMaxStyleNum);
    EXPECT_EQ(LiveStyles(s), std::size_t(kMaxStyleNum));
    KeepOversizedCount(s, StateCount::LedNum, kMaxStateEntries + 1);
    EXPECT_THROW(MakeLoadedArrays(s, StateCount::LedNum, kMaxStateEntries), Failure);
    EXPECT_EQ(s.LedNum(), kMaxStateEntries + 1);
    EXPECT_TRUE(s.LedStyleIDs().empty());

    // Within its bound the arrays are made anew, every entry zero; a count
    // below zero stays as loaded with no entries.
    KeepOversizedCount(s, StateCount::LedNum, 3);
    MakeLoadedArrays(s, StateCount::LedNum, kMaxStateEntries);
    EXPECT_EQ(s.LedStyleIDs(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(s.LedLit(), (std::vector<std::uint8_t>{0, 0, 0}));
    KeepOversizedCount(s, StateCount::CaptionNum, -4);
    MakeLoadedArrays(s, StateCount::CaptionNum, kMaxCaptionNum);
    EXPECT_EQ(s.CaptionNum(), -4);
    EXPECT_TRUE(s.Captions().empty());
    KeepOversizedCount(s, StateCount::FontNum, 2);
    MakeLoadedArrays(s, StateCount::FontNum, kMaxFontNum);
    EXPECT_EQ(s.Fonts(), (std::vector<FontPtr>{nullptr, nullptr}));
}

}  // namespace
}  // namespace orv
