#include "apps/tools/image_output.h"

#include "apps/tools/command_line.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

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
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        throw CommandError("cannot write '" + path + "': " + file.errorString().toStdString());
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        throw CommandError("cannot write '" + path + "': " + writer.errorString().toStdString());
    }
    if (!file.commit()) {
        throw CommandError("cannot write '" + path + "': " + file.errorString().toStdString());
    }
}

}  // namespace orv::tools
