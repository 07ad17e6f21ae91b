// What a value change costs the control, against the way common LED widgets
// update (redraw the whole control and repaint the whole window for every
// change) and against the floor (writing only the changed cell's pixels).
// Every variant ends with the window image up to date, so they compare the
// same work.
#include "common/leading_number.h"
#include "control/headless_control.h"
#include "apps/demo/saved_form.h"
#include "ratio_reporter.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orv {
namespace {

// A 32-LED row like the demonstration program's binary read-out: cells of
// 10 x 29 pixels fitted into 392 x 37. Mode 2 is the bar with three
// captions over the row, two of them overlapping. `ratio` is the device
// pixel ratio the row is drawn at.
std::unique_ptr<HeadlessControl> MakeRow(int valueMode, double ratio = 1.0)
{
    const bool captions = valueMode == 2;
    valueMode = captions ? 0 : valueMode;
    auto led = std::make_unique<HeadlessControl>(392, 37);
    led->Surface().SetDevicePixelRatio(ratio);
    led->StartNew();
    LedControl& c = led->Control();
    c.SetAutoRedraw(false);
    c.SetSizeMode(2);
    c.SetPosX(0);
    c.SetLedSeparation(2);
    c.SetLedNum(32);
    c.SetValueMode(valueMode);
    c.SetStyleShape(1);
    if (captions) {
        c.SetCaptionNum(3);
        const std::pair<const char16_t*, double> texts[] = {
            {u"液位 LEVEL", 0.25}, {u"MAX", 0.3}, {u"100 %", 0.9}};
        for (int i = 0; i < 3; ++i) {
            c.SetCaptionID(i);
            c.SetCaptionText(QString::fromUtf16(texts[i].first));
            c.SetCaptionX(texts[i].second);
            c.SetCaptionY(0.5);
            c.SetCaptionColor(0xFFFFFF);
        }
    }
    c.SetAutoRedraw(true);
    return led;
}

// The two values a one-cell change flips between: the bar's fourth cell, the
// binary read-out's first, or the cell under the overlapping captions.
std::pair<std::int32_t, std::int32_t> Values(int valueMode)
{
    return valueMode == 1 ? std::pair(0, 1) : valueMode == 2 ? std::pair(8, 9) : std::pair(3, 4);
}

// The window's own image, which a repaint copies the backing image into: the
// device pixels of the logical region (whole ratios only).
struct Window {
    explicit Window(const QImage& backing, int ratio = 1)
        : image(backing.size(), backing.format()), scale(ratio)
    {}

    void Repaint(const QImage& backing, const QRegion& region)
    {
        QPainter painter(&image);
        for (const QRect& r : region) {
            const QRect device(r.topLeft() * scale, r.size() * scale);
            painter.drawImage(device, backing, device);
        }
    }
    QImage image;
    int scale;
};

// Our path: one cell redrawn, frame and captions over it, and only what was
// drawn copied to the window.
void OneCellChange(benchmark::State& state, int valueMode, int ratio = 1)
{
    auto led = MakeRow(valueMode, ratio);
    Window window(led->Surface().image(), ratio);
    const auto [a, b] = Values(valueMode);
    bool flip = false;
    double repainted = 0;
    for (auto _ : state) {
        led->Control().SetValue(flip ? a : b);
        window.Repaint(led->Surface().image(), led->Surface().LastRefreshRegion());
        flip = !flip;
    }
    for (const QRect& r : led->Surface().LastRefreshRegion()) {
        repainted += double(r.width()) * r.height();
    }
    state.counters["repainted_px"] = repainted;
    state.counters["control_px"] = 392.0 * 37.0;
}

// The common approach: invalidate everything, redraw everything, repaint the
// whole window.
void RepaintEverything(benchmark::State& state, int valueMode)
{
    auto led = MakeRow(valueMode);
    Window window(led->Surface().image());
    const QRegion whole(led->Surface().image().rect());
    led->Control().SetAutoRedraw(false);  // the value is stored, the drawing is ours
    bool flip = false;
    for (auto _ : state) {
        led->Control().SetValue(flip ? Values(valueMode).first : Values(valueMode).second);
        led->Control().RedrawAll();
        window.Repaint(led->Surface().image(), whole);
        flip = !flip;
    }
}

// Our full redraw, as a property change other than Value makes it.
void FullRedraw(benchmark::State& state, int valueMode)
{
    auto led = MakeRow(valueMode);
    for (auto _ : state) {
        led->Control().RedrawAll();
    }
}

// The floor: the changed cell's pixels written straight into an image of the
// same format, nothing else.
void Floor(benchmark::State& state)
{
    QImage image(392, 37, QImage::Format_RGB32);
    const QRect cell(379, 4, 10, 29);
    bool flip = false;
    for (auto _ : state) {
        const QRgb colour = flip ? 0xFFFF0000 : 0xFF000000;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line + cell.left(), line + cell.right() + 1, colour);
        }
        benchmark::DoNotOptimize(image.constBits());
        flip = !flip;
    }
}

BENCHMARK_CAPTURE(OneCellChange, bar, 0);
BENCHMARK_CAPTURE(OneCellChange, binary, 1);
BENCHMARK_CAPTURE(OneCellChange, captions, 2);
BENCHMARK_CAPTURE(OneCellChange, bar_at_2, 0, 2);
BENCHMARK_CAPTURE(OneCellChange, binary_at_2, 1, 2);
BENCHMARK_CAPTURE(OneCellChange, captions_at_2, 2, 2);
BENCHMARK_CAPTURE(FullRedraw, bar, 0);
BENCHMARK_CAPTURE(FullRedraw, binary, 1);
BENCHMARK_CAPTURE(FullRedraw, captions, 2);
BENCHMARK_CAPTURE(RepaintEverything, bar, 0);
BENCHMARK_CAPTURE(RepaintEverything, binary, 1);
BENCHMARK_CAPTURE(RepaintEverything, captions, 2);
BENCHMARK(Floor);

// A wall of 1,000 rows of 32 LEDs, each getting one value change a frame.
constexpr int kWall = 1000;

// Each row with the window image it repaints into.
struct Wall {
    explicit Wall(int ratio = 1)
    {
        for (int i = 0; i < kWall; ++i) {
            rows.push_back(MakeRow(0, ratio));
            windows.emplace_back(rows.back()->Surface().image(), ratio);
        }
    }
    std::vector<std::unique_ptr<HeadlessControl>> rows;
    std::vector<Window> windows;
};

void WallFrameAt(benchmark::State& state, int ratio)
{
    Wall wall(ratio);
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < wall.rows.size(); ++i) {
            HeadlessControl& led = *wall.rows[i];
            led.Control().SetValue((frame + int(i)) % 33);
            wall.windows[i].Repaint(led.Surface().image(), led.Surface().LastRefreshRegion());
        }
        ++frame;
    }
}

void WallFrame(benchmark::State& state) { WallFrameAt(state, 1); }

void WallFrameRepaintEverything(benchmark::State& state)
{
    Wall wall;
    for (auto& row : wall.rows) {
        row->Control().SetAutoRedraw(false);  // the value is stored, the drawing is ours
    }
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < wall.rows.size(); ++i) {
            HeadlessControl& led = *wall.rows[i];
            led.Control().SetValue((frame + int(i)) % 33);
            led.Control().RedrawAll();
            wall.windows[i].Repaint(led.Surface().image(), QRegion(led.Surface().image().rect()));
        }
        ++frame;
    }
}

BENCHMARK(WallFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WallFrameAt, 2, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(WallFrameRepaintEverything)->Unit(benchmark::kMillisecond);

// The demonstration program's seventeen controls: loading each from its saved
// bag (parsing included, sized as the form places it) and saving it back.
std::vector<demo::SavedControl> Form()
{
    QFile file(QStringLiteral(ORV_SAVED_FORM));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the saved form");
    }
    return demo::ReadSavedForm(file.readAll());
}

void LoadFormBags(benchmark::State& state)
{
    const auto form = Form();
    std::vector<QByteArray> bags;
    for (const auto& control : form) {
        bags.push_back(control.bag.ToJson());
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < form.size(); ++i) {
            HeadlessControl led(form[i].twips.width() / 15, form[i].twips.height() / 15);
            led.Control().ReadProperties(PropertyBag::FromJson(bags[i]));
            benchmark::DoNotOptimize(led.Surface().image().constBits());
        }
    }
    state.counters["controls"] = double(form.size());
}

void SaveFormBags(benchmark::State& state)
{
    const auto form = Form();
    std::vector<std::unique_ptr<HeadlessControl>> controls;
    for (const auto& control : form) {
        controls.push_back(std::make_unique<HeadlessControl>(control.twips.width() / 15,
                                                             control.twips.height() / 15));
        controls.back()->Control().ReadProperties(control.bag);
    }
    for (auto _ : state) {
        for (auto& led : controls) {
            PropertyBag bag;
            led->Control().WriteProperties(bag);
            benchmark::DoNotOptimize(bag.ToJson().size());
        }
    }
    state.counters["controls"] = double(form.size());
}

BENCHMARK(LoadFormBags)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFormBags)->Unit(benchmark::kMillisecond);

void ReadLeadingNumbers(benchmark::State& state)
{
    const std::u16string inputs[] = {u"12",    u"  -3.5", u"1 000", u"&HFF",  u"2.5E3",
                                     u"12abc", u"",       u"0.125", u"&O777", u"-  7 . 25"};
    for (auto _ : state) {
        for (const auto& text : inputs) {
            benchmark::DoNotOptimize(LeadingNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(std::size(inputs)));
}
BENCHMARK(ReadLeadingNumbers);

// The window area a one-cell change repaints, under each row's ratios.
class ControlRatioReporter : public bench::RatioReporter {
public:
    ControlRatioReporter() : RatioReporter(Clock::Cpu, Groups()) {}

protected:
    void PrintExtra(std::ostream& out, const bench::RatioGroup& group) override
    {
        const std::string run = "OneCellChange/" + group.title.substr(0, group.title.find(','));
        const double* repainted = Counter(run, "repainted_px");
        const double* whole = Counter(run, "control_px");
        if (repainted && whole && *whole > 0) {
            out << "  window area repainted: " << *repainted << " of " << *whole << " pixels ("
                << 100.0 * *repainted / *whole << " %)\n";
        }
    }

private:
    static std::vector<bench::RatioGroup> Groups()
    {
        std::vector<bench::RatioGroup> groups;
        for (const std::string mode : {"bar", "binary", "captions"}) {
            groups.push_back(
                {mode + ", 32 LEDs",
                 {{"full redraw / one-cell change", "FullRedraw/" + mode, "OneCellChange/" + mode},
                  {"repaint everything / one-cell change", "RepaintEverything/" + mode,
                   "OneCellChange/" + mode},
                  {"one-cell change / floor", "OneCellChange/" + mode, "Floor"},
                  {"one-cell change at ratio 2 / at ratio 1 (4x the pixels)",
                   "OneCellChange/" + mode + "_at_2", "OneCellChange/" + mode}}});
        }
        groups.push_back(
            {"wall of 1000 x 32 LEDs",
             {{"repaint everything / ours, per frame", "WallFrameRepaintEverything", "WallFrame"},
              {"ratio 2 / ratio 1, per frame (4x the pixels)", "WallFrameAt/2", "WallFrame"}}});
        return groups;
    }
};

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orv::ControlRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
