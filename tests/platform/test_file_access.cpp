#include "platform/file_access.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class Folder {
public:
    Folder()
    {
        std::string name = (fs::temp_directory_path() / "orv-files-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// A write that fails at any step leaves the old file byte for byte and no
// temporary file behind.
struct Fault {
    const char* name;
    WriteStep step;
    int error;
    const char* says;
};

class WriteFaultsLeaveTheFile : public ::testing::TestWithParam<Fault> {};

TEST_P(WriteFaultsLeaveTheFile, AsItWas)
{
    const Fault& fault = GetParam();
    Folder folder;
    const fs::path target = folder.path() / "led.bag";
    Put(target, "old content");
    WriteOptions options;
    // The second write call fails: the first has put bytes in the temporary file.
    int writes = 0;
    options.faults = [&](WriteStep step) {
        if (step != fault.step) {
            return 0;
        }
        return step != WriteStep::Write || ++writes == 2 ? fault.error : 0;
    };
    const std::string_view pieces[] = {"new ", "content"};
    try {
        WriteFileAtomically(target, pieces, options);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code().value(), fault.error);
        const std::string text = e.what();
        EXPECT_NE(text.find(fault.says), std::string::npos) << text;
        // One line naming the file the caller gave, not a temporary one.
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
        EXPECT_NE(text.find("\"" + target.string() + "\" is unchanged"), std::string::npos) << text;
    }
    EXPECT_EQ(Contents(target), "old content");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"led.bag"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WriteFaultsLeaveTheFile,
    ::testing::Values(Fault{"OpenRefused", WriteStep::Open, EACCES, "Permission denied"},
                      Fault{"DiskFull", WriteStep::Write, ENOSPC, "cannot write"},
                      Fault{"WriteFails", WriteStep::Write, EIO, "Input/output error"},
                      Fault{"SizeLimit", WriteStep::Write, EFBIG, "File too large"},
                      Fault{"FlushFails", WriteStep::Flush, EIO, "cannot flush"},
                      Fault{"CloseFails", WriteStep::Close, EIO, "cannot close"},
                      Fault{"RenameFails", WriteStep::Rename, EXDEV, "cannot replace"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WriteFileAtomically, ShortWritesAreCarriedOnUntilEveryByteIsTaken)
{
    Folder folder;
    const fs::path target = folder.path() / "picture.png";
    WriteOptions options;
    options.faults = [](WriteStep step) { return step == WriteStep::Write ? kShortWriteFault : 0; };
    const std::string content(10000, 'x');
    WriteFileAtomically(target, content, options);
    EXPECT_EQ(Contents(target), content);
}

TEST(WriteFileAtomically, KeepsTheAccessRightsOfTheFileItReplaces)
{
    Folder folder;
    const fs::path target = folder.path() / "led.bag";
    Put(target, "old");
    ::chmod(target.c_str(), 0640);
    WriteFileAtomically(target, "new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Through a link, the file it names changes and the link stays a link; a
// chain is followed to its end, a loop is an error.
TEST(WriteFileAtomically, FollowsLinksToTheFileTheyName)
{
    Folder folder;
    const fs::path real = folder.path() / "real.orv";
    Put(real, "old");
    fs::create_symlink("real.orv", folder.path() / "first");
    fs::create_symlink(folder.path() / "first", folder.path() / "second");
    WriteFileAtomically(folder.path() / "second", "new");
    EXPECT_EQ(Contents(real), "new");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "first"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "second"));

    // A dangling link makes the file it names.
    fs::create_symlink("made.bag", folder.path() / "dangling");
    WriteFileAtomically(folder.path() / "dangling", "made");
    EXPECT_EQ(Contents(folder.path() / "made.bag"), "made");

    fs::create_symlink("loop-b", folder.path() / "loop-a");
    fs::create_symlink("loop-a", folder.path() / "loop-b");
    try {
        WriteFileAtomically(folder.path() / "loop-a", "x");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), std::errc::too_many_symbolic_link_levels);
    }
}

// What is not a regular file is never renamed over; a device or FIFO is
// written into in place only when the caller allows it.
struct Special {
    const char* name;
    bool intoDevices;
    bool succeeds;
};

class SpecialTargets : public ::testing::TestWithParam<Special> {};

fs::path MakeSpecial(const fs::path& folder, const std::string& kind)
{
    const fs::path at = folder / kind;
    if (kind == "folder") {
        fs::create_directory(at);
    } else if (kind == "fifo") {
        ::mkfifo(at.c_str(), 0600);
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::close(fd);
    } else if (kind == "device") {
        fs::create_symlink("/dev/null", at);
    }
    return at;
}

TEST_P(SpecialTargets, AreNeverReplaced)
{
    const Special& c = GetParam();
    Folder folder;
    const std::string kind(c.name, std::string_view(c.name).find('-'));
    const fs::path target = MakeSpecial(folder.path(), kind);
    const fs::file_type before = fs::status(target).type();
    WriteOptions options;
    options.intoDevices = c.intoDevices;
    std::string error;
    try {
        WriteFileAtomically(target, "content", options);
    } catch (const FileError& e) {
        error = e.what();
    }
    EXPECT_EQ(error.empty(), c.succeeds) << error;
    EXPECT_EQ(fs::status(target).type(), before);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    // Nothing but the target in the folder: no temporary file left over.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{kind});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialTargets,
    ::testing::Values(Special{"folder-refused", false, false}, Special{"folder-into", true, false},
                      Special{"socket-into", true, false}, Special{"fifo-refused", false, false},
                      // No reader: refused at once, not waited for.
                      Special{"fifo-into", true, false}, Special{"device-refused", false, false},
                      Special{"device-into", true, true}),
    [](const auto& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(WriteFileAtomically, IntoAFifoThatIsReadWritesInPlace)
{
    Folder folder;
    const fs::path fifo = MakeSpecial(folder.path(), "fifo");
    const FileHandle reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    WriteOptions options;
    options.intoDevices = true;
    WriteFileAtomically(fifo, "through the pipe", options);
    char got[64] = {};
    EXPECT_EQ(::read(reader.get(), got, sizeof got), 16);
    EXPECT_EQ(std::string(got), "through the pipe");
}

// Reads take regular files within their limit, and pipes only where allowed;
// none of them waits for a writer.
struct Source {
    const char* name;
    ReadSource source;
    int error;  // 0: read succeeds
};

class BoundedReads : public ::testing::TestWithParam<Source> {};

TEST_P(BoundedReads, RefuseWhatIsNotAFileWithinTheLimit)
{
    const Source& c = GetParam();
    Folder folder;
    const std::string kind(c.name, std::string_view(c.name).find('-'));
    fs::path file = folder.path() / kind;
    if (kind == "zero") {
        file = "/dev/zero";
    } else if (kind == "long") {
        Put(file, std::string(101, 'x'));
    } else if (kind == "exact") {
        Put(file, std::string(100, 'x'));
    } else {
        file = MakeSpecial(folder.path(), kind);
    }
    try {
        const std::string bytes = ReadWholeFile(file, 100, c.source);
        EXPECT_EQ(c.error, 0);
        EXPECT_LE(bytes.size(), 100u);
    } catch (const FileError& e) {
        EXPECT_EQ(e.code().value(), c.error) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundedReads,
                         ::testing::Values(Source{"exact-file", ReadSource::RegularFile, 0},
                                           Source{"long-file", ReadSource::RegularFile, EFBIG},
                                           Source{"zero-file", ReadSource::RegularFile, EINVAL},
                                           Source{"zero-pipe", ReadSource::RegularFileOrPipe,
                                                  EINVAL},
                                           Source{"folder-file", ReadSource::RegularFile, EISDIR},
                                           Source{"fifo-file", ReadSource::RegularFile, EINVAL},
                                           // No writer: empty at once.
                                           Source{"fifo-pipe", ReadSource::RegularFileOrPipe, 0}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ReadWholeFile, APipeIsReadToItsEndWithinTheLimit)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const FileHandle read(ends[0]);
    {
        const FileHandle write(ends[1]);
        ASSERT_EQ(::write(write.get(), "0123456789", 10), 10);
    }
    const fs::path named = "/dev/fd/" + std::to_string(read.get());
    EXPECT_EQ(ReadWholeFile(named, 10, ReadSource::RegularFileOrPipe), "0123456789");

    ASSERT_EQ(::pipe(ends), 0);
    const FileHandle longer(ends[0]);
    {
        const FileHandle write(ends[1]);
        ASSERT_EQ(::write(write.get(), "0123456789", 10), 10);
    }
    try {
        ReadWholeFile("/dev/fd/" + std::to_string(longer.get()), 9, ReadSource::RegularFileOrPipe);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), std::errc::file_too_large);
    }
}

}  // namespace
}  // namespace orv
