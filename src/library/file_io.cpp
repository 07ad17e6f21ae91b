#include "library/file_io.h"

#include "library/logging.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace orv {

namespace {

// The injected errno for this call, or 0 to make it for real.
int InjectedFault(const FaultHook& faults, FileStep step) { return faults ? faults(step) : 0; }

std::string Name(const std::filesystem::path& file) { return Quoted(file.string()); }

// Makes a finished rename survive a crash. Some file systems cannot flush a
// folder; the new content is in place either way, so a failure here is not
// reported as a failed operation.
void FlushFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    FileHandle dir(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The file itself is on disk already; only the rename may not be yet.
    if (!dir || ::fsync(dir.get()) != 0) {
        qCDebug(LibraryLog) << "folder not flushed:" << name.c_str() << std::strerror(errno);
    }
}

std::atomic<std::int64_t> lockWaitMs{1500};

std::string WaitText(std::chrono::milliseconds wait)
{
    if (wait.count() < 1000) {
        return std::to_string(wait.count()) + " ms";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(wait.count()) / 1000.0);
    return text;
}

}  // namespace

std::chrono::milliseconds LockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void SetLockWait(std::chrono::milliseconds wait)
{
    lockWaitMs.store(std::max<std::int64_t>(0, wait.count()));
}

FolderLock::FolderLock(const std::filesystem::path& file, Mode mode, const FaultHook& faults,
                       const std::string& action, const std::string& note)
{
    const std::filesystem::path parent = file.parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    folder_ = FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_) {
        return;
    }
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const std::chrono::milliseconds wait = LockWait();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int error = InjectedFault(faults, FileStep::Lock);
        if (error == 0 && ::flock(folder_.get(), operation) != 0) {
            error = errno;
        }
        if (error == 0) {
            return;
        }
        if (error == EINTR) {
            continue;
        }
        if (error == EBADF || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS) {
            // No flock here (a network file system may refuse it on a
            // folder): the operation runs as it did before locks existed.
            folder_.Reset();
            return;
        }
        if (error != EWOULDBLOCK) {
            throw SystemError("cannot lock the folder of " + Name(file), error, note);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            throw LibraryError(LibraryErrorKind::Busy,
                               "cannot " + action + " " + Name(file) +
                                   ": another program is writing it or a library beside it" +
                                   " (still locked after " + WaitText(wait) + ")" + note);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
}

void FileHandle::Reset() noexcept
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

LibraryError SystemError(const std::string& what, int error, const std::string& note)
{
    const std::error_code code(error, std::generic_category());
    return LibraryError(LibraryErrorKind::FileSystem, what + ": " + code.message() + note, code);
}

FileHandle OpenForReading(const std::filesystem::path& file)
{
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!handle) {
        throw SystemError("cannot open " + Name(file) + " for reading", errno);
    }
    return handle;
}

std::string ReadContent(const FileHandle& file, const std::filesystem::path& name,
                        std::size_t limit)
{
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throw SystemError("cannot read " + Name(name), errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throw SystemError("cannot read " + Name(name), EISDIR);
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
            throw SystemError("cannot read " + Name(name), errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

void WriteAll(const FileHandle& file, std::string_view data, const FaultHook& faults,
              const std::filesystem::path& name, const std::string& note)
{
    while (!data.empty()) {
        ssize_t written = -1;
        const int fault = InjectedFault(faults, FileStep::Write);
        if (fault == kShortWrite) {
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
            throw SystemError("cannot write " + Name(name), errno, note);
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FlushToDisk(const FileHandle& file, const FaultHook& faults, const std::filesystem::path& name,
                 const std::string& note)
{
    int error = InjectedFault(faults, FileStep::Flush);
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    if (error != 0) {
        throw SystemError("cannot flush " + Name(name) + " to disk", error, note);
    }
}

void ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::span<const std::string_view> pieces, const FaultHook& faults,
                           const std::string& note)
{
    // A leftover is removed rather than opened: opening a link planted there
    // would write wherever it points.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        throw SystemError("cannot remove the leftover temporary file " + Name(temp), errno, note);
    }
    FileHandle out;
    if (const int fault = InjectedFault(faults, FileStep::Open)) {
        errno = fault;
    } else {
        out = FileHandle(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    }
    if (!out) {
        throw SystemError("cannot create the temporary file " + Name(temp), errno, note);
    }
    try {
        // The replacement keeps the access rights of the file it replaces.
        struct stat info {};
        if (::stat(target.c_str(), &info) == 0) {
            ::fchmod(out.get(), info.st_mode & 07777);
        }
        for (const std::string_view piece : pieces) {
            WriteAll(out, piece, faults, temp, note);
        }
        FlushToDisk(out, faults, temp, note);
        // close() reports late write errors of some file systems; the file
        // is closed whatever it returns.
        int error = ::close(out.Release()) != 0 ? errno : 0;
        if (error == 0) {
            error = InjectedFault(faults, FileStep::Close);
        }
        if (error != 0) {
            throw SystemError("cannot close " + Name(temp), error, note);
        }
        error = InjectedFault(faults, FileStep::Rename);
        if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            throw SystemError("cannot rename " + Name(temp) + " to " + Name(target), error, note);
        }
    } catch (...) {
        out.Reset();
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            qCDebug(LibraryLog) << "temporary file left behind:" << temp.c_str()
                                << std::strerror(errno);
        }
        throw;
    }
    FlushFolder(target.parent_path());
}

}  // namespace orv
