#include "platform/image_surface.h"

#include "platform/clip_raster.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace orv {
namespace {

constexpr OleColor kRed = 0x0000FF;
constexpr OleColor kBlue = 0xFF0000;
constexpr OleColor kWhite = 0xFFFFFF;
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
    EXPECT_EQ(s.image().pixel(0, 0), kFace);    // outside the circle
    EXPECT_EQ(s.image().pixel(30, 25), kFace);  // outside the cell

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

// The surface draws polygons from shapes it keeps; every pixel must be the
// one Qt's painter puts there, wherever on the image the shape lands, at its
// edges too, with and without a clip, and when the same shape comes again.
TEST(ImageSurface, PolygonsArePixelForPixelQtsWhereverTheyLand)
{
    std::mt19937 random(20261213);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // A bevelled frame like a control's, and free polygons.
    const auto frame = [&](int w, int h) {
        const int o = pick(1, 4);
        const int a = o + pick(0, 4);
        return std::vector<PointL>{{0, 0},         {w, 0},         {w - a, a - 1},
                                   {a - 1, a - 1}, {a - 1, h - a}, {0, h - 1}};
    };
    for (int round = 0; round < 1000; ++round) {
        const int width = pick(8, 60);
        const int height = pick(8, 40);
        std::vector<PointL> shape;
        if (round % 2 == 0) {
            shape = frame(pick(4, width), pick(4, height));
        } else {
            const int n = pick(3, 7);
            for (int i = 0; i < n; ++i) {
                shape.push_back({pick(0, 30), pick(0, 30)});
            }
        }
        ImageSurface surface(width, height);
        QImage expected(width, height, QImage::Format_RGB32);
        expected.fill(kFace);
        const bool clipped = round % 3 == 0;
        const QRect clipBox(pick(0, width / 2), pick(0, height / 2), pick(1, width),
                            pick(1, height));
        if (clipped) {
            const ClipRegion clip = ClipRegion::Rectangular(
                clipBox.left(), clipBox.top(), clipBox.right() + 1, clipBox.bottom() + 1);
            surface.SelectClipRgn(&clip);
        }
        // Twice at one place, once somewhere else, partly off the image too.
        for (const QPoint offset : {QPoint(pick(-10, width), pick(-10, height)),
                                    QPoint(pick(-10, width), pick(-10, height)), QPoint(0, 0)}) {
            std::vector<PointL> placed = shape;
            QPolygon polygon;
            for (PointL& p : placed) {
                p = {p.x + offset.x(), p.y + offset.y()};
                polygon << QPoint(p.x, p.y);
            }
            const OleColor color = round % 5 == 0 ? kBlue : kRed;
            surface.SetForeColor(color);
            surface.SetFillColor(round % 4 == 0 ? kWhite : color);
            surface.Polygon(placed);
            QPainter painter(&expected);
            if (clipped) {
                painter.setClipRect(clipBox);
            }
            painter.setPen(QPen(QColor::fromRgb(ResolveOleColor(color)), 1));
            painter.setBrush(QColor::fromRgb(ResolveOleColor(round % 4 == 0 ? kWhite : color)));
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        }
        ASSERT_EQ(surface.image(), expected) << "round " << round;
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

// Drawing at a device pixel ratio ---------------------------------------------

TEST(ImageSurfaceRatio, ImageIsTheLogicalSizeTimesTheRatio)
{
    ImageSurface s(30, 20);
    struct Case {
        double ratio;
        double kept;
        QSize device;
    };
    for (const Case& c : {Case{2.0, 2.0, {60, 40}}, Case{1.25, 1.25, {37, 25}},
                          Case{1.5, 1.5, {45, 30}}, Case{0.5, 1.0, {30, 20}},
                          Case{std::nan(""), 1.0, {30, 20}}, Case{100.0, 8.0, {240, 160}}}) {
        s.SetDevicePixelRatio(c.ratio);
        EXPECT_EQ(s.DevicePixelRatio(), c.kept) << c.ratio;
        EXPECT_EQ(s.image().size(), c.device) << c.ratio;
        EXPECT_EQ(s.ScaleWidth(), 30);
        EXPECT_EQ(s.ScaleHeight(), 20);
    }
    s.SetDevicePixelRatio(2.0);
    s.Resize(10, 5);
    EXPECT_EQ(s.image().size(), QSize(20, 10));
}

// Each edge falls at DeviceEdge: ceil(x * ratio - 1/2).
TEST(ImageSurfaceRatio, RectangleEdgesFollowTheRoundingRule)
{
    for (const double r : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        ImageSurface s(40, 30, 0xFFFFFF, r);
        s.SetForeColor(kRed);
        s.SetFillColor(kBlue);
        s.Rectangle(3, 5, 13, 11);
        const QRect outer(QPoint(int(DeviceEdge(3, r)), int(DeviceEdge(5, r))),
                          QPoint(int(DeviceEdge(13, r)) - 1, int(DeviceEdge(11, r)) - 1));
        EXPECT_EQ(InkBox(s.image(), 0xFFFFFFFF), outer) << r;
        // The pen is one logical pixel: the fill starts at the device edge of x 4.
        const int inner = int(DeviceEdge(4, r));
        EXPECT_EQ(s.image().pixel(inner - 1, outer.center().y()), qRgb(255, 0, 0)) << r;
        EXPECT_EQ(s.image().pixel(inner, outer.center().y()), qRgb(0, 0, 255)) << r;
        s.Refresh();
        EXPECT_TRUE(s.LastRefreshRegion().contains(QRect(3, 5, 10, 6))) << r;
    }
}

// The pen of a polygon is one logical pixel wide, its slopes smooth.
TEST(ImageSurfaceRatio, PolygonPenIsOneLogicalPixel)
{
    ImageSurface s(20, 20, 0xFFFFFF, 2.0);
    s.SetForeColor(kRed);
    s.SetFillColor(kBlue);
    const PointL square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    s.Polygon(square);
    // The pen covers the pixels right of and below each vertex line: x 2 to 12
    // inclusive at 1, device 4 to 25 at 2.
    EXPECT_EQ(InkBox(s.image(), 0xFFFFFFFF), QRect(QPoint(4, 4), QPoint(25, 25)));
    EXPECT_EQ(s.image().pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(6, 10), qRgb(0, 0, 255));

    ImageSurface t(20, 20, 0xFFFFFF, 2.0);
    t.SetForeColor(kRed);
    t.SetFillColor(kRed);
    const PointL triangle[] = {{0, 0}, {16, 0}, {0, 16}};
    t.Polygon(triangle);
    // The sloping side steps one device pixel a row, not two.
    int previous = -1;
    for (int y = 4; y < 24; ++y) {
        int last = 0;
        while (last + 1 < 40 && t.image().pixel(last + 1, y) == qRgb(255, 0, 0)) {
            ++last;
        }
        if (previous >= 0) {
            EXPECT_EQ(previous - last, 1) << y;
        }
        previous = last;
    }
}

// Pictures are scaled smoothly from their pixels; a picture with a mask
// keeps it, so drawing it again leaves the same pixels.
// At whole ratios polygons are drawn from kept shapes too: the pixels are
// those the rasteriser gives the polygon where it lies.
TEST(ImageSurfaceRatio, KeptPolygonShapesGiveTheRasterisersPixels)
{
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (const double ratio : {2.0, 3.0}) {
        for (int round = 0; round < 200; ++round) {
            const int width = pick(8, 40);
            const int height = pick(8, 30);
            ImageSurface surface(width, height, kColorButtonFace, ratio);
            QImage expected = surface.image().copy();
            std::vector<PointL> shape;
            for (int i = pick(3, 6); i > 0; --i) {
                shape.push_back({pick(0, 12), pick(0, 12)});
            }
            for (int again = 0; again < 3; ++again) {
                const QPoint offset(pick(-4, width), pick(-4, height));
                std::vector<PointL> placed;
                std::vector<QPoint> vertices;
                for (const PointL& p : shape) {
                    placed.push_back({p.x + offset.x(), p.y + offset.y()});
                    vertices.emplace_back(placed.back().x, placed.back().y);
                }
                surface.SetForeColor(kRed);
                surface.SetFillColor(kBlue);
                surface.Polygon(placed);
                const PolygonPixels pixels = RasterizePolygon(vertices, ratio, expected.rect());
                QPainter painter(&expected);
                for (const QRect& r : pixels.fill) {
                    painter.fillRect(r, QColor(0, 0, 255));
                }
                for (const QRect& r : pixels.outline) {
                    painter.fillRect(r, QColor(255, 0, 0));
                }
            }
            ASSERT_EQ(surface.image(), expected) << "ratio " << ratio << " round " << round;
        }
    }
}

TEST(ImageSurfaceRatio, PicturesScaleSmoothlyAndMasksStayMasks)
{
    QImage pair(2, 1, QImage::Format_RGB32);
    pair.setPixel(0, 0, qRgb(0, 0, 0));
    pair.setPixel(1, 0, qRgb(255, 255, 255));
    ImageSurface s(16, 2, kColorButtonFace, 2.0);
    s.PaintPicture(Picture(pair), 0, 0, 16, 2);
    std::set<QRgb> greys;
    for (int x = 0; x < 32; ++x) {
        greys.insert(s.image().pixel(x, 1));
    }
    EXPECT_GT(greys.size(), 4u) << "nearest-neighbour scaling gives two";

    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 2; y < 6; ++y) {
        for (int x = 1; x < 7; ++x) {
            icon.setPixel(x, y, qRgb(200, 40, 40));
        }
    }
    const Picture masked(icon);
    for (const double r : {1.25, 1.5, 3.0}) {
        ImageSurface t(10, 10, kColorButtonFace, r);
        t.PaintPicture(masked, 0, 0, 5, 5);
        const QImage once = t.Snapshot();
        t.PaintPicture(masked, 0, 0, 5, 5);
        EXPECT_EQ(t.image(), once) << r;
        for (int y = 0; y < once.height(); ++y) {
            for (int x = 0; x < once.width(); ++x) {
                // Opaque or not drawn: no blend with the face colour.
                const QRgb p = once.pixel(x, y);
                const bool red = std::abs(qRed(p) - 200) <= 2 && std::abs(qGreen(p) - 40) <= 2 &&
                                 std::abs(qBlue(p) - 40) <= 2;
                EXPECT_TRUE(p == kFace || red) << r << " at " << x << ", " << y;
            }
        }
    }
}

// Bounds are logical; Cls and clips keep to their device pixels.
// Tab stops are the caption layout's, in logical pixels: at any ratio the
// text after a tab starts where the measured width of the text before it
// says, as at ratio 1.
TEST(ImageSurfaceRatio, TextAfterATabStartsWhereItsLayoutPutsIt)
{
    struct Case {
        const char* text;
        double ratio;
    };
    for (const Case& c : {Case{"A\tTab", 1.0}, Case{"A\tTab", 1.25}, Case{"A\tTab", 1.5},
                          Case{"\tTab", 1.25}, Case{"AB\t\tTab\tx", 1.5}, Case{"A\tTab", 2.0}}) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.ratio));
        const QString text = QString::fromLatin1(c.text);
        ImageSurface whole(300, 30, kWhite, c.ratio);
        whole.SetForeColor(0);
        whole.TextOut(7, 5, text);

        // Each run drawn on its own at the width of the text before it.
        ImageSurface runs(300, 30, kWhite, c.ratio);
        runs.SetForeColor(0);
        qsizetype start = 0;
        for (const QString& run : text.split(QLatin1Char('\t'))) {
            const double before = runs.TextWidth(text.left(start));
            runs.TextOut(7 + std::int32_t(before), 5, run);
            start += run.size() + 1;
        }
        EXPECT_EQ(whole.image(), runs.image());
        EXPECT_FALSE(InkBox(whole.image(), 0xFFFFFFFF).isEmpty());
    }
}

TEST(ImageSurfaceRatio, BoundsAreLogicalPixels)
{
    ImageSurface s(20, 10, kColorButtonFace, 1.5);
    s.SetBackColor(kRed);
    s.SetBounds(QRegion(4, 2, 6, 4));
    s.Cls();
    EXPECT_EQ(InkBox(s.image(), kFace), QRect(QPoint(6, 3), QPoint(14, 8)));
    s.Refresh();
    EXPECT_TRUE(s.LastRefreshRegion().contains(QRect(4, 2, 6, 4)));
}

}  // namespace
}  // namespace orv
