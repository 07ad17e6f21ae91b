// Fuzz target for the property-bag reader and the control's loading. Any
// input either fails to parse as a bag with BagError, or loads into a control
// that then draws, takes a press and saves again; the saved bag must parse
// and load to the same saved bag.
#include "control/headless_control.h"
#include "control/led_state.h"
#include "platform/property_bag.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "bag fuzzer: %s\n", what);
        std::abort();
    }
}

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bag_fuzzer";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

#ifdef ORV_FUZZ_COUNT_BUDGET
// A fuzzing run skips bags whose element counts would load and save tens of
// thousands of entries: such inputs are valid but take seconds each under the
// sanitizers, which starves the search of executions. Counts beyond the
// loader's own limit still go through (they are refused without allocating),
// and the replayed seeds keep exercising large bags at full size.
bool OverBudget(const orv::PropertyBag& bag)
{
    constexpr long kBudget = ORV_FUZZ_COUNT_BUDGET;
    const std::pair<const char*, long> counts[] = {{"LedNum", orv::kMaxStateEntries},
                                                   {"CaptionNum", orv::kMaxCaptionNum},
                                                   {"FontNum", orv::kMaxFontNum},
                                                   {"StyleNum", orv::kMaxStyleNum}};
    for (const auto& [key, limit] : counts) {
        try {
            const long count = bag.Read(key, orv::Variant::Long(0)).ToLong();
            if (count > kBudget && count <= limit) {
                return true;
            }
        } catch (...) {
            // The loader reports a count it cannot read; that path is worth fuzzing.
        }
    }
    return false;
}
#endif

QByteArray SaveOf(orv::LedControl& control)
{
    orv::PropertyBag bag;
    control.WriteProperties(bag);
    return bag.ToJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    orv::PropertyBag bag;
    try {
        bag = orv::PropertyBag::FromJson(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const orv::BagError&) {
        return 0;
    }
#ifdef ORV_FUZZ_COUNT_BUDGET
    if (OverBudget(bag)) {
        return -1;  // keeps the input out of the corpus
    }
#endif
    orv::HeadlessControl led(200, 40);
    led.Control().ReadProperties(bag);
    led.Control().Refresh();
    led.Control().OnMouseDown(1, 0, 40.0f, 20.0f);
    const QByteArray saved = SaveOf(led.Control());

    orv::HeadlessControl again(200, 40);
    again.Control().ReadProperties(orv::PropertyBag::FromJson(saved));
    Check(SaveOf(again.Control()) == saved, "a saved bag does not load back to itself");
    // Qt trims its font and glyph caches from timer events; without an event
    // loop they would grow with every font the inputs name.
    QCoreApplication::processEvents();
    return 0;
}
