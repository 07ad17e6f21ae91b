#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

class QImage;

namespace orv {

// The one way this project reads and writes whole files: bags, pictures,
// libraries, screenshots and registrations all go through here, so that
// every write is checked and atomic and every read is bounded.

// A file the system refused to open, read, write, flush or rename, or one
// that is not what it must be. what() is one line naming the file and the
// reason; code() is the system's error (EISDIR for a folder, EFBIG for a
// file over its limit...).
class FileError : public std::runtime_error {
public:
    FileError(const std::string& what, std::error_code code) : std::runtime_error(what), code_(code)
    {}
    std::error_code code() const noexcept { return code_; }

private:
    std::error_code code_;
};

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

// A file name as messages show it: in double quotes, its bytes as given.
std::string QuotedPath(const std::filesystem::path& file);

// A FileError reading what + ": " + the system's reason + note.
FileError SystemFileError(const std::string& what, int error, const std::string& note = {});

// ---- Reading ----

// What a read accepts. Regular files only, unless the user named a pipe on a
// command line (`--bag <(...)`): that is read to its end, within the limit.
enum class ReadSource {
    RegularFile,
    RegularFileOrPipe,
};

// Opens `file` for reading without ever waiting: a FIFO without a writer
// does not block the open. Throws FileError for a missing file, a folder, a
// device, a socket, and a FIFO unless `source` allows pipes.
FileHandle OpenForReading(const std::filesystem::path& file,
                          ReadSource source = ReadSource::RegularFile);

// Up to `limit` bytes from the current position of an open file, in as few
// calls as its size allows; name is for errors.
std::string ReadContent(const FileHandle& file, const std::filesystem::path& name,
                        std::size_t limit);

// The whole of `file`; a file longer than `limit` bytes is refused (EFBIG)
// before it is read, a pipe as soon as it passes the limit.
std::string ReadWholeFile(const std::filesystem::path& file, std::size_t limit,
                          ReadSource source = ReadSource::RegularFile);

// ---- Writing ----

// The system calls through which a write changes files, in order.
enum class WriteStep {
    Open,    // create the temporary file (or open the device)
    Write,   // one write call
    Flush,   // fsync of the written file
    Close,   // close of the temporary file
    Rename,  // the temporary file over the target
};

// Asked before each of those calls, for tests: a positive errno value makes
// the call fail with it, 0 lets it run, kShortWriteFault makes a write take
// only half of its bytes (as a nearly full disk does).
using WriteFaults = std::function<int(WriteStep)>;
inline constexpr int kShortWriteFault = -1;

// Writes all of data at the file's position, one call at a time until every
// byte is taken; note ends the error text.
void WriteAll(const FileHandle& file, std::string_view data, const WriteFaults& faults,
              const std::filesystem::path& name, const std::string& note);

// fsync; note ends the error text.
void FlushToDisk(const FileHandle& file, const WriteFaults& faults,
                 const std::filesystem::path& name, const std::string& note);

// The file a write to `file` changes: symbolic links followed to their end
// (a link to a missing file names the file it would create). Throws
// FileError for a loop of links.
std::filesystem::path WriteTarget(const std::filesystem::path& file);

struct WriteOptions {
    // The temporary file; empty for a fresh name beside the target. A file
    // left at a given name is removed first, never opened.
    std::filesystem::path temp;
    // A character device or FIFO the user named (/dev/null, /dev/stdout, a
    // pipe) is written into in place, as a shell's '>' would; otherwise only
    // a regular file is replaced and anything else is refused.
    bool intoDevices = false;
    // Ends every error text ("; X is unchanged" when empty).
    std::optional<std::string> note;
    WriteFaults faults;
};

// Makes `file` (its WriteTarget) hold the pieces, one after the other: they
// are written to a temporary file in the same folder, each write, the flush
// to disk and the close checked, and renamed over the target only when all
// succeeded; the folder is flushed after. The replacement keeps the access
// rights of the file it replaces. A folder, a socket, a block device (and a
// device or FIFO unless options.intoDevices) is refused, never renamed over.
// On any failure the temporary file is removed, the target is byte for byte
// as it was, and FileError says what failed.
void WriteFileAtomically(const std::filesystem::path& file,
                         std::span<const std::string_view> pieces,
                         const WriteOptions& options = {});

// The same for one piece.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         const WriteOptions& options = {});

// `image` encoded in `format` ("png", "bmp" ... as Qt's image writers name
// them) and written as WriteFileAtomically writes, into devices too. Throws
// FileError when it cannot be encoded or written.
void WriteImageFile(const QImage& image, const std::filesystem::path& file, const char* format);

}  // namespace orv
