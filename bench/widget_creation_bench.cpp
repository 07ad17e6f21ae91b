// Creating widgets the way a Python or C++ program builds a dashboard before
// its layout sizes anything: 200 LedWidgets without a parent against 200
// QProgressBars, and the memory 500 LedWidgets hold before they are shown.
#include "faces/widgets/led_widget.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace orv {
namespace {

constexpr int kWidgets = 200;

template <typename Widget>
void Create(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<Widget>> widgets;
        widgets.reserve(kWidgets);
        for (int i = 0; i < kWidgets; ++i) {
            widgets.push_back(std::make_unique<Widget>());
        }
        benchmark::DoNotOptimize(widgets.data());
    }
}

void CreateLedWidgets(benchmark::State& state) { Create<LedWidget>(state); }
void CreateProgressBars(benchmark::State& state) { Create<QProgressBar>(state); }
BENCHMARK(CreateLedWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateProgressBars)->Unit(benchmark::kMillisecond);

// Resident memory in kB (Linux).
long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void ReportUnshownMemory(std::ostream& out)
{
    constexpr int kCount = 500;
    const long before = ResidentKb();
    std::vector<std::unique_ptr<LedWidget>> widgets;
    for (int i = 0; i < kCount; ++i) {
        widgets.push_back(std::make_unique<LedWidget>());
    }
    const long after = ResidentKb();
    out << "\n"
        << kCount
        << " LedWidgets made without a parent, not shown: " << double(after - before) / 1024.0
        << " MiB more resident (one 640x480 image each "
        << "would be " << kCount * 640 * 480 * 4 / (1024 * 1024) << " MiB)\n";
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orv::bench::RatioReporter reporter(
        orv::bench::RatioReporter::Clock::Real,
        {{"200 widgets made without a parent",
          {{"LedWidget / QProgressBar", "CreateLedWidgets", "CreateProgressBars"}}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orv::ReportUnshownMemory(std::cout);
    return 0;
}
