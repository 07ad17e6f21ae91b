#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace orv {
class LedControl;
}

namespace orv::tools {

// The image format that `path`'s extension names, as Qt's image writers
// spell it ("png", "bmp", "jpg"...; case is ignored). Throws UsageError when
// the name has no extension or Qt has no writer for it, so a picture is
// never written in a format its name does not say.
QByteArray OutputFormat(const std::string& path);

// Writes `image` to `path` in the format its extension names (OutputFormat),
// as WriteImageFile does: through a temporary file that is renamed over the
// target, so a failure leaves any earlier file as it was; a device or FIFO is
// written into in place. Throws CommandError naming the path and the reason.
void WriteImage(const QImage& image, const std::string& path);

// Throws CommandError when the control draws nothing because its LEDs need
// more than LedControl::kMaxDrawingArea pixels.
void RequireDrawn(const LedControl& control);

}  // namespace orv::tools
