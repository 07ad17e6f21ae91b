#pragma once

#include "common/orvled_export.h"

#include <QObject>
#include <QString>

#include <memory>

namespace orv {

class LedControl;

/// Alarm annunciation on LED lamps, by the annunciator sequences of the
/// ISA-18.1 standard (docs/annunciation.md has the tables).
///
/// A *point* is one alarm lamp: one LED of a control in Binary value mode,
/// shown by one bit of its Value (bit 0 the first LED). A lamp may be an
/// `orv::LedWidget`, a control of an `orv::LedPanel` (`LedControl&`) or a QML
/// `LedIndicator`; a point may also have no lamp, for a host that only wants
/// the signals. Points belong to *groups*: a group shares one horn, one
/// ringback tone and one first out, as one annunciator panel does.
///
/// The program feeds each point's process condition (setAbnormal,
/// setAbnormalBits) and presses Acknowledge, Reset and Test per point, per
/// group or for all. The annunciator writes the lamps' bits of Value through
/// the control's public interface and leaves every other bit and property as
/// it is; a bit it owns that something else changes is put back.
///
/// Every flashing lamp of the program, in every Annunciator, window and QML
/// scene, reads one flash clock and is redrawn by one timer shared by all
/// annunciators, so all lamps of a rate change phase at the same instant.
/// The rates are program-wide (fastPhaseMs, slowFactor) and never exceed
/// three flashes in any one second.
///
/// Points and groups are numbered 0, 1, 2... in the order declared. A call
/// with an unknown point or group, or a lamp that cannot take it, changes
/// nothing and reports errorOccurred (printed as a warning when nothing is
/// connected); the adding functions then return -1. Use it from the GUI
/// thread.
class ORVLED_EXPORT Annunciator : public QObject {
    Q_OBJECT
    /// Whether a click on a flashing lamp acknowledges its point (default
    /// false). The click reaches the lamp only when its control takes the
    /// pointer (mouseControl true), which the host sets. Either way the bit
    /// a click or key toggles is put back: it shows the alarm.
    Q_PROPERTY(bool acknowledgeOnClick READ acknowledgeOnClick WRITE setAcknowledgeOnClick NOTIFY
                   acknowledgeOnClickChanged)
    /// How long a fast-flashing lamp stays lit, then dark, in ms, for the whole
    /// program: 200 by default, clamped to 167 (three flashes a second) ... 10000.
    Q_PROPERTY(int fastPhaseMs READ fastPhaseMs WRITE setFastPhaseMs NOTIFY flashRatesChanged)
    /// The slow phase in fast phases, for the whole program: odd, 3 (the
    /// default) to 15; an even number is raised to the next odd one.
    Q_PROPERTY(int slowFactor READ slowFactor WRITE setSlowFactor NOTIFY flashRatesChanged)
    /// How many points are declared.
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsDeclared)
    /// How many groups are declared.
    Q_PROPERTY(int groupCount READ groupCount NOTIFY pointsDeclared)

public:
    /// The sequences a point can follow.
    enum Sequence {
        A = 0,    ///< automatic reset
        M = 1,    ///< manual reset
        R = 2,    ///< ringback
        F1A = 3,  ///< first out, no subsequent alarm state, automatic reset
    };
    Q_ENUM(Sequence)
    /// A point's state (see the sequence tables).
    enum State {
        Normal = 0,                ///< process normal, nothing to show
        Alert = 1,                 ///< abnormal, not acknowledged
        AlertReturned = 2,         ///< locked in: back to normal before Acknowledge
        Acknowledged = 3,          ///< acknowledged while abnormal (F1A: also a subsequent alarm)
        AcknowledgedReturned = 4,  ///< M: acknowledged, back to normal, waiting for Reset
        Ringback = 5,              ///< R: acknowledged, back to normal, waiting for Reset
        FirstAlert = 6,            ///< F1A: the group's first alarm, not acknowledged
        FirstAlertReturned = 7,    ///< F1A: the first alarm, locked in after returning to normal
    };
    Q_ENUM(State)
    /// What a lamp shows.
    enum Lamp {
        Off = 0,        ///< dark
        FastFlash = 1,  ///< flashing at the fast rate: a new alarm
        SlowFlash = 2,  ///< flashing at the slow rate: ringback
        Steady = 3,     ///< lit
    };
    Q_ENUM(Lamp)

    /// An annunciator without points.
    explicit Annunciator(QObject* parent = nullptr);
    ~Annunciator() override;

    /// Declares an empty group and returns its number.
    Q_INVOKABLE int addGroup();
    /// Declares a point of `group` shown by bit `bit` (0 ... 31) of the Value
    /// of `lamp`: an `orv::LedWidget`, a QML `LedIndicator`, or any object
    /// with a writable int property `value`; nullptr for a point without a
    /// lamp. F1A points always lock in. Returns the point's number, or -1.
    Q_INVOKABLE int addPoint(int group, QObject* lamp, int bit, orv::Annunciator::Sequence sequence,
                             bool lockIn = true);
    /// The same on a control of an `orv::LedPanel`, which must outlive the
    /// annunciator.
    int addPoint(int group, LedControl& lamp, int bit, Sequence sequence, bool lockIn = true);
    /// The same on a control of `panel`, an `orv::LedPanel`: the point keeps
    /// its state but its lamp is let go when the control leaves the panel or
    /// the panel is destroyed, so neither needs to outlive the annunciator.
    int addPoint(int group, QObject* panel, LedControl& lamp, int bit, Sequence sequence,
                 bool lockIn = true);
    /// Declares `count` points of `group` at once, shown by bits `firstBit`,
    /// `firstBit + 1`... of `lamp`'s Value, as a row of LEDs. Returns the
    /// first point's number (the others follow it), or -1.
    Q_INVOKABLE int addRow(int group, QObject* lamp, int firstBit, int count,
                           orv::Annunciator::Sequence sequence, bool lockIn = true);
    /// The same on a control of an `orv::LedPanel`, which must outlive the
    /// annunciator.
    int addRow(int group, LedControl& lamp, int firstBit, int count, Sequence sequence,
               bool lockIn = true);
    /// The same on a control of `panel`, an `orv::LedPanel`, let go as by
    /// addPoint.
    int addRow(int group, QObject* panel, LedControl& lamp, int firstBit, int count,
               Sequence sequence, bool lockIn = true);

    /// How many points are declared.
    int pointCount() const;
    /// How many groups are declared.
    int groupCount() const;
    /// The group of a point; -1 for an unknown point.
    Q_INVOKABLE int groupOf(int point) const;
    /// A point's state; Normal for an unknown point.
    Q_INVOKABLE orv::Annunciator::State state(int point) const;
    /// What a point's lamp shows, Test included; Off for an unknown point.
    Q_INVOKABLE orv::Annunciator::Lamp lamp(int point) const;
    /// Whether the lamp is lit now, by the program's flash clock.
    Q_INVOKABLE bool isLit(int point) const;
    /// The process condition last fed to a point.
    Q_INVOKABLE bool isAbnormal(int point) const;
    /// Whether Test is held for a point.
    Q_INVOKABLE bool isTesting(int point) const;
    /// Whether a group's horn sounds.
    Q_INVOKABLE bool horn(int group) const;
    /// Whether a group's ringback tone sounds.
    Q_INVOKABLE bool ringback(int group) const;
    /// A group's first out, -1 when it has none.
    Q_INVOKABLE int firstOut(int group) const;

    ///@{
    /// Whether a click on a flashing lamp acknowledges it (see the property).
    bool acknowledgeOnClick() const;
    void setAcknowledgeOnClick(bool on);
    ///@}
    ///@{
    /// The program's fast phase in ms (see the property); setting it
    /// restarts every flashing lamp lit.
    int fastPhaseMs() const;
    void setFastPhaseMs(int ms);
    ///@}
    ///@{
    /// The program's slow phase in fast phases (see the property).
    int slowFactor() const;
    void setSlowFactor(int factor);
    ///@}

public Q_SLOTS:
    /// Feeds a point's process condition; feeding the condition it has is no input.
    void setAbnormal(int point, bool abnormal);
    /// Feeds `count` (at most 64) consecutive points from `first`: bit i of
    /// `abnormalBits` is point first + i. Of several new alarms in a group
    /// the lowest point is first out.
    void setAbnormalBits(int first, int count, qulonglong abnormalBits);
    ///@{
    /// The Acknowledge pushbutton for a point, a group, or every point.
    void acknowledge(int point);
    void acknowledgeGroup(int group);
    void acknowledgeAll();
    ///@}
    ///@{
    /// The Reset pushbutton for a point, a group, or every point.
    void reset(int point);
    void resetGroup(int group);
    void resetAll();
    ///@}
    ///@{
    /// Holds (true) or releases (false) the Test pushbutton for a point, a
    /// group, or every point: the lamps show steady and the horn sounds while
    /// it is held, and the sequences go on underneath.
    void setTest(int point, bool held);
    void setTestGroup(int group, bool held);
    void setTestAll(bool held);
    ///@}

Q_SIGNALS:
    /// A point's state or the lamp it shows changed.
    void stateChanged(int point, orv::Annunciator::State state, orv::Annunciator::Lamp lamp);
    /// A group's horn started (true) or stopped (false).
    void hornChanged(int group, bool on);
    /// A group's ringback tone started (true) or stopped (false).
    void ringbackChanged(int group, bool on);
    /// A group's first out changed; -1 when it has none now.
    void firstOutChanged(int group, int point);
    /// A group or points were declared.
    void pointsDeclared();
    /// acknowledgeOnClick changed.
    void acknowledgeOnClickChanged(bool on);
    /// The program-wide flash rates changed (by any annunciator).
    void flashRatesChanged();
    /// A call that changed nothing, and why.
    void errorOccurred(const QString& message);

private:
    struct Private;
    friend struct Private;
    std::unique_ptr<Private> d;
    Q_PRIVATE_SLOT(d, void onLampChanged())
    Q_PRIVATE_SLOT(d, void onControlRemoved(orv::LedControl*))
};

}  // namespace orv
