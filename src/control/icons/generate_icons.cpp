// Draws the 25 icons of the built-in style presets and writes them as
// 32 x 32, 16-colour .ico files named by resource id (icon_02.ico ...).
//
//   orv_icon_generator OUTDIR
//
// The icons are committed; run this only to change them. Every shape is drawn
// aliased in exact palette colours, then mapped to palette indices, so the
// output is the same byte for byte on every run.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr int kSide = 32;

// The standard 16-colour palette, in the order the .ico palette stores it.
enum Pal : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
};
constexpr std::array<QRgb, 16> kPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// A 32 x 32 drawing in palette colours; pixels never painted stay transparent.
class Canvas {
public:
    Canvas() : image_(kSide, kSide, QImage::Format_ARGB32) { image_.fill(Qt::transparent); }

    void Set(int x, int y, Pal colour)
    {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) {
            image_.setPixel(x, y, kPalette[colour]);
        }
    }

    // Paints every pixel whose centre the predicate accepts with the colour
    // it returns (or leaves it alone for -1).
    void Shade(const std::function<int(double x, double y)>& colourAt)
    {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const int colour = colourAt(x + 0.5, y + 0.5);
                if (colour >= 0) {
                    Set(x, y, Pal(colour));
                }
            }
        }
    }

    // Inclusive pixel rectangle, drawn with an aliased painter.
    void FillRect(int left, int top, int right, int bottom, Pal colour)
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor(kPalette[colour]));
    }

    // Rows of a bitmap: '#' paints, anything else is left alone.
    void Glyph(int left, int top, std::span<const std::string_view> rows, Pal colour)
    {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == '#') {
                    Set(left + int(c), top + int(r), colour);
                }
            }
        }
    }

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// Light falls from the top left: +1 facing it, -1 facing away.
double Facing(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    return length == 0.0 ? 0.0 : -(dx + dy) / (length * std::sqrt(2.0));
}

// --- Lamp -------------------------------------------------------------------

struct LampLook {
    Pal face;
    Pal shade;  // the face's lower right, turned away from the light
};

void DrawLamp(Canvas& canvas, LampLook look)
{
    constexpr double c = kSide / 2.0;
    canvas.Shade([&](double x, double y) -> int {
        const double dx = x - c;
        const double dy = y - c;
        const double d = std::hypot(dx, dy);
        const double light = Facing(dx, dy);
        if (d > 15.8) {
            return -1;
        }
        if (d > 14.6) {  // outer rim of the bezel
            return light > 0.25 ? White : (light < -0.25 ? Black : Grey);
        }
        if (d > 12.8) {  // bezel body
            return light > 0.55 ? Silver : Grey;
        }
        if (d > 11.8) {  // lip where the face sinks into the bezel
            return light < -0.25 ? White : Black;
        }
        // Face: a small highlight up and to the left, shade at the lower right.
        if (std::hypot(x - (c - 4.5), y - (c - 4.5)) < 2.3) {
            return White;
        }
        if (d > 8.5 && light < -0.2) {
            return look.shade;
        }
        return look.face;
    });
}

// --- Bar segment ----------------------------------------------------------

struct SegmentLook {
    Pal face;
    Pal band;
    bool horizontal;
};

// An inclusive pixel rectangle with its four corners cut at 45 degrees.
bool InBevelled(double x, double y, int left, int top, int right, int bottom, int cut)
{
    const double l = x - left;
    const double t = y - top;
    const double r = right + 1 - x;
    const double b = bottom + 1 - y;
    const double k = cut + 1.0;
    return l > 0 && t > 0 && r > 0 && b > 0 && l + t > k && r + t > k && l + b > k && r + b > k;
}

void DrawSegment(Canvas& canvas, SegmentLook look)
{
    // The face, and behind it the same outline moved down and right by the
    // band's width, so the band shows along the right and bottom sides. The
    // segment runs the icon's full length, so that neighbouring cells join
    // into one bar, and keeps a margin on both long sides.
    constexpr int kBand = 2;
    constexpr int kCut = 3;
    constexpr int kWidth = 14;
    const int long0 = 0;
    const int long1 = kSide - 1 - kBand;
    const int short0 = (kSide - kWidth - kBand) / 2;
    const int short1 = short0 + kWidth - 1;
    const int left = look.horizontal ? long0 : short0;
    const int right = look.horizontal ? long1 : short1;
    const int top = look.horizontal ? short0 : long0;
    const int bottom = look.horizontal ? short1 : long1;
    canvas.Shade([&](double x, double y) -> int {
        if (InBevelled(x, y, left, top, right, bottom, kCut)) {
            return look.face;
        }
        if (InBevelled(x, y, left + kBand, top + kBand, right + kBand, bottom + kBand, kCut)) {
            return look.band;
        }
        return -1;
    });
}

// --- Rocker switch ----------------------------------------------------------

// A panel-mounted rocker, upper half black and lower half red, pressed in at
// one end: the pressed half sinks into the dark opening and looks short, the
// other half stands out long and catches the light.
void DrawRocker(Canvas& canvas, bool pressedAtTop)
{
    // Bezel, raised: light on the top and left, shadow on the bottom and right.
    canvas.FillRect(6, 1, 25, 30, Silver);
    canvas.FillRect(6, 1, 25, 1, White);
    canvas.FillRect(6, 1, 6, 30, White);
    canvas.FillRect(7, 29, 25, 29, Grey);
    canvas.FillRect(24, 2, 24, 29, Grey);
    canvas.FillRect(6, 30, 25, 30, Black);
    canvas.FillRect(25, 1, 25, 30, Black);
    // The opening the rocker sits in.
    canvas.FillRect(9, 4, 22, 27, Black);
    canvas.FillRect(9, 4, 22, 4, Grey);
    canvas.FillRect(9, 4, 9, 27, Grey);

    constexpr int kLeft = 11;
    constexpr int kRight = 20;
    if (pressedAtTop) {
        // Upper half sunk and short, in shadow.
        canvas.FillRect(kLeft, 7, kRight, 11, Black);
        canvas.FillRect(kLeft, 7, kRight, 7, Grey);
        // Lower half out and long: red, lit at the crest, darker towards its end.
        canvas.FillRect(kLeft, 12, kRight, 26, Red);
        canvas.FillRect(kLeft, 12, kRight, 12, White);
        canvas.FillRect(kRight, 13, kRight, 26, Maroon);
        canvas.FillRect(kLeft, 25, kRight, 26, Maroon);
    } else {
        // Upper half out and long: black, its edges catching the light.
        canvas.FillRect(kLeft, 5, kRight, 19, Black);
        canvas.FillRect(kLeft, 5, kRight, 5, Silver);
        canvas.FillRect(kLeft, 5, kLeft, 19, Grey);
        canvas.FillRect(kLeft, 19, kRight, 19, Silver);
        // Lower half sunk and short: red in shadow.
        canvas.FillRect(kLeft, 20, kRight, 24, Maroon);
    }
}

// --- Key cap ----------------------------------------------------------------

constexpr std::string_view kLetterO[] = {
    ".####.", "######", "##..##", "##..##", "##..##", "##..##", "##..##", "######", ".####.",
};
constexpr std::string_view kLetterF[] = {
    "#####", "#####", "##...", "##...", "####.", "####.", "##...", "##...", "##...",
};
constexpr std::string_view kLetterN[] = {
    "##...##", "###..##", "###..##", "####.##", "##.####",
    "##..###", "##..###", "##...##", "##...##",
};

// A grey key cap seen from the front: the top face framed by its four
// sloping sides, the upper and left ones lit, the lower and right ones in
// shadow, with a dark outline and slightly rounded corners.
void DrawKeyCap(Canvas& canvas, std::span<const std::span<const std::string_view>> word, Pal ink)
{
    constexpr int kOutL = 1, kOutT = 2, kOutR = 30, kOutB = 29;
    constexpr int kFaceL = 5, kFaceT = 5, kFaceR = 26, kFaceB = 24;
    for (int y = kOutT; y <= kOutB; ++y) {
        for (int x = kOutL; x <= kOutR; ++x) {
            const bool cornerX = x == kOutL || x == kOutR;
            const bool cornerY = y == kOutT || y == kOutB;
            if (cornerX && cornerY) {
                continue;  // rounded corner
            }
            Pal colour = Silver;
            if (cornerX || cornerY) {
                colour = Black;
            } else if (x < kFaceL || x > kFaceR || y < kFaceT || y > kFaceB) {
                // The side whose slope the pixel lies on, by depth into it.
                const double left = double(kFaceL - x) / (kFaceL - kOutL);
                const double right = double(x - kFaceR) / (kOutR - kFaceR);
                const double top = double(kFaceT - y) / (kFaceT - kOutT);
                const double bottom = double(y - kFaceB) / (kOutB - kFaceB);
                const double deepest = std::max({left, right, top, bottom});
                colour = (deepest == top || deepest == left) ? White : Grey;
            }
            canvas.Set(x, y, colour);
        }
    }
    // The word, centred on the top face, letters two pixels apart.
    constexpr int kGap = 2;
    int width = -kGap;
    for (const auto& letter : word) {
        width += int(letter[0].size()) + kGap;
    }
    const int height = int(word[0].size());
    int x = kFaceL + (kFaceR - kFaceL + 1 - width) / 2;
    const int y = kFaceT + (kFaceB - kFaceT + 1 - height) / 2;
    for (const auto& letter : word) {
        canvas.Glyph(x, y, letter, ink);
        x += int(letter[0].size()) + kGap;
    }
}

// --- The icon set -----------------------------------------------------------

struct IconSpec {
    int id;
    std::function<void(Canvas&)> draw;
};

std::vector<IconSpec> IconSet()
{
    const auto lamp = [](Pal face, Pal shade) {
        return [=](Canvas& c) { DrawLamp(c, {face, shade}); };
    };
    const auto upright = [](Pal face, Pal band) {
        return [=](Canvas& c) { DrawSegment(c, {face, band, false}); };
    };
    const auto lying = [](Pal face, Pal band) {
        return [=](Canvas& c) { DrawSegment(c, {face, band, true}); };
    };
    static constexpr std::span<const std::string_view> kOff[] = {kLetterO, kLetterF, kLetterF};
    static constexpr std::span<const std::string_view> kOn[] = {kLetterO, kLetterN};
    return {
        {2, lamp(Red, Maroon)},
        {4, lamp(Lime, Green)},
        {6, lamp(Blue, Navy)},
        {8, lamp(Yellow, Olive)},
        {9, lamp(Black, Black)},
        {10, upright(Red, Red)},
        {11, upright(Maroon, Black)},
        {12, upright(Lime, Olive)},
        {13, upright(Olive, Black)},
        {14, upright(Blue, Blue)},
        {15, upright(Navy, Black)},
        {16, upright(Yellow, Green)},
        {17, upright(Olive, Black)},
        {18, lying(Red, Red)},
        {19, lying(Maroon, Black)},
        {20, lying(Lime, Green)},
        {21, lying(Green, Black)},
        {22, lying(Blue, Blue)},
        {23, lying(Navy, Black)},
        {24, lying(Yellow, Green)},
        {25, lying(Olive, Black)},
        {26, [](Canvas& c) { DrawRocker(c, true); }},
        {27, [](Canvas& c) { DrawRocker(c, false); }},
        {28, [](Canvas& c) { DrawKeyCap(c, kOff, Black); }},
        {29, [](Canvas& c) { DrawKeyCap(c, kOn, Red); }},
    };
}

// --- .ico encoding ----------------------------------------------------------

// Palette index of the nearest colour; the drawing uses exact palette colours,
// this only guards against a stray blend.
std::uint8_t NearestIndex(QRgb pixel)
{
    std::uint8_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const int dr = qRed(pixel) - qRed(kPalette[i]);
        const int dg = qGreen(pixel) - qGreen(kPalette[i]);
        const int db = qBlue(pixel) - qBlue(kPalette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::uint8_t(i);
        }
    }
    return best;
}

void PutU8(QByteArray& out, unsigned value) { out.append(char(value & 0xFFu)); }
void PutU16(QByteArray& out, unsigned value)
{
    PutU8(out, value);
    PutU8(out, value >> 8);
}
void PutU32(QByteArray& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

// One 32 x 32 image as an icon file: ICONDIR, one ICONDIRENTRY, then a
// 4-bit BMP (BITMAPINFOHEADER with doubled height, 16-entry palette, colour
// rows bottom up, then the 1-bit AND mask, 1 = transparent).
QByteArray EncodeIco(const QImage& image)
{
    constexpr std::uint32_t kXorRow = kSide / 2;  // 4 bits a pixel, already a multiple of 4
    constexpr std::uint32_t kAndRow = 4;          // 32 bits padded to 4 bytes
    constexpr std::uint32_t kHeader = 40;
    constexpr std::uint32_t kBits = (kXorRow + kAndRow) * kSide;
    constexpr std::uint32_t kImageBytes = kHeader + 16 * 4 + kBits;

    QByteArray out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // type: icon
    PutU16(out, 1);  // one image
    PutU8(out, kSide);
    PutU8(out, kSide);
    PutU8(out, 16);  // colours
    PutU8(out, 0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, kImageBytes);
    PutU32(out, 6 + 16);  // offset of the image

    PutU32(out, kHeader);
    PutU32(out, kSide);
    PutU32(out, 2 * kSide);  // colour rows and mask rows
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, 0);  // uncompressed
    PutU32(out, kBits);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 16);
    PutU32(out, 0);
    for (QRgb colour : kPalette) {
        PutU8(out, unsigned(qBlue(colour)));
        PutU8(out, unsigned(qGreen(colour)));
        PutU8(out, unsigned(qRed(colour)));
        PutU8(out, 0);
    }
    const auto transparent = [&](int x, int y) { return qAlpha(image.pixel(x, y)) < 128; };
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; x += 2) {
            // Transparent pixels carry black, so that XOR leaves the screen alone.
            const unsigned hi = transparent(x, y) ? 0 : NearestIndex(image.pixel(x, y));
            const unsigned lo = transparent(x + 1, y) ? 0 : NearestIndex(image.pixel(x + 1, y));
            PutU8(out, (hi << 4) | lo);
        }
    }
    for (int y = kSide - 1; y >= 0; --y) {
        std::uint32_t bits = 0;
        for (int x = 0; x < kSide; ++x) {
            if (transparent(x, y)) {
                bits |= 0x80000000u >> x;
            }
        }
        // The row's leftmost pixel is the most significant bit of its first byte.
        PutU8(out, bits >> 24);
        PutU8(out, bits >> 16);
        PutU8(out, bits >> 8);
        PutU8(out, bits);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // Raster drawing on a QImage needs no application object or display.
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_icon_generator OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const IconSpec& icon : IconSet()) {
        Canvas canvas;
        icon.draw(canvas);
        const QString name = QStringLiteral("icon_%1.ico").arg(icon.id, 2, 10, QLatin1Char('0'));
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(EncodeIco(canvas.image())) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
