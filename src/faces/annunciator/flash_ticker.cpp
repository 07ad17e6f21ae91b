#include "faces/annunciator/flash_ticker.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace orv {

using annunciation::Lamp;
using annunciation::ProgramFlashClock;

FlashTicker& FlashTicker::Instance()
{
    static FlashTicker ticker;
    return ticker;
}

void FlashTicker::Add(FlashClient* client)
{
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) {
        clients_.push_back(client);
    }
}

void FlashTicker::Remove(FlashClient* client)
{
    std::erase(clients_, client);
    if (clients_.empty()) {
        // No QTimer outlives the last annunciator, so none outlives the application.
        timer_.reset();
        deadline_ = std::numeric_limits<std::int64_t>::max();
    }
}

void FlashTicker::Reschedule()
{
    const bool fast = std::any_of(clients_.begin(), clients_.end(), [](const FlashClient* c) {
        return c->Flashing(Lamp::FastFlash);
    });
    const bool slow =
        fast || std::any_of(clients_.begin(), clients_.end(),
                            [](const FlashClient* c) { return c->Flashing(Lamp::SlowFlash); });
    const auto& clock = ProgramFlashClock();
    const std::int64_t now = clock.Now();
    // Slow changes fall on fast ones, so the fast rate alone sets the timer
    // while anything flashes fast.
    const std::int64_t deadline = fast   ? clock.NextChange(Lamp::FastFlash, now)
                                  : slow ? clock.NextChange(Lamp::SlowFlash, now)
                                         : std::numeric_limits<std::int64_t>::max();
    if (!slow) {
        deadline_ = deadline;
        if (timer_) {
            timer_->stop();
        }
        return;
    }
    if (deadline == deadline_ && timer_ && timer_->isActive()) {
        return;
    }
    deadline_ = deadline;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
    }
    timer_->start(static_cast<int>(std::clamp<std::int64_t>(deadline - now, 0, 60'000)));
}

void FlashTicker::Tick()
{
    const std::int64_t now = ProgramFlashClock().Now();
    // A client may go away while another redraws (a handler of a lamp's
    // value signal may delete it): each is looked up again before its turn.
    const std::vector<FlashClient*> clients = clients_;
    for (FlashClient* client : clients) {
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) {
            client->RedrawFlashing(now);
        }
    }
    deadline_ = std::numeric_limits<std::int64_t>::max();
    Reschedule();
}

void FlashTicker::RatesChanged()
{
    const std::vector<FlashClient*> clients = clients_;
    Tick();
    for (FlashClient* client : clients) {
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) {
            client->RatesChanged();
        }
    }
}

}  // namespace orv
