/*
 * Ties an alarm system to LED rows: each declared point owns one bit of a target's 32-bit Value,
 * where a target is a face's int property or a panel's control. Every operation goes through Run,
 * which hands the system's Changes to Publish. Publish sets the wanted lamp bits with Show, queues
 * changed targets with MarkDirty, and writes each target once in Flush before emitting point and
 * group signals. A shared FlashTicker calls RedrawFlashing to blink flashing lamps by the flash
 * clock. A click or key on a target puts the lamp bits back and can acknowledge flashing points.
 * Any write or signal handler may delete the annunciator, so each such step checks a QPointer and
 * stops when it is gone.
 */
#include "faces/annunciator/annunciator.h"

#include "annunciation/alarm_system.h"
#include "annunciation/flash_clock.h"
#include "common/failure.h"
#include "control/led_control.h"
#include "faces/annunciator/flash_ticker.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orv {

namespace {

// With no level given, every level of this category, debug included, is enabled by default.
Q_LOGGING_CATEGORY(AnnunciatorLog, "orvled.annunciator")

namespace an = annunciation;

// A target's Value is a 32-bit int, so lamps can use bits 0 to 31.
constexpr int kBitsPerLamp = 32;

// There is no range check here: an unknown point is left to the alarm system, whose failure Query
// or Run catches.
an::PointId PointOf(int point) { return an::PointId{point}; }

an::GroupId GroupOfNumber(int group) { return an::GroupId{group}; }

// Only these two lamps blink. RedrawFlashing re-shows only them, and a click acknowledges only
// them.
bool IsFlashing(an::Lamp lamp)
{
    return lamp == an::Lamp::FastFlash || lamp == an::Lamp::SlowFlash;
}

// The control's Change event: what a click or a key raises after it moved
// Value, and nothing else does.
constexpr DispId kChangeEvent = 1;

// Hears a control's clicks and keys for one lamp target. A QObject deleted
// later, not with the annunciator: a control calls every sink that was
// connected when the event began, so an earlier handler that deletes the
// annunciator must not leave this one dangling.
class ClickWatch final : public QObject, public EventSink {
public:
    // Holds the callback until Stop, which LetGo calls. The object itself lives on until
    // deleteLater runs.
    explicit ClickWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

    // Clearing the callback makes a Change that is already being delivered do nothing once the
    // target is let go.
    void Stop() { changed_ = {}; }

    // The event's arguments are ignored; only its id matters.
    void OnEvent(const EventInfo& event, std::span<Variant>) override
    {
        if (event.id == kChangeEvent && changed_) {
            changed_();
        }
    }

private:
    std::function<void()> changed_;
};

}  // namespace

// Also a FlashClient, so the shared ticker can ask which rates flash and can redraw the flashing
// lamps.
struct Annunciator::Private final : FlashClient {
    // One control whose Value bits show lamps.
    struct Target {
        // TargetFor sets exactly one of object and control; the other stays null.
        QPointer<QObject> object;       // a face with an int property `value`
        LedControl* control = nullptr;  // or a panel's control, null once let go
        // The property TargetFor checked for a face; it stays invalid for a control.
        QMetaProperty value;
        ClickWatch* watch = nullptr;     // on `control`
        const QObject* panel = nullptr;  // the panel holding `control`, if known
        // Set by AddRow once the system accepted a row. Flush keeps the bits outside the mask as
        // the control holds them.
        std::uint32_t mask = 0;          // the bits lamps own
        // Holds only bits of declared points, so it always lies within the mask.
        std::uint32_t wanted = 0;        // what those bits show now
        // True while the index sits in Private::dirty, so each target is queued once.
        bool dirty = false;
    };
    struct PointLamp {
        // -1 for a point declared with no lamp; Show skips such points.
        int target = -1;
        int bit = 0;
    };
    struct Outputs {
        bool horn = false;
        bool ringback = false;
        // -1 when the group has no first-out point.
        int firstOut = -1;
    };

    // The ticker keeps this client until the destructor removes it.
    explicit Private(Annunciator* owner) : q(owner) { FlashTicker::Instance().Add(this); }
    ~Private()
    {
        // Removed before the targets are let go, so the ticker stops calling RedrawFlashing on
        // this object.
        FlashTicker::Instance().Remove(this);
        for (Target& target : targets) {
            // Passing false disconnects each watch from its control, which is still alive here.
            LetGo(target, false);
        }
    }
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;

    Annunciator* q;
    an::AlarmSystem system;
    std::vector<Target> targets;
    // Keys are a face's QObject or a LedControl, both stored as plain addresses; erased when
    // either goes.
    std::unordered_map<const void*, int> targetOf;
    // AddRow appends one entry per point in the order the system numbers the points, so the index
    // is the point id.
    std::vector<PointLamp> lamps;  // by point
    // One entry per group, appended by addGroup; Publish compares against it so it only signals
    // real changes.
    std::vector<Outputs> outputs;  // by group, as last signalled
    std::vector<int> dirty;
    // Panels already connected, so a panel's signals are connected only once.
    std::unordered_set<const QObject*> watchedPanels;
    bool acknowledgeOnClick = false;

    void Report(const QString& message)
    {
        // Logs only when nothing is connected to errorOccurred, so an error is never silent but is
        // not logged twice when a host handles it.
        if (q->receivers(SIGNAL(errorOccurred(QString))) == 0) {
            qCWarning(AnnunciatorLog).noquote() << message;
        }
        emit q->errorOccurred(message);
    }

    // Runs one operation of the alarm system; a failure changes nothing.
    template <typename F>
    bool Run(F&& operation)
    {
        std::optional<an::Changes> changes;
        try {
            // A throw is reported and Run returns false before Publish, so no lamp moves and no
            // signal fires.
            changes = operation();
        } catch (const std::exception& e) {
            Report(QString::fromUtf8(e.what()));
            return false;
        }
        // Publish may end with the annunciator deleted; nothing after it touches members.
        Publish(*changes);
        return true;
    }

    std::uint32_t Read(const Target& target) const
    {
        if (target.control) {
            // The cast keeps the bits: a Value of -1 reads as 0xFFFFFFFF.
            return static_cast<std::uint32_t>(target.control->Value());
        }
        return static_cast<std::uint32_t>(target.value.read(target.object).toInt());
    }

    void Write(Target& target, std::uint32_t value)
    {
        if (target.control) {
            target.control->SetValue(static_cast<std::int32_t>(value));
        } else if (target.object) {
            target.value.write(target.object, QVariant(static_cast<int>(value)));
        }
    }

    // False once a control is let go and a face's object is destroyed. Such a target keeps its
    // index, and its lamps are ignored.
    bool Alive(const Target& target) const { return target.control || target.object; }

    // Stops touching a panel's control: the annunciator goes, or the control
    // leaves its panel, or is gone already (`destroyed`).
    void LetGo(Target& target, bool destroyed)
    {
        if (target.watch) {
            // When the control is already destroyed, DisconnectEvents is not called on it.
            if (target.control && !destroyed) {
                target.control->DisconnectEvents(target.watch);
            }
            target.watch->Stop();
            target.watch->deleteLater();
            target.watch = nullptr;
        }
        if (target.control) {
            // Erasing the address means a later control at the same address starts a new target
            // instead of reusing this one.
            targetOf.erase(target.control);
            target.control = nullptr;
        }
    }

    void onControlRemoved(LedControl* control)
    {
        // Slot for a watched panel's controlRemoved; controls that show no lamp are ignored.
        if (const auto found = targetOf.find(control); found != targetOf.end()) {
            LetGo(targets[static_cast<std::size_t>(found->second)], false);
        }
    }

    // A panel destroys its controls before it says it is destroyed.
    void PanelDestroyed(const QObject* panel)
    {
        // The controls are already destroyed here, so LetGo is told not to disconnect from them.
        for (Target& target : targets) {
            if (target.control && target.panel == panel) {
                LetGo(target, true);
            }
        }
    }

    void Show(int point, an::Lamp lamp, std::int64_t now)
    {
        const PointLamp& where = lamps[static_cast<std::size_t>(point)];
        // Points declared with no lamp have nothing to show.
        if (where.target < 0) {
            return;
        }
        Target& target = targets[static_cast<std::size_t>(where.target)];
        const std::uint32_t bit = std::uint32_t{1} << where.bit;
        // For example, bit 3 lit sets 0x8 in wanted, and bit 3 dark clears it.
        const std::uint32_t wanted =
            an::ProgramFlashClock().Lit(lamp, now) ? (target.wanted | bit) : (target.wanted & ~bit);
        // A target is marked only when its wanted bits moved, so a steady lamp costs no write.
        if (wanted != target.wanted) {
            target.wanted = wanted;
            MarkDirty(where.target);
        }
    }

    void MarkDirty(int index)
    {
        Target& target = targets[static_cast<std::size_t>(index)];
        // The flag keeps each index in the list at most once.
        if (!target.dirty) {
            target.dirty = true;
            dirty.push_back(index);
        }
    }

    // One write per control: a row's lamps change in one Value, and the
    // control redraws only the LEDs whose bit moved.
    // False when a handler of a write deleted the annunciator: touch nothing.
    bool Flush()
    {
        QPointer<Annunciator> alive(q);
        // A write may run a handler that declares lamps: take the list first.
        std::vector<int> pending;
        // Targets marked by a handler during the loop go to the fresh list and wait for the next
        // Flush.
        pending.swap(dirty);
        for (int index : pending) {
            Target& target = targets[static_cast<std::size_t>(index)];
            // Cleared before the write, so a handler can queue this target again.
            target.dirty = false;
            if (!Alive(target)) {
                continue;
            }
            const std::uint32_t current = Read(target);
            // For example, current 0xF0F0, mask 0x00FF and wanted 0x0005 give 0xF005: the
            // control's own bits stay and the lamp bits are replaced.
            const std::uint32_t next = (current & ~target.mask) | target.wanted;
            // Writing only on a difference avoids a redraw and any handler when nothing moved.
            if (next != current) {
                Write(target, next);
                if (!alive) {
                    return false;
                }
            }
        }
        return true;
    }

    void Publish(const an::Changes& changes)
    {
        // One time for all points, so lamps at the same rate show the same phase.
        const std::int64_t now = an::ProgramFlashClock().Now();
        for (const an::PointChange& change : changes.points) {
            Show(static_cast<int>(change.point), change.lamp, now);
        }
        // Stops when a write's handler deleted the annunciator.
        if (!Flush()) {
            return;
        }
        FlashTicker::Instance().Reschedule();

        // The signals last: a handler may delete the annunciator.
        QPointer<Annunciator> alive(q);
        for (const an::PointChange& change : changes.points) {
            // Casts the system's state and lamp to the public enums, so their numbering must
            // match.
            emit q->stateChanged(static_cast<int>(change.point), static_cast<State>(change.state),
                                 static_cast<Lamp>(change.lamp));
            if (!alive) {
                return;
            }
        }
        for (const an::GroupChange& change : changes.groups) {
            Outputs& was = outputs[static_cast<std::size_t>(change.group)];
            const Outputs next{change.horn, change.ringback,
                               change.firstOut ? static_cast<int>(*change.firstOut) : -1};
            // Stored before any signal, so a nested Publish started by a handler compares against
            // the new outputs and does not signal them again.
            const Outputs before = was;
            was = next;
            if (next.horn != before.horn) {
                emit q->hornChanged(static_cast<int>(change.group), next.horn);
            }
            // Each later signal first checks that the previous handler left the annunciator alive.
            if (alive && next.ringback != before.ringback) {
                emit q->ringbackChanged(static_cast<int>(change.group), next.ringback);
            }
            if (alive && next.firstOut != before.firstOut) {
                emit q->firstOutChanged(static_cast<int>(change.group), next.firstOut);
            }
            if (!alive) {
                return;
            }
        }
    }

    // FlashClient
    void RedrawFlashing(std::int64_t now) override
    {
        // Only flashing lamps change between ticks, so only those are shown again.
        for (int point = 0; point < system.PointCount(); ++point) {
            const an::Lamp lamp = system.LampOf(PointOf(point));
            if (IsFlashing(lamp)) {
                Show(point, lamp, now);
            }
        }
        // The result is ignored because nothing follows the Flush here.
        Flush();
    }

    // Slot for a face's changed() signal; the sender identifies the face.
    void onLampChanged() { LampChanged(q->sender()); }

    // Answers the ticker from the system's count of points flashing at this rate.
    bool Flashing(an::Lamp rate) const override { return system.FlashingCount(rate) > 0; }

    void RatesChanged() override { emit q->flashRatesChanged(); }

    // The target for a face, made on first use; -1 with a report when the
    // object has no writable int `value`.
    int TargetFor(QObject* object)
    {
        // A face used for several rows shares one target, so its connections are made once.
        if (const auto found = targetOf.find(object); found != targetOf.end()) {
            return found->second;
        }
        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty("value");
        const QMetaProperty value = index < 0 ? QMetaProperty() : meta->property(index);
        // The type must be exactly int: a uint or double `value` is rejected.
        if (!value.isValid() || !value.isWritable() || value.metaType().id() != QMetaType::Int) {
            Report(QStringLiteral("%1 has no int property value to show a lamp")
                       .arg(QString::fromUtf8(meta->className())));
            return -1;
        }
        const int target = static_cast<int>(targets.size());
        targets.push_back(Target{object, nullptr, value});
        targetOf.emplace(object, target);
        // The pointer and keys reach the faces through their `changed` signal.
        if (meta->indexOfSignal("changed()") >= 0) {
            QObject::connect(object, SIGNAL(changed()), q, SLOT(onLampChanged()));
        }
        // With q as the context, this connection ends when the annunciator goes. The target stays
        // in place with a null object, so Alive turns false.
        QObject::connect(object, &QObject::destroyed, q,
                         [this, object] { targetOf.erase(object); });
        return target;
    }

    // The target for a panel's control, made on first use; with `panel`
    // (null when unknown), the control is let go when it leaves the panel.
    // -1 with a report when `panel` cannot say so.
    int TargetFor(LedControl& control, QObject* panel)
    {
        // The panel is checked first, so a non-panel returns -1 before any target or watch is
        // made.
        if (panel && !WatchPanel(panel)) {
            return -1;
        }
        int target = -1;
        if (const auto found = targetOf.find(&control); found != targetOf.end()) {
            target = found->second;
        } else {
            target = static_cast<int>(targets.size());
            // The captured index stays valid because targets only grows.
            auto* watch = new ClickWatch([this, target] { LampChanged(target); });
            targets.push_back(Target{nullptr, &control, QMetaProperty(), watch});
            targetOf.emplace(&control, target);
            control.ConnectEvents(watch);
        }
        // A later call with a panel records it even for an existing target; a call with no panel
        // keeps the one already recorded.
        if (panel) {
            targets[static_cast<std::size_t>(target)].panel = panel;
        }
        return target;
    }

    // Hears when `panel` lets its controls go; false with a report for an
    // object that never says so.
    bool WatchPanel(QObject* panel)
    {
        if (watchedPanels.contains(panel)) {
            return true;
        }
        const QMetaObject* meta = panel->metaObject();
        // Matched by signature because the connection below uses the string form.
        if (meta->indexOfSignal("controlRemoved(orv::LedControl*)") < 0) {
            Report(QStringLiteral("%1 is not a panel of controls")
                       .arg(QString::fromUtf8(meta->className())));
            return false;
        }
        QObject::connect(panel, SIGNAL(controlRemoved(orv::LedControl*)), q,
                         SLOT(onControlRemoved(orv::LedControl*)));
        // Runs after onControlRemoved has had its chance; PanelDestroyed catches the controls the
        // panel destroyed itself.
        QObject::connect(panel, &QObject::destroyed, q, [this, panel] {
            watchedPanels.erase(panel);
            PanelDestroyed(panel);
        });
        watchedPanels.insert(panel);
        return true;
    }

    int AddRow(int group, int target, int firstBit, int count, Sequence sequence, bool lockIn)
    {
        // Bits are checked only when there is a target. For example, firstBit 30 and count 3 fail
        // because 30 is more than 32 - 3 = 29.
        if (count < 1 || (target >= 0 && (firstBit < 0 || firstBit > kBitsPerLamp - count ||
                                          count > kBitsPerLamp))) {
            Report(QStringLiteral("bits %1 to %2 are not bits of a lamp's Value (0 to 31)")
                       .arg(firstBit)
                       .arg(firstBit + count - 1));
            return -1;
        }
        // The check relies on the Sequence enum running from A to F1A with no gaps.
        if (sequence < A || sequence > F1A) {
            Report(QStringLiteral("unknown sequence %1").arg(int(sequence)));
            return -1;
        }
        if (target >= 0) {
            // The shift is done in 64 bits, so count 32 gives 0xFFFFFFFF without overflow. For
            // example, count 3 and firstBit 4 give 0x70.
            const std::uint32_t bits = static_cast<std::uint32_t>((std::uint64_t{1} << count) - 1)
                                       << firstBit;
            // Any overlap with bits already owned rejects the whole row.
            if ((targets[static_cast<std::size_t>(target)].mask & bits) != 0) {
                Report(QStringLiteral("bits %1 to %2 already show other points")
                           .arg(firstBit)
                           .arg(firstBit + count - 1));
                return -1;
            }
        }
        an::PointId first{};
        try {
            // A throw from the system leaves lamps, masks and targets untouched.
            first = system.AddRow(GroupOfNumber(group), count,
                                  an::PointOptions{static_cast<an::Sequence>(sequence), lockIn});
        } catch (const std::exception& e) {
            Report(QString::fromUtf8(e.what()));
            return -1;
        }
        const std::int64_t now = an::ProgramFlashClock().Now();
        for (int i = 0; i < count; ++i) {
            // Every point gets an entry, even one with no lamp, so indexes keep matching point
            // ids.
            lamps.push_back(PointLamp{target, target >= 0 ? firstBit + i : 0});
        }
        if (target >= 0) {
            Target& t = targets[static_cast<std::size_t>(target)];
            t.mask |= static_cast<std::uint32_t>((std::uint64_t{1} << count) - 1) << firstBit;
            // A new point is normal: its lamp goes dark now.
            for (int i = 0; i < count; ++i) {
                // Points of one row are numbered first, first+1, and so on.
                Show(static_cast<int>(first) + i, an::Lamp::Off, now);
            }
            // Show marks nothing when wanted already lacks these bits. Marking the target makes
            // Flush clear the bits in the control's current Value.
            MarkDirty(target);
            if (!Flush()) {
                return -1;  // a handler of the write deleted the annunciator
            }
        }
        // Emitted for every accepted row, with or without a lamp.
        emit q->pointsDeclared();
        return static_cast<int>(first);
    }

    // A click or key changed a face's Value: a flashing lamp whose bit moved
    // is acknowledged when the host asked for it, and the lamps' bits are
    // put back either way.
    void LampChanged(QObject* object)
    {
        // A sender no longer in targetOf is ignored.
        if (const auto found = targetOf.find(object); found != targetOf.end()) {
            LampChanged(found->second);
        }
    }

    void LampChanged(int index)
    {
        const Target& target = targets[static_cast<std::size_t>(index)];
        if (!Alive(target)) {
            return;
        }
        // For example, mask 0x0F, wanted 0x05 and a Value of 0x07 give moved 0x02, so the point on
        // bit 1 was clicked.
        const std::uint32_t moved = (Read(target) ^ target.wanted) & target.mask;
        if (moved == 0) {
            return;
        }
        // The clicked points are collected before Flush, because the write-back erases which bits
        // moved.
        std::vector<int> clicked;
        for (int point = 0; point < static_cast<int>(lamps.size()); ++point) {
            const PointLamp& where = lamps[static_cast<std::size_t>(point)];
            if (where.target == index && (moved & (std::uint32_t{1} << where.bit)) != 0) {
                clicked.push_back(point);
            }
        }
        // The write-back undoes the click on lamp bits whether or not anything is acknowledged.
        MarkDirty(index);
        if (!Flush() || !acknowledgeOnClick) {
            return;
        }
        // A handler of the signals may delete the annunciator.
        QPointer<Annunciator> alive(q);
        for (int point : clicked) {
            // Only a flashing lamp is acknowledged; clicking a steady lamp is just undone.
            if (IsFlashing(system.LampOf(PointOf(point)))) {
                // Run reports a failure, and otherwise publishes the new lamps and signals.
                Run([&] { return system.Acknowledge(PointOf(point)); });
                if (!alive) {
                    return;
                }
            }
        }
    }
};

// Private is built with this, because it keeps q for signals and QPointer checks.
Annunciator::Annunciator(QObject* parent) : QObject(parent), d(std::make_unique<Private>(this)) {}

// Defaulted here, where Private is a complete type, as unique_ptr needs.
Annunciator::~Annunciator() = default;

int Annunciator::addGroup()
{
    const int group = static_cast<int>(d->system.AddGroup());
    // Keeps one Outputs slot per group, so Publish can index it by group number.
    d->outputs.emplace_back();
    emit pointsDeclared();
    return group;
}

int Annunciator::addPoint(int group, QObject* lamp, int bit, Sequence sequence, bool lockIn)
{
    // A single point is a row of one.
    return addRow(group, lamp, bit, 1, sequence, lockIn);
}

int Annunciator::addPoint(int group, LedControl& lamp, int bit, Sequence sequence, bool lockIn)
{
    return addRow(group, lamp, bit, 1, sequence, lockIn);
}

int Annunciator::addRow(int group, QObject* lamp, int firstBit, int count, Sequence sequence,
                        bool lockIn)
{
    // A null lamp declares a point with no lamp (target -1), and firstBit is then ignored.
    const int target = lamp ? d->TargetFor(lamp) : -1;
    if (lamp && target < 0) {
        return -1;
    }
    return d->AddRow(group, target, firstBit, count, sequence, lockIn);
}

int Annunciator::addRow(int group, LedControl& lamp, int firstBit, int count, Sequence sequence,
                        bool lockIn)
{
    // With no panel, the control is never let go when it leaves a panel.
    return d->AddRow(group, d->TargetFor(lamp, nullptr), firstBit, count, sequence, lockIn);
}

int Annunciator::addPoint(int group, QObject* panel, LedControl& lamp, int bit, Sequence sequence,
                          bool lockIn)
{
    return addRow(group, panel, lamp, bit, 1, sequence, lockIn);
}

int Annunciator::addRow(int group, QObject* panel, LedControl& lamp, int firstBit, int count,
                        Sequence sequence, bool lockIn)
{
    // Here a null panel is an error, unlike the overload that takes no panel.
    if (!panel) {
        d->Report(QStringLiteral("no panel given for a panel's control"));
        return -1;
    }
    const int target = d->TargetFor(lamp, panel);
    return target < 0 ? -1 : d->AddRow(group, target, firstBit, count, sequence, lockIn);
}

int Annunciator::pointCount() const { return d->system.PointCount(); }

int Annunciator::groupCount() const { return d->system.GroupCount(); }

namespace {

// A query of a point or group that may be unknown.
template <typename T, typename F>
T Query(F&& query, T otherwise)
{
    // Only Failure is caught; any other exception passes to the caller.
    try {
        return query();
    } catch (const Failure&) {
        // The fallback for an unknown point or group.
        return otherwise;
    }
}

}  // namespace

int Annunciator::groupOf(int point) const
{
    return Query([&] { return static_cast<int>(d->system.GroupOf(PointOf(point))); }, -1);
}

Annunciator::State Annunciator::state(int point) const
{
    return Query([&] { return static_cast<State>(d->system.StateOf(PointOf(point))); }, Normal);
}

Annunciator::Lamp Annunciator::lamp(int point) const
{
    return Query([&] { return static_cast<Lamp>(d->system.LampOf(PointOf(point))); }, Off);
}

bool Annunciator::isLit(int point) const
{
    const auto& clock = an::ProgramFlashClock();
    // An unknown point reads as Off; otherwise the lamp is judged by the clock's current phase.
    return clock.Lit(static_cast<an::Lamp>(lamp(point)), clock.Now());
}

bool Annunciator::isAbnormal(int point) const
{
    return Query([&] { return d->system.Abnormal(PointOf(point)); }, false);
}

bool Annunciator::isTesting(int point) const
{
    return Query([&] { return d->system.Testing(PointOf(point)); }, false);
}

bool Annunciator::horn(int group) const
{
    return Query([&] { return d->system.Horn(GroupOfNumber(group)); }, false);
}

bool Annunciator::ringback(int group) const
{
    return Query([&] { return d->system.Ringback(GroupOfNumber(group)); }, false);
}

int Annunciator::firstOut(int group) const
{
    return Query(
        [&] {
            const auto point = d->system.FirstOut(GroupOfNumber(group));
            // A group with no first-out point gives -1, the same as an unknown group.
            return point ? static_cast<int>(*point) : -1;
        },
        -1);
}

bool Annunciator::acknowledgeOnClick() const { return d->acknowledgeOnClick; }

void Annunciator::setAcknowledgeOnClick(bool on)
{
    // Emits only on a real change.
    if (on != d->acknowledgeOnClick) {
        d->acknowledgeOnClick = on;
        emit acknowledgeOnClickChanged(on);
    }
}

int Annunciator::fastPhaseMs() const { return an::ProgramFlashClock().Rates().fastPhaseMs; }

void Annunciator::setFastPhaseMs(int ms)
{
    an::FlashRates rates = an::ProgramFlashClock().Rates();
    rates.fastPhaseMs = ms;
    // The clamped rates are compared, so a value that clamps to the current rates changes nothing
    // and raises no change.
    if (an::Clamped(rates) != an::ProgramFlashClock().Rates()) {
        an::ProgramFlashClock().SetRates(rates);
        // Lets the shared ticker react to the new rates.
        FlashTicker::Instance().RatesChanged();
    }
}

int Annunciator::slowFactor() const { return an::ProgramFlashClock().Rates().slowFactor; }

void Annunciator::setSlowFactor(int factor)
{
    an::FlashRates rates = an::ProgramFlashClock().Rates();
    rates.slowFactor = factor;
    // Same check as in setFastPhaseMs: no change and no signal when the clamped rates equal the
    // current ones.
    if (an::Clamped(rates) != an::ProgramFlashClock().Rates()) {
        an::ProgramFlashClock().SetRates(rates);
        FlashTicker::Instance().RatesChanged();
    }
}

void Annunciator::setAbnormal(int point, bool abnormal)
{
    d->Run([&] { return d->system.SetAbnormal(PointOf(point), abnormal); });
}

void Annunciator::setAbnormalBits(int first, int count, qulonglong abnormalBits)
{
    // One system operation for the whole row, so its lamps are written and signalled in a single
    // Publish.
    d->Run([&] { return d->system.SetAbnormalRow(PointOf(first), count, abnormalBits); });
}

void Annunciator::acknowledge(int point)
{
    // A failing operation is reported and changes no lamp; each operation below works the same
    // way.
    d->Run([&] { return d->system.Acknowledge(PointOf(point)); });
}

void Annunciator::acknowledgeGroup(int group)
{
    d->Run([&] { return d->system.Acknowledge(GroupOfNumber(group)); });
}

void Annunciator::acknowledgeAll()
{
    d->Run([&] { return d->system.AcknowledgeAll(); });
}

void Annunciator::reset(int point)
{
    d->Run([&] { return d->system.Reset(PointOf(point)); });
}

void Annunciator::resetGroup(int group)
{
    d->Run([&] { return d->system.Reset(GroupOfNumber(group)); });
}

void Annunciator::resetAll()
{
    d->Run([&] { return d->system.ResetAll(); });
}

void Annunciator::setTest(int point, bool held)
{
    d->Run([&] { return d->system.SetTest(PointOf(point), held); });
}

void Annunciator::setTestGroup(int group, bool held)
{
    d->Run([&] { return d->system.SetTest(GroupOfNumber(group), held); });
}

void Annunciator::setTestAll(bool held)
{
    d->Run([&] { return d->system.SetTestAll(held); });
}

}  // namespace orv

#include "moc_annunciator.cpp"
