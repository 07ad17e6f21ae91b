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

LibraryError SystemError(const std::string& what, int error, const std::string& note)
{
    const std::error_code code(error, std::generic_category());
    return LibraryError(LibraryErrorKind::FileSystem, what + ": " + code.message() + note, code);
}

LibraryError ToLibraryError(const FileError& error)
{
    return LibraryError(LibraryErrorKind::FileSystem, error.what(), error.code());
}

WriteFaults ToWriteFaults(const FaultHook& faults)
{
    if (!faults) {
        return {};
    }
    return [faults](WriteStep step) {
        switch (step) {
        case WriteStep::Open: return faults(FileStep::Open);
        case WriteStep::Write: {
            const int fault = faults(FileStep::Write);
            return fault == kShortWrite ? kShortWriteFault : fault;
        }
        case WriteStep::Flush: return faults(FileStep::Flush);
        case WriteStep::Close: return faults(FileStep::Close);
        case WriteStep::Rename: return faults(FileStep::Rename);
        }
        return 0;
    };
}

std::string ReadLibraryBytes(const std::filesystem::path& file)
{
    try {
        return ReadWholeFile(file, kMaxLibraryBytes);
    } catch (const FileError& e) {
        throw ToLibraryError(e);
    }
}

void ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::span<const std::string_view> pieces, const FaultHook& faults,
                           const std::string& note)
{
    WriteOptions options;
    options.temp = temp;
    options.note = note;
    options.faults = ToWriteFaults(faults);
    try {
        WriteFileAtomically(target, pieces, options);
    } catch (const FileError& e) {
        throw ToLibraryError(e);
    }
}

}  // namespace orv
