#include "platform/clip_raster.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

const QRect kBounds(0, 0, 200, 100);

// The [first, last] pixel columns of row y inside the region, or (-1, -1).
std::pair<int, int> RowSpan(const QRegion& region, int y)
{
    int first = -1;
    int last = -1;
    for (const QRect& r : region) {
        if (y >= r.top() && y <= r.bottom()) {
            first = first < 0 ? r.left() : std::min(first, r.left());
            last = std::max(last, r.right());
        }
    }
    return {first, last};
}

TEST(ClipRegion, RectangleCoversRightAndBottomExclusive)
{
    const QRegion r = RasterizeClipRegion(ClipRegion::Rectangular(10, 5, 30, 25), kBounds);
    EXPECT_EQ(r.boundingRect(), QRect(QPoint(10, 5), QPoint(29, 24)));
    EXPECT_EQ(r.rectCount(), 1);
}

TEST(ClipRegion, SwappedCornersAreNormalised)
{
    EXPECT_EQ(RasterizeClipRegion(ClipRegion::Rectangular(30, 25, 10, 5), kBounds),
              RasterizeClipRegion(ClipRegion::Rectangular(10, 5, 30, 25), kBounds));
    EXPECT_EQ(RasterizeClipRegion(ClipRegion::Elliptic(30, 25, 10, 5), kBounds),
              RasterizeClipRegion(ClipRegion::Elliptic(10, 5, 30, 25), kBounds));
}

TEST(ClipRegion, EllipseIsInscribedAndSymmetric)
{
    // A 20 x 20 circle at (4, 4): widest in its two middle rows, narrowest at
    // top and bottom, symmetric about its centre line x = 13.5.
    const QRegion r = RasterizeClipRegion(ClipRegion::Elliptic(4, 4, 24, 24), kBounds);
    EXPECT_EQ(r.boundingRect(), QRect(QPoint(4, 4), QPoint(23, 23)));
    EXPECT_EQ(RowSpan(r, 13), std::make_pair(4, 23));
    EXPECT_EQ(RowSpan(r, 4), std::make_pair(11, 16));
    for (int y = 4; y < 24; ++y) {
        const auto [first, last] = RowSpan(r, y);
        EXPECT_EQ(first - 4, 23 - last) << "row " << y;
        EXPECT_EQ(RowSpan(r, 27 - y), RowSpan(r, y)) << "row " << y;
    }
    EXPECT_FALSE(r.contains(QPoint(4, 4)));
}

TEST(ClipRegion, RoundRectCornersFollowTheCornerEllipse)
{
    // Corners of 10 x 10: the top row loses its outer 3 pixels on each side,
    // rows from the corner ellipse's middle down are full width.
    const QRegion r = RasterizeClipRegion(ClipRegion::RoundRect(4, 4, 24, 24, 10, 10), kBounds);
    EXPECT_EQ(RowSpan(r, 4), std::make_pair(7, 20));
    EXPECT_EQ(RowSpan(r, 9), std::make_pair(4, 23));
    EXPECT_EQ(RowSpan(r, 18), std::make_pair(4, 23));
    EXPECT_EQ(RowSpan(r, 23), std::make_pair(7, 20));
}

TEST(ClipRegion, RoundRectWithoutCornersIsTheRectangle)
{
    EXPECT_EQ(RasterizeClipRegion(ClipRegion::RoundRect(4, 4, 24, 24, 0, 0), kBounds),
              RasterizeClipRegion(ClipRegion::Rectangular(4, 4, 24, 24), kBounds));
}

TEST(ClipRegion, EmptyAndOutsideRegionsHoldNothing)
{
    EXPECT_TRUE(RasterizeClipRegion(ClipRegion::Elliptic(10, 10, 10, 30), kBounds).isEmpty());
    EXPECT_TRUE(RasterizeClipRegion(ClipRegion::Rectangular(300, 10, 400, 30), kBounds).isEmpty());
    EXPECT_TRUE(
        RasterizeClipRegion(ClipRegion::RoundRect(0, -50, 20, -10, 8, 8), kBounds).isEmpty());
}

TEST(ClipRegion, HugeRegionsAreCutToTheBounds)
{
    // Only the rows inside the bounds are visited, so a region of 2^32 rows
    // comes back at once, as the part that shows.
    const QRegion r = RasterizeClipRegion(
        ClipRegion::Elliptic(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), kBounds);
    EXPECT_EQ(r.boundingRect(), kBounds);
}

}  // namespace
}  // namespace orv
