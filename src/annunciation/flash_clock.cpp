#include "annunciation/flash_clock.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace orv::annunciation {

namespace {

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Floor division: phases before the epoch count down from -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

FlashRates Clamped(FlashRates rates)
{
    rates.fastPhaseMs = std::clamp(rates.fastPhaseMs, kMinFlashPhaseMs, kMaxFlashPhaseMs);
    rates.slowFactor = std::clamp(rates.slowFactor, 3, kMaxSlowFactor);
    if (rates.slowFactor % 2 == 0) {
        ++rates.slowFactor;
    }
    return rates;
}

FlashClock::FlashClock() : FlashClock(SteadyMilliseconds) {}

FlashClock::FlashClock(TimeSource now)
    : now_(now ? std::move(now) : TimeSource(SteadyMilliseconds)), epoch_(now_()),
      rates_(Clamped(FlashRates{}))
{}

FlashRates FlashClock::SetRates(FlashRates rates)
{
    rates_ = Clamped(rates);
    epoch_ = Now();
    return rates_;
}

std::int64_t FlashClock::PhaseLength(Lamp lamp) const
{
    switch (lamp) {
    case Lamp::FastFlash: return rates_.fastPhaseMs;
    case Lamp::SlowFlash: return std::int64_t{rates_.fastPhaseMs} * rates_.slowFactor;
    case Lamp::Off:
    case Lamp::Steady: break;
    }
    return 0;
}

std::int64_t FlashClock::PhaseIndex(Lamp lamp, std::int64_t t) const
{
    const std::int64_t length = PhaseLength(lamp);
    return length == 0 ? 0 : FloorDiv(t - epoch_, length);
}

bool FlashClock::Lit(Lamp lamp, std::int64_t t) const
{
    if (lamp == Lamp::Off) {
        return false;
    }
    return PhaseIndex(lamp, t) % 2 == 0;
}

std::int64_t FlashClock::NextChange(Lamp lamp, std::int64_t t) const
{
    const std::int64_t length = PhaseLength(lamp);
    if (length == 0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return epoch_ + (PhaseIndex(lamp, t) + 1) * length;
}

FlashClock& ProgramFlashClock()
{
    static FlashClock clock;
    return clock;
}

}  // namespace orv::annunciation
