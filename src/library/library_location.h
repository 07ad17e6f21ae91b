#pragma once

#include <filesystem>

namespace orv {

// Where the configuration library lives: "Led.orv" in the folder of the
// control library, and its temporary file "~Led.tmp" beside it. When that
// folder cannot be written (an installation under /usr, say), both live in the
// user's data folder instead, so saving looks still works.
struct LibraryLocation {
    std::filesystem::path LibraryPath;
    std::filesystem::path TempPath;
};

// The location for the control library loaded in this process.
LibraryLocation DefaultLibraryLocation();

// The location inside `folder`.
LibraryLocation LibraryLocationIn(const std::filesystem::path& folder);

// True when both names lead to the same file: other spellings, links and
// relative parts are seen through. Names of files that do not exist are
// compared after resolving what does exist of them.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace orv
