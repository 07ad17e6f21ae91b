#include "platform/file_access.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The injected errno for this call, or 0 to make it for real.
int InjectedFault(const WriteFaults& faults, WriteStep step) { return faults ? faults(step) : 0; }

// POSIX allows this many links in one resolution; more is a loop.
constexpr int kMaxLinks = 40;

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

FileError NotAFile(const std::string& what, mode_t mode, const std::string& note = {})
{
    const int code = S_ISDIR(mode) ? EISDIR : EINVAL;
    const std::string kind = KindOf(mode);
    const std::string reason = kind.starts_with("not") ? kind : "it is " + kind + ", not a file";
    return FileError(what + ": " + reason + note, std::error_code(code, std::generic_category()));
}

// Makes a finished rename survive a crash. Some file systems cannot flush a
// folder; the new content is in place either way, so a failure here is not
// reported as a failed write.
void FlushFolder(const fs::path& folder)
{
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const FileHandle dir(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) {
        ::fsync(dir.get());
    }
}

// Creates a temporary file of a fresh name beside target.
FileHandle CreateFreshTemp(const fs::path& target, fs::path& temp)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    for (int attempt = 0;; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x%04x.tmp", seed ^ unsigned(::getpid()),
                      counter.fetch_add(1) & 0xffffu);
        temp = target.parent_path() / ("." + target.filename().string() + suffix);
        FileHandle out(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (out || errno != EEXIST || attempt >= 100) {
            return out;
        }
    }
}

// A character device or FIFO the user named: written in place, as a shell's
// '>' would, because it cannot be replaced.
void WriteInPlace(const fs::path& target, std::span<const std::string_view> pieces,
                  const WriteOptions& options, const std::string& note)
{
    FileHandle out;
    if (const int fault = InjectedFault(options.faults, WriteStep::Open)) {
        errno = fault;
    } else {
        // Non-blocking open: a FIFO that nobody reads fails at once instead of waiting.
        out = FileHandle(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    }
    if (!out) {
        if (errno == ENXIO) {
            throw FileError("cannot write " + QuotedPath(target) +
                                ": it is a pipe that no program is reading",
                            std::error_code(ENXIO, std::generic_category()));
        }
        throw SystemFileError("cannot open " + QuotedPath(target) + " for writing", errno);
    }
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    for (const std::string_view piece : pieces) {
        WriteAll(out, piece, options.faults, target, note);
    }
    int error = InjectedFault(options.faults, WriteStep::Flush);
    // Pipes and most devices cannot be flushed; what they took is theirs.
    if (error == 0 && ::fsync(out.get()) != 0 && errno != EINVAL && errno != EROFS &&
        errno != ENOTSUP) {
        error = errno;
    }
    if (error != 0) {
        throw SystemFileError("cannot flush " + QuotedPath(target), error, note);
    }
    if (::close(out.Release()) != 0) {
        throw SystemFileError("cannot close " + QuotedPath(target), errno, note);
    }
}

}  // namespace

void FileHandle::Reset() noexcept
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string QuotedPath(const fs::path& file) { return '"' + file.string() + '"'; }

FileError SystemFileError(const std::string& what, int error, const std::string& note)
{
    const std::error_code code(error, std::generic_category());
    return FileError(what + ": " + code.message() + note, code);
}

FileHandle OpenForReading(const fs::path& file, ReadSource source)
{
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!handle) {
        throw SystemFileError("cannot open " + QuotedPath(file) + " for reading", errno);
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        throw SystemFileError("cannot read " + QuotedPath(file), errno);
    }
    const bool pipe = S_ISFIFO(info.st_mode) && source == ReadSource::RegularFileOrPipe;
    if (!S_ISREG(info.st_mode) && !pipe) {
        throw NotAFile("cannot read " + QuotedPath(file), info.st_mode);
    }
    if (pipe) {
        // A pipe is read to its end; one without a writer ends at once.
        const int flags = ::fcntl(handle.get(), F_GETFL);
        if (flags >= 0) {
            ::fcntl(handle.get(), F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    return handle;
}

std::string ReadContent(const FileHandle& file, const fs::path& name, std::size_t limit)
{
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throw SystemFileError("cannot read " + QuotedPath(name), errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throw NotAFile("cannot read " + QuotedPath(name), info.st_mode);
    }
    // Room for the whole file and one byte more, so that the second read
    // meets the end at once; a file that grows meanwhile is read on.
    const std::size_t expected = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    std::string bytes(std::min(limit, expected + 1), '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == bytes.size()) {
            bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemFileError("cannot read " + QuotedPath(name), errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

std::string ReadWholeFile(const fs::path& file, std::size_t limit, ReadSource source)
{
    const FileHandle handle = OpenForReading(file, source);
    const auto tooLong = [&] {
        return FileError("cannot read " + QuotedPath(file) + ": it is longer than the limit of " +
                             std::to_string(limit) + " bytes",
                         std::error_code(EFBIG, std::generic_category()));
    };
    struct stat info {};
    if (::fstat(handle.get(), &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) > limit) {
        throw tooLong();
    }
    // One byte past the limit tells a pipe or a growing file that is too long.
    std::string bytes = ReadContent(handle, file, limit == SIZE_MAX ? limit : limit + 1);
    if (bytes.size() > limit) {
        throw tooLong();
    }
    return bytes;
}

void WriteAll(const FileHandle& file, std::string_view data, const WriteFaults& faults,
              const fs::path& name, const std::string& note)
{
    while (!data.empty()) {
        ssize_t written = -1;
        const int fault = InjectedFault(faults, WriteStep::Write);
        if (fault == kShortWriteFault) {
            written = ::write(file.get(), data.data(), std::max<std::size_t>(1, data.size() / 2));
        } else if (fault != 0) {
            errno = fault;
        } else {
            written = ::write(file.get(), data.data(), data.size());
        }
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemFileError("cannot write " + QuotedPath(name), errno, note);
        }
        // A short write is not an error: the rest goes in the next call,
        // which reports why the file takes no more (ENOSPC, EFBIG...).
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FlushToDisk(const FileHandle& file, const WriteFaults& faults, const fs::path& name,
                 const std::string& note)
{
    int error = InjectedFault(faults, WriteStep::Flush);
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    if (error != 0) {
        throw SystemFileError("cannot flush " + QuotedPath(name) + " to disk", error, note);
    }
}

fs::path WriteTarget(const fs::path& file)
{
    fs::path at = file;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;
        }
        std::string link(info.st_size > 0 ? std::size_t(info.st_size) : 256, '\0');
        for (;;) {
            const ssize_t got = ::readlink(at.c_str(), link.data(), link.size());
            if (got < 0) {
                throw SystemFileError("cannot follow the link " + QuotedPath(at), errno);
            }
            if (std::size_t(got) < link.size()) {
                link.resize(std::size_t(got));
                break;
            }
            link.resize(link.size() * 2);
        }
        const fs::path next(link);
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    throw SystemFileError("cannot write " + QuotedPath(file), ELOOP);
}

void WriteFileAtomically(const fs::path& file, std::span<const std::string_view> pieces,
                         const WriteOptions& options)
{
    const fs::path target = WriteTarget(file);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    const std::string note =
        options.note ? *options.note : (exists ? "; " + QuotedPath(file) + " is unchanged" : "");
    if (exists && !S_ISREG(info.st_mode)) {
        if (options.intoDevices && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
            WriteInPlace(target, pieces, options, note);
            return;
        }
        throw NotAFile("cannot replace " + QuotedPath(file), info.st_mode, note);
    }
    // rename() would replace a read-only file as readily as any other; honour
    // the read-only mark as an editor would.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        throw SystemFileError("cannot replace " + QuotedPath(file), errno, note);
    }
    fs::path temp = options.temp;
    FileHandle out;
    if (!temp.empty()) {
        // A leftover is removed rather than opened: opening a link planted
        // there would write wherever it points.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            throw SystemFileError("cannot remove the leftover temporary file " + QuotedPath(temp),
                                  errno, note);
        }
    }
    if (const int fault = InjectedFault(options.faults, WriteStep::Open)) {
        errno = fault;
    } else if (temp.empty()) {
        out = CreateFreshTemp(target, temp);
    } else {
        out = FileHandle(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    }
    if (!out) {
        const int error = errno;
        if (options.temp.empty()) {
            throw SystemFileError("cannot write " + QuotedPath(file), error, note);
        }
        throw SystemFileError("cannot create the temporary file " + QuotedPath(temp), error, note);
    }
    // Errors name the file the user gave; a temporary file the caller chose
    // is named as itself.
    const fs::path shown = options.temp.empty() ? file : temp;
    try {
        // The replacement keeps the access rights of the file it replaces.
        if (exists) {
            ::fchmod(out.get(), info.st_mode & 07777);
        }
        for (const std::string_view piece : pieces) {
            WriteAll(out, piece, options.faults, shown, note);
        }
        FlushToDisk(out, options.faults, shown, note);
        // close() reports late write errors of some file systems; the file
        // is closed whatever it returns.
        int error = ::close(out.Release()) != 0 ? errno : 0;
        if (error == 0) {
            error = InjectedFault(options.faults, WriteStep::Close);
        }
        if (error != 0) {
            throw SystemFileError("cannot close " + QuotedPath(shown), error, note);
        }
        error = InjectedFault(options.faults, WriteStep::Rename);
        if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0 && options.temp.empty()) {
            throw SystemFileError("cannot replace " + QuotedPath(file), error, note);
        }
        if (error != 0) {
            throw SystemFileError("cannot rename " + QuotedPath(temp) + " to " + QuotedPath(target),
                                  error, note);
        }
    } catch (...) {
        out.Reset();
        ::unlink(temp.c_str());
        throw;
    }
    FlushFolder(target.parent_path());
}

void WriteFileAtomically(const fs::path& file, std::string_view content,
                         const WriteOptions& options)
{
    WriteFileAtomically(file, std::span(&content, 1), options);
}

void WriteImageFile(const QImage& image, const fs::path& file, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        // Qt's own text may be in the user's language; this line is not.
        const char* reason = writer.error() == QImageWriter::UnsupportedFormatError
                                 ? "no writer for the format "
                                 : "the picture cannot be encoded as ";
        throw FileError("cannot write " + QuotedPath(file) + ": " + reason + format,
                        std::error_code(EINVAL, std::generic_category()));
    }
    WriteOptions options;
    options.intoDevices = true;
    WriteFileAtomically(file, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                        options);
}

}  // namespace orv
