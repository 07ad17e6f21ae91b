#include "apps/tools/gallery_command.h"

#include "control/headless_control.h"
#include "control/led_layout.h"
#include "apps/tools/command_line.h"
#include "apps/tools/image_output.h"

#include <filesystem>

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

// The look of style `id`.
void SetStyle(LedControl& c, std::int32_t id, std::int32_t shape, OleColor on, OleColor off)
{
    c.SetStyleID(id);
    c.SetStyleShape(shape);
    c.SetStyleOnColor(on);
    c.SetStyleOffColor(off);
    c.SetStyleID(0);
}

// A level meter: twenty green bars fitted to the control, thirteen lit.
void ConfigureBar(HeadlessControl& led)
{
    LedControl& c = led.Control();
    c.SetSizeMode(1);
    c.SetLedNum(20);
    c.SetLedWidth(9);
    c.SetLedHeight(26);
    c.SetLedSeparation(3);
    c.SetPosX(4);
    c.SetPosY(4);
    c.SetBorderWidth(2);
    SetStyle(c, 0, 1, OleRgb(0x20, 0xE0, 0x40), OleRgb(0x10, 0x40, 0x18));
    led.Surface().SetBackColor(OleRgb(0x10, 0x10, 0x10));
    c.SetValue(13);
}

// Sixteen bits of 0xA5C3, most significant at the left, nibbles in two colours.
void ConfigureBinary(HeadlessControl& led)
{
    LedControl& c = led.Control();
    c.SetSizeMode(1);
    c.SetValueMode(1);
    c.SetDirection(1);
    c.SetLedNum(16);
    c.SetLedWidth(16);
    c.SetLedHeight(22);
    c.SetLedSeparation(4);
    c.SetStyleNum(2);
    for (std::int32_t i : {4, 5, 6, 7, 12, 13, 14, 15}) {
        c.SetLedID(i);
        c.SetLedStyleID(1);
    }
    c.SetLedID(0);
    SetStyle(c, 0, 2, OleRgb(0xFF, 0x30, 0x20), OleRgb(0x50, 0x10, 0x10));
    SetStyle(c, 1, 2, OleRgb(0xFF, 0xC0, 0x00), OleRgb(0x50, 0x40, 0x00));
    c.SetOutLineStyle(1);
    c.SetInLineStyle(1);
    c.SetValue(0xA5C3);
}

// A tank gauge: a vertical column of round lamps with a title and a reading.
void ConfigureCaptions(HeadlessControl& led)
{
    LedControl& c = led.Control();
    c.SetSizeMode(1);
    c.SetOrientation(1);
    c.SetLedNum(8);
    c.SetLedWidth(18);
    c.SetLedHeight(18);
    c.SetLedSeparation(6);
    c.SetPosX(60);
    c.SetPosY(28);
    SetStyle(c, 0, 0, OleRgb(0x00, 0xA0, 0xFF), OleRgb(0x20, 0x30, 0x40));
    c.SetValue(5);
    c.SetFontNum(2);
    const FontPtr fonts[] = {MakeFont("Arial", 10, true), MakeFont("宋体", 9, false)};
    for (std::int32_t i = 0; i < 2; ++i) {
        c.SetFontID(i);
        c.SetFont(fonts[i]);
    }
    c.SetFontID(0);
    c.SetCaptionNum(3);
    const CaptionEntry captions[] = {
        {QStringLiteral("TANK 1"), 0, 0.5, OleRgb(0, 0, 0x80), 0.07},
        {QStringLiteral("液位"), 1, 0.2, 0, 0.5},
        {QStringLiteral("62 %"), 0, 0.5, OleRgb(0x80, 0, 0), 0.94},
    };
    for (std::int32_t i = 0; i < 3; ++i) {
        c.SetCaptionID(i);
        c.SetCaptionText(captions[i].Text);
        c.SetCaptionFontID(captions[i].FontID);
        c.SetCaptionX(captions[i].X);
        c.SetCaptionColor(captions[i].Color);
        c.SetCaptionY(captions[i].Y);
    }
    c.SetCaptionID(0);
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

std::span<const GallerySample> GallerySamples() { return kSamples; }

QImage DrawGallerySample(const GallerySample& sample, double ratio)
{
    HeadlessControl led(298, 28);
    led.Surface().SetDevicePixelRatio(ratio);
    led.Control().InitProperties();
    sample.configure(led);
    led.Control().Resize();
    return led.Surface().Snapshot();
}

std::string GalleryUsage() { return std::string(kUsage); }

int RunGallery(const std::vector<std::string>& args)
{
    const Options options(args, {kUsage, {{"--out"}, {"--scale"}, {"--zoom"}}});
    int zoom = 1;
    if (const auto text = options.Get("--zoom")) {
        zoom = std::atoi(text->c_str());
        if (zoom < 1 || zoom > 16 || std::to_string(zoom) != *text) {
            throw UsageError("invalid zoom '" + *text + "': expected a whole number from 1 to 16");
        }
    }
    double scale = 1.0;
    if (const auto text = options.Get("--scale")) {
        scale = ParseScale(*text, ImageSurface::kMaxRatio);
    }
    // The folder's bytes as given: a name that is not UTF-8 stays itself.
    const std::filesystem::path dir = options.Require("--out");
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir, error)) {
        throw CommandError("cannot create folder \"" + dir.string() + "\": " +
                           (error ? error.message() : "a file of that name is in the way"));
    }

    for (const GallerySample& sample : GallerySamples()) {
        const std::string path = (dir / (std::string(sample.name) + ".png")).string();
        const QImage image = DrawGallerySample(sample, scale);
        // Enlarged pixel for pixel, so the drawing can be checked by eye.
        WriteImage(zoom == 1 ? image : image.scaled(image.size() * zoom), path);
        std::cout << path << '\n';
    }
    return 0;
}

}  // namespace orv::tools
