/*
 * Draws sample LED controls to PNG files for the gallery command. Each GallerySample pairs a file
 * name with a function that writes LedState fields directly. DrawGallerySample builds a headless
 * control, sets its device pixel ratio and default properties, runs that function, then calls
 * Resize and snapshots the surface. RunGallery reads --out, --scale and --zoom, creates the
 * folder, and draws and writes every sample in table order.
 */
#include "tools/gallery_command.h"

#include "control/headless_control.h"
#include "control/led_layout.h"
#include "tools/command_line.h"
#include "tools/image_output.h"

#include <QDir>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace orv::tools {
namespace {

FontPtr MakeFont(const char* name, double size, bool bold)
{
    auto font = std::make_shared<Font>();
    font->SetName(QString::fromUtf8(name));
    font->SetSize(size);
    font->SetBold(bold);
    return font;
}

// A level meter: twenty green bars fitted to the control, thirteen lit.
void ConfigureBar(HeadlessControl& led)
{
    // Styles[0] is written without resizing Styles, so this relies on InitProperties having left
    // at least one style. The two per-LED arrays are sized to match LedNum, with every LED on
    // style 0.
    LedState& s = led.State();
    s.SizeMode = 1;
    s.LedNum = 20;
    s.LedStyleIDs.assign(20, 0);
    s.LedLit.assign(20, 0);
    s.LedWidth = 9;
    s.LedHeight = 26;
    s.LedSeparation = 3;
    s.PosX = 4;
    s.PosY = 4;
    s.BorderWidth = 2;
    s.Styles[0].Shape = 1;
    s.Styles[0].OnColor = OleRgb(0x20, 0xE0, 0x40);
    s.Styles[0].OffColor = OleRgb(0x10, 0x40, 0x18);
    led.Surface().SetBackColor(OleRgb(0x10, 0x10, 0x10));
    s.Value = 13;
}

// Sixteen bits of 0xA5C3, most significant at the left, nibbles in two colours.
void ConfigureBinary(HeadlessControl& led)
{
    LedState& s = led.State();
    s.SizeMode = 1;
    // A ValueMode of 1 and a Direction of 1 match the Binary and Backward codes of the
    // LedIndicator enums.
    s.ValueMode = 1;
    s.Direction = 1;
    s.LedNum = 16;
    s.LedWidth = 16;
    s.LedHeight = 22;
    s.LedSeparation = 4;
    s.LedStyleIDs.assign(16, 0);
    s.LedLit.assign(16, 0);
    // LEDs 4 to 7 and 12 to 15 take style 1, so the colour changes every four LEDs, one nibble
    // each. StyleNum and the Styles array are both set to two.
    for (std::size_t i = 4; i < 8; ++i) {
        s.LedStyleIDs[i] = 1;
    }
    for (std::size_t i = 12; i < 16; ++i) {
        s.LedStyleIDs[i] = 1;
    }
    s.StyleNum = 2;
    s.Styles.assign(2, NewStyleEntry());
    s.Styles[0].Shape = 2;
    s.Styles[0].OnColor = OleRgb(0xFF, 0x30, 0x20);
    s.Styles[0].OffColor = OleRgb(0x50, 0x10, 0x10);
    s.Styles[1].Shape = 2;
    s.Styles[1].OnColor = OleRgb(0xFF, 0xC0, 0x00);
    s.Styles[1].OffColor = OleRgb(0x50, 0x40, 0x00);
    s.OutLineStyle = 1;
    s.InLineStyle = 1;
    s.Value = 0xA5C3;
}

// A tank gauge: a vertical column of round lamps with a title and a reading.
void ConfigureCaptions(HeadlessControl& led)
{
    LedState& s = led.State();
    s.SizeMode = 1;
    s.Orientation = 1;
    s.LedNum = 8;
    s.LedStyleIDs.assign(8, 0);
    s.LedLit.assign(8, 0);
    s.LedWidth = 18;
    s.LedHeight = 18;
    s.LedSeparation = 6;
    s.PosX = 60;
    s.PosY = 28;
    s.Styles[0].OnColor = OleRgb(0x00, 0xA0, 0xFF);
    s.Styles[0].OffColor = OleRgb(0x20, 0x30, 0x40);
    s.Value = 5;
    s.FontNum = 2;
    // FontNum matches the two fonts given; caption 1 uses font 1, and the others use font 0.
    s.Fonts = {MakeFont("Arial", 10, true), MakeFont("宋体", 9, false)};
    s.CaptionNum = 3;
    s.Captions.resize(3);
    // The fields are given in the order Text, FontID, X, Color, Y.
    s.Captions[0] = {QStringLiteral("TANK 1"), 0, 0.5, OleRgb(0, 0, 0x80), 0.07};
    s.Captions[1] = {QStringLiteral("液位"), 1, 0.2, 0, 0.5};
    s.Captions[2] = {QStringLiteral("62 %"), 0, 0.5, OleRgb(0x80, 0, 0), 0.94};
}

const std::string_view kUsage =
    "usage: orvled gallery --out DIR [--scale F] [--zoom N]\n"
    "  draws a new control and three configured ones to DIR/new.png, bar.png, binary.png\n"
    "  and captions.png, at F device pixels to a pixel (1 to 8), then each pixel N times\n"
    "  enlarged (1 to 16)\n";

const GallerySample kSamples[] = {
    {"new", [](HeadlessControl&) {}},
    {"bar", ConfigureBar},
    {"binary", ConfigureBinary},
    {"captions", ConfigureCaptions},
};

}  // namespace

std::span<const GallerySample> GallerySamples()
{
    return kSamples;
}

QImage DrawGallerySample(const GallerySample& sample, double ratio)
{
    // Every sample starts at 298 by 28. The sample's function runs after InitProperties, so any
    // field it leaves alone keeps its default, and the "new" sample shows the defaults unchanged.
    HeadlessControl led(298, 28);
    led.Surface().SetDevicePixelRatio(ratio);
    led.Control().InitProperties();
    sample.configure(led);
    led.Control().Resize();
    return led.Surface().Snapshot();
}

std::string GalleryUsage()
{
    return std::string(kUsage);
}

int RunGallery(const std::vector<std::string>& args)
{
    const Options options(args, {kUsage, {{"--out"}, {"--scale"}, {"--zoom"}}});
    int zoom = 1;
    if (const auto text = options.Get("--zoom")) {
        // atoi ignores trailing text and returns 0 for non-numbers, so the result is turned back
        // into text and compared. "08", "+3" and "3x" all fail that comparison, and "abc" fails
        // the range check.
        zoom = std::atoi(text->c_str());
        if (zoom < 1 || zoom > 16 || std::to_string(zoom) != *text) {
            throw UsageError("invalid zoom '" + *text + "': expected a whole number from 1 to 16");
        }
    }
    double scale = 1.0;
    if (const auto text = options.Get("--scale")) {
        scale = ParseScale(*text, ImageSurface::kMaxRatio);
    }
    const QString dir = QString::fromStdString(options.Require("--out"));
    // mkpath also creates missing parent folders and succeeds when the folder already exists; a
    // failure is a CommandError, so main exits 1 rather than 2.
    if (!QDir().mkpath(dir)) {
        throw CommandError("cannot create folder '" + dir.toStdString() + "'");
    }

    for (const GallerySample& sample : GallerySamples()) {
        const std::string path = QDir(dir).filePath(QString::fromUtf8(sample.name) + ".png").toStdString();
        const QImage image = DrawGallerySample(sample, scale);
        // Enlarged pixel for pixel, so the drawing can be checked by eye.
        WriteImage(zoom == 1 ? image : image.scaled(image.size() * zoom), path);
        // Each written path goes to standard output, one per line, in table order.
        std::cout << path << '\n';
    }
    return 0;
}

}  // namespace orv::tools
