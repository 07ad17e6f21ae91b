// The instrument wall the peer benchmark (bench/kled) builds too: 1,000 rows
// of 32 default LEDs (ellipses), each row 968 x 28 in a 1000 x 28,000
// window, each row getting one value change a frame, measured through the
// real event loop: the changes, then processEvents(), which paints and
// flushes the window. As one LedPanel, as 1,000 LedWidgets, and as the floor:
// a plain QWidget whose frame writes the changed cells' pixels into an image
// and presents that area, which is what Qt itself needs for the frame. Then
// the same panel with other cell shapes, more cells changed, 10,000 smaller
// controls in either placement order, building and emptying large panels;
// one cell of one control changed and repainted at once; and the resident
// memory of the walls, each built in a process of its own; and the wall at
// device pixel ratios 1 and 2, each side in a process of its own.
#include "faces/widgets/led_panel.h"
#include "faces/widgets/led_widget.h"
#include "platform/image_surface.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr int kRows = 1000;
constexpr int kLeds = 32;
constexpr QSize kRowSize{968, 28};
constexpr QSize kWallSize{1000, kRows * 28};

QRect RowGeometry(int i) { return {QPoint(16, i * kRowSize.height()), kRowSize}; }

// 32 LEDs, every other property at its default.
void ConfigureRow(LedControl& c, int shape = -1)
{
    c.SetAutoRedraw(false);
    c.SetLedNum(kLeds);
    if (shape >= 0) {
        c.SetStyleShape(shape);
    }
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
    // `rows` controls of `rowSize`, `columns` side by side, placed row by
    // row or column by column.
    PanelWall(int rows, QSize rowSize, int columns, QSize window, int shape = -1,
              bool columnMajor = false)
    {
        panel.resize(window);
        panel.show();
        QCoreApplication::processEvents();
        const int perColumn = (rows + columns - 1) / columns;
        for (int i = 0; i < rows; ++i) {
            const int column = columnMajor ? i / perColumn : i % columns;
            const int row = columnMajor ? i % perColumn : i / columns;
            LedControl& c = panel.addControl(QRect(
                QPoint(column * rowSize.width() + (columns == 1 ? 16 : 0), row * rowSize.height()),
                rowSize));
            ConfigureRow(c, shape);
            controls.push_back(&c);
        }
        QCoreApplication::processEvents();
    }
    explicit PanelWall(int shape = -1) : PanelWall(kRows, kRowSize, 1, kWallSize, shape) {}
    LedPanel panel;
    std::vector<LedControl*> controls;
};

struct WidgetWall {
    WidgetWall()
    {
        window.resize(kWallSize);
        for (int i = 0; i < kRows; ++i) {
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

// What Qt needs for a frame: the changed cells' pixels written into an image,
// each cell's rectangle marked, and the marked area drawn from the image.
// Rows of `rowSize` placed `columns` side by side, row by row.
class FloorWidget final : public QWidget {
public:
    explicit FloorWidget(QSize window = kWallSize, QSize rowSize = kRowSize, int columns = 1)
        : rowSize_(rowSize), columns_(columns)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(window);
        show();
        QCoreApplication::processEvents();
        // Device pixels at the window's ratio, as a careful Qt program keeps them.
        const qreal r = devicePixelRatioF();
        image_ = QImage((QSizeF(window) * r).toSize(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(r);
        image_.fill(Qt::gray);
    }

    void SetCell(int row, int cell, bool lit)
    {
        const QPoint origin = columns_ == 1 ? QPoint(16, row * rowSize_.height())
                                            : QPoint(row % columns_ * rowSize_.width(),
                                                     row / columns_ * rowSize_.height());
        const int left = origin.x() + rowSize_.width() * cell / kLeds;
        const int right = origin.x() + rowSize_.width() * (cell + 1) / kLeds;
        const QRect r(QPoint(left, origin.y()),
                      QPoint(right - 1, origin.y() + rowSize_.height() - 1));
        const QRect device = Device(r);
        const QRgb pixel = lit ? 0xff00ff00u : 0xff004000u;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + device.left(), line + device.right() + 1, pixel);
        }
        update(r);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& r : event->region()) {
            painter.drawImage(r, image_, Device(r));
        }
    }

private:
    // The device pixels of a logical rectangle (whole ratios).
    QRect Device(const QRect& r) const
    {
        const int ratio = int(image_.devicePixelRatio());
        return ratio == 1 ? r : QRect(r.topLeft() * ratio, r.size() * ratio);
    }

    QImage image_;
    QSize rowSize_;
    int columns_;
};

// Row i shows (frame + i) % 33 lit cells: one cell changes a frame, all of
// them when the bar wraps, as on the KLed wall.
int WallValue(int frame, int row) { return (frame + row) % 33; }

template <typename Each>
void Frames(benchmark::State& state, QWidget& painted, Each&& setValue, int rows,
            int (*value)(int, int) = WallValue)
{
    PaintCounter counter;
    painted.installEventFilter(&counter);
    int frame = 0;
    QElapsedTimer timer;
    qint64 changing = 0;  // the changes alone, without Qt's paint
    for (auto _ : state) {
        timer.start();
        for (int i = 0; i < rows; ++i) {
            setValue(i, value(frame, i));
        }
        changing += timer.nsecsElapsed();
        QCoreApplication::processEvents();
        ++frame;
    }
    painted.removeEventFilter(&counter);
    state.counters["paints_per_frame"] = double(counter.paints) / double(frame);
    state.counters["changes_ms"] = double(changing) / 1e6 / double(frame);
}

void PanelFrames(benchmark::State& state, PanelWall& wall, int (*value)(int, int) = WallValue)
{
    Frames(
        state, wall.panel, [&](int i, int v) { wall.controls[std::size_t(i)]->SetValue(v); },
        int(wall.controls.size()), value);
}

void PanelWallFrame(benchmark::State& state)
{
    PanelWall wall;
    PanelFrames(state, wall);
}

void PanelWallFrameRounded(benchmark::State& state)
{
    PanelWall wall(2);
    PanelFrames(state, wall);
}

void PanelWallFrameRectangles(benchmark::State& state)
{
    PanelWall wall(1);
    PanelFrames(state, wall);
}

// Exactly one cell, or exactly eight, of every row change each frame.
int OneCellOnOff(int frame, int row) { return row % 24 + frame % 2; }
int EightCellsOnOff(int frame, int row) { return row % 24 + frame % 2 * 8; }

void PanelWallOneCellARow(benchmark::State& state)
{
    PanelWall wall;
    PanelFrames(state, wall, OneCellOnOff);
}

void PanelWallEightCellsARow(benchmark::State& state)
{
    PanelWall wall;
    PanelFrames(state, wall, EightCellsOnOff);
}

void LedWidgetWallFrame(benchmark::State& state)
{
    WidgetWall wall;
    // Every LedWidget paints; count the paints of the first row.
    Frames(
        state, *wall.widgets.front(),
        [&](int i, int v) { wall.widgets[std::size_t(i)]->Control().SetValue(v); }, kRows);
}

void FloorFrames(benchmark::State& state, FloorWidget& floor, int rows)
{
    std::vector<int> shown(std::size_t(rows), 0);
    Frames(
        state, floor,
        [&](int i, int v) {
            int& was = shown[std::size_t(i)];
            if (v > was) {
                for (int j = was; j < v; ++j) {
                    floor.SetCell(i, j, true);
                }
            } else {
                for (int j = v; j < was; ++j) {
                    floor.SetCell(i, j, false);
                }
            }
            was = v;
        },
        rows);
}

void FloorWallFrame(benchmark::State& state)
{
    FloorWidget floor;
    FloorFrames(state, floor, kRows);
}

BENCHMARK(PanelWallFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(LedWidgetWallFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FloorWallFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(PanelWallFrameRounded)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(PanelWallFrameRectangles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(PanelWallOneCellARow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(PanelWallEightCellsARow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// 10,000 controls of 32 LEDs, rows of 167 x 14 in 6 columns (1002 x 23,338),
// added and changed row by row or column by column.
constexpr int kSmallRows = 10000;
constexpr QSize kSmallRow{167, 14};
constexpr QSize kSmallWindow{6 * 167, (kSmallRows + 5) / 6 * 14};

void Panel10kRowMajor(benchmark::State& state)
{
    PanelWall wall(kSmallRows, kSmallRow, 6, kSmallWindow);
    PanelFrames(state, wall);
}

void Panel10kColumnMajor(benchmark::State& state)
{
    PanelWall wall(kSmallRows, kSmallRow, 6, kSmallWindow, -1, true);
    PanelFrames(state, wall);
}

void Floor10k(benchmark::State& state)
{
    FloorWidget floor(kSmallWindow, kSmallRow, 6);
    FloorFrames(state, floor, kSmallRows);
}

BENCHMARK(Panel10kRowMajor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(Floor10k)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(Panel10kColumnMajor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Building and emptying a panel: `count` default controls, 100 x 10 in 10
// columns (those below 32,000 pixels off the panel), added (each drawn as it
// starts), then removed from the first added on. Each iteration times one or
// the other.
void BuildOrEmpty(benchmark::State& state, bool empty)
{
    const int count = int(state.range(0));
    const QSize cell{100, 10};
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_unique<LedPanel>();
        panel->resize(1000, std::min(32000, (count + 9) / 10 * cell.height()));
        panel->show();
        QCoreApplication::processEvents();
        std::vector<LedControl*> controls;
        controls.reserve(std::size_t(count));
        if (empty) {
            state.ResumeTiming();
            state.PauseTiming();
        } else {
            state.ResumeTiming();
        }
        for (int i = 0; i < count; ++i) {
            controls.push_back(&panel->addControl(
                QRect(QPoint(i % 10 * cell.width(), i / 10 * cell.height()), cell)));
        }
        if (empty) {
            state.ResumeTiming();
            for (LedControl* c : controls) {
                panel->removeControl(*c);
            }
        }
        state.PauseTiming();
        panel.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void PanelBuild(benchmark::State& state) { BuildOrEmpty(state, false); }
void PanelEmpty(benchmark::State& state) { BuildOrEmpty(state, true); }

BENCHMARK(PanelBuild)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PanelEmpty)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        panel = std::make_unique<PanelWall>();
    } else if (kind == "panel10") {
        // Ten rows of 968 x 2,800: the same area as the thousand.
        panel = std::make_unique<PanelWall>(10, QSize(kRowSize.width(), kWallSize.height() / 10), 1,
                                            kWallSize);
    } else if (kind == "widgets1000") {
        widgets = std::make_unique<WidgetWall>();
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
        const double image = double(kWallSize.width()) * kWallSize.height() * 4 / 1024 / 1024;
        out << "  the panel's image: " << image << " MiB\n"
            << "  per control beyond the image: "
            << double(thousand - ten) * 1024.0 / double(kRows - 10) << " bytes\n"
            << "  panel 1000 / LedWidgets: " << double(thousand) / double(widgets) << "\n";
    }
}

// The wall at a device pixel ratio ---------------------------------------------------

// Half the peer wall (500 rows of 968 x 28, a 1000 x 14,000 window), so that
// at ratio 2 the images stay within the largest side an image may have.
constexpr int kRatioRows = 500;
constexpr QSize kRatioWall{1000, kRatioRows * 28};

// Child mode: one wall of `kind` at the ratio QT_SCALE_FACTOR gives, 40
// frames after two to settle; prints the milliseconds a frame.
int MeasureRatioWall(const std::string& kind)
{
    std::unique_ptr<PanelWall> panel;
    std::unique_ptr<QWidget> widgets;
    std::vector<LedWidget*> leds;
    std::unique_ptr<FloorWidget> floor;
    std::vector<int> shown(kRatioRows, 0);
    std::function<void(int, int)> set;
    if (kind == "panel") {
        panel = std::make_unique<PanelWall>(kRatioRows, kRowSize, 1, kRatioWall);
        set = [&](int i, int v) { panel->controls[std::size_t(i)]->SetValue(v); };
    } else if (kind == "widgets") {
        widgets = std::make_unique<QWidget>();
        widgets->resize(kRatioWall);
        for (int i = 0; i < kRatioRows; ++i) {
            auto* led = new LedWidget(widgets.get());
            led->setGeometry(RowGeometry(i));
            ConfigureRow(led->Control());
            leds.push_back(led);
        }
        widgets->show();
        QCoreApplication::processEvents();
        set = [&](int i, int v) { leds[std::size_t(i)]->Control().SetValue(v); };
    } else if (kind == "floor") {
        floor = std::make_unique<FloorWidget>(kRatioWall);
        set = [&](int i, int v) {
            int& was = shown[std::size_t(i)];
            for (int j = std::min(was, v); j < std::max(was, v); ++j) {
                floor->SetCell(i, j, v > was);
            }
            was = v;
        };
    } else {
        return 2;
    }
    QElapsedTimer timer;
    constexpr int kSettle = 2;
    constexpr int kFrames = 40;
    for (int frame = 0; frame < kSettle + kFrames; ++frame) {
        if (frame == kSettle) {
            timer.start();
        }
        for (int i = 0; i < kRatioRows; ++i) {
            set(i, WallValue(frame, i));
        }
        QCoreApplication::processEvents();
    }
    std::cout << double(timer.nsecsElapsed()) / 1e6 / kFrames << std::endl;
    return 0;
}

double ChildFrameMs(const QString& program, const char* kind, const char* scale)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
    child.setProcessEnvironment(env);
    child.start(program, {QStringLiteral("--ratio-wall=%1").arg(QLatin1String(kind))});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        return -1;
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

void ReportRatioWalls(const QString& program, std::ostream& out)
{
    out << "\nThe wall at device pixel ratios 1 and 2 (500 rows of 968 x 28 in 1000 x 14,000,\n"
           "a process per wall and ratio, ms a frame over 40 frames):\n";
    double panelAt[2] = {};
    for (int k = 0; k < 2; ++k) {
        const char* scale = k == 0 ? "1" : "2";
        const double p = ChildFrameMs(program, "panel", scale);
        const double w = ChildFrameMs(program, "widgets", scale);
        const double f = ChildFrameMs(program, "floor", scale);
        panelAt[k] = p;
        out << "  ratio " << scale << ": panel " << p << ", LedWidget wall " << w << ", floor " << f
            << "\n"
            << "    panel / floor: " << p / f << ", LedWidget wall / panel: " << w / p << "\n";
    }
    out << "  panel at ratio 2 / at ratio 1: " << panelAt[1] / panelAt[0] << "\n";
}

class PanelRatioReporter : public bench::RatioReporter {
public:
    PanelRatioReporter()
        : RatioReporter(Clock::Real,
                        {{"wall of 1000 x 32 ellipse LEDs (968 x 28 rows), through the event loop",
                          {{"panel / floor (Qt's own need), per frame", Name("PanelWallFrame"),
                            Name("FloorWallFrame")},
                           {"LedWidget wall / panel, per frame", Name("LedWidgetWallFrame"),
                            Name("PanelWallFrame")},
                           {"rounded cells / ellipses", Name("PanelWallFrameRounded", 1.0),
                            Name("PanelWallFrame")},
                           {"rectangles / ellipses", Name("PanelWallFrameRectangles", 1.0),
                            Name("PanelWallFrame")},
                           {"8 cells a row / 1 cell a row", Name("PanelWallEightCellsARow", 1.0),
                            Name("PanelWallOneCellARow", 1.0)}}},
                         {"10,000 controls of 32 LEDs (167 x 14 rows), per frame",
                          {{"column-major / row-major", Name("Panel10kColumnMajor", 1.0),
                            Name("Panel10kRowMajor", 1.0)},
                           {"panel / floor (Qt's own need)", Name("Panel10kRowMajor", 1.0),
                            Name("Floor10k", 1.0)}}},
                         {"one control, one cell, synchronous repaint",
                          {{"panel / LedWidget", "PanelOneCellChange/real_time",
                            "LedWidgetOneCellChange/real_time"}}}})
    {}

protected:
    static std::string Name(const char* name, double minTime = 2.0)
    {
        return std::string(name) + (minTime == 2.0 ? "/min_time:2.000" : "/min_time:1.000") +
               "/real_time";
    }

    void PrintExtra(std::ostream& out, const bench::RatioGroup& group) override
    {
        if (group.title.rfind("wall", 0) != 0) {
            return;
        }
        // The figure scripts/bench sets the KLed wall against.
        if (const double* paints = Counter(Name("PanelWallFrame"), "paints_per_frame")) {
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
    const std::string ratioWall = "--ratio-wall=";
    if (argc > 1 && std::string(argv[1]).rfind(ratioWall, 0) == 0) {
        return orv::MeasureRatioWall(std::string(argv[1]).substr(ratioWall.size()));
    }
    benchmark::Initialize(&argc, argv);
    orv::PanelRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orv::ReportMemory(QCoreApplication::applicationFilePath(), std::cout);
    orv::ReportRatioWalls(QCoreApplication::applicationFilePath(), std::cout);
    return 0;
}
