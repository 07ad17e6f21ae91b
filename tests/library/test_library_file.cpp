/*
 * Exercises the library-file operations (verify, read, append, create, replace, delete) against
 * golden byte strings. Each test works in a fresh temporary folder and compares whole file
 * contents and the folder listing after each call. Failures are caught through ErrorOf and checked
 * by kind, errno code and exact message. Faults are injected through a FaultHook that the
 * operations consult before each file step (lock, open, write, flush, close, rename): returning 0
 * lets the step go ahead, and returning an errno or kShortWrite stands in for that result. Locking
 * tests hold a flock on the folder, and stamp tests check that operations refuse a file changed
 * since it was listed.
 */
#include "library/library_file.h"

#include "library/library_error.h"
#include "library_samples.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Golden;

// Runs fn and returns a copy of the LibraryError it throws, or nullopt if it returns normally.
// Other exception types are not caught and propagate to the test.
template <typename Fn>
std::optional<LibraryError> ErrorOf(Fn&& fn)
{
    try {
        fn();
    } catch (const LibraryError& e) {
        return e;
    }
    return std::nullopt;
}

// Fails the nth call (counted from 1) of one step with error.
FaultHook FailNth(FileStep step, int nth, int error)
{
    // The counter lives on the heap and is shared, so every copy of the returned hook advances the
    // same count.
    auto calls = std::make_shared<int>(0);
    // The && short-circuits, so only calls for the chosen step are counted. For FailNth(Write, 2,
    // ENOSPC), Lock and Open get 0, the first Write gets 0, and the second Write gets ENOSPC.
    return [=](FileStep asked) { return asked == step && ++*calls == nth ? error : 0; };
}

// Replaces every occurrence of from with to; callers pass a non-empty from.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Resumes the search after the inserted text, so a replacement that itself contains from
        // is not scanned again.
        at += to.size();
    }
    return text;
}

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& param)
{
    // Uses the case's own name as the gtest parameter name, so names must be unique and made only
    // of letters, digits and underscores.
    return param.param.name;
}

// Record A renamed "D": the golden bytes with the description's one byte changed.
LibraryRecord RecordD()
{
    LibraryRecord record = test::RecordA();
    record.Description = u"D";
    return record;
}

std::string GoldenD()
{
    std::string bytes = Golden("record_a");
    // Offset 179 within a record holds the description's byte, so the stamp test changes file
    // offset 80 + 179 = 259 to alter record 0 the same way.
    bytes[179] = 'D';
    return bytes;
}

// Gives each test its own folder, so temporary-file and listing checks see only what that test
// made.
class LibraryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orv-library-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, which is why the buffer of pattern is passed and
        // then read back.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        library_ = dir_ / "Led.orv";
    }
    void TearDown() override
    {
        // Cleanup errors are ignored so a failed test cannot also fail in teardown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static void Write(const fs::path& file, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // the file before the next line runs. trunc makes an empty string produce an empty file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Contents(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // On a missing file the stream fails and this yields an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted so a listing can be compared with a fixed vector whatever the directory order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Matches how the library quotes paths in its error messages.
    std::string Quote(const fs::path& file) const { return "\"" + file.string() + "\""; }
    // The temporary name is fixed per folder and not derived from the library's name: creating
    // x.orv elsewhere also reports ~Led.tmp.
    fs::path Temp() const { return dir_ / "~Led.tmp"; }

    fs::path dir_;
    fs::path library_;
};

TEST_F(LibraryFile, HeaderOnlyLibraryReadsAsEmptyAndTheFirstAppendLandsAtOffset80)
{
    Write(library_, Golden("header"));
    EXPECT_TRUE(VerifyHeader(library_));
    EXPECT_TRUE(ReadAllRecords(library_).empty());

    // The header is 80 bytes, so the appended record starts right after it, at offset 80.
    AppendRecord(library_, test::RecordA());
    EXPECT_EQ(Contents(library_), Golden("header") + Golden("record_a"));
    EXPECT_EQ(ReadRecord(library_, 0), test::RecordA());
}

TEST_F(LibraryFile, AppendToAnEmptyFileWritesTheHeaderFirstAndKeepsEqualDescriptions)
{
    Write(library_, "");
    // An empty file counts as a library with no header yet; the first append writes the header
    // before the record.
    AppendRecord(library_, test::RecordA());
    // A second record equal to the first is stored again, not merged.
    AppendRecord(library_, test::RecordA());
    EXPECT_EQ(Contents(library_), Golden("header") + Golden("record_a") + Golden("record_a"));
    EXPECT_EQ(ReadAllRecords(library_),
              (std::vector<LibraryRecord>{test::RecordA(), test::RecordA()}));
}

TEST_F(LibraryFile, AppendNeedsAnExistingFile)
{
    const auto error = ErrorOf([&] { AppendRecord(library_, test::RecordA()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::FileSystem);
    EXPECT_EQ(error->code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::string(error->what()),
              "cannot open " + Quote(library_) + " for appending: No such file or directory");
    // Append never creates the file, even when it fails.
    EXPECT_FALSE(fs::exists(library_));
}

TEST_F(LibraryFile, ReadsEveryRecordOfTheGoldenLibrary)
{
    Write(library_, test::GoldenLibrary());
    const std::vector<LibraryRecord> expected{test::RecordA(), test::RecordB(), test::RecordC()};
    EXPECT_EQ(ReadAllRecords(library_), expected);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(ReadRecord(library_, k), expected[k]) << k;
    }
    // Valid indexes are 0 to 2, so index 3 is one past the end.
    const auto error = ErrorOf([&] { ReadRecord(library_, 3); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::NoSuchRecord);
    EXPECT_EQ(std::string(error->what()), Quote(library_) + " has no record 3: it holds 3 records");
}

TEST_F(LibraryFile, MissingFileYieldsNoRecordsButCannotBeVerified)
{
    // A missing file reads as an empty list. VerifyHeader throws instead of returning false, and
    // ReadRecord throws too.
    EXPECT_TRUE(ReadAllRecords(library_).empty());
    const auto error = ErrorOf([&] { VerifyHeader(library_); });
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()),
              "cannot open " + Quote(library_) + " for reading: No such file or directory");
    EXPECT_THROW(ReadRecord(library_, 0), LibraryError);
}

// One damaged header: with overwrites the golden header at offset, the first length bytes are
// kept, and problem is the expected tail of the message.
struct HeaderCase {
    const char* name;
    std::size_t offset;
    std::string with;
    std::size_t length;  // of the header part kept
    std::string problem;
};

// Lets gtest print the case by name in failure output.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class LibraryFileHeader : public LibraryFile, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(LibraryFileHeader, IsRefusedAndTheFileLeftAlone)
{
    const HeaderCase& c = GetParam();
    std::string header = Golden("header");
    // A non-empty with keeps the header at 80 bytes; an empty with leaves it unchanged, and only
    // length shortens it.
    header.replace(c.offset, c.with.size(), c.with);
    // The record is appended so that the file is long enough to pass the length check and the
    // header comparison is reached.
    const std::string bytes = header.substr(0, c.length) + Golden("record_a");
    Write(library_, bytes);

    // The message names the first byte that differs, which need not be the replacement's offset;
    // UpperCaseLed writes at 7 and is reported at 8.
    EXPECT_FALSE(VerifyHeader(library_));
    const auto read = ErrorOf([&] { ReadAllRecords(library_); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind(), LibraryErrorKind::NotALibrary);
    EXPECT_EQ(std::string(read->what()), Quote(library_) + " is not a library file: " + c.problem);

    const auto append = ErrorOf([&] { AppendRecord(library_, test::RecordA()); });
    ASSERT_TRUE(append);
    EXPECT_EQ(std::string(append->what()),
              "cannot append to " + Quote(library_) + ": it is not a library file: " + c.problem);
    EXPECT_EQ(ErrorOf([&] { DeleteRecord(library_, 0); }).value().kind(),
              LibraryErrorKind::NotALibrary);
    // None of the three refused calls touched the bytes.
    EXPECT_EQ(Contents(library_), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryFileHeader,
    ::testing::Values(HeaderCase{"LowerCaseFirstLetter", 0, "o", 80,
                                 "its header differs from the library header at byte offset 0"},
                      HeaderCase{"UpperCaseLed", 7, "LED", 80,
                                 "its header differs from the library header at byte offset 8"},
                      HeaderCase{"TabForTheLastSpace", 79, "\t", 80,
                                 "its header differs from the library header at byte offset 79"},
                      HeaderCase{"OtherVersion", 38, "1", 80,
                                 "its header differs from the library header at byte offset 38"},
                      // One trailing space short: the record's first byte takes its place.
                      HeaderCase{"OneSpaceShort", 0, "", 79,
                                 "its header differs from the library header at byte offset 79"}),
    NameOf<HeaderCase>);

TEST_F(LibraryFile, ShortFileIsNotALibrary)
{
    // A 79-byte file fails on length before any byte comparison.
    Write(library_, Golden("header").substr(0, 79));
    EXPECT_FALSE(VerifyHeader(library_));
    EXPECT_EQ(std::string(ErrorOf([&] { ReadAllRecords(library_); }).value().what()),
              Quote(library_) +
                  " is not a library file: it is 79 bytes long, shorter than the 80-byte header");
}

TEST_F(LibraryFile, OneTrailingSpaceTooManyIsARecordCutShort)
{
    Write(library_, Golden("header") + " ");
    // Verification looks only at the 80 header bytes, so the extra byte passes here and fails
    // later as the start of record 0.
    EXPECT_TRUE(VerifyHeader(library_));
    const auto error = ErrorOf([&] { ReadAllRecords(library_); });
    ASSERT_TRUE(error);
    // Record 0 begins at offset 80 with BackColor, which needs 4 bytes; only the 1 extra byte is
    // there.
    EXPECT_EQ(std::string(error->what()),
              Quote(library_) +
                  ", record 0 at byte offset 80 (BackColor): cut short: 4 bytes needed, 1 left");
}

TEST_F(LibraryFile, CreateMakesExactlyHeaderAndRecord)
{
    // A 1000-byte non-library file is replaced wholesale, not appended to.
    Write(library_, std::string(1000, 'x'));
    CreateLibrary(library_, test::RecordA());
    const fs::path fresh = dir_ / "export.orv";
    CreateLibrary(fresh, test::RecordB());

    EXPECT_EQ(Contents(library_), Golden("header") + Golden("record_a"));
    EXPECT_EQ(Contents(fresh), Golden("header") + Golden("record_b"));
    // Only the two libraries are in the folder, so no temporary file is left behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Led.orv", "export.orv"}));
}

TEST_F(LibraryFile, CreateInAMissingFolderSaysWhere)
{
    const fs::path file = dir_ / "missing" / "x.orv";
    const auto error = ErrorOf([&] { CreateLibrary(file, test::RecordA()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), std::errc::no_such_file_or_directory);
    // Creation writes a temporary file beside the target first, so a missing folder fails at that
    // step and the target is never touched.
    EXPECT_EQ(std::string(error->what()), "cannot create the temporary file " +
                                              Quote(dir_ / "missing" / "~Led.tmp") +
                                              ": No such file or directory; nothing was written");
}

enum class Op {
    Delete,
    Replace
};

// One rewrite: delete, or replace with RecordD, at index in the three-record golden library.
struct RewriteCase {
    Op op;
    std::size_t index;
};

void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << (c.op == Op::Delete ? "delete " : "replace ") << c.index;
}

// Builds names such as "Delete0" or "Replace2".
std::string RewriteName(const ::testing::TestParamInfo<RewriteCase>& param)
{
    const char* const op = param.param.op == Op::Delete ? "Delete" : "Replace";
    return op + std::to_string(param.param.index);
}

class LibraryFileRewrite : public LibraryFile, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(LibraryFileRewrite, ChangesOnlyTheOneRecord)
{
    Write(library_, test::GoldenLibrary());
    std::vector<std::string> records{Golden("record_a"), Golden("record_b"), Golden("record_c")};
    const RewriteCase& c = GetParam();
    if (c.op == Op::Delete) {
        DeleteRecord(library_, c.index);
        // The cast avoids a sign-conversion warning when offsetting the iterator.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(c.index));
    } else {
        ReplaceRecord(library_, c.index, RecordD());
        // The replaced record's bytes are the golden ones with only the description byte changed.
        records[c.index] = GoldenD();
    }
    std::string expected = Golden("header");
    for (const std::string& record : records) {
        expected += record;
    }
    EXPECT_EQ(Contents(library_), expected);
    // The temporary file was renamed onto the library, so only the library is left.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
}

INSTANTIATE_TEST_SUITE_P(All, LibraryFileRewrite,
                         ::testing::Values(RewriteCase{Op::Delete, 0}, RewriteCase{Op::Delete, 1},
                                           RewriteCase{Op::Delete, 2}, RewriteCase{Op::Replace, 0},
                                           RewriteCase{Op::Replace, 1},
                                           RewriteCase{Op::Replace, 2}),
                         RewriteName);

TEST_F(LibraryFile, DeletingTheOnlyRecordLeavesTheHeader)
{
    Write(library_, Golden("header") + Golden("record_b"));
    DeleteRecord(library_, 0);
    // Deleting the last record keeps the 80-byte header rather than emptying the file.
    EXPECT_EQ(Contents(library_), Golden("header"));
    EXPECT_TRUE(ReadAllRecords(library_).empty());
}

TEST_F(LibraryFile, RewriteKeepsTheAccessRights)
{
    const fs::perms rights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    Write(library_, test::GoldenLibrary());
    fs::permissions(library_, rights);
    DeleteRecord(library_, 1);
    // The rewritten file must carry the original rights even though its bytes came from a
    // temporary file.
    EXPECT_EQ(fs::status(library_).permissions(), rights);
}

TEST_F(LibraryFile, RewriteCopiesTheOtherRecordsAsTheyAre)
{
    // A record from another writer: Enabled as 01 00 and three surplus
    // captions. Decoding and encoding it again would change its bytes.
    std::string odd = Golden("record_a");
    odd[4] = '\x01';
    odd[5] = '\x00';
    // Two bytes are replaced by ten and 78 zero bytes follow, so this record is 86 bytes longer
    // than record_a.
    odd.replace(140, 2,
                std::string("\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00", 10) +
                    std::string(3 * 26, '\0'));
    Write(library_, Golden("header") + odd + Golden("record_b"));

    DeleteRecord(library_, 1);
    // Record 0 must survive byte for byte, which holds only if unchanged records are copied rather
    // than decoded and encoded again.
    EXPECT_EQ(Contents(library_), Golden("header") + odd);
}

TEST_F(LibraryFile, RefusedRewritesChangeNothing)
{
    const std::string bytes = test::GoldenLibrary();
    Write(library_, bytes);
    LibraryRecord unstorable = test::RecordA();
    // This character is refused when the description is encoded, before anything is written.
    unstorable.Description = u"\U0001F600";

    const auto missing = ErrorOf([&] { DeleteRecord(library_, 3); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind(), LibraryErrorKind::NoSuchRecord);
    // Index 7 is out of range for three records, like 3 above.
    EXPECT_EQ(ErrorOf([&] { ReplaceRecord(library_, 7, RecordD()); }).value().kind(),
              LibraryErrorKind::NoSuchRecord);
    const auto refused = ErrorOf([&] { ReplaceRecord(library_, 1, unstorable); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), LibraryErrorKind::Unwritable);
    EXPECT_EQ(std::string(refused->what()),
              "cannot store the record in " + Quote(library_) +
                  ": Description: character U+1F600 at index 0 cannot be represented in code "
                  "page 936");
    EXPECT_EQ(ErrorOf([&] { AppendRecord(library_, unstorable); }).value().kind(),
              LibraryErrorKind::Unwritable);

    // After four refused calls the bytes are the same and no temporary file is left.
    EXPECT_EQ(Contents(library_), bytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
}

TEST_F(LibraryFile, RewriteRefusesAMalformedLibrary)
{
    const std::string bytes =
        Golden("header") + Golden("record_a") + Golden("record_b").substr(0, 200);
    Write(library_, bytes);
    // Record 0 itself is intact, yet the delete is refused because the whole file is parsed before
    // any rewrite.
    const auto error = ErrorOf([&] { DeleteRecord(library_, 0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::Malformed);
    EXPECT_EQ(Contents(library_), bytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
}

TEST_F(LibraryFile, LeftoverTemporaryLinkIsRemovedNotFollowed)
{
    const fs::path victim = dir_ / "victim.txt";
    Write(victim, "keep me");
    // A symbolic link sits where the temporary file goes and points at a file outside the library.
    fs::create_symlink(victim, Temp());
    Write(library_, test::GoldenLibrary());

    DeleteRecord(library_, 0);
    EXPECT_EQ(Contents(library_), Golden("header") + Golden("record_b") + Golden("record_c"));
    // The link was removed rather than written through, so its target keeps its bytes.
    EXPECT_EQ(Contents(victim), "keep me");
    // The link itself is gone from the listing.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Led.orv", "victim.txt"}));
}

TEST_F(LibraryFile, LeftoverTemporaryFolderStopsTheRewrite)
{
    // A non-empty directory at the temporary path cannot be removed as a leftover.
    fs::create_directory(Temp());
    Write(Temp() / "inside", "x");
    const std::string bytes = test::GoldenLibrary();
    Write(library_, bytes);

    const auto error = ErrorOf([&] { DeleteRecord(library_, 0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::FileSystem);
    // The reason text depends on the system, so the expected message is built from the returned
    // code.
    EXPECT_EQ(std::string(error->what()), "cannot remove the leftover temporary file " +
                                              Quote(Temp()) + ": " + error->code().message() +
                                              "; " + Quote(library_) + " is unchanged");
    EXPECT_EQ(Contents(library_), bytes);
}

TEST_F(LibraryFile, ReadOnlyLibraryIsNotReplaced)
{
    // Write permission is not enforced for the superuser, so this check cannot hold as root.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write read-only files";
    }
    const std::string bytes = test::GoldenLibrary();
    Write(library_, bytes);
    fs::permissions(library_, fs::perms::owner_read);
    const auto error = ErrorOf([&] { DeleteRecord(library_, 0); });
    ASSERT_TRUE(error);
    // The rewrite is refused with permission_denied and the library keeps its bytes.
    EXPECT_EQ(error->code(), std::errc::permission_denied);
    EXPECT_EQ(Contents(library_), bytes);
}

TEST_F(LibraryFile, RewriteFlushesTheTemporaryFileBeforeRenamingIt)
{
    Write(library_, test::GoldenLibrary());
    std::vector<FileStep> steps;
    ReplaceRecord(library_, 1, RecordD(), [&](FileStep step) {
        steps.push_back(step);
        return 0;
    });
    // Flush comes before Close and Rename, so the temporary file's bytes are on disk before it
    // takes the library's name.
    EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::Lock, FileStep::Open, FileStep::Write,
                                            FileStep::Write, FileStep::Write, FileStep::Flush,
                                            FileStep::Close, FileStep::Rename}));
}

// A rewrite that fails at one of its steps.
enum class Writer {
    Delete,
    Replace,
    Create
};

// Indexed by the Writer value, so this array must stay in the enum's order.
const char* const kWriterNames[] = {"Delete", "Replace", "Create"};

void PrintTo(Writer writer, std::ostream* os) { *os << kWriterNames[static_cast<int>(writer)]; }

// A fault at the nth call of one step, the errno returned for it, and the expected message with
// {tmp} and {lib} filled in by the test.
struct FaultCase {
    const char* name;
    FileStep step;
    int nth;
    int error;
    std::string message;  // {tmp} and {lib} stand for the quoted paths
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

using FaultParam = std::tuple<Writer, FaultCase>;

// Joins writer and case names, for example "ReplaceFirstWrite".
std::string FaultName(const ::testing::TestParamInfo<FaultParam>& param)
{
    return kWriterNames[static_cast<int>(std::get<0>(param.param))] +
           std::string(std::get<1>(param.param).name);
}

class LibraryFileFault : public LibraryFile, public ::testing::WithParamInterface<FaultParam> {};

TEST_P(LibraryFileFault, LeavesTheLibraryAsItWasAndNoTemporaryFile)
{
    const auto& [writer, fault] = GetParam();
    const std::string bytes = test::GoldenLibrary();
    Write(library_, bytes);
    // A hook is made once per test, so its call count starts at zero for the one operation run.
    const FaultHook hook = FailNth(fault.step, fault.nth, fault.error);

    const auto error = ErrorOf([&] {
        switch (writer) {
        case Writer::Delete: DeleteRecord(library_, 1, hook); break;
        case Writer::Replace: ReplaceRecord(library_, 1, RecordD(), hook); break;
        // Create is run over the existing library, so its failure must also leave the old bytes.
        case Writer::Create: CreateLibrary(library_, RecordD(), hook); break;
        }
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::FileSystem);
    // The error carries the injected errno unchanged.
    EXPECT_EQ(error->code().value(), fault.error);
    EXPECT_EQ(std::string(error->what()),
              Replace(Replace(fault.message, "{tmp}", Quote(Temp())), "{lib}", Quote(library_)));
    EXPECT_EQ(Contents(library_), bytes);
    // Each failure path removes the temporary file, so only the library is left.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryFileFault,
    ::testing::Combine(
        ::testing::Values(Writer::Delete, Writer::Replace, Writer::Create),
        ::testing::Values(
            FaultCase{"Open", FileStep::Open, 1, EACCES,
                      "cannot create the temporary file {tmp}: Permission denied; {lib} is "
                      "unchanged"},
            FaultCase{"FirstWrite", FileStep::Write, 1, ENOSPC,
                      "cannot write {tmp}: No space left on device; {lib} is unchanged"},
            FaultCase{"SecondWrite", FileStep::Write, 2, ENOSPC,
                      "cannot write {tmp}: No space left on device; {lib} is unchanged"},
            FaultCase{"Flush", FileStep::Flush, 1, EIO,
                      "cannot flush {tmp} to disk: Input/output error; {lib} is unchanged"},
            FaultCase{"Close", FileStep::Close, 1, EIO,
                      "cannot close {tmp}: Input/output error; {lib} is unchanged"},
            FaultCase{"Rename", FileStep::Rename, 1, EBUSY,
                      "cannot rename {tmp} to {lib}: Device or resource busy; {lib} is "
                      "unchanged"})),
    FaultName);

// A fault in an append, which writes into the library itself instead of through a temporary file.
struct AppendFaultCase {
    const char* name;
    bool emptyFile;  // else a library of one record
    FileStep step;
    int nth;
    int error;
};

void PrintTo(const AppendFaultCase& c, std::ostream* os) { *os << c.name; }

class LibraryFileAppendFault : public LibraryFile,
                               public ::testing::WithParamInterface<AppendFaultCase> {};

TEST_P(LibraryFileAppendFault, CutsThePartialRecordOffAgain)
{
    const AppendFaultCase& c = GetParam();
    // An empty file starts with no header, so its first write is the header and its second is the
    // record.
    const std::string bytes = c.emptyFile ? "" : Golden("header") + Golden("record_b");
    Write(library_, bytes);

    const auto error =
        ErrorOf([&] { AppendRecord(library_, test::RecordA(), FailNth(c.step, c.nth, c.error)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), LibraryErrorKind::FileSystem);
    EXPECT_EQ(error->code().value(), c.error);
    // Only the presence of the library's quoted path is checked, not the full message.
    EXPECT_NE(std::string(error->what()).find(Quote(library_)), std::string::npos);
    // After a failed append the file is cut back to its former length, which is zero for the
    // empty-file cases.
    EXPECT_EQ(Contents(library_), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryFileAppendFault,
    ::testing::Values(AppendFaultCase{"Open", false, FileStep::Open, 1, EACCES},
                      AppendFaultCase{"Write", false, FileStep::Write, 1, ENOSPC},
                      AppendFaultCase{"Flush", false, FileStep::Flush, 1, EIO},
                      AppendFaultCase{"HeaderOfEmptyFile", true, FileStep::Write, 1, ENOSPC},
                      AppendFaultCase{"RecordAfterHeader", true, FileStep::Write, 2, ENOSPC},
                      AppendFaultCase{"FlushOfEmptyFile", true, FileStep::Flush, 1, EIO}),
    NameOf<AppendFaultCase>);

struct DamageCase {
    const char* name;
    std::string bytes;
    // The expected message is "cannot append to <lib>: <lib>, " then this text, then "; <lib> is
    // unchanged".
    std::string problem;  // how the append error goes on after "cannot append to <lib>: "
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class LibraryFileDamaged : public LibraryFile, public ::testing::WithParamInterface<DamageCase> {};

// A record behind bytes no reader can pass would be lost: the append is
// refused and says where the damage is.
TEST_P(LibraryFileDamaged, IsNeverAppendedTo)
{
    const DamageCase& c = GetParam();
    Write(library_, c.bytes);
    const auto error = ErrorOf([&] { AppendRecord(library_, test::RecordA()); });
    ASSERT_TRUE(error);
    // The damage is found before writing, so the kind is Malformed and not FileSystem.
    EXPECT_EQ(error->kind(), LibraryErrorKind::Malformed);
    EXPECT_EQ(std::string(error->what()), "cannot append to " + Quote(library_) + ": " +
                                              Quote(library_) + ", " + c.problem + "; " +
                                              Quote(library_) + " is unchanged");
    EXPECT_EQ(Contents(library_), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryFileDamaged,
    ::testing::Values(
        DamageCase{"LastRecordCutShort",
                   // Cut after the dimension count of LedStyleIDs (record offset 88).
                   Golden("header") + Golden("record_a") + Golden("record_b").substr(0, 90),
                   "record 1 at byte offset 352 (LedStyleIDs): cut short: 4 bytes needed, 0 left"},
        DamageCase{"OneStrayByte", Golden("header") + Golden("record_a") + "x",
                   "record 1 at byte offset 262 (BackColor): cut short: 4 bytes needed, 1 left"},
        DamageCase{"FirstRecordHasTwoDimensions",
                   Golden("header") + Golden("record_a").substr(0, 88) + "\x02" +
                       Golden("record_a").substr(89),
                   "record 0 at byte offset 168 (LedStyleIDs): the array has 2 dimensions; "
                   "only 0 or 1 are allowed"}),
    NameOf<DamageCase>);

// Holds the folder's lock as another program would, with a short wait so
// that the operations give up quickly.
class LibraryFileLocked : public LibraryFile {
protected:
    // The lock wait is a global setting; it is shortened here so that busy operations fail fast.
    void SetUp() override
    {
        LibraryFile::SetUp();
        SetLockWait(std::chrono::milliseconds(20));
        Write(library_, test::GoldenLibrary());
    }
    void TearDown() override
    {
        ::close(held_);
        // Restores the wait saved at construction so later tests get the normal value.
        SetLockWait(wait_);
        LibraryFile::TearDown();
    }
    void Hold(int mode)
    {
        // The lock is taken on the folder, not on the file, so it covers every library in that
        // folder.
        held_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held_, 0);
        // LOCK_NB makes the test fail at once instead of hanging if the lock cannot be had.
        ASSERT_EQ(::flock(held_, mode | LOCK_NB), 0);
    }

    // Initialized when the fixture is constructed, before SetUp changes the wait.
    std::chrono::milliseconds wait_ = LockWait();
    int held_ = -1;
};

// writes selects the wording "change" or "read" in the expected Busy message.
struct LockedOperation {
    const char* name;
    bool writes;
    std::function<void(const fs::path&)> run;
};

std::vector<LockedOperation> LockedOperations()
{
    return {
        {"append", true, [](const fs::path& f) { AppendRecord(f, RecordD()); }},
        {"create", true, [](const fs::path& f) { CreateLibrary(f, RecordD()); }},
        {"replace", true, [](const fs::path& f) { ReplaceRecord(f, 1, RecordD()); }},
        {"delete", true, [](const fs::path& f) { DeleteRecord(f, 1); }},
        {"export beside it", true,
         [](const fs::path& f) { CreateLibrary(f.parent_path() / "export.orv", RecordD()); }},
        {"verify", false, [](const fs::path& f) { VerifyHeader(f); }},
        {"read all", false, [](const fs::path& f) { ReadAllRecords(f); }},
        {"read with stamp", false, [](const fs::path& f) { ReadLibrary(f); }},
        {"read one", false, [](const fs::path& f) { ReadRecord(f, 2); }},
    };
}

TEST_F(LibraryFileLocked, AWriterHoldingTheLockKeepsEveryOtherOperationOut)
{
    Hold(LOCK_EX);
    for (const LockedOperation& operation : LockedOperations()) {
        SCOPED_TRACE(operation.name);
        const auto error = ErrorOf([&] { operation.run(library_); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), LibraryErrorKind::Busy);
        const std::string what = error->what();
        // The export writes a different file, so its message names export.orv.
        const std::string target = operation.name == std::string("export beside it")
                                       ? Quote(dir_ / "export.orv")
                                       : Quote(library_);
        // rfind with position 0 is a starts-with check; the message may go on after this prefix.
        EXPECT_EQ(what.rfind("cannot " + std::string(operation.writes ? "change " : "read ") +
                                 target + ": another program is writing it",
                             0),
                  0u)
            << what;
        EXPECT_EQ(Contents(library_), test::GoldenLibrary());
        // The refused export left no export.orv behind.
        EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
    }
}

TEST_F(LibraryFileLocked, AReaderHoldingTheLockLetsReadersInAndKeepsWritersOut)
{
    Hold(LOCK_SH);
    for (const LockedOperation& operation : LockedOperations()) {
        SCOPED_TRACE(operation.name);
        const auto error = ErrorOf([&] { operation.run(library_); });
        if (operation.writes) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), LibraryErrorKind::Busy);
        } else {
            // The streamed text is evaluated only when the check fails, that is when error is set,
            // so the dereference is guarded.
            EXPECT_FALSE(error) << error->what();
        }
        EXPECT_EQ(Contents(library_), test::GoldenLibrary());
    }
}

TEST_F(LibraryFile, ALockTakenForAWhileIsWaitedFor)
{
    Write(library_, test::GoldenLibrary());
    int tries = 0;
    DeleteRecord(library_, 0, [&tries](FileStep step) {
        // The lock step reports EWOULDBLOCK three times and then succeeds.
        return step == FileStep::Lock && ++tries <= 3 ? EWOULDBLOCK : 0;
    });
    // Four lock attempts show that the delete retried until the lock was free.
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(Contents(library_), Golden("header") + Golden("record_b") + Golden("record_c"));
}

TEST_F(LibraryFile, AFileSystemWithoutLocksIsWrittenUnlocked)
{
    Write(library_, test::GoldenLibrary());
    for (const int unsupported : {EBADF, EINVAL, EOPNOTSUPP}) {
        // Each of these lock errors is taken to mean the file system has no locks, and the append
        // goes on without one.
        AppendRecord(library_, RecordD(),
                     [=](FileStep step) { return step == FileStep::Lock ? unsupported : 0; });
    }
    // All three appends wrote, one per errno.
    EXPECT_EQ(Contents(library_), test::GoldenLibrary() + GoldenD() + GoldenD() + GoldenD());
}

// A list made from one content must not address records of another: each
// operation given a stamp of other bytes refuses, and with the right stamp
// it goes ahead and leaves the stamp of what it wrote.
struct StampedOperation {
    // The stamp is passed by pointer: it is checked on entry and updated after a successful write.
    const char* name;
    std::function<void(const fs::path&, LibraryStamp*)> run;
};

std::vector<StampedOperation> StampedOperations()
{
    return {
        {"append", [](const fs::path& f, LibraryStamp* s) { AppendRecord(f, RecordD(), {}, s); }},
        {"create", [](const fs::path& f, LibraryStamp* s) { CreateLibrary(f, RecordD(), {}, s); }},
        {"replace",
         [](const fs::path& f, LibraryStamp* s) { ReplaceRecord(f, 0, RecordD(), {}, s); }},
        {"delete", [](const fs::path& f, LibraryStamp* s) { DeleteRecord(f, 0, {}, s); }},
        {"read one", [](const fs::path& f, LibraryStamp* s) { ReadRecord(f, 0, s); }},
    };
}

TEST_F(LibraryFile, AStaleStampStopsEveryOperationAndAFreshOneIsKeptUpToDate)
{
    for (const StampedOperation& operation : StampedOperations()) {
        SCOPED_TRACE(operation.name);
        // Restored on every pass, because the previous operation changed the file.
        Write(library_, test::GoldenLibrary());
        LibraryStamp listed = ReadLibrary(library_).stamp;
        // Another program renames record 0: one byte differs, the length does not.
        std::string changed = test::GoldenLibrary();
        // The length is unchanged, so the stamp must catch a change in content, not only in size.
        changed[80 + 179] = 'Z';
        Write(library_, changed);
        LibraryStamp stale = listed;
        const auto error = ErrorOf([&] { operation.run(library_, &stale); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), LibraryErrorKind::Changed);
        EXPECT_EQ(std::string(error->what())
                      .rfind(Quote(library_) + " was changed by another program", 0),
                  0u);
        // A refused operation leaves the caller's stamp as it was.
        EXPECT_EQ(stale, listed);
        EXPECT_EQ(Contents(library_), changed);
        EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});

        listed = ReadLibrary(library_).stamp;
        operation.run(library_, &listed);
        // After a successful run the stamp matches a fresh read of what was written.
        EXPECT_EQ(listed, ReadLibrary(library_).stamp);
    }
    // A library listed as missing is not created over one that appeared since.
    fs::remove(library_);
    // The stamp of an absent file records that it did not exist.
    LibraryStamp missing = ReadLibrary(library_).stamp;
    EXPECT_FALSE(missing.exists);
    Write(library_, test::GoldenLibrary());
    // The file that appeared since the stamp was taken is not overwritten.
    EXPECT_EQ(ErrorOf([&] { CreateLibrary(library_, RecordD(), {}, &missing); }).value().kind(),
              LibraryErrorKind::Changed);
    EXPECT_EQ(Contents(library_), test::GoldenLibrary());
}

// Every system call of every writing operation, failed in turn: for each
// operation a clean run lists its calls, then the sweep fails call i alone
// (open, write, flush, close, rename) and, for a write, lets call i write only
// half its bytes and fails the next one (a disk filling up mid-write). After
// each, the library holds the same bytes and no temporary file is left.
struct SweptOperation {
    std::string name;
    std::string before;
    std::function<void(const fs::path&, const FaultHook&)> run;
};

// The errno injected at each step. Values outside the listed steps fall through to EIO.
int ErrorFor(FileStep step)
{
    switch (step) {
    case FileStep::Lock: return ENOLCK;
    case FileStep::Open: return EACCES;
    case FileStep::Write: return ENOSPC;
    case FileStep::Flush:
    case FileStep::Close: return EIO;
    case FileStep::Rename: return EBUSY;
    }
    return EIO;
}

std::vector<SweptOperation> SweptOperations()
{
    const std::string library = test::GoldenLibrary();
    std::vector<SweptOperation> operations;
    // Every index of the three-record golden library, deleted and replaced: 6 operations, plus 3
    // more below.
    for (std::size_t index = 0; index < 3; ++index) {
        operations.push_back({"delete record " + std::to_string(index), library,
                              [index](const fs::path& file, const FaultHook& hook) {
                                  DeleteRecord(file, index, hook);
                              }});
        operations.push_back({"replace record " + std::to_string(index), library,
                              [index](const fs::path& file, const FaultHook& hook) {
                                  ReplaceRecord(file, index, RecordD(), hook);
                              }});
    }
    operations.push_back(
        {"create over a library", library, [](const fs::path& file, const FaultHook& hook) {
             CreateLibrary(file, RecordD(), hook);
         }});
    operations.push_back(
        {"append to a library", library,
         [](const fs::path& file, const FaultHook& hook) { AppendRecord(file, RecordD(), hook); }});
    operations.push_back(
        {"append to an empty file", "",
         [](const fs::path& file, const FaultHook& hook) { AppendRecord(file, RecordD(), hook); }});
    return operations;
}

TEST_F(LibraryFile, EveryFailingCallOfEveryRewriteLeavesTheLibraryAsItWas)
{
    int faultPoints = 0;
    for (const SweptOperation& operation : SweptOperations()) {
        SCOPED_TRACE(operation.name);
        // A clean run lists the calls; a run where every write is short must
        // carry on writing and end with the same bytes.
        Write(library_, operation.before);
        std::vector<FileStep> calls;
        // The clean run records every hook call in order; the sweep then fails each position.
        operation.run(library_, [&calls](FileStep step) {
            calls.push_back(step);
            return 0;
        });
        const std::string after = Contents(library_);
        // The operation must change the file, or the later "as it was" checks would prove nothing.
        ASSERT_NE(after, operation.before);
        Write(library_, operation.before);
        operation.run(library_,
                      [](FileStep step) { return step == FileStep::Write ? kShortWrite : 0; });
        EXPECT_EQ(Contents(library_), after) << "short writes changed the result";
        ASSERT_FALSE(calls.empty());

        for (std::size_t failing = 0; failing < calls.size(); ++failing) {
            for (const bool shortFirst : {false, true}) {
                // Only writes get the short-write variant; other steps are failed outright only.
                if (shortFirst && calls[failing] != FileStep::Write) {
                    continue;
                }
                SCOPED_TRACE("call " + std::to_string(failing) +
                             (shortFirst ? ", short write first" : ""));
                Write(library_, operation.before);
                std::size_t call = 0;
                // Unlike FailNth, this counts calls of every step, so failing indexes the clean
                // run's list directly.
                const FaultHook hook = [&](FileStep step) {
                    const std::size_t at = call++;
                    if (at == failing) {
                        // With a short write first, the failure lands on the following call, which
                        // writes the remaining bytes.
                        return shortFirst ? kShortWrite : ErrorFor(step);
                    }
                    // After the short write, the call that writes the rest fails.
                    return shortFirst && at == failing + 1 ? ErrorFor(step) : 0;
                };
                const auto error = ErrorOf([&] { operation.run(library_, hook); });
                ASSERT_TRUE(error) << "the failure was not reported";
                EXPECT_EQ(error->kind(), LibraryErrorKind::FileSystem);
                // Every injected fault must leave the starting bytes, including an empty file for
                // the empty-file append.
                EXPECT_EQ(Contents(library_), operation.before);
                EXPECT_EQ(Entries(), std::vector<std::string>{"Led.orv"});
                ++faultPoints;
            }
        }
    }
    // Stores the count in the test's XML report; the printf shows it in the console too.
    RecordProperty("fault_points", faultPoints);
    std::printf("fault points tried: %d\n", faultPoints);
}

}  // namespace
}  // namespace orv
