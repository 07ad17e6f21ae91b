// Four processes on one library at once, each appending, replacing and
// deleting records of its own. Afterwards the library must read cleanly and
// hold exactly the records the successful operations say, byte for byte,
// none twice and none torn. Bounded by a fixed number of operations.
#include "library/library_codec.h"
#include "library/library_error.h"
#include "library/library_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr int kWorkers = 4;
constexpr int kOperations = 120;  // writes tried by each worker
constexpr int kAttempts = 40;     // reads and writes of one operation while others change the file
constexpr int kCheckEvery = 5;    // a worker checks its own records after this many operations

std::u16string Utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::string DescriptionOf(int worker, int serial)
{
    return "w" + std::to_string(worker) + "-" + std::to_string(serial);
}

// The record a worker writes for version `version` of its record `serial`.
// Versions differ in length (notes and LEDs) so that rewrites move the
// records after them.
LibraryRecord MakeRecord(int worker, int serial, int version)
{
    LibraryRecord r;
    r.Description = Utf16(DescriptionOf(worker, serial));
    r.Notes =
        Utf16("v" + std::to_string(version) + std::string((serial * 7 + version * 13) % 97, 'n'));
    r.Value = worker * 1000000 + serial * 100 + version;
    r.LedNum = (serial + version) % 5;
    for (int i = 0; i < r.LedNum; ++i) {
        r.LedStyleIDs.push_back(worker * 10 + i);
    }
    return r;
}

// What one worker saw: its records and their versions as its successful
// operations left them, and how its operations went.
struct Outcome {
    std::map<int, int> owned;  // serial -> version
    int done = 0;              // writes that succeeded
    int busy = 0;
    int retries = 0;
    std::string fault;  // empty unless an invariant broke
};

// Index of a worker's record, from a list it just read; -1 when it is not there.
int IndexOf(const std::vector<LibraryRecord>& records, const std::u16string& description)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Description == description) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class Worker {
public:
    Worker(fs::path library, int worker)
        : library_(std::move(library)), worker_(worker), random_(worker + 17)
    {}

    Outcome Run()
    {
        for (int op = 0; op < kOperations && out_.fault.empty(); ++op) {
            const int roll = static_cast<int>(random_() % 4);
            if (out_.owned.empty() || roll < 2) {
                Append();
            } else {
                Change(roll == 2);
            }
            if (op % kCheckEvery == 0) {
                CheckOwnRecords();
            }
        }
        CheckOwnRecords();
        return out_;
    }

private:
    // Tries an operation until it neither meets a change under it nor a
    // busy lock; true when it succeeded.
    template <typename Fn>
    bool Attempt(Fn&& fn)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            try {
                return fn();
            } catch (const LibraryError& e) {
                if (e.kind() == LibraryErrorKind::Changed) {
                    ++out_.retries;
                    continue;
                }
                if (e.kind() == LibraryErrorKind::Busy) {
                    ++out_.busy;
                    return false;
                }
                out_.fault = e.what();
                return false;
            }
        }
        return false;
    }

    void Append()
    {
        const int serial = nextSerial_++;
        const LibraryRecord record = MakeRecord(worker_, serial, 0);
        if (Attempt([&] {
                LibraryContents contents = ReadLibrary(library_);
                if (contents.stamp.exists) {
                    AppendRecord(library_, record);
                } else {
                    // The first writer makes the library; the others find it made.
                    CreateLibrary(library_, record, {}, &contents.stamp);
                }
                return true;
            })) {
            out_.owned[serial] = 0;
            ++out_.done;
        }
    }

    void Change(bool replace)
    {
        auto it = out_.owned.begin();
        std::advance(it, static_cast<long>(random_() % out_.owned.size()));
        const int serial = it->first;
        const int version = it->second + 1;
        const std::u16string description = Utf16(DescriptionOf(worker_, serial));
        const bool done = Attempt([&] {
            LibraryContents contents = ReadLibrary(library_);
            const int index = IndexOf(contents.records, description);
            if (index < 0) {
                out_.fault = DescriptionOf(worker_, serial) + " is gone";
                return false;
            }
            if (replace) {
                ReplaceRecord(library_, std::size_t(index), MakeRecord(worker_, serial, version),
                              {}, &contents.stamp);
            } else {
                DeleteRecord(library_, std::size_t(index), {}, &contents.stamp);
            }
            return true;
        });
        if (done) {
            ++out_.done;
        }
        if (done && replace) {
            it->second = version;
        } else if (done) {
            out_.owned.erase(it);
        }
    }

    // Only this worker touches its records, so at any moment the library
    // holds exactly the versions it believes in.
    void CheckOwnRecords()
    {
        Attempt([&] {
            const std::vector<LibraryRecord> records = ReadAllRecords(library_);
            std::map<int, int> seen;
            const std::string prefix = "w" + std::to_string(worker_) + "-";
            for (const LibraryRecord& r : records) {
                const std::string d(r.Description.begin(), r.Description.end());
                if (d.rfind(prefix, 0) != 0) {
                    continue;
                }
                const int serial = std::stoi(d.substr(prefix.size()));
                if (!seen.emplace(serial, r.Value % 100).second) {
                    out_.fault = d + " is there twice";
                }
            }
            if (seen != out_.owned && out_.fault.empty()) {
                out_.fault =
                    "worker " + std::to_string(worker_) + " finds other records than it wrote";
            }
            return true;
        });
    }

    fs::path library_;
    int worker_;
    std::mt19937 random_;
    int nextSerial_ = 0;
    Outcome out_;
};

void WriteOutcome(const fs::path& file, const Outcome& out)
{
    std::ofstream stream(file);
    stream << out.done << ' ' << out.busy << ' ' << out.retries << ' ' << out.owned.size() << '\n';
    for (const auto& [serial, version] : out.owned) {
        stream << serial << ' ' << version << '\n';
    }
    stream << out.fault;
}

Outcome ReadOutcome(const fs::path& file)
{
    std::ifstream stream(file);
    Outcome out;
    std::size_t count = 0;
    stream >> out.done >> out.busy >> out.retries >> count;
    for (std::size_t i = 0; i < count; ++i) {
        int serial = 0;
        int version = 0;
        stream >> serial >> version;
        out.owned[serial] = version;
    }
    stream >> std::ws;
    std::getline(stream, out.fault, '\0');
    return out;
}

class LibraryStress : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orv-stress-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

TEST_F(LibraryStress, FourWritersLoseNothingAndTearNothing)
{
    // Results go to a folder of their own: the library's folder must hold
    // nothing but the library when the run ends.
    const fs::path results = dir_ / "results";
    fs::create_directory(results);
    const fs::path work = dir_ / "shared";
    fs::create_directory(work);
    const fs::path shared = work / "Led.orv";

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Wait for the start, so that all four run at once.
            ::close(start[1]);
            char go = 0;
            const bool started = ::read(start[0], &go, 1) == 0;
            int status = 2;
            if (started) {
                try {
                    WriteOutcome(results / std::to_string(w), Worker(shared, w).Run());
                    status = 0;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "worker %d: %s\n", w, e.what());
                }
            }
            std::_Exit(status);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a worker died: " << status;
    }

    std::map<std::string, std::string> expected;  // description -> the record's bytes
    for (int w = 0; w < kWorkers; ++w) {
        const Outcome out = ReadOutcome(results / std::to_string(w));
        EXPECT_EQ(out.fault, "") << "worker " << w;
        // A bound on the lock's wait that is too short would turn most
        // operations into refusals and prove nothing.
        EXPECT_GE(out.done, kOperations / 2) << "worker " << w << ": " << out.busy << " busy";
        std::printf("worker %d: %d writes done, %d busy, %d retried after a change\n", w, out.done,
                    out.busy, out.retries);
        for (const auto& [serial, version] : out.owned) {
            expected[DescriptionOf(w, serial)] = EncodeRecord(MakeRecord(w, serial, version));
        }
    }

    std::ifstream in(shared, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), {}};
    RecordScanner scanner(image, shared.string());
    std::set<std::string> seen;
    while (!scanner.AtEnd()) {
        const std::size_t begin = scanner.Offset();
        const LibraryRecord record = scanner.Read();
        const std::string bytes = image.substr(begin, scanner.Offset() - begin);
        const std::string d(record.Description.begin(), record.Description.end());
        EXPECT_TRUE(seen.insert(d).second) << d << " is there twice";
        const auto it = expected.find(d);
        if (it == expected.end()) {
            ADD_FAILURE() << d << " is there, though no successful operation left it";
            continue;
        }
        EXPECT_EQ(bytes, it->second) << d << " differs from what its last write wrote";
    }
    EXPECT_EQ(seen.size(), expected.size()) << "records are missing";
    EXPECT_EQ(fs::directory_iterator(work)->path().filename(), "Led.orv");
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace orv
