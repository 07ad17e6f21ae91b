#include "library/library_file.h"

#include "library/file_io.h"
#include "library/library_codec.h"
#include "library/library_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <string_view>

namespace orv {

namespace {

constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

std::string Name(const std::filesystem::path& file)
{
    return Quoted(file.string());
}

std::string Unchanged(const std::filesystem::path& file)
{
    return "; " + Name(file) + " is unchanged";
}

std::string ReadWholeFile(const std::filesystem::path& file)
{
    const FileHandle handle = OpenForReading(file);
    return ReadContent(handle, file, kWholeFile);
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
                       Name(file) + " has no record " + std::to_string(index) + ": it holds "
                           + std::to_string(count) + (count == 1 ? " record" : " records"));
}

// rename() would replace a read-only file as readily as any other; honour
// the read-only mark as a delete would.
void CheckWritable(const std::filesystem::path& file, const std::string& note)
{
    if (::access(file.c_str(), W_OK) != 0) {
        throw SystemError("cannot replace " + Name(file), errno, note);
    }
}

// One pass over the library: every record is walked once to find where
// record index lies and to make sure the whole file is sound; the other
// records are then copied as the bytes they are.
void Rewrite(const std::filesystem::path& file, std::size_t index,
             std::string_view replacement, const FaultHook& faults)
{
    const std::string image = ReadWholeFile(file);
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
    const std::string note = Unchanged(file);
    CheckWritable(file, note);
    const std::string_view whole(image);
    const std::string_view pieces[] = {whole.substr(0, begin), replacement, whole.substr(end)};
    ReplaceFileAtomically(file, TemporaryPath(file), pieces, faults, note);
}

}  // namespace

std::filesystem::path TemporaryPath(const std::filesystem::path& library)
{
    return library.parent_path() / "~Led.tmp";
}

bool VerifyHeader(const std::filesystem::path& file)
{
    const FileHandle handle = OpenForReading(file);
    return HeaderProblem(ReadContent(handle, file, kLibraryHeaderSize)).empty();
}

std::vector<LibraryRecord> ReadAllRecords(const std::filesystem::path& file)
{
    std::string image;
    try {
        image = ReadWholeFile(file);
    } catch (const LibraryError& e) {
        if (e.code() == std::errc::no_such_file_or_directory) {
            return {};
        }
        throw;
    }
    std::vector<LibraryRecord> records;
    RecordScanner scanner(image, file.string());
    while (!scanner.AtEnd()) {
        records.push_back(scanner.Read());
    }
    return records;
}

LibraryRecord ReadRecord(const std::filesystem::path& file, std::size_t index)
{
    const std::string image = ReadWholeFile(file);
    RecordScanner scanner(image, file.string());
    while (!scanner.AtEnd() && scanner.Index() < index) {
        scanner.Skip();
    }
    if (scanner.AtEnd()) {
        ThrowNoSuchRecord(file, index, scanner.Index());
    }
    return scanner.Read();
}

void AppendRecord(const std::filesystem::path& file, const LibraryRecord& record,
                  const FaultHook& faults)
{
    const std::string encoded = EncodeFor(file, record);
    FileHandle handle;
    if (const int fault = faults ? faults(FileStep::Open) : 0) {
        errno = fault;
    } else {
        // No O_CREAT: whether a missing library is made is the caller's choice.
        handle = FileHandle(::open(file.c_str(), O_RDWR | O_CLOEXEC));
    }
    if (!handle) {
        throw SystemError("cannot open " + Name(file) + " for appending", errno);
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        throw SystemError("cannot read the size of " + Name(file), errno);
    }
    const off_t length = info.st_size;
    std::string_view header;
    if (length == 0) {
        header = LibraryHeader;
    } else if (const std::string problem =
                   HeaderProblem(ReadContent(handle, file, kLibraryHeaderSize));
               !problem.empty()) {
        throw LibraryError(LibraryErrorKind::NotALibrary,
                           "cannot append to " + Name(file) + ": it is not a library file: "
                               + problem);
    }
    if (::lseek(handle.get(), length, SEEK_SET) < 0) {
        throw SystemError("cannot append to " + Name(file), errno);
    }
    try {
        WriteAll(handle, header, faults, file, {});
        WriteAll(handle, encoded, faults, file, {});
        FlushToDisk(handle, faults, file, {});
    } catch (const LibraryError& e) {
        // A partial record would make every later read of the library fail.
        if (::ftruncate(handle.get(), length) != 0) {
            const std::error_code code(errno, std::generic_category());
            throw LibraryError(e.kind(),
                               std::string(e.what()) + "; it may end in a partial record: "
                                   + "cutting that off again failed: " + code.message(),
                               e.code());
        }
        throw LibraryError(e.kind(), e.what() + Unchanged(file), e.code());
    }
}

void CreateLibrary(const std::filesystem::path& file, const LibraryRecord& record,
                   const FaultHook& faults)
{
    const std::string encoded = EncodeFor(file, record);
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    const std::string note = existed ? Unchanged(file) : "; nothing was written";
    if (existed) {
        CheckWritable(file, note);
    }
    const std::string_view pieces[] = {LibraryHeader, encoded};
    ReplaceFileAtomically(file, TemporaryPath(file), pieces, faults, note);
}

void ReplaceRecord(const std::filesystem::path& file, std::size_t index,
                   const LibraryRecord& record, const FaultHook& faults)
{
    Rewrite(file, index, EncodeFor(file, record), faults);
}

void DeleteRecord(const std::filesystem::path& file, std::size_t index, const FaultHook& faults)
{
    Rewrite(file, index, {}, faults);
}

}  // namespace orv
