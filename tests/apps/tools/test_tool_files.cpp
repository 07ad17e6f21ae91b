// The files the tool writes and reads, under write faults and with targets
// and sources that are not plain files. The tool runs in a child process so
// that a file-size limit (RLIMIT_FSIZE) can make its writes fail part-way,
// as a full disk does, and so that names need not be UTF-8.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string err;
};

// Runs orvled with `args` (bytes as given) in `folder`; `sizeLimit` bytes
// caps every file it writes when not 0. `keepFd` stays open in the child.
ToolRun Orvled(const fs::path& folder, const std::vector<std::string>& args, rlim_t sizeLimit = 0,
               int keepFd = -1)
{
    const fs::path errFile = folder / ".stderr";
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a threaded process.
    std::vector<char*> argv{const_cast<char*>(ORVLED_TOOL)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!std::string_view(*variable).starts_with("QT_QPA_PLATFORM=")) {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        if (keepFd >= 0) {
            ::fcntl(keepFd, F_SETFD, 0);
        }
        if (sizeLimit != 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
            const rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(ORVLED_TOOL, argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(errFile, std::ios::binary);
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    fs::remove(errFile);
    return run;
}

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
        std::string name = (fs::temp_directory_path() / "orv-tool-files-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(path_)) {
            names.push_back(fs::relative(entry.path(), path_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// One line on standard error, naming none of the tool's fresh temporary
// files (hidden, beside the target) and holding no raw library text.
void ExpectOneLine(const ToolRun& run)
{
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\"."), std::string::npos) << run.err;
}

// Every command that writes, with its writes failing at 100 bytes: it exits
// 1 with one line and the file it would have replaced is byte for byte as
// it was, with nothing left beside it.
struct FailingWrite {
    const char* name;
    std::vector<std::string> args;
    const char* target;
};

class WritesPastASizeLimit : public ::testing::TestWithParam<FailingWrite> {};

TEST_P(WritesPastASizeLimit, FailAndLeaveTheOldFile)
{
    const FailingWrite& c = GetParam();
    Folder folder;
    ASSERT_EQ(
        Orvled(folder.path(), {"library", "export", "lib.orv", "--description", "look"}).status, 0);
    fs::create_directory(folder.path() / "gallery");
    const std::string old = c.target == std::string("lib.orv") ? Contents(folder.path() / "lib.orv")
                                                               : std::string("old bytes\n");
    Put(folder.path() / c.target, old);
    const std::vector<std::string> before = folder.Names();
    const ToolRun run = Orvled(folder.path(), c.args, 100);
    ExpectOneLine(run);
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(folder.path() / c.target), old);
    EXPECT_EQ(folder.Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WritesPastASizeLimit,
    ::testing::Values(
        FailingWrite{
            "RenderSaveBag",
            {"render", "--set", "LedNum=40", "--set", "CaptionNum=3", "--save-bag", "out.bag"},
            "out.bag"},
        FailingWrite{"RenderOut", {"render", "--out", "out.png"}, "out.png"},
        FailingWrite{"Gallery", {"gallery", "--out", "gallery"}, "gallery/new.png"},
        FailingWrite{"ApplySaveBag",
                     {"library", "apply", "lib.orv", "0", "--save-bag", "out.bag"},
                     "out.bag"},
        FailingWrite{
            "ApplyOut",
            {"library", "apply", "lib.orv", "0", "--save-bag", "/dev/null", "--out", "out.png"},
            "out.png"},
        FailingWrite{"ExportForce",
                     {"library", "export", "lib.orv", "--force", "--description", "other"},
                     "lib.orv"},
        FailingWrite{"Modify",
                     {"library", "modify", "lib.orv", "0", "--description", "other look"},
                     "lib.orv"}),
    [](const auto& param) { return std::string(param.param.name); });

// Targets that are not regular files: a device or FIFO named for a bag or
// picture is written into in place, never replaced; a library is never
// written over one; a link is followed to its file.
struct Target {
    const char* name;
    const char* kind;  // what "target" is made as
    std::vector<std::string> args;
    int status;
};

class SpecialTargets : public ::testing::TestWithParam<Target> {};

TEST_P(SpecialTargets, AreWrittenInPlaceOrRefusedNeverReplaced)
{
    const Target& c = GetParam();
    Folder folder;
    const fs::path target = folder.path() / "target";
    const std::string kind = c.kind;
    if (kind == "fifo") {
        ::mkfifo(target.c_str(), 0600);
    } else if (kind == "device") {
        fs::create_symlink("/dev/null", target);
    } else if (kind == "folder") {
        fs::create_directory(target);
    }
    const fs::file_type type = fs::status(target).type();
    const ToolRun run = Orvled(folder.path(), c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status != 0) {
        ExpectOneLine(run);
    }
    EXPECT_EQ(fs::status(target).type(), type);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialTargets,
    ::testing::Values(Target{"BagIntoDevice", "device", {"render", "--save-bag", "target"}, 0},
                      Target{"PictureIntoDevice", "device", {"render", "--out", "target.png"}, 0},
                      Target{"LibraryOverDevice",
                             "device",
                             {"library", "export", "target", "--force", "--description", "x"},
                             1},
                      // Nobody reads the FIFO: refused at once rather than waiting.
                      Target{"BagIntoUnreadFifo", "fifo", {"render", "--save-bag", "target"}, 1},
                      Target{"LibraryOverFifo",
                             "fifo",
                             {"library", "export", "target", "--force", "--description", "x"},
                             1},
                      Target{"BagOverFolder", "folder", {"render", "--save-bag", "target"}, 1},
                      Target{"LibraryAddToFolder",
                             "folder",
                             {"library", "add", "target", "--description", "x"},
                             1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToolFiles, WritesThroughALinkChangeTheFileItNames)
{
    Folder folder;
    const fs::path dir = folder.path();
    ASSERT_EQ(Orvled(dir, {"library", "export", "lib.orv", "--description", "a"}).status, 0);
    fs::create_symlink("lib.orv", dir / "link.orv");
    ASSERT_EQ(Orvled(dir, {"library", "add", "link.orv", "--description", "b"}).status, 0);
    ASSERT_EQ(Orvled(dir, {"library", "delete", "link.orv", "0"}).status, 0);
    ASSERT_EQ(Orvled(dir, {"library", "modify", "link.orv", "0", "--description", "c"}).status, 0);
    ASSERT_EQ(
        Orvled(dir, {"library", "export", "link.orv", "--force", "--description", "d"}).status, 0);
    fs::create_symlink("out.bag", dir / "bag-link");
    ASSERT_EQ(Orvled(dir, {"render", "--save-bag", "bag-link"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.orv"));
    EXPECT_TRUE(fs::is_symlink(dir / "bag-link"));
    EXPECT_NE(Contents(dir / "lib.orv").find('d'), std::string::npos);
    EXPECT_EQ(fs::file_size(dir / "lib.orv"), fs::file_size(dir / "link.orv"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out.bag"));
}

// Reads are of regular files within their limit; the tool also reads a pipe
// it is given, and never waits on a FIFO without a writer.
struct Source {
    const char* name;
    std::vector<std::string> args;
};

class BoundedReads : public ::testing::TestWithParam<Source> {};

TEST_P(BoundedReads, FailWithOneLine)
{
    Folder folder;
    ::mkfifo((folder.path() / "fifo").c_str(), 0600);
    fs::create_directory(folder.path() / "folder");
    {
        std::ofstream huge(folder.path() / "huge.bag", std::ios::binary);
        huge.seekp((std::streamoff(16) << 20) + 1);
        huge.put('}');
    }
    ::symlink("loop-b", (folder.path() / "loop-a").c_str());
    ::symlink("loop-a", (folder.path() / "loop-b").c_str());
    ExpectOneLine(Orvled(folder.path(), GetParam().args));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BoundedReads,
    ::testing::Values(Source{"BagFromZero", {"render", "--bag", "/dev/zero"}},
                      Source{"BagFromUnwrittenFifo", {"render", "--bag", "fifo"}},
                      Source{"BagFromFolder", {"render", "--bag", "folder"}},
                      Source{"HugeBag", {"render", "--bag", "huge.bag"}},
                      Source{"LibraryFromZero", {"library", "list", "/dev/zero"}},
                      Source{"LibraryFromFifo", {"library", "list", "fifo"}},
                      Source{"LibraryFromFolder", {"library", "list", "folder"}},
                      Source{"LibraryLoop", {"library", "list", "loop-a"}},
                      Source{"AddToLoop", {"library", "add", "loop-a", "--description", "x"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToolFiles, ReadsABagFromAPipe)
{
    Folder folder;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string bag = R"({"LedNum": 4})";
    ASSERT_EQ(::write(ends[1], bag.data(), bag.size()), ssize_t(bag.size()));
    ::close(ends[1]);
    const ToolRun run =
        Orvled(folder.path(),
               {"render", "--bag", "/dev/fd/" + std::to_string(ends[0]), "--save-bag", "copy.bag"},
               0, ends[0]);
    ::close(ends[0]);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Contents(folder.path() / "copy.bag").find("\"LedNum\": 4"), std::string::npos);
}

// Names are the bytes the user gave, UTF-8 or not.
TEST(ToolFiles, NamesThatAreNotUtf8AreUsedAsGiven)
{
    Folder folder;
    const std::string bag = "look\xff.bag";
    const std::string picture = "look\xfe.png";
    Put(folder.path() / bag, R"({"LedNum": 5})");
    const ToolRun run = Orvled(folder.path(), {"render", "--bag", bag, "--out", picture});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / picture));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{picture, bag}));  // sorted
}

}  // namespace
