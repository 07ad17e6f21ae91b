#pragma once

#include "library/library_error.h"
#include "library/library_file.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orv {

// An open file descriptor, closed when it goes out of scope. Move-only.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) noexcept : fd_(fd) {}
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const noexcept { return fd_ >= 0; }
    int get() const noexcept { return fd_; }
    // Gives up ownership without closing.
    int Release() noexcept { return std::exchange(fd_, -1); }
    // Closes now, ignoring the result; for paths that already failed.
    void Reset() noexcept;

private:
    int fd_ = -1;
};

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

// Opens an existing file read-only; throws a SystemError naming it.
FileHandle OpenForReading(const std::filesystem::path& file);

// Up to limit bytes from the current position of an open file, read in as
// few calls as the file's size allows; name is for errors.
std::string ReadContent(const FileHandle& file, const std::filesystem::path& name,
                        std::size_t limit);

// Writes all of data at the file's position; note ends the error text.
void WriteAll(const FileHandle& file, std::string_view data, const FaultHook& faults,
              const std::filesystem::path& name, const std::string& note);

// fsync; note ends the error text.
void FlushToDisk(const FileHandle& file, const FaultHook& faults, const std::filesystem::path& name,
                 const std::string& note);

// Makes target hold the pieces, one after the other, in one atomic step:
// they are written to temp, flushed to disk and renamed over target, and the
// folder is flushed after. A file left at temp is removed first, never
// opened. On any failure temp is removed, target is as it was, and the
// error ends with note.
void ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::span<const std::string_view> pieces, const FaultHook& faults,
                           const std::string& note);

}  // namespace orv
