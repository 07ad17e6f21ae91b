#pragma once

#include "library/library_error.h"
#include "library/library_file.h"
#include "platform/file_access.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orv {

// The advisory lock (flock) that orders the readers and writers of the
// library files in one folder: shared for reading, exclusive from a writer's
// first read to its final flush or rename. It is taken on the folder, not on
// a library: every library there shares the temporary file "~Led.tmp", and
// the folder keeps its inode when a rewrite renames a new library into
// place, so a lock on it cannot be left on a replaced file. Released when
// the object goes away.
class FolderLock {
public:
    enum class Mode {
        Shared,
        Exclusive
    };

    // Tries at once and then every few milliseconds for LockWait(); faults
    // is asked before each try (FileStep::Lock). Throws LibraryError (Busy)
    // "cannot <action> <file>: another program is writing it ..." + note
    // when the lock stays taken for the whole wait, and a FileSystem error
    // when the system refuses the lock for want of resources. Goes on
    // without a lock where the folder cannot be opened (the operation then
    // reports its own error) or its file system has no such locks.
    FolderLock(const std::filesystem::path& file, Mode mode, const FaultHook& faults,
               const std::string& action, const std::string& note);

    // False when the operation goes on without a lock.
    bool Held() const noexcept { return static_cast<bool>(folder_); }

private:
    FileHandle folder_;
};

// A FileSystem LibraryError reading what + ": " + the system's reason + note.
LibraryError SystemError(const std::string& what, int error, const std::string& note = {});

// The platform's file errors as FileSystem library errors.
LibraryError ToLibraryError(const FileError& error);

// The library's fault hook as the platform's write helper asks it.
WriteFaults ToWriteFaults(const FaultHook& faults);

// The whole library file, opened without waiting and refused unless it is a
// regular file of at most kMaxLibraryBytes; throws LibraryError.
std::string ReadLibraryBytes(const std::filesystem::path& file);

// Makes target hold the pieces, one after the other, in one atomic step
// (WriteFileAtomically) through the temporary file temp. Only a regular file
// is replaced. On any failure temp is removed, target is as it was, and the
// error ends with note.
void ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::span<const std::string_view> pieces, const FaultHook& faults,
                           const std::string& note);

}  // namespace orv
