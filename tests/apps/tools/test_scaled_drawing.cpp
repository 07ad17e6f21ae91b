#include "control/led_layout.h"
#include "control/led_presets.h"
#include "platform/clip_raster.h"
#include "apps/tools/gallery_command.h"
#include "support/state_access.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace orv::tools {
namespace {

// Golden pictures of the gallery and the style presets, drawn before the
// backing image could have more pixels than the control. Drawing at ratio 1
// must keep giving exactly these pixels. ORV_UPDATE_GOLDEN=1 writes them
// instead (only when a change of the picture is intended).
QString GoldenPath(const std::string& name)
{
    return QDir(QStringLiteral(ORV_TEST_DATA_DIR "/golden"))
        .filePath(QString::fromStdString(name) + ".png");
}

// Fourteen styles, one per preset, each on two neighbouring cells: the first
// lit, the second not. Cells smaller than the 32x32 icons, in all three shapes.
void ConfigurePresets(HeadlessControl& led, std::int32_t side)
{
    LedState& s = test::MutableState(led);
    s.SizeMode = 1;
    s.ValueMode = 1;
    test::Raw(s).LedNum = 28;
    s.LedWidth = side;
    s.LedHeight = side;
    s.LedSeparation = 2;
    test::Raw(s).StyleNum = 14;
    test::Raw(s).Styles.assign(14, NewStyleEntry());
    test::Raw(s).LedStyleIDs.resize(28);
    test::Raw(s).LedLit.assign(28, 0);
    for (std::int32_t i = 0; i < 28; ++i) {
        s.LedStyleIDAt(std::size_t(i)) = i / 2;
    }
    for (std::int32_t p = 1; p <= 14; ++p) {
        ApplyStylePreset(s, p - 1, p);
        s.StyleAt(std::size_t(p - 1)).Shape = p % 3;
    }
    s.Value = 0x5555555;  // every even LED lit
}

struct Golden {
    std::string name;
    std::function<void(HeadlessControl&)> configure;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

std::vector<Golden> Goldens()
{
    std::vector<Golden> goldens;
    for (const GallerySample& sample : GallerySamples()) {
        goldens.push_back({sample.name, sample.configure});
    }
    goldens.push_back({"presets-16", [](HeadlessControl& led) { ConfigurePresets(led, 16); }});
    goldens.push_back({"presets-24", [](HeadlessControl& led) { ConfigurePresets(led, 24); }});
    return goldens;
}

QImage Draw(const Golden& golden, double ratio = 1.0)
{
    return DrawGallerySample({golden.name.c_str(), golden.configure}, ratio);
}

class GoldenPicture : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenPicture, RatioOneDrawsTheSamePixels)
{
    const QImage drawn = Draw(GetParam()).convertToFormat(QImage::Format_RGB32);
    const QString path = GoldenPath(GetParam().name);
    if (qEnvironmentVariableIntValue("ORV_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(drawn.save(path));
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    ASSERT_EQ(drawn.size(), golden.size());
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y) {
        for (int x = 0; x < golden.width(); ++x) {
            differing += drawn.pixel(x, y) != golden.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, GoldenPicture, ::testing::ValuesIn(Goldens()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

const double kRatios[] = {1.0, 1.25, 1.5, 2.0, 3.0};

// The 1x pixel a device pixel's centre lies in.
int LogicalOf(int device, double ratio) { return int(std::floor((device + 0.5) / ratio)); }

struct Scaled {
    Golden golden;
    double ratio;
};

void PrintTo(const Scaled& s, std::ostream* os) { *os << s.golden.name << " at " << s.ratio; }

std::vector<Scaled> GalleryAtRatios()
{
    std::vector<Scaled> cases;
    for (const Golden& g : Goldens()) {
        if (g.name.rfind("presets", 0) != 0) {
            for (double r : kRatios) {
                cases.push_back({g, r});
            }
        }
    }
    return cases;
}

std::string ScaledName(const ::testing::TestParamInfo<Scaled>& info)
{
    return info.param.golden.name + "_at_" +
           std::to_string(int(std::lround(info.param.ratio * 100)));
}

class ScaledPicture : public ::testing::TestWithParam<Scaled> {};

// The picture is the logical size times the ratio, and wherever the 1x
// picture is one colour over a 3x3 block (cells, frame bands, background),
// every device pixel whose centre lies in the block's middle pixel has that
// colour: the cells' centres, the frame bands r times as thick, no seam.
// Captions are drawn at their own size, so pixels near text are left out.
TEST_P(ScaledPicture, KeepsTheColoursOfThe1xPictureAwayFromEdges)
{
    const double r = GetParam().ratio;
    const QImage one = Draw(GetParam().golden).convertToFormat(QImage::Format_RGB32);
    const QImage scaled = Draw(GetParam().golden, r).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(scaled.width(), DeviceEdge(one.width(), r));
    ASSERT_EQ(scaled.height(), DeviceEdge(one.height(), r));
    // Pixels within reach of a caption's glyphs, which scale with their font.
    const auto nearText = [&](int x, int y) {
        return GetParam().golden.name == "captions" && !(x >= 55 && x <= 88 && y >= 25 && y <= 220);
    };
    const auto uniform = [&](int x, int y) {
        if (x < 1 || y < 1 || x + 1 >= one.width() || y + 1 >= one.height()) {
            return false;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (one.pixel(x + dx, y + dy) != one.pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    int checked = 0;
    int differing = 0;
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            const int lx = LogicalOf(x, r);
            const int ly = LogicalOf(y, r);
            if (nearText(lx, ly) || !uniform(lx, ly)) {
                continue;
            }
            ++checked;
            if (scaled.pixel(x, y) != one.pixel(lx, ly) && ++differing <= 5) {
                ADD_FAILURE() << "device (" << x << ", " << y << ") of 1x (" << lx << ", " << ly
                              << ")";
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(checked, scaled.width() * scaled.height() / 10);
}

INSTANTIATE_TEST_SUITE_P(Gallery, ScaledPicture, ::testing::ValuesIn(GalleryAtRatios()),
                         ScaledName);

// A control of abutting cells in two alternating colours, with a frame.
struct Abutting {
    HeadlessControl led{10, 10};
    std::vector<CellRectL> cells;

    Abutting(double ratio, std::int32_t shape, std::int32_t width, std::int32_t height)
    {
        led.Surface().SetDevicePixelRatio(ratio);
        led.Control().InitProperties();
        LedState& s = test::MutableState(led);
        s.SizeMode = 1;
        test::Raw(s).LedNum = 9;
        s.LedWidth = width;
        s.LedHeight = height;
        s.LedSeparation = 0;
        s.PosX = 0;
        s.PosY = 0;
        s.BorderWidth = 1;
        test::Raw(s).StyleNum = 2;
        test::Raw(s).Styles.assign(2, NewStyleEntry());
        test::Raw(s).LedStyleIDs.resize(9);
        test::Raw(s).LedLit.assign(9, 0);
        for (std::size_t i = 0; i < 9; ++i) {
            s.LedStyleIDAt(i) = std::int32_t(i % 2);
        }
        for (StyleEntry& style : test::Raw(s).Styles) {
            style.Shape = shape;
        }
        s.StyleAt(0).OffColor = OleRgb(0xFF, 0, 0);
        s.StyleAt(1).OffColor = OleRgb(0, 0, 0xFF);
        s.Value = 0;
        led.Control().Resize();
        const ClientSize client{led.Surface().ScaleWidth(), led.Surface().ScaleHeight()};
        for (std::int32_t i = 0; i < 9; ++i) {
            cells.push_back(CellRect(s, i, s.Direction, client));
        }
    }
};

class FractionalRatio : public ::testing::TestWithParam<double> {};

// Rectangular cells sharing edges: cell i covers exactly the device columns
// [DeviceEdge(left), DeviceEdge(right)) and rows alike, in its own colour.
TEST_P(FractionalRatio, AbuttingCellsNeitherOverlapNorLeaveASeam)
{
    const double r = GetParam();
    for (const std::int32_t width : {3, 5, 7}) {
        Abutting a(r, 1, width, 5);
        const QImage image = a.led.Surface().Snapshot();
        for (std::size_t i = 0; i < a.cells.size(); ++i) {
            const CellRectL& c = a.cells[i];
            const QRgb colour = i % 2 == 0 ? qRgb(0xFF, 0, 0) : qRgb(0, 0, 0xFF);
            for (std::int64_t y = DeviceEdge(c.Top, r); y < DeviceEdge(c.Bottom, r); ++y) {
                for (std::int64_t x = DeviceEdge(c.Left, r); x < DeviceEdge(c.Right, r); ++x) {
                    ASSERT_EQ(image.pixel(int(x), int(y)), colour)
                        << "width " << width << " cell " << i << " at (" << x << ", " << y << ")";
                }
            }
            // Beyond the row the frame begins.
            const int below = int(DeviceEdge(c.Bottom, r));
            EXPECT_NE(image.pixel(int(DeviceEdge(c.Left, r)), below), colour) << "cell " << i;
        }
    }
}

// Round cells keep to their own device columns, so no cell covers a pixel of
// its neighbour's.
TEST_P(FractionalRatio, RoundCellsStayInsideTheirDeviceEdges)
{
    const double r = GetParam();
    for (const std::int32_t shape : {0, 2}) {
        Abutting a(r, shape, 7, 7);
        const QImage image = a.led.Surface().Snapshot();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb p = image.pixel(x, y);
                if (p != qRgb(0xFF, 0, 0) && p != qRgb(0, 0, 0xFF)) {
                    continue;
                }
                const auto cell =
                    std::find_if(a.cells.begin(), a.cells.end(), [&](const CellRectL& c) {
                        return x >= DeviceEdge(c.Left, r) && x < DeviceEdge(c.Right, r);
                    });
                ASSERT_NE(cell, a.cells.end()) << x;
                const bool even = (cell - a.cells.begin()) % 2 == 0;
                ASSERT_EQ(p, even ? qRgb(0xFF, 0, 0) : qRgb(0, 0, 0xFF))
                    << "shape " << shape << " at " << x;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FractionalRatio, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& info) {
                             return std::to_string(int(std::lround(info.param * 100)));
                         });

// The left edge of each row of a round cell, device pixels.
std::vector<int> LeftEdges(const QImage& image, const QRect& cell, QRgb colour)
{
    std::vector<int> edges;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixel(x, y) == colour) {
                edges.push_back(x - cell.left());
                break;
            }
        }
    }
    return edges;
}

// A lit round cell of the tank gauge at 2 is drawn from the circle itself:
// more distinct edge steps than at 1, and not each 1x row doubled.
TEST(ScaledShapes, EllipseAt2IsNoDoubledStaircase)
{
    const Golden gauge = Goldens()[3];
    ASSERT_EQ(gauge.name, "captions");
    HeadlessControl probe(298, 28);
    probe.Control().InitProperties();
    gauge.configure(probe);
    probe.Control().Resize();
    const ClientSize client{probe.Surface().ScaleWidth(), probe.Surface().ScaleHeight()};
    const CellRectL c = CellRect(probe.State(), 0, probe.State().Direction, client);
    const QRgb lit = qRgb(0x00, 0xA0, 0xFF);

    const QImage one = Draw(gauge);
    const QImage two = Draw(gauge, 2.0);
    const std::vector<int> at1 =
        LeftEdges(one, QRect(QPoint(c.Left, c.Top), QPoint(c.Right - 1, c.Bottom - 1)), lit);
    const std::vector<int> at2 = LeftEdges(
        two, QRect(QPoint(2 * c.Left, 2 * c.Top), QPoint(2 * c.Right - 1, 2 * c.Bottom - 1)), lit);
    ASSERT_EQ(at1.size(), std::size_t(c.Bottom - c.Top));
    ASSERT_EQ(at2.size(), 2 * at1.size());
    const std::set<int> steps1(at1.begin(), at1.end());
    const std::set<int> steps2(at2.begin(), at2.end());
    EXPECT_GT(steps2.size(), steps1.size());
    bool rowPairDiffers = false;
    for (std::size_t y = 0; y + 1 < at2.size(); y += 2) {
        rowPairDiffers = rowPairDiffers || at2[y] != at2[y + 1];
    }
    EXPECT_TRUE(rowPairDiffers);
}

// A 32x32 icon on a 16x16 rectangular cell at 2 shows every pixel of the icon.
TEST(ScaledPictures, IconWithMorePixelsThanItsCellIsUsedAtFullResolution)
{
    const Golden presets = Goldens()[4];
    ASSERT_EQ(presets.name, "presets-16");
    HeadlessControl led(10, 10);
    led.Surface().SetDevicePixelRatio(2.0);
    led.Control().InitProperties();
    presets.configure(led);
    led.Control().Resize();
    const ClientSize client{led.Surface().ScaleWidth(), led.Surface().ScaleHeight()};
    const LedState& s = led.State();
    ASSERT_EQ(s.Styles()[0].Shape, 1);                        // preset 1, a rectangle
    const CellRectL c = CellRect(s, 0, s.Direction, client);  // lit
    const QImage icon = s.Styles()[0].OnPicture->image().convertToFormat(QImage::Format_ARGB32);
    const QImage& image = led.Surface().image();
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icon.pixel(x, y);
            if (qAlpha(p) == 255) {
                ++opaque;
                ASSERT_EQ(image.pixel(2 * c.Left + x, 2 * c.Top + y), p | 0xFF000000u)
                    << x << ", " << y;
            }
        }
    }
    EXPECT_GT(opaque, 200);
}

// Value changes repaint only what they drew and report it in logical pixels:
// a window showing the reported regions, a device pixel wherever it lies
// wholly inside one, looks the same as a full drawing, whatever the ratio.
class PartialRepaint : public ::testing::TestWithParam<double> {};

TEST_P(PartialRepaint, EqualsAFullDrawing)
{
    const double r = GetParam();
    for (const std::string name : {"captions", "binary", "presets-24"}) {
        const auto goldens = Goldens();
        const auto golden = std::find_if(goldens.begin(), goldens.end(),
                                         [&](const Golden& g) { return g.name == name; });
        HeadlessControl led(10, 10);
        led.Surface().SetDevicePixelRatio(r);
        led.Control().InitProperties();
        golden->configure(led);
        LedState& s = test::MutableState(led);
        // Captions over the cells, so repainted cells cover caption pixels.
        test::Raw(s).FontNum = 1;
        test::Raw(s).Fonts.resize(1);
        s.FontAt(0) = std::make_shared<Font>(*Font::Default());
        s.Fonts()[0]->SetSize(11);
        test::Raw(s).CaptionNum = 2;
        test::Raw(s).Captions.resize(2);
        s.CaptionAt(0) = {QStringLiteral("Wg 8"), 0, 0.31, OleRgb(0xFF, 0xFF, 0xFF), 0.5};
        s.CaptionAt(1) = {QStringLiteral("Qy"), 0, 0.52, OleRgb(0x20, 0x20, 0x20), 0.33};
        led.Control().Resize();
        ImageSurface& surface = led.Surface();
        QImage screen = surface.Snapshot();
        // A device pixel shows what was drawn when it lies wholly inside the
        // region: the strictest mapping a window could make.
        surface.SetRefreshHandler([&](const QRegion& logical) {
            const QRect box = logical.boundingRect();
            for (int y = int(std::floor(box.top() * r)); y < int(std::ceil((box.bottom() + 1) * r));
                 ++y) {
                for (int x = int(std::floor(box.left() * r));
                     x < int(std::ceil((box.right() + 1) * r)); ++x) {
                    if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) {
                        continue;
                    }
                    const QRect covered(
                        QPoint(int(std::floor(x / r)), int(std::floor(y / r))),
                        QPoint(int(std::ceil((x + 1) / r)) - 1, int(std::ceil((y + 1) / r)) - 1));
                    if ((QRegion(covered) - logical).isEmpty()) {
                        screen.setPixel(x, y, surface.image().pixel(x, y));
                    }
                }
            }
        });
        for (const std::int32_t value : {0x3, 0x0, 0x5A5, 0xFFF, 0x1, 0x1234, 0x7}) {
            led.Control().SetValue(value %
                                   std::max(1, s.ValueMode != 0 ? 0x10000 : s.LedNum() + 1));
            const QImage shown = screen;
            const QImage drawnSoFar = surface.Snapshot();
            led.Control().RedrawAll();
            const QImage full = surface.Snapshot();
            ASSERT_EQ(drawnSoFar, full) << name << " value " << value << ": the image itself";
            for (int y = 0; y < full.height(); ++y) {
                for (int x = 0; x < full.width(); ++x) {
                    ASSERT_EQ(shown.pixel(x, y), full.pixel(x, y))
                        << name << " value " << value << ": what the window shows at (" << x << ", "
                        << y << ")";
                }
            }
        }
        surface.SetRefreshHandler({});
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PartialRepaint, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0),
                         [](const auto& info) {
                             return std::to_string(int(std::lround(info.param * 100)));
                         });

}  // namespace
}  // namespace orv::tools
