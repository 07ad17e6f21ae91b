// The instrument wall of bench_panel built from KDE's KLed: 1,000 rows of 32
// default (round) LEDs in the same 1000 x 28,000 window, each row a widget of
// 968 x 28 at x 16 holding 32 KLeds of about 30 x 28. A frame switches one LED
// of every row, as a bar's one-cell change does, then runs processEvents(),
// which paints and flushes the window.
#include <KLed>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kLeds = 32;
constexpr int kRowWidth = 968;
constexpr int kRowHeight = 28;

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, kRows * kRowHeight);
    std::vector<std::vector<KLed*>> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        auto* row = new QWidget(&window);
        row->setGeometry(16, i * kRowHeight, kRowWidth, kRowHeight);
        for (int j = 0; j < kLeds; ++j) {
            auto* led = new KLed(row);
            led->off();
            const int left = kRowWidth * j / kLeds;
            led->setGeometry(left, 0, kRowWidth * (j + 1) / kLeds - left, kRowHeight);
            rows[std::size_t(i)].push_back(led);
        }
    }
    window.show();
    QCoreApplication::processEvents();

    // The bar of row i shows (frame + i) % 33 lit cells: one LED changes.
    const auto frame = [&](int n) {
        for (int i = 0; i < kRows; ++i) {
            const int value = (n + i) % 33;
            const int previous = (n + i + 32) % 33;
            auto& leds = rows[std::size_t(i)];
            if (value > previous) {
                leds[std::size_t(value - 1)]->on();
            } else {
                for (int j = value; j < previous; ++j) {
                    leds[std::size_t(j)]->off();
                }
            }
        }
        QCoreApplication::processEvents();
    };
    for (int n = 0; n < 5; ++n) {
        frame(n);  // warm-up
    }
    QElapsedTimer timer;
    timer.start();
    int frames = 0;
    while (timer.elapsed() < 3000 || frames < 10) {
        frame(5 + frames);
        ++frames;
    }
    const double perFrame = double(timer.nsecsElapsed()) / 1e6 / frames;
    std::printf("KLed wall of %d x %d LEDs, per frame: %.2f ms (%d frames)\n", kRows, kLeds,
                perFrame, frames);
    return 0;
}
