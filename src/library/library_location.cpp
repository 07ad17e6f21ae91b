/*
 * Works out where the library file and its temporary file live, and compares paths for identity.
 * DefaultLibraryLocation starts from the folder of the binary that holds this code, which dladdr
 * finds. If that folder cannot be written, it uses an "orvled" folder under the generic data
 * location instead and creates it if needed. IsSameFile first asks the filesystem whether the two
 * paths are equivalent, then falls back to comparing their canonical forms.
 */
#include "library/library_location.h"

#include <QStandardPaths>
#include <QString>

#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace orv {
namespace {

std::filesystem::path ThisBinaryFolder()
{
    Dl_info info{};
    // The address of DefaultLibraryLocation makes dladdr name the shared object holding this code
    // rather than the executable; failure yields an empty path, which IsWritableFolder rejects.
    if (dladdr(reinterpret_cast<void*>(&DefaultLibraryLocation), &info) == 0 || !info.dli_fname) {
        return {};
    }
    std::error_code error;
    const auto path = std::filesystem::weakly_canonical(info.dli_fname, error);
    // If canonicalising fails, the raw name's parent is used.
    return error ? std::filesystem::path(info.dli_fname).parent_path() : path.parent_path();
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    // X_OK is needed as well as W_OK, because creating files in a folder takes search permission
    // too.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

LibraryLocation LibraryLocationIn(const std::filesystem::path& folder)
{
    return {folder / "Led.orv", folder / "~Led.tmp"};
}

LibraryLocation DefaultLibraryLocation()
{
    std::filesystem::path folder = ThisBinaryFolder();
    if (!IsWritableFolder(folder)) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = std::filesystem::path(data.toStdString()) / "orvled";
        std::error_code error;
        // The error is not checked, and the path is returned whether or not the folder was
        // created.
        std::filesystem::create_directories(folder, error);
    }
    return LibraryLocationIn(folder);
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code errorA;
    std::error_code errorB;
    if (std::filesystem::equivalent(a, b, errorA)) {
        return true;
    }
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, errorA), errorA);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, errorB), errorB);
    // If either name could not be resolved, the paths count as different.
    return !errorA && !errorB && ca == cb;
}

}  // namespace orv
