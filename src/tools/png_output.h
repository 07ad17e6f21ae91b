#pragma once

#include <QImage>

#include <string>

namespace orv::tools {

// Writes `image` as PNG to `path` through a temporary file that is renamed
// over the target, so a failure leaves any earlier file as it was. Throws
// CommandError naming the path and the reason.
void WritePng(const QImage& image, const std::string& path);

}  // namespace orv::tools
