#pragma once

#include "annunciation/alarm_sequence.h"
#include "common/orvled_export.h"

#include <cstdint>
#include <functional>

namespace orv::annunciation {

/// The flash rates, both whole-number divisions of one base period (the slow
/// flash cycle) so that the two rates stay in step.
struct FlashRates {
    /// How long a fast-flashing lamp stays lit, and then unlit, in ms. The
    /// default, 200 ms, is 2.5 flashes a second.
    std::int32_t fastPhaseMs = 200;
    /// The slow phase as a multiple of the fast one: an odd whole number, so
    /// that slow and fast lamps light and go dark together at every slow
    /// change. The default, 3, is 600 ms phases (0.83 flashes a second).
    std::int32_t slowFactor = 3;

    bool operator==(const FlashRates&) const = default;
};

/// The shortest fast phase allowed. A flash is a lit and an unlit phase; with
/// phases of at least 167 ms no one-second window holds more than six phase
/// changes, so no lamp flashes more than three times in any one second.
inline constexpr std::int32_t kMinFlashPhaseMs = 167;
/// The longest fast phase allowed, in ms.
inline constexpr std::int32_t kMaxFlashPhaseMs = 10'000;
/// The largest slow factor allowed.
inline constexpr std::int32_t kMaxSlowFactor = 15;

/// The rates as `FlashClock::SetRates` takes them: the fast phase clamped to
/// [kMinFlashPhaseMs, kMaxFlashPhaseMs], the slow factor clamped to
/// [3, kMaxSlowFactor] and raised to the next odd number when even.
ORVLED_PLUGIN_EXPORT FlashRates Clamped(FlashRates rates);

/// The one time base every flashing lamp reads, so that all lamps of a rate
/// change phase at the same instant in every window. Phases are counted from
/// the clock's epoch (its creation, or the last rate change): phase 0 is lit,
/// phase 1 unlit, and so on. Time is monotonic milliseconds from the time
/// source.
///
/// A face draws each flashing lamp with `Lit(lamp, now)` and sets one timer
/// for `NextChange(Lamp::FastFlash, now)` (SlowFlash when only slow lamps
/// flash); when it fires it redraws only the lamps of the rates whose
/// `PhaseIndex` moved. Slow changes fall on fast changes, so one timer serves
/// both.
class ORVLED_PLUGIN_EXPORT FlashClock {
public:
    /// Monotonic time in milliseconds.
    using TimeSource = std::function<std::int64_t()>;

    /// A clock on the system's monotonic clock, with the default rates.
    FlashClock();
    /// A clock on `now` (tests pass a fake), with the default rates.
    explicit FlashClock(TimeSource now);

    /// The time now, from the time source.
    std::int64_t Now() const { return now_(); }
    /// Where phase 0 began.
    std::int64_t Epoch() const { return epoch_; }
    FlashRates Rates() const { return rates_; }
    /// Sets the rates (clamped, see `Clamped`) and starts phase 0 now, so
    /// every lamp restarts lit together. Returns the rates set.
    FlashRates SetRates(FlashRates rates);

    /// How long one phase of `lamp` lasts in ms; 0 for Off and Steady.
    std::int64_t PhaseLength(Lamp lamp) const;
    /// The number of the phase `lamp` is in at time `t` (negative before the
    /// epoch); 0 for Off and Steady, which never change.
    std::int64_t PhaseIndex(Lamp lamp, std::int64_t t) const;
    /// Whether `lamp` is lit at time `t`: Off never, Steady always, a flashing
    /// lamp in its even phases.
    bool Lit(Lamp lamp, std::int64_t t) const;
    /// The first time after `t` at which `lamp` changes phase; INT64_MAX for
    /// Off and Steady.
    std::int64_t NextChange(Lamp lamp, std::int64_t t) const;

private:
    TimeSource now_;
    std::int64_t epoch_;
    FlashRates rates_;
};

/// The program's flash clock, on the system's monotonic clock: every face
/// reads this one so that all lamps flash together.
ORVLED_PLUGIN_EXPORT FlashClock& ProgramFlashClock();

}  // namespace orv::annunciation
