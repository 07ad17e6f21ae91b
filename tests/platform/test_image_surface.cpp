#include "platform/image_surface.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

constexpr OleColor kRed = 0x0000FF;
constexpr OleColor kBlue = 0xFF0000;
constexpr QRgb kFace = 0xFFC0C0C0;

// The bounding box of the pixels that differ from `background`.
QRect InkBox(const QImage& image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(ImageSurface, NewSurfaceShowsItsBackColor)
{
    ImageSurface s(8, 6);
    EXPECT_EQ(s.ScaleWidth(), 8);
    EXPECT_EQ(s.ScaleHeight(), 6);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect());
}

TEST(ImageSurface, RectangleCoversLeftTopInclusiveRightBottomExclusive)
{
    ImageSurface s(40, 30);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    s.Rectangle(5, 4, 15, 10);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(QPoint(5, 4), QPoint(14, 9)));
    EXPECT_EQ(s.image().pixel(5, 4), qRgb(255, 0, 0));
}

TEST(ImageSurface, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    ImageSurface s(40, 30);
    s.SetForeColor(kRed);
    s.SetFillColor(kBlue);
    s.Rectangle(5, 4, 15, 10);
    EXPECT_EQ(s.image().pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(14, 9), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(6, 5), qRgb(0, 0, 255));
}

TEST(ImageSurface, EmptyAndFarAwayRectanglesDrawNothing)
{
    ImageSurface s(40, 30);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    s.Rectangle(5, 4, 5, 10);
    s.Rectangle(INT32_MAX - 10, 0, INT32_MAX, 10);
    s.Rectangle(INT32_MIN, INT32_MIN, INT32_MIN + 5, 3);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect());
    // A rectangle far larger than the image fills all of it.
    s.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(0, 0, 40, 30));
}

TEST(ImageSurface, ClipLimitsDrawingButNotCls)
{
    ImageSurface s(40, 30);
    const ClipRegion clip = ClipRegion::Elliptic(0, 0, 20, 20);
    s.SelectClipRgn(&clip);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    s.Rectangle(0, 0, 40, 30);
    EXPECT_EQ(s.image().pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(0, 0), kFace);   // outside the circle
    EXPECT_EQ(s.image().pixel(30, 25), kFace); // outside the cell

    s.SetBackColor(kBlue);
    s.Cls();
    EXPECT_EQ(InkBox(s.image(), qRgb(0, 0, 255)), QRect());
}

TEST(ImageSurface, ClippingSurvivesRemovalAndReselection)
{
    // Drawing clipped, unclipped, then clipped again must clip the third time too.
    ImageSurface s(40, 30);
    const ClipRegion clip = ClipRegion::Elliptic(0, 0, 20, 20);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    for (int round = 0; round < 3; ++round) {
        s.Cls();
        s.SelectClipRgn(&clip);
        s.Rectangle(0, 0, 20, 20);
        s.SelectClipRgn(nullptr);
        EXPECT_EQ(s.image().pixel(0, 0), kFace) << "round " << round;
        EXPECT_EQ(s.image().pixel(10, 10), qRgb(255, 0, 0)) << "round " << round;
    }
}

TEST(ImageSurface, PolygonOutlineAndFillShareTheirColour)
{
    ImageSurface s(20, 20);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    const PointL square[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    s.Polygon(square);
    // The pen covers the vertices, so the square spans 2..10 inclusive.
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(QPoint(2, 2), QPoint(10, 10)));
}

// Frames with absurd widths from saved state put vertices thousands or
// billions of pixels away: the visible part is drawn and counted as drawn
// (and, under the leak checker, nothing is lost building the drawn area).
TEST(ImageSurface, PolygonFarOffTheImageStillMarksWhatItCovers)
{
    for (const std::int32_t far : {21'000, 1'000'000'000}) {
        ImageSurface s(20, 10);
        s.SetForeColor(kRed);
        s.SetFillColor(kRed);
        const PointL points[] = {{0, 0}, {20, 0}, {-far, far}, {0, 9}};
        s.Polygon(points);
        s.Refresh();
        const QRect ink = InkBox(s.image(), kFace);
        ASSERT_FALSE(ink.isEmpty()) << far;
        EXPECT_TRUE(QRegion(ink).subtracted(s.LastRefreshRegion()).isEmpty()) << far;
    }
}

TEST(ImageSurface, PaintPictureStretchesMirrorsAndClips)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(255, 255, 0));
    const Picture picture(source);

    ImageSurface s(40, 30);
    s.PaintPicture(picture, 10, 10, 20, 10);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(10, 10, 20, 10));
    EXPECT_EQ(s.image().pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(29, 10), qRgb(0, 255, 0));
    EXPECT_EQ(s.image().pixel(10, 19), qRgb(0, 0, 255));
    EXPECT_EQ(s.image().pixel(29, 19), qRgb(255, 255, 0));

    // A negative width mirrors: the picture now runs leftwards from x 30.
    s.PaintPicture(picture, 30, 10, -20, 10);
    EXPECT_EQ(s.image().pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(s.image().pixel(29, 10), qRgb(255, 0, 0));

    // Partly outside the image: the visible part still maps correctly.
    ImageSurface t(10, 10);
    t.PaintPicture(picture, -10, -10, 20, 20);
    EXPECT_EQ(InkBox(t.image(), qRgb(255, 255, 0)), QRect());
}

TEST(ImageSurface, PaintPictureKeepsWhatShowsThroughTheMask)
{
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 1, qRgb(255, 0, 0));
    ImageSurface s(8, 8);
    s.PaintPicture(Picture(icon), 0, 0, 8, 8);
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(2, 2, 2, 2));
}

TEST(ImageSurface, TextIsDrawnFromItsTopLeftCorner)
{
    ImageSurface s(200, 60);
    s.SetFont(Font::Default());
    s.SetForeColor(0);
    const double w = s.TextWidth(QStringLiteral("HELLO"));
    const double h = s.TextHeight(QStringLiteral("HELLO"));
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 5);
    s.TextOut(20, 10, QStringLiteral("HELLO"));
    const QRect ink = InkBox(s.image(), kFace);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 20 + int(w));
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 10 + int(h));
    // Text far outside draws nothing and does not fail.
    ImageSurface t(50, 50);
    t.TextOut(INT32_MAX, INT32_MIN, QStringLiteral("far"));
    EXPECT_EQ(InkBox(t.image(), kFace), QRect());
}

TEST(ImageSurface, RefreshReportsOnlyWhatWasDrawn)
{
    ImageSurface s(100, 40);
    QRegion shown;
    int refreshes = 0;
    s.SetRefreshHandler([&](const QRegion& r) {
        shown = r;
        ++refreshes;
    });
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    s.Rectangle(10, 10, 20, 20);
    s.Refresh();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(shown, QRegion(10, 10, 10, 10));

    // Nothing new: no repaint is asked for.
    s.Refresh();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(s.LastRefreshRegion().isEmpty());

    // A clipped rectangle reports only its clipped part.
    const ClipRegion clip = ClipRegion::Rectangular(50, 0, 60, 40);
    s.SelectClipRgn(&clip);
    s.Rectangle(0, 0, 100, 40);
    s.Refresh();
    EXPECT_EQ(shown, QRegion(50, 0, 10, 40));
}

TEST(ImageSurface, ResizeKeepsTheDrawingAndFillsNewPixels)
{
    ImageSurface s(10, 10);
    s.SetForeColor(kRed);
    s.SetFillColor(kRed);
    s.Rectangle(0, 0, 10, 10);
    s.Resize(20, 5);
    EXPECT_EQ(s.image().size(), QSize(20, 5));
    EXPECT_EQ(s.image().pixel(9, 4), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(10, 0), kFace);
    s.Resize(0, 0);
    EXPECT_TRUE(s.image().isNull());
    s.Rectangle(0, 0, 5, 5);  // no image: nothing to draw, nothing fails
    s.Resize(ImageSurface::kMaxSide + 100, 1);
    EXPECT_EQ(s.ScaleWidth(), ImageSurface::kMaxSide);
}

}  // namespace
}  // namespace orv
