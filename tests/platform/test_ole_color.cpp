#include "platform/ole_color.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

struct ColorCase {
    OleColor color;
    QRgb expected;
};

class OleColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(OleColorTest, Resolves)
{
    EXPECT_EQ(ResolveOleColor(GetParam().color), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, OleColorTest,
    ::testing::Values(ColorCase{0x000000FF, qRgb(255, 0, 0)},  // red is in the low byte
                      ColorCase{0x00FF0000, qRgb(0, 0, 255)},
                      ColorCase{0x00123456, qRgb(0x56, 0x34, 0x12)},
                      ColorCase{
                          0x02123456,
                          qRgb(0x56, 0x34, 0x12)},  // top byte other than a system flag is ignored
                      ColorCase{kColorButtonFace, qRgb(192, 192, 192)},
                      ColorCase{kColorButtonShadow, qRgb(128, 128, 128)},
                      ColorCase{0x80000014, qRgb(255, 255, 255)},  // button highlight
                      ColorCase{kColorMenu, qRgb(192, 192, 192)},
                      ColorCase{0x800000FF, qRgb(0, 0, 0)}));  // unknown index draws black

}  // namespace
}  // namespace orv
