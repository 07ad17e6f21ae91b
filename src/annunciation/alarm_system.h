#pragma once

#include "annunciation/alarm_sequence.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orv::annunciation {

/// A point's number: points are numbered 0, 1, 2... in the order declared.
enum class PointId : std::int32_t {
};
/// A group's number: groups are numbered 0, 1, 2... in the order declared.
enum class GroupId : std::int32_t {
};

/// How a point behaves.
struct PointOptions {
    Sequence sequence = Sequence::A;  ///< the sequence it follows
    bool lockIn = true;  ///< momentary alarms stay until acknowledged; only A, M and R may drop it
};

/// A point whose state or shown lamp changed, with the new values.
struct PointChange {
    PointId point;
    State state;
    Lamp lamp;  ///< the lamp shown, Test included

    bool operator==(const PointChange&) const = default;
};

/// A group whose outputs changed, with all its new outputs.
struct GroupChange {
    GroupId group;
    bool horn;
    bool ringback;
    std::optional<PointId> firstOut;

    bool operator==(const GroupChange&) const = default;
};

/// What one call changed, in the order it happened: a face emits one signal
/// per entry and redraws the points listed. Empty when nothing changed.
struct Changes {
    std::vector<PointChange> points;
    std::vector<GroupChange> groups;

    bool Empty() const { return points.empty() && groups.empty(); }
};

/// The alarm points of a program, gathered in groups. A group shares one horn,
/// one ringback tone and one first out, as one annunciator panel does.
///
/// Every operation returns the `Changes` it made. The lamps it reports are
/// rates, not phases: a face draws a flashing lamp lit or unlit from
/// `FlashClock::Lit` and redraws it at `FlashClock::NextChange` while
/// `FlashingCount` says any lamp flashes. Unknown points or groups throw
/// `Failure` (SubscriptOutOfRange); bad options throw `Failure` (InvalidCall).
/// Not thread-safe: drive it from one thread, the GUI thread in a Qt program.
class AlarmSystem {
public:
    /// Declares an empty group.
    GroupId AddGroup();
    /// Declares a point in `group`, normal, not under test.
    PointId AddPoint(GroupId group, PointOptions options = {});
    /// Declares `count` points in `group` at once, numbered consecutively from
    /// the returned one, as for the LEDs of one row.
    PointId AddRow(GroupId group, std::int32_t count, PointOptions options = {});

    std::int32_t PointCount() const { return static_cast<std::int32_t>(points_.size()); }
    std::int32_t GroupCount() const { return static_cast<std::int32_t>(groups_.size()); }
    GroupId GroupOf(PointId point) const;
    std::span<const PointId> PointsOf(GroupId group) const;
    PointOptions OptionsOf(PointId point) const;

    /// Feeds a point's process condition; feeding the condition it has already
    /// is no input.
    Changes SetAbnormal(PointId point, bool abnormal);
    /// Feeds `count` consecutive points from `first` at once: bit i of
    /// `abnormalBits` is point first + i (at most 64). Points take their new
    /// condition in order, so of several new alarms the lowest is first out.
    Changes SetAbnormalRow(PointId first, std::int32_t count, std::uint64_t abnormalBits);

    /// The Acknowledge pushbutton for one point, a group, or every point.
    Changes Acknowledge(PointId point);
    Changes Acknowledge(GroupId group);
    Changes AcknowledgeAll();

    /// The Reset pushbutton for one point, a group, or every point.
    Changes Reset(PointId point);
    Changes Reset(GroupId group);
    Changes ResetAll();

    /// Holds (true) or releases (false) the Test pushbutton for one point, a
    /// group, or every point. Under test a point shows `kTestLamp` and sounds
    /// `kTestAudible`; its sequence goes on and shows again on release.
    Changes SetTest(PointId point, bool held);
    Changes SetTest(GroupId group, bool held);
    Changes SetTestAll(bool held);

    bool Abnormal(PointId point) const;
    bool Testing(PointId point) const;
    State StateOf(PointId point) const;
    /// The lamp the point shows now, Test included.
    Lamp LampOf(PointId point) const;

    /// Whether any point of the group sounds the horn (alert or test).
    bool Horn(GroupId group) const;
    /// Whether any point of the group sounds the ringback tone.
    bool Ringback(GroupId group) const;
    /// The group's first out: its first alarm not yet acknowledged, if any.
    std::optional<PointId> FirstOut(GroupId group) const;

    /// How many points show `lamp` now: with FastFlash or SlowFlash, whether a
    /// face needs the flash clock at all.
    std::int32_t FlashingCount(Lamp lamp) const;

private:
    struct Point {
        GroupId group;
        PointOptions options;
        State state = State::Normal;
        bool abnormal = false;
        bool testing = false;
    };
    struct Outputs {
        bool horn = false;
        bool ringback = false;
        std::optional<PointId> firstOut;

        bool operator==(const Outputs&) const = default;
    };
    struct Group {
        std::vector<PointId> points;
        std::int32_t hornPoints = 0;
        std::int32_t ringbackPoints = 0;
        std::optional<PointId> firstOut;
        bool touched = false;  // by the operation under way; `before` holds its outputs
        Outputs before;
    };

    Point& PointAt(PointId point);
    const Point& PointAt(PointId point) const;
    Group& GroupAt(GroupId group);
    const Group& GroupAt(GroupId group) const;
    Outputs OutputsOf(const Group& group) const;

    // One operation: apply inputs, then Finish() collects the changes.
    void Apply(PointId id, Input input);
    void Update(PointId id, State state, bool testing);
    void SetTestOne(PointId id, bool held);
    Changes Finish();

    std::vector<Point> points_;
    std::vector<Group> groups_;
    std::array<std::int32_t, 4> lampCounts_{};  // points showing each Lamp
    Changes pending_;
    std::vector<GroupId> touched_;
};

}  // namespace orv::annunciation
