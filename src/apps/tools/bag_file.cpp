#include "apps/tools/bag_file.h"

#include "platform/file_access.h"
#include "apps/tools/command_line.h"

namespace orv::tools {

PropertyBag LoadBagArgument(const std::string& path)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(path, PropertyBag::kMaxFileBytes, ReadSource::RegularFileOrPipe);
    } catch (const FileError& e) {
        throw CommandError(e.what());
    }
    try {
        return PropertyBag::FromJson(QByteArray(bytes.data(), qsizetype(bytes.size())));
    } catch (const BagError& e) {
        throw CommandError(QuotedPath(path) + " is not a property bag, " + e.what());
    }
}

void SaveBagArgument(const PropertyBag& bag, const std::string& path)
{
    try {
        bag.Save(path);
    } catch (const BagError& e) {
        throw CommandError(e.what());
    }
}

}  // namespace orv::tools
