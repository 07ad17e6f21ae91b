#include "apps/tools/image_output.h"

#include "control/led_control.h"
#include "platform/file_access.h"
#include "apps/tools/command_line.h"

#include <QFileInfo>
#include <QImageWriter>

namespace orv::tools {

QByteArray OutputFormat(const std::string& path)
{
    const QByteArray suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower().toUtf8();
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    if (!suffix.isEmpty() && formats.contains(suffix)) {
        return suffix;
    }
    const std::string known = formats.join(", ").toStdString();
    if (suffix.isEmpty()) {
        throw UsageError("'" + path + "' has no extension to name its image format (" + known +
                         ")");
    }
    throw UsageError("'" + path + "': cannot write images of type '" + suffix.toStdString() +
                     "' (" + known + ")");
}

void WriteImage(const QImage& image, const std::string& path)
{
    const QByteArray format = OutputFormat(path);
    if (image.isNull()) {
        throw CommandError("cannot write " + QuotedPath(path) + ": the control drew nothing");
    }
    try {
        WriteImageFile(image, path, format.constData());
    } catch (const FileError& e) {
        throw CommandError(e.what());
    }
}

void RequireDrawn(const LedControl& control)
{
    if (control.OverDrawingLimit()) {
        throw CommandError(
            "the LEDs need more than " + std::to_string(LedControl::kMaxDrawingArea) +
            " pixels, the most a control sized to its LEDs draws; nothing was drawn");
    }
}

}  // namespace orv::tools
