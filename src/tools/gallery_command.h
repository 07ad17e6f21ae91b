#pragma once

#include <string>
#include <vector>

namespace orv::tools {

// orvled gallery --out DIR [--zoom N]
// Renders a new control and three configured ones (bar, binary, captions) to
// DIR/new.png, DIR/bar.png, DIR/binary.png and DIR/captions.png, and prints
// the paths written, one a line. --zoom enlarges every pixel N times (1 to 16).
int RunGallery(const std::vector<std::string>& args);

// The usage text printed for `orvled gallery --help`.
std::string GalleryUsage();

}  // namespace orv::tools
