#include "pages/about_icon.h"

#include <QColor>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(AboutIcon, IsARedLampInAGreyBezelWithAHighlight)
{
    const QImage icon = DrawAboutIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));

    // Outside the round bezel the icon is see-through.
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    const auto isGrey = [](QRgb c) {
        return qAlpha(c) == 255 && std::abs(qRed(c) - qGreen(c)) < 8 &&
               std::abs(qGreen(c) - qBlue(c)) < 8;
    };
    EXPECT_TRUE(isGrey(icon.pixel(16, 3)));   // the bezel above the lamp
    EXPECT_TRUE(isGrey(icon.pixel(16, 28)));  // and below it

    const QColor lamp = QColor::fromRgba(icon.pixel(18, 20));
    EXPECT_GT(lamp.red(), 150);
    EXPECT_LT(lamp.green(), 60);
    EXPECT_LT(lamp.blue(), 60);

    const QColor highlight = QColor::fromRgba(icon.pixel(13, 11));
    EXPECT_GT(highlight.green(), 200);
    EXPECT_GT(highlight.blue(), 200);
}

}  // namespace
}  // namespace orv
