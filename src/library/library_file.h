#pragma once

#include "common/orvled_export.h"
#include "library/library_record.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace orv {

/// The system calls through which the writing operations change files, in the
/// order a rewrite makes them.
enum class FileStep {
    Lock,    ///< one try for the folder's lock (an operation may try several times)
    Open,    ///< create the temporary file, or open the library to append
    Write,   ///< one write call; a file takes one call per piece
    Flush,   ///< fsync of the written file
    Close,   ///< close of the temporary file
    Rename,  ///< the temporary file over the library
};

///@{
/// Asked before each of those calls. A positive errno value makes the call fail
/// as if the system had returned that error; 0 lets it run; kShortWrite (for a
/// Write) lets it write only half of its bytes, as a nearly full disk or a
/// signal can. Tests use it to fail a rewrite at each of its steps.
using FaultHook = std::function<int(FileStep)>;
inline constexpr int kShortWrite = -1;
///@}

/// The longest library file the operations read: 64 MiB, some thousands of
/// the largest records. A longer file, and anything that is not a regular
/// file (a folder, a device, a FIFO), is refused with a LibraryError
/// (FileSystem) before it is read.
inline constexpr std::size_t kMaxLibraryBytes = std::size_t(64) << 20;

/// The temporary file of a rewrite: "~Led.tmp" in the folder of the library.
ORVLED_EXPORT std::filesystem::path TemporaryPath(const std::filesystem::path& library);

/// What a reader saw of a library file: whether it existed, its length and a
/// hash of its bytes. A caller that addresses records by position (a list on
/// the screen) keeps it and hands it to its next operation, which then goes
/// ahead only while the file still holds exactly those bytes.
struct LibraryStamp {
    bool exists = false;     ///< the file was there
    std::uint64_t size = 0;  ///< its length in bytes
    std::uint64_t hash = 0;  ///< a hash of its bytes

    friend bool operator==(const LibraryStamp&, const LibraryStamp&) = default;
};

///@{
/// How long an operation waits for the folder's lock while another program
/// holds it: 1.5 s unless set otherwise. Process-wide.
ORVLED_EXPORT std::chrono::milliseconds LockWait();
ORVLED_EXPORT void SetLockWait(std::chrono::milliseconds wait);
///@}

// The operations on a library file. Each opens what it needs, does its work
// and closes it before it returns. A writing operation given a symbolic link
// changes the library the link names and leaves the link in place. Every failure is a LibraryError
// whose text names the file; the reading operations never write, and a writing operation that fails
// leaves the file byte for byte as it was.
//
// Programs that share a library are kept apart by an advisory lock on its
// folder (FolderLock): the readers below hold it shared while they read, the
// writers hold it exclusively from their first read to their final flush or
// rename. An operation that cannot have the lock within LockWait() throws
// LibraryError (Busy) and changes nothing.
//
// Where an operation takes `listed`, a caller may pass the stamp of the
// content its list was made from: when the file no longer holds that content
// the operation throws LibraryError (Changed) and changes nothing; when a
// write succeeds the stamp is updated to the new content.

/// True when the file's first 80 bytes are LibraryHeader exactly; false for a
/// shorter or different file. A file that cannot be read is an error.
ORVLED_EXPORT bool VerifyHeader(const std::filesystem::path& file);

/// Every record, in file order, from one read of the file. A missing file
/// yields no records.
ORVLED_EXPORT std::vector<LibraryRecord> ReadAllRecords(const std::filesystem::path& file);

/// Every record and the stamp of the bytes they were read from, in one read.
/// A missing file yields no records and a stamp with exists false.
struct LibraryContents {
    std::vector<LibraryRecord> records;  ///< in file order
    LibraryStamp stamp;                  ///< of the bytes read
};
/// Reads every record of `file` and its stamp (see LibraryContents).
ORVLED_EXPORT LibraryContents ReadLibrary(const std::filesystem::path& file);

/// Record index (from 0); the records before it are walked over, not decoded.
ORVLED_EXPORT LibraryRecord ReadRecord(const std::filesystem::path& file, std::size_t index,
                                       const LibraryStamp* listed = nullptr);

/// Adds the record at the end of an existing file; an empty file gets the
/// header first. A non-empty file must start with the header and read cleanly
/// to its end: a record behind damaged bytes could never be read back. The
/// bytes already there are not touched; a failed write is cut off again.
ORVLED_EXPORT void AppendRecord(const std::filesystem::path& file, const LibraryRecord& record,
                                const FaultHook& faults = {}, LibraryStamp* listed = nullptr);

/// Makes the file hold exactly the header and this record, replacing whatever
/// a file of that name held. Written beside it and renamed into place, so a
/// failure leaves the earlier file as it was.
ORVLED_EXPORT void CreateLibrary(const std::filesystem::path& file, const LibraryRecord& record,
                                 const FaultHook& faults = {}, LibraryStamp* listed = nullptr);

/// Rewrite the library with record index replaced or removed. The other
/// records keep their bytes. The new content goes to TemporaryPath(file), is
/// flushed to disk and renamed over the library in one step; on any failure
/// the temporary file is removed and the library is as it was.
ORVLED_EXPORT void ReplaceRecord(const std::filesystem::path& file, std::size_t index,
                                 const LibraryRecord& record, const FaultHook& faults = {},
                                 LibraryStamp* listed = nullptr);
/// Rewrites the library without record index, as ReplaceRecord does.
ORVLED_EXPORT void DeleteRecord(const std::filesystem::path& file, std::size_t index,
                                const FaultHook& faults = {}, LibraryStamp* listed = nullptr);

}  // namespace orv
