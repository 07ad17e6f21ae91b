// An instrument wall of 1,000 rows of 32 LEDs, each row getting one value
// change a frame, measured through the real event loop: the changes, then
// processEvents(), which paints and flushes the window. Once as one LedPanel,
// once as 1,000 LedWidgets. Then one cell of one control changed and
// repainted at once, on a panel and on a widget; and the resident memory of
// the walls, each built in a process of its own.
//
// Each row is the benchmarks' usual 32-LED row of 392 x 37 pixels (cells of
// 10 x 29); the wall is 5 columns of 200 rows, a 1960 x 7400 window.
#include "faces/widgets/led_panel.h"
#include "faces/widgets/led_widget.h"
#include "platform/image_surface.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QPaintEvent>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 5;
constexpr QSize kRowSize{392, 37};
constexpr QSize kWallSize{kColumns * 392, kRows / kColumns * 37};

QRect RowGeometry(int i)
{
    return {QPoint(i % kColumns * kRowSize.width(), i / kColumns * kRowSize.height()), kRowSize};
}

// A bar of 32 rectangular LEDs fitted to the row.
void ConfigureRow(LedControl& c)
{
    c.SetAutoRedraw(false);
    c.SetSizeMode(2);
    c.SetPosX(0);
    c.SetLedSeparation(2);
    c.SetLedNum(32);
    c.SetValueMode(0);
    c.SetStyleShape(1);
    c.SetAutoRedraw(true);
}

// Counts the paints of a widget, to show that every frame was painted.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
    long paints = 0;
};

struct PanelWall {
    explicit PanelWall(int rows, QSize rowSize = kRowSize)
    {
        panel.resize(kWallSize);
        panel.show();
        QCoreApplication::processEvents();
        for (int i = 0; i < rows; ++i) {
            const QRect geometry(
                QPoint(i % kColumns * rowSize.width(), i / kColumns * rowSize.height()), rowSize);
            LedControl& c = panel.addControl(geometry);
            ConfigureRow(c);
            controls.push_back(&c);
        }
        QCoreApplication::processEvents();
    }
    LedPanel panel;
    std::vector<LedControl*> controls;
};

struct WidgetWall {
    explicit WidgetWall(int rows)
    {
        window.resize(kWallSize);
        for (int i = 0; i < rows; ++i) {
            auto* led = new LedWidget(&window);
            led->setGeometry(RowGeometry(i));
            ConfigureRow(led->Control());
            widgets.push_back(led);
        }
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    std::vector<LedWidget*> widgets;
};

template <typename Each>
void Frames(benchmark::State& state, QWidget& painted, Each&& setValue, int rows)
{
    PaintCounter counter;
    painted.installEventFilter(&counter);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) {
            setValue(i, (frame + i) % 33);
        }
        QCoreApplication::processEvents();
        ++frame;
    }
    painted.removeEventFilter(&counter);
    state.counters["paints_per_frame"] = double(counter.paints) / double(frame);
}

void PanelWallFrame(benchmark::State& state)
{
    PanelWall wall(kRows);
    Frames(
        state, wall.panel, [&](int i, int v) { wall.controls[std::size_t(i)]->SetValue(v); },
        kRows);
}

void LedWidgetWallFrame(benchmark::State& state)
{
    WidgetWall wall(kRows);
    // Every LedWidget paints; count the paints of the first row.
    Frames(
        state, *wall.widgets.front(),
        [&](int i, int v) { wall.widgets[std::size_t(i)]->Control().SetValue(v); }, kRows);
}

// The same wall driven through the widget's Qt face (LedWidget::setValue), as
// a slot connected to a signal drives it.
void LedWidgetWallFrameQtSlot(benchmark::State& state)
{
    WidgetWall wall(kRows);
    Frames(
        state, *wall.widgets.front(),
        [&](int i, int v) { wall.widgets[std::size_t(i)]->setValue(v); }, kRows);
}

BENCHMARK(PanelWallFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(LedWidgetWallFrameQtSlot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(LedWidgetWallFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One cell of a 392 x 37 row of 32 LEDs, changed and repainted at once
// (QWidget::repaint of what the change drew).
void OneCell(benchmark::State& state, QWidget& widget, LedControl& control,
             const ImageSurface& image)
{
    bool flip = false;
    for (auto _ : state) {
        control.SetValue(flip ? 3 : 4);
        widget.repaint(image.LastRefreshRegion());
        flip = !flip;
    }
}

void PanelOneCellChange(benchmark::State& state)
{
    LedPanel panel;
    panel.resize(392, 37);
    panel.show();
    LedControl& c = panel.addControl(QRect(0, 0, 392, 37));
    ConfigureRow(c);
    QCoreApplication::processEvents();
    OneCell(state, panel, c, panel.BackingImage());
}

void LedWidgetOneCellChange(benchmark::State& state)
{
    LedWidget widget;
    widget.resize(392, 37);
    ConfigureRow(widget.Control());
    widget.show();
    QCoreApplication::processEvents();
    OneCell(state, widget, widget.Control(), widget.BackingImage());
}

BENCHMARK(PanelOneCellChange)->UseRealTime();
BENCHMARK(LedWidgetOneCellChange)->UseRealTime();

// Resident memory -----------------------------------------------------------------

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Child mode: builds one wall, runs three frames and prints its resident KiB.
int MeasureWall(const std::string& kind)
{
    std::unique_ptr<PanelWall> panel;
    std::unique_ptr<WidgetWall> widgets;
    if (kind == "panel1000") {
        panel = std::make_unique<PanelWall>(kRows);
    } else if (kind == "panel10") {
        // Ten rows of 1960 x 740: the same area as the thousand.
        panel = std::make_unique<PanelWall>(10, QSize(kWallSize.width(), kWallSize.height() / 10));
    } else if (kind == "widgets1000") {
        widgets = std::make_unique<WidgetWall>(kRows);
    } else {
        return 2;
    }
    for (int frame = 0; frame < 3; ++frame) {
        if (panel) {
            for (std::size_t i = 0; i < panel->controls.size(); ++i) {
                panel->controls[i]->SetValue((frame + int(i)) % 33);
            }
        } else {
            for (std::size_t i = 0; i < widgets->widgets.size(); ++i) {
                widgets->widgets[i]->Control().SetValue((frame + int(i)) % 33);
            }
        }
        QCoreApplication::processEvents();
    }
    std::cout << ResidentKiB() << std::endl;
    return 0;
}

long ChildResident(const QString& program, const char* kind)
{
    QProcess child;
    child.start(program, {QStringLiteral("--measure-wall=%1").arg(QLatin1String(kind))});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        return -1;
    }
    return child.readAllStandardOutput().trimmed().toLong();
}

void ReportMemory(const QString& program, std::ostream& out)
{
    const long thousand = ChildResident(program, "panel1000");
    const long ten = ChildResident(program, "panel10");
    const long widgets = ChildResident(program, "widgets1000");
    const auto mib = [](long kib) { return double(kib) / 1024.0; };
    out << "\nResident memory (a process per wall, " << kWallSize.width() << " x "
        << kWallSize.height() << " window, after three frames):\n"
        << "  panel, 1000 controls: " << mib(thousand) << " MiB\n"
        << "  panel, 10 controls:   " << mib(ten) << " MiB\n"
        << "  1000 LedWidgets:      " << mib(widgets) << " MiB\n";
    if (thousand > 0 && ten > 0 && widgets > 0) {
        const double limit = mib(ten) * 1.10 + 5.0;
        out << "  panel 1000 / panel 10: " << double(thousand) / double(ten) << " (limit " << limit
            << " MiB: " << (mib(thousand) <= limit ? "met" : "missed") << ")\n"
            << "  panel 1000 / LedWidgets: " << double(thousand) / double(widgets) << "\n";
    }
}

class PanelRatioReporter : public bench::RatioReporter {
public:
    PanelRatioReporter()
        : RatioReporter(Clock::Real, {{"wall of 1000 x 32 LEDs, through the event loop",
                                       {{"LedWidget wall / panel, per frame",
                                         "LedWidgetWallFrame/min_time:2.000/real_time",
                                         "PanelWallFrame/min_time:2.000/real_time"},
                                        {"LedWidget wall through setValue / panel, per frame",
                                         "LedWidgetWallFrameQtSlot/min_time:2.000/real_time",
                                         "PanelWallFrame/min_time:2.000/real_time"}}},
                                      {"one control, one cell, synchronous repaint",
                                       {{"panel / LedWidget", "PanelOneCellChange/real_time",
                                         "LedWidgetOneCellChange/real_time"}}}})
    {}

protected:
    void PrintExtra(std::ostream& out, const bench::RatioGroup& group) override
    {
        if (group.title.rfind("wall", 0) != 0) {
            return;
        }
        // The figure scripts/bench sets the KLed wall against.
        if (const double* paints =
                Counter("PanelWallFrame/min_time:2.000/real_time", "paints_per_frame")) {
            out << "  panel paints per frame: " << *paints << "\n";
        }
    }
};

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::string measure = "--measure-wall=";
    if (argc > 1 && std::string(argv[1]).rfind(measure, 0) == 0) {
        return orv::MeasureWall(std::string(argv[1]).substr(measure.size()));
    }
    benchmark::Initialize(&argc, argv);
    orv::PanelRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orv::ReportMemory(QCoreApplication::applicationFilePath(), std::cout);
    return 0;
}
