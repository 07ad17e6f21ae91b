// Reading and rewriting a library of 10,000 records, next to a plain copy of
// the same file. A rewrite flushes its file to disk before the rename, so the
// copy is also shown flushed. Wall-clock time: most of the cost is I/O.
#include "library/library_codec.h"
#include "library/library_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 10000;

std::u16string Number(int i)
{
    const std::string digits = std::to_string(i);
    return std::u16string(digits.begin(), digits.end());
}

// A typical panel: ten LEDs on two styles, two captions, one font, a note.
LibraryRecord SampleRecord(int i)
{
    LibraryRecord r;
    r.BackColor = 0x8000000F;
    r.Enabled = true;
    r.AutoRedraw = true;
    r.LedHeight = 20;
    r.LedWidth = 20;
    r.LedSeparation = 10;
    r.MouseControl = true;
    r.PosX = 1;
    r.PosY = 1;
    r.Value = i % 11;
    r.BorderWidth = 1;
    r.BorderColor = 0x8000000F;
    r.BorderLight = 0x00FFFFFF;
    r.BorderShadow = 0x80000010;
    r.InLineStyle = 2;
    r.OutLineStyle = 2;
    r.OutLineWidth = 1;
    r.InLineWidth = 1;
    r.LedNum = 10;
    for (int led = 0; led < r.LedNum; ++led) {
        r.LedStyleIDs.push_back(led < 7 ? 0 : 1);
    }
    r.StyleNum = 2;
    r.Styles = {{0x0000FF00, 0x00004000, 0, 0}, {0x000000FF, 0x00000040, 2, 0}};
    r.CaptionNum = 2;
    r.Captions = {{u"0", 0, 0.05, 0x00FFFFFF, 0.5}, {u"满量程", 0, 0.95, 0x00FFFFFF, 0.5}};
    r.FontNum = 1;
    r.Fonts = {{false, false, u"Arial", 9, false, false, 400}};
    r.Notes = u"仪表盘，第 " + Number(i) + u" 号";
    r.Description = u"Panel " + Number(i);
    return r;
}

// The library every benchmark works on, written once into a folder of its own.
class Sample {
public:
    static const Sample& Get()
    {
        static const Sample sample;
        return sample;
    }
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    fs::path Folder() const { return folder_; }
    fs::path Pristine() const { return folder_ / "pristine.orv"; }
    std::size_t Bytes() const { return bytes_; }

private:
    Sample()
    {
        std::string pattern = (fs::temp_directory_path() / "orv-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder for the sample library");
        }
        folder_ = pattern;
        std::string image(LibraryHeader);
        for (int i = 0; i < kRecords; ++i) {
            image += EncodeRecord(SampleRecord(i));
        }
        std::ofstream(Pristine(), std::ios::binary) << image;
        bytes_ = image.size();
    }
    ~Sample()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    std::size_t bytes_ = 0;
};

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Sample::Get().Bytes()));
}

void ReadAll(benchmark::State& state)
{
    const Sample& sample = Sample::Get();
    for (auto _ : state) {
        const std::vector<LibraryRecord> records = ReadAllRecords(sample.Pristine());
        benchmark::DoNotOptimize(records.data());
        if (records.size() != kRecords) {
            state.SkipWithError("wrong record count");
        }
    }
    Report(state);
}

void DeleteFirst(benchmark::State& state)
{
    const Sample& sample = Sample::Get();
    const fs::path library = sample.Folder() / "Led.orv";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(sample.Pristine(), library, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        DeleteRecord(library, 0);
    }
    Report(state);
}

void ReplaceLast(benchmark::State& state)
{
    const Sample& sample = Sample::Get();
    const fs::path library = sample.Folder() / "Led.orv";
    fs::copy_file(sample.Pristine(), library, fs::copy_options::overwrite_existing);
    const LibraryRecord replacement = SampleRecord(kRecords - 1);
    for (auto _ : state) {
        ReplaceRecord(library, kRecords - 1, replacement);
    }
    Report(state);
}

// The yardstick: the same bytes copied by the system, optionally flushed too.
void CopyFile(benchmark::State& state, bool flush)
{
    const Sample& sample = Sample::Get();
    const fs::path copy = sample.Folder() / "copy.orv";
    for (auto _ : state) {
        fs::copy_file(sample.Pristine(), copy, fs::copy_options::overwrite_existing);
        if (flush) {
            const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
        }
    }
    Report(state);
}

BENCHMARK(ReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DeleteFirst)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReplaceLast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyFile, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyFile, flushed, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    orv::bench::RatioReporter reporter(
        orv::bench::RatioReporter::Clock::Real,
        {{"library of 10,000 records",
          {{"delete record 0 / flushed copy", "DeleteFirst/real_time",
            "CopyFile/flushed/real_time"},
           {"replace the last record / flushed copy", "ReplaceLast/real_time",
            "CopyFile/flushed/real_time"},
           {"read all / plain copy", "ReadAll/real_time", "CopyFile/plain/real_time"}}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
