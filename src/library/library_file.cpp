#include "library/library_file.h"

#include "library/file_io.h"
#include "library/library_codec.h"
#include "library/library_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv {

namespace {

std::string Name(const std::filesystem::path& file) { return Quoted(file.string()); }

std::string Unchanged(const std::filesystem::path& file)
{
    return "; " + Name(file) + " is unchanged";
}

// FNV-1a over the bytes, fed piece by piece; only ever compared within one
// program, so any well-spread 64-bit hash would do.
class ContentHash {
public:
    void Add(std::string_view bytes) noexcept
    {
        for (const char c : bytes) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
        size_ += bytes.size();
    }
    LibraryStamp Stamp() const noexcept { return {true, size_, value_}; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
    std::uint64_t size_ = 0;
};

LibraryStamp StampOf(std::span<const std::string_view> pieces)
{
    ContentHash hash;
    for (const std::string_view piece : pieces) {
        hash.Add(piece);
    }
    return hash.Stamp();
}

LibraryStamp StampOf(const std::optional<std::string>& image)
{
    if (!image) {
        return {};
    }
    const std::string_view whole(*image);
    return StampOf(std::span(&whole, 1));
}

// The file's bytes; nothing for a missing file.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file)
{
    try {
        return ReadLibraryBytes(file);
    } catch (const LibraryError& e) {
        if (e.code() == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        throw;
    }
}

[[noreturn]] void ThrowMissing(const std::filesystem::path& file)
{
    throw SystemError("cannot open " + Name(file) + " for reading", ENOENT);
}

// The file's bytes, read under the shared lock; nothing for a missing file.
std::optional<std::string> ReadShared(const std::filesystem::path& file)
{
    const FolderLock lock(file, FolderLock::Mode::Shared, {}, "read", {});
    return ReadIfPresent(file);
}

std::vector<LibraryRecord> DecodeAll(const std::filesystem::path& file, std::string_view image)
{
    std::vector<LibraryRecord> records;
    RecordScanner scanner(image, file.string());
    while (!scanner.AtEnd()) {
        records.push_back(scanner.Read());
    }
    return records;
}

// Throws Changed when the caller listed other content than the file holds.
void CheckListed(const std::filesystem::path& file, const LibraryStamp* listed,
                 const std::optional<std::string>& image, const std::string& note)
{
    if (listed != nullptr && StampOf(image) != *listed) {
        throw LibraryError(LibraryErrorKind::Changed,
                           Name(file) + " was changed by another program since it was read" + note);
    }
}

FolderLock WriteLock(const std::filesystem::path& file, const FaultHook& faults)
{
    return FolderLock(file, FolderLock::Mode::Exclusive, faults, "change", Unchanged(file));
}

// Encoding comes before any file is touched, so a field that cannot be
// stored writes nothing.
std::string EncodeFor(const std::filesystem::path& file, const LibraryRecord& record)
{
    try {
        return EncodeRecord(record);
    } catch (const LibraryError& e) {
        throw LibraryError(e.kind(), "cannot store the record in " + Name(file) + ": " + e.what());
    }
}

[[noreturn]] void ThrowNoSuchRecord(const std::filesystem::path& file, std::size_t index,
                                    std::size_t count)
{
    throw LibraryError(LibraryErrorKind::NoSuchRecord,
                       Name(file) + " has no record " + std::to_string(index) + ": it holds " +
                           std::to_string(count) + (count == 1 ? " record" : " records"));
}

// The file a write changes: a link is followed to the library it names, so
// that the lock, the temporary file and the rename are those of the library.
std::filesystem::path ResolvedTarget(const std::filesystem::path& file)
{
    try {
        return WriteTarget(file);
    } catch (const FileError& e) {
        throw ToLibraryError(e);
    }
}

// A non-empty file an append may extend: the header and every record sound,
// so that the new record lands where a reader arrives.
void CheckAppendable(const std::filesystem::path& file, std::string_view image)
{
    if (const std::string problem = HeaderProblem(image); !problem.empty()) {
        throw LibraryError(LibraryErrorKind::NotALibrary,
                           "cannot append to " + Name(file) +
                               ": it is not a library file: " + problem);
    }
    RecordScanner scanner(image, file.string());
    try {
        while (!scanner.AtEnd()) {
            scanner.Skip();
        }
    } catch (const LibraryError& e) {
        throw LibraryError(e.kind(),
                           "cannot append to " + Name(file) + ": " + e.what() + Unchanged(file));
    }
}

// One pass over the library: every record is walked once to find where
// record index lies and to make sure the whole file is sound; the other
// records are then copied as the bytes they are.
void Rewrite(const std::filesystem::path& named, std::size_t index, std::string_view replacement,
             const FaultHook& faults, LibraryStamp* listed)
{
    // Through a link the library it names changes, not the link.
    const std::filesystem::path file = ResolvedTarget(named);
    const FolderLock lock = WriteLock(file, faults);
    const std::string note = Unchanged(file);
    const std::optional<std::string> read = ReadIfPresent(file);
    CheckListed(file, listed, read, note);
    if (!read) {
        ThrowMissing(file);
    }
    const std::string& image = *read;
    RecordScanner scanner(image, file.string());
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
    while (!scanner.AtEnd()) {
        const std::size_t at = scanner.Offset();
        const bool isTarget = scanner.Index() == index;
        scanner.Skip();
        if (isTarget) {
            begin = at;
            end = scanner.Offset();
            found = true;
        }
    }
    if (!found) {
        ThrowNoSuchRecord(file, index, scanner.Index());
    }
    const std::string_view whole(image);
    const std::string_view pieces[] = {whole.substr(0, begin), replacement, whole.substr(end)};
    ReplaceFileAtomically(file, TemporaryPath(file), pieces, faults, note);
    if (listed != nullptr) {
        *listed = StampOf(pieces);
    }
}

}  // namespace

std::filesystem::path TemporaryPath(const std::filesystem::path& library)
{
    return library.parent_path() / "~Led.tmp";
}

bool VerifyHeader(const std::filesystem::path& file)
{
    const FolderLock lock(file, FolderLock::Mode::Shared, {}, "read", {});
    try {
        const FileHandle handle = OpenForReading(file);
        return HeaderProblem(ReadContent(handle, file, kLibraryHeaderSize)).empty();
    } catch (const FileError& e) {
        throw ToLibraryError(e);
    }
}

std::vector<LibraryRecord> ReadAllRecords(const std::filesystem::path& file)
{
    const std::optional<std::string> image = ReadShared(file);
    return image ? DecodeAll(file, *image) : std::vector<LibraryRecord>{};
}

LibraryContents ReadLibrary(const std::filesystem::path& file)
{
    const std::optional<std::string> image = ReadShared(file);
    LibraryContents contents;
    contents.stamp = StampOf(image);
    if (image) {
        contents.records = DecodeAll(file, *image);
    }
    return contents;
}

LibraryRecord ReadRecord(const std::filesystem::path& file, std::size_t index,
                         const LibraryStamp* listed)
{
    const std::optional<std::string> image = ReadShared(file);
    CheckListed(file, listed, image, {});
    if (!image) {
        ThrowMissing(file);
    }
    RecordScanner scanner(*image, file.string());
    while (!scanner.AtEnd() && scanner.Index() < index) {
        scanner.Skip();
    }
    if (scanner.AtEnd()) {
        ThrowNoSuchRecord(file, index, scanner.Index());
    }
    return scanner.Read();
}

void AppendRecord(const std::filesystem::path& named, const LibraryRecord& record,
                  const FaultHook& faults, LibraryStamp* listed)
{
    const std::filesystem::path file = ResolvedTarget(named);
    const std::string encoded = EncodeFor(file, record);
    const FolderLock lock = WriteLock(file, faults);
    FileHandle handle;
    if (const int fault = faults ? faults(FileStep::Open) : 0) {
        errno = fault;
    } else {
        // No O_CREAT: whether a missing library is made is the caller's
        // choice. O_NONBLOCK: a FIFO must not hold the open.
        handle = FileHandle(::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    }
    if (!handle) {
        const int error = errno;
        if (error == ENOENT) {
            CheckListed(file, listed, std::nullopt, Unchanged(file));
        }
        throw SystemError("cannot open " + Name(file) + " for appending", error);
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        throw SystemError("cannot append to " + Name(file), errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw SystemError("cannot append to " + Name(file), S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
                          ": it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxLibraryBytes) {
        throw SystemError("cannot append to " + Name(file), EFBIG,
                          ": it is longer than the limit of " + std::to_string(kMaxLibraryBytes) +
                              " bytes");
    }
    std::optional<std::string> image;
    try {
        image = ReadContent(handle, file, kMaxLibraryBytes);
    } catch (const FileError& e) {
        throw ToLibraryError(e);
    }
    CheckListed(file, listed, image, Unchanged(file));
    std::string_view header;
    if (image->empty()) {
        header = LibraryHeader;
    } else {
        CheckAppendable(file, *image);
    }
    const auto length = static_cast<off_t>(image->size());
    if (::lseek(handle.get(), length, SEEK_SET) < 0) {
        throw SystemError("cannot append to " + Name(file), errno);
    }
    try {
        const WriteFaults writeFaults = ToWriteFaults(faults);
        WriteAll(handle, header, writeFaults, file, {});
        WriteAll(handle, encoded, writeFaults, file, {});
        FlushToDisk(handle, writeFaults, file, {});
    } catch (const FileError& e) {
        // A partial record would make every later read of the library fail.
        if (::ftruncate(handle.get(), length) != 0) {
            const std::error_code code(errno, std::generic_category());
            throw LibraryError(LibraryErrorKind::FileSystem,
                               std::string(e.what()) + "; it may end in a partial record: " +
                                   "cutting that off again failed: " + code.message(),
                               e.code());
        }
        throw LibraryError(LibraryErrorKind::FileSystem, e.what() + Unchanged(file), e.code());
    }
    if (listed != nullptr) {
        const std::string_view pieces[] = {*image, header, encoded};
        *listed = StampOf(pieces);
    }
}

void CreateLibrary(const std::filesystem::path& named, const LibraryRecord& record,
                   const FaultHook& faults, LibraryStamp* listed)
{
    const std::filesystem::path file = ResolvedTarget(named);
    const std::string encoded = EncodeFor(file, record);
    const FolderLock lock = WriteLock(file, faults);
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    const std::string note = existed ? Unchanged(file) : "; nothing was written";
    if (listed != nullptr) {
        CheckListed(file, listed, ReadIfPresent(file), note);
    }
    if (existed) {
    }
    const std::string_view pieces[] = {LibraryHeader, encoded};
    ReplaceFileAtomically(file, TemporaryPath(file), pieces, faults, note);
    if (listed != nullptr) {
        *listed = StampOf(pieces);
    }
}

void ReplaceRecord(const std::filesystem::path& file, std::size_t index,
                   const LibraryRecord& record, const FaultHook& faults, LibraryStamp* listed)
{
    Rewrite(file, index, EncodeFor(file, record), faults, listed);
}

void DeleteRecord(const std::filesystem::path& file, std::size_t index, const FaultHook& faults,
                  LibraryStamp* listed)
{
    Rewrite(file, index, {}, faults, listed);
}

}  // namespace orv
