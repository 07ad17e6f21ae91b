// A LedPanel of 10,000 alarm lamps, all flashing: 400 controls of 25 LEDs in
// Binary mode, each a row of an annunciator. One phase change is what the
// program's flash timer does when it fires (every lamp's bit flips, each
// control redraws the LEDs whose bit moved) and the paint that puts them on
// the screen; it is set against a full redraw of every control and painted
// the same way, and against one frame of 60 Hz.
#include "annunciation/flash_clock.h"
#include "faces/annunciator/annunciator.h"
#include "faces/annunciator/flash_ticker.h"
#include "faces/widgets/led_panel.h"
#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <memory>

namespace orv {
namespace {

constexpr int kControls = 400;
constexpr int kLampsPerControl = 25;
constexpr int kColumns = 8;
constexpr QSize kRowSize{200, 20};
constexpr double kFrameMs = 1000.0 / 60.0;

std::int64_t fakeNow = 0;

struct FlashingWall {
    FlashingWall()
    {
        annunciation::ProgramFlashClock() = annunciation::FlashClock([] { return fakeNow; });
        panel.resize(kColumns * kRowSize.width(), kControls / kColumns * kRowSize.height());
        panel.show();
        const int group = alarms.addGroup();
        for (int i = 0; i < kControls; ++i) {
            LedControl& c = panel.addControl(
                QRect(QPoint(i % kColumns * kRowSize.width(), i / kColumns * kRowSize.height()),
                      kRowSize));
            c.SetAutoRedraw(false);
            c.SetSizeMode(2);
            c.SetPosX(0);
            c.SetLedSeparation(1);
            c.SetValueMode(1);
            c.SetLedNum(kLampsPerControl);
            c.SetStyleShape(1);
            c.SetAutoRedraw(true);
            alarms.addRow(group, c, 0, kLampsPerControl, Annunciator::A);
        }
        alarms.setAbnormalBits(0, 64, ~0ULL);
        for (int first = 64; first < kControls * kLampsPerControl; first += 64) {
            alarms.setAbnormalBits(first, std::min(64, kControls * kLampsPerControl - first),
                                   ~0ULL);
        }
        QCoreApplication::processEvents();
    }

    LedPanel panel;
    Annunciator alarms;
};

// Made by the first benchmark, gone before the application is: a widget
// must not outlive QApplication.
std::unique_ptr<FlashingWall> wall;

FlashingWall& Wall()
{
    if (!wall) {
        wall = std::make_unique<FlashingWall>();
    }
    return *wall;
}

// One phase change of 10,000 flashing lamps: the timer's work and the paint.
void PhaseChange(benchmark::State& state)
{
    FlashingWall& wall = Wall();
    const std::int64_t phase = wall.alarms.fastPhaseMs();
    for (auto _ : state) {
        fakeNow += phase;
        FlashTicker::Instance().Tick();
        QCoreApplication::processEvents();
    }
    state.counters["lamps"] = kControls * kLampsPerControl;
}

// Every control drawn afresh and painted: what redrawing all the lamps costs.
void FullRedraw(benchmark::State& state)
{
    FlashingWall& wall = Wall();
    for (auto _ : state) {
        for (int i = 0; i < wall.panel.controlCount(); ++i) {
            wall.panel.control(i).RedrawAll();
        }
        QCoreApplication::processEvents();
    }
}

BENCHMARK(PhaseChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ratios, and the phase change as a share of one 60 Hz frame.
class FlashRatioReporter final : public bench::RatioReporter {
public:
    FlashRatioReporter()
        : RatioReporter(Clock::Real, {{"10,000 flashing lamps on one panel",
                                       {{"one phase change / full redraw", "PhaseChange/real_time",
                                         "FullRedraw/real_time"}}}})
    {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "PhaseChange/real_time") {
                phaseMs_ = run.GetAdjustedRealTime();  // in the benchmark's unit, ms
            }
        }
    }
    void Finalize() override
    {
        RatioReporter::Finalize();
        GetOutputStream() << "  one phase change / one 60 Hz frame (16.7 ms): "
                          << phaseMs_ / kFrameMs << "\n";
    }

private:
    double phaseMs_ = 0;
};

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orv::FlashRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orv::wall.reset();
    return 0;
}
