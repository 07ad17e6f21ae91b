// What small hostile inputs cost: a bag of under 80 bytes asking for LEDs of
// 32000 x 32000 pixels, loaded, drawn and saved (bag and picture encoded in
// memory), and a redraw of a caption of a megabyte, set against a short one.
// Each reports the process's peak resident memory after it ran.
#include "control/headless_control.h"
#include "control/led_render.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace orv {
namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void LoadDrawSave(benchmark::State& state, const char* json)
{
    for (auto _ : state) {
        HeadlessControl led(298, 28);
        led.Control().ReadProperties(PropertyBag::FromJson(json));
        PropertyBag saved;
        led.Control().WriteProperties(saved);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(led.Surface().image());
        benchmark::DoNotOptimize(saved.ToJson().size() + png.size());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

// 75 bytes, as a user would type it.
constexpr const char* kHugeLeds =
    R"({"SizeMode": 1, "LedNum": 1, "LedWidth": 32000, "LedHeight": 32000, "x": 0})";
// Near the largest the control still takes: a 1016 x 1016 LED in its frame.
constexpr const char* kLargestDrawn =
    R"({"SizeMode": 1, "LedNum": 1, "LedWidth": 1016, "LedHeight": 1016})";
constexpr const char* kDefault = R"({"LedNum": 10})";

void BM_HugeLedBag(benchmark::State& state) { LoadDrawSave(state, kHugeLeds); }
void BM_LargestDrawnBag(benchmark::State& state) { LoadDrawSave(state, kLargestDrawn); }
void BM_DefaultBag(benchmark::State& state) { LoadDrawSave(state, kDefault); }
BENCHMARK(BM_HugeLedBag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestDrawnBag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultBag)->Unit(benchmark::kMillisecond);

void RedrawCaption(benchmark::State& state, qsizetype length)
{
    HeadlessControl led(298, 28);
    led.StartNew();
    LedControl& c = led.Control();
    c.SetCaptionNum(1);
    c.SetCaptionID(0);
    c.SetCaptionText(QString(length, QLatin1Char('W')));
    for (auto _ : state) {
        c.RedrawAll();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_RedrawMegabyteCaption(benchmark::State& state) { RedrawCaption(state, 1 << 20); }
void BM_RedrawShortCaption(benchmark::State& state) { RedrawCaption(state, 8); }
BENCHMARK(BM_RedrawMegabyteCaption)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawShortCaption)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
