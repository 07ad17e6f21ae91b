#include "faces/core/led_qt_conversions.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(50, 50, 60));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(20, 20, 20));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    return palette;
}

struct ColorCase {
    OleColor stored;
    QRgb shown;
};

class PaletteColor : public testing::TestWithParam<ColorCase> {};

TEST_P(PaletteColor, ResolvesSystemColoursThroughThePalette)
{
    EXPECT_EQ(ResolveOleColor(GetParam().stored, DarkPalette()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, PaletteColor,
    testing::Values(ColorCase{kColorButtonFace, qRgb(50, 50, 60)},
                    ColorCase{kColorButtonShadow, qRgb(20, 20, 20)},
                    ColorCase{0x80000008u, qRgb(230, 230, 230)},  // window text
                    ColorCase{0x80000011u, qRgb(110, 110, 110)},  // grey text: disabled text
                    ColorCase{0x80000001u, qRgb(0, 128, 128)},    // desktop: no role, classic
                    ColorCase{0x80000063u, qRgb(0, 0, 0)},        // unknown index: black
                    ColorCase{OleRgb(1, 2, 3), qRgb(1, 2, 3)},    // RGB as it is
                    ColorCase{0x7F030201u, qRgb(1, 2, 3)}));      // top byte ignored

TEST(Conversions, QColorsAreStoredAsRgbWithoutAlpha)
{
    EXPECT_EQ(ToOleColor(QColor(0x12, 0x34, 0x56, 7)), OleRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(ToOleColor(QColor::fromHsv(120, 255, 255)), OleRgb(0, 255, 0));
    EXPECT_FALSE(ToOleColor(QColor()).has_value());
}

TEST(Conversions, ShiftAndButtonCodesBecomeQtFlags)
{
    EXPECT_EQ(ModifiersFromShift(0), Qt::KeyboardModifiers());
    EXPECT_EQ(ModifiersFromShift(1 | 4), Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(ModifiersFromShift(2), Qt::KeyboardModifiers(Qt::ControlModifier));
    EXPECT_EQ(ButtonsFromState(1 | 4), Qt::LeftButton | Qt::MiddleButton);
    EXPECT_EQ(ButtonsFromState(2), Qt::MouseButtons(Qt::RightButton));
}

struct ModeCase {
    std::int32_t stored;
    int valueMode, sizeMode, orientation, direction, shape, lineStyle;
};

class StoredMode : public testing::TestWithParam<ModeCase> {};

// How a stored Long reads as each mode, the way the drawing interprets it.
TEST_P(StoredMode, ReadsAsTheDrawingTakesIt)
{
    const ModeCase c = GetParam();
    EXPECT_EQ(FaceModeFromLong(FaceMode::ValueMode, c.stored), c.valueMode);
    EXPECT_EQ(FaceModeFromLong(FaceMode::SizeMode, c.stored), c.sizeMode);
    EXPECT_EQ(FaceModeFromLong(FaceMode::Orientation, c.stored), c.orientation);
    EXPECT_EQ(FaceModeFromLong(FaceMode::Direction, c.stored), c.direction);
    EXPECT_EQ(FaceModeFromLong(FaceMode::StyleShape, c.stored), c.shape);
    EXPECT_EQ(FaceModeFromLong(FaceMode::LineStyle, c.stored), c.lineStyle);
}

INSTANTIATE_TEST_SUITE_P(Conversions, StoredMode,
                         testing::Values(ModeCase{0, 0, 0, 0, 0, 0, 0},
                                         ModeCase{1, 1, 1, 1, 1, 1, 1},
                                         ModeCase{2, 1, 2, 1, 1, 2, 2},
                                         ModeCase{3, 1, 0, 1, 1, 1, 0},
                                         ModeCase{-1, 1, 0, 1, 1, 1, 0}));

}  // namespace
}  // namespace orv
