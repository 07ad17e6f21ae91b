// Soak run of the demonstration program's animation: Vitrina's main window
// with its seventeen controls (loaded from the control library at run time,
// as the program does) and both timers ticking ten times as often as usual,
// for a given number of seconds. Prints resident memory and the heap in use
// at the start, at regular samples and at the end, so that a leak in a value
// change, a redraw or a repaint shows as growth.
//
//   vitrina_soak [SECONDS]     (default 600; QT_QPA_PLATFORM=offscreen)
#include "apps/demo/control_library.h"
#include "apps/demo/main_window.h"
#include "apps/demo/saved_form.h"
#include "apps/demo/shared_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace orv::demo;

constexpr int kSpeedUp = 10;

struct Memory {
    long rssKiB = 0;
    long heapKiB = 0;
};

Memory MemoryNow()
{
    Memory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            memory.rssKiB = std::stol(line.substr(6));
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    memory.heapKiB = long((heap.uordblks + heap.hblkhd) / 1024);
    return memory;
}

// Counts the paint events the window's widgets receive, to show that the run
// repaints the controls and does not only change their values.
class PaintCounter final : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool ParseSeconds(std::string_view text, int& seconds)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds > 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    int seconds = 600;
    if (argc > 2 || (argc == 2 && !ParseSeconds(argv[1], seconds))) {
        std::fprintf(stderr, "usage: vitrina_soak [SECONDS] (a positive whole number)\n");
        return 2;
    }
    QApplication app(argc, argv);

    std::unique_ptr<ControlLibrary> library;
    std::vector<SavedControl> form;
    try {
        library = ControlLibrary::Load(ControlLibrary::DefaultCandidates());
        form = ReadSavedForm(MainWindowForm());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vitrina_soak: %s\n", e.what());
        return 1;
    }

    SharedWindows windows;
    MainWindow window(*library, form, windows);
    long ticks1 = 0;
    long ticks2 = 0;
    QObject::connect(&window.Timer1(), &QTimer::timeout, [&ticks1] { ++ticks1; });
    QObject::connect(&window.Timer2(), &QTimer::timeout, [&ticks2] { ++ticks2; });
    // Precise timers: a coarse 5 ms timer may slip to the next 5 ms slot.
    for (QTimer* timer : {&window.Timer1(), &window.Timer2()}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(timer->interval() / kSpeedUp);
    }
    PaintCounter counter;
    app.installEventFilter(&counter);
    window.adjustSize();
    window.show();
    QCoreApplication::processEvents();

    const Memory start = MemoryNow();
    std::printf("soak: %d s, Timer1 every %d ms, Timer2 every %d ms, %zu controls\n", seconds,
                window.Timer1().interval(), window.Timer2().interval(), form.size());
    std::printf("  %5d s  rss %7ld KiB  heap %7ld KiB\n", 0, start.rssKiB, start.heapKiB);
    std::fflush(stdout);

    QElapsedTimer clock;
    clock.start();
    const int sampleEvery = std::max(1, seconds / 10);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const Memory now = MemoryNow();
        std::printf("  %5lld s  rss %7ld KiB  heap %7ld KiB\n", clock.elapsed() / 1000, now.rssKiB,
                    now.heapKiB);
        std::fflush(stdout);
    });
    sampler.start(sampleEvery * 1000);
    QTimer::singleShot(seconds * 1000, &app, [&app] { app.quit(); });
    QApplication::exec();

    const Memory end = MemoryNow();
    const double elapsed = double(clock.elapsed()) / 1000.0;
    std::printf(
        "soak: %.0f s, Timer1 ticks %ld (%.0f/s), Timer2 ticks %ld (%.1f/s), paint events %ld\n",
        elapsed, ticks1, double(ticks1) / elapsed, ticks2, double(ticks2) / elapsed,
        counter.paints);
    std::printf("soak: rss start %ld KiB end %ld KiB growth %+ld KiB; heap start %ld KiB end %ld "
                "KiB growth %+ld KiB\n",
                start.rssKiB, end.rssKiB, end.rssKiB - start.rssKiB, start.heapKiB, end.heapKiB,
                end.heapKiB - start.heapKiB);
    if (ticks1 == 0 || ticks2 == 0) {
        std::fprintf(stderr, "vitrina_soak: the timers did not tick\n");
        return 1;
    }
    return 0;
}
