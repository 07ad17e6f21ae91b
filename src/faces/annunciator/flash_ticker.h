#pragma once

#include "annunciation/flash_clock.h"
#include "common/orvled_export.h"

#include <cstdint>
#include <memory>
#include <vector>

class QTimer;

namespace orv {

/// What the ticker redraws: an owner of flashing lamps.
class FlashClient {
public:
    /// Redraws the flashing lamps whose phase at `now` differs from the drawn one.
    virtual void RedrawFlashing(std::int64_t now) = 0;
    /// Whether any of its lamps flashes at `rate` (FastFlash or SlowFlash).
    virtual bool Flashing(annunciation::Lamp rate) const = 0;
    /// The program's flash rates changed.
    virtual void RatesChanged() = 0;

protected:
    ~FlashClient() = default;
};

/// The one timer of the program that every flashing lamp follows. It is set
/// for the program flash clock's next phase change of the fastest rate any
/// client shows and, when it fires, has every client redraw its flashing
/// lamps, so the lamps of every window change together. Idle while nothing
/// flashes. GUI thread only.
class ORVLED_PLUGIN_EXPORT FlashTicker {
public:
    static FlashTicker& Instance();

    void Add(FlashClient* client);
    void Remove(FlashClient* client);

    /// Sets the timer for the next phase change, or stops it when no client
    /// flashes; clients call it after their lamps changed.
    void Reschedule();
    /// What the timer does when it fires: every client redraws its flashing
    /// lamps at the clock's time now, then the timer is set again. Tests that
    /// drive the clock themselves call it when the clock reaches Deadline().
    void Tick();
    /// The clock time the timer is set for; INT64_MAX when it is idle.
    std::int64_t Deadline() const { return deadline_; }
    /// The program's rates changed: every lamp restarts lit at once.
    void RatesChanged();

private:
    FlashTicker() = default;

    std::vector<FlashClient*> clients_;
    std::unique_ptr<QTimer> timer_;
    std::int64_t deadline_ = INT64_MAX;
};

}  // namespace orv
