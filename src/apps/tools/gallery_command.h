#pragma once

#include "control/headless_control.h"

#include <QImage>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orv::tools {

// orvled gallery --out DIR [--scale F] [--zoom N]
// Renders a new control and three configured ones (bar, binary, captions) to
// DIR/new.png, DIR/bar.png, DIR/binary.png and DIR/captions.png, and prints
// the paths written, one a line. --scale draws them at device pixel ratio F
// (1 to 8); --zoom then enlarges every pixel N times (1 to 16).
int RunGallery(const std::vector<std::string>& args);

// One control of the gallery: its file name (without .png) and how it is set
// up after a new control's defaults, before its first layout and drawing.
struct GallerySample {
    const char* name;
    std::function<void(HeadlessControl&)> configure;
};

// The gallery's controls in the order the command writes them.
std::span<const GallerySample> GallerySamples();

// The picture of `sample` on a new 298x28 control, drawn at device pixel
// ratio `ratio`.
QImage DrawGallerySample(const GallerySample& sample, double ratio = 1.0);

// The usage text printed for `orvled gallery --help`.
std::string GalleryUsage();

}  // namespace orv::tools
