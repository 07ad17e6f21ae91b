#include "tools/png_output.h"

#include "tools/command_line.h"

#include <QSaveFile>

namespace orv::tools {

void WritePng(const QImage& image, const std::string& path)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        throw CommandError("cannot write '" + path + "': " + file.errorString().toStdString());
    }
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        throw CommandError("cannot write '" + path + "': PNG encoding failed");
    }
    if (!file.commit()) {
        throw CommandError("cannot write '" + path + "': " + file.errorString().toStdString());
    }
}

}  // namespace orv::tools
