#include "annunciation/alarm_system.h"

#include "common/failure.h"

#include <limits>
#include <string>
#include <utility>

namespace orv::annunciation {

namespace {

constexpr std::size_t Index(PointId id) { return static_cast<std::size_t>(id); }
constexpr std::size_t Index(GroupId id) { return static_cast<std::size_t>(id); }
constexpr std::size_t Index(Lamp lamp) { return static_cast<std::size_t>(lamp); }

struct Shown {
    Lamp lamp;
    Audible audible;
};

Shown ShownFor(Sequence sequence, State state, bool testing)
{
    if (testing) {
        return {kTestLamp, kTestAudible};
    }
    const SequenceRow& row = RowOf(sequence, state);
    return {row.lamp, row.audible};
}

}  // namespace

GroupId AlarmSystem::AddGroup()
{
    if (groups_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Failure(FailureCode::Overflow, "too many alarm groups");
    }
    groups_.emplace_back();
    return static_cast<GroupId>(groups_.size() - 1);
}

PointId AlarmSystem::AddPoint(GroupId group, PointOptions options)
{
    return AddRow(group, 1, options);
}

PointId AlarmSystem::AddRow(GroupId group, std::int32_t count, PointOptions options)
{
    Group& target = GroupAt(group);
    if (count < 1) {
        throw Failure(FailureCode::InvalidCall, "a row needs at least one point");
    }
    const SequenceTable& table = TableOf(options.sequence);
    if (!options.lockIn && !table.lockInOptional) {
        throw Failure(FailureCode::InvalidCall,
                      "sequence " + std::string(table.name) + " always locks momentary alarms in");
    }
    const auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (static_cast<std::size_t>(count) > limit - points_.size()) {
        throw Failure(FailureCode::Overflow, "too many alarm points");
    }
    const auto first = static_cast<PointId>(points_.size());
    for (std::int32_t i = 0; i < count; ++i) {
        target.points.push_back(static_cast<PointId>(points_.size()));
        points_.push_back(Point{group, options});
    }
    lampCounts_[Index(Lamp::Off)] += count;
    return first;
}

GroupId AlarmSystem::GroupOf(PointId point) const { return PointAt(point).group; }

std::span<const PointId> AlarmSystem::PointsOf(GroupId group) const
{
    return GroupAt(group).points;
}

PointOptions AlarmSystem::OptionsOf(PointId point) const { return PointAt(point).options; }

Changes AlarmSystem::SetAbnormal(PointId point, bool abnormal)
{
    return SetAbnormalRow(point, 1, abnormal ? 1U : 0U);
}

Changes AlarmSystem::SetAbnormalRow(PointId first, std::int32_t count, std::uint64_t abnormalBits)
{
    if (count < 0 || count > 64) {
        throw Failure(FailureCode::InvalidCall, "a row feeds 0 to 64 points");
    }
    const auto start = static_cast<std::int64_t>(first);
    if (count > 0) {
        PointAt(first);
        PointAt(static_cast<PointId>(start + count - 1));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const auto id = static_cast<PointId>(start + i);
        Point& point = PointAt(id);
        const bool abnormal = ((abnormalBits >> i) & 1U) != 0;
        if (point.abnormal != abnormal) {
            point.abnormal = abnormal;
            Apply(id, abnormal ? Input::Abnormal : Input::Normal);
        }
    }
    return Finish();
}

Changes AlarmSystem::Acknowledge(PointId point)
{
    PointAt(point);
    Apply(point, Input::Acknowledge);
    return Finish();
}

Changes AlarmSystem::Acknowledge(GroupId group)
{
    for (PointId point : GroupAt(group).points) {
        Apply(point, Input::Acknowledge);
    }
    return Finish();
}

Changes AlarmSystem::AcknowledgeAll()
{
    for (std::int32_t i = 0; i < PointCount(); ++i) {
        Apply(static_cast<PointId>(i), Input::Acknowledge);
    }
    return Finish();
}

Changes AlarmSystem::Reset(PointId point)
{
    PointAt(point);
    Apply(point, Input::Reset);
    return Finish();
}

Changes AlarmSystem::Reset(GroupId group)
{
    for (PointId point : GroupAt(group).points) {
        Apply(point, Input::Reset);
    }
    return Finish();
}

Changes AlarmSystem::ResetAll()
{
    for (std::int32_t i = 0; i < PointCount(); ++i) {
        Apply(static_cast<PointId>(i), Input::Reset);
    }
    return Finish();
}

Changes AlarmSystem::SetTest(PointId point, bool held)
{
    SetTestOne(point, held);
    return Finish();
}

Changes AlarmSystem::SetTest(GroupId group, bool held)
{
    for (PointId point : GroupAt(group).points) {
        SetTestOne(point, held);
    }
    return Finish();
}

Changes AlarmSystem::SetTestAll(bool held)
{
    for (std::int32_t i = 0; i < PointCount(); ++i) {
        SetTestOne(static_cast<PointId>(i), held);
    }
    return Finish();
}

bool AlarmSystem::Abnormal(PointId point) const { return PointAt(point).abnormal; }

bool AlarmSystem::Testing(PointId point) const { return PointAt(point).testing; }

State AlarmSystem::StateOf(PointId point) const { return PointAt(point).state; }

Lamp AlarmSystem::LampOf(PointId point) const
{
    const Point& p = PointAt(point);
    return ShownFor(p.options.sequence, p.state, p.testing).lamp;
}

bool AlarmSystem::Horn(GroupId group) const { return GroupAt(group).hornPoints > 0; }

bool AlarmSystem::Ringback(GroupId group) const { return GroupAt(group).ringbackPoints > 0; }

std::optional<PointId> AlarmSystem::FirstOut(GroupId group) const
{
    return GroupAt(group).firstOut;
}

std::int32_t AlarmSystem::FlashingCount(Lamp lamp) const
{
    const std::size_t index = Index(lamp);
    return index < lampCounts_.size() ? lampCounts_[index] : 0;
}

AlarmSystem::Point& AlarmSystem::PointAt(PointId point)
{
    return const_cast<Point&>(std::as_const(*this).PointAt(point));
}

const AlarmSystem::Point& AlarmSystem::PointAt(PointId point) const
{
    if (static_cast<std::int32_t>(point) < 0 || Index(point) >= points_.size()) {
        throw Failure(FailureCode::SubscriptOutOfRange,
                      "no alarm point " + std::to_string(static_cast<std::int32_t>(point)));
    }
    return points_[Index(point)];
}

AlarmSystem::Group& AlarmSystem::GroupAt(GroupId group)
{
    return const_cast<Group&>(std::as_const(*this).GroupAt(group));
}

const AlarmSystem::Group& AlarmSystem::GroupAt(GroupId group) const
{
    if (static_cast<std::int32_t>(group) < 0 || Index(group) >= groups_.size()) {
        throw Failure(FailureCode::SubscriptOutOfRange,
                      "no alarm group " + std::to_string(static_cast<std::int32_t>(group)));
    }
    return groups_[Index(group)];
}

AlarmSystem::Outputs AlarmSystem::OutputsOf(const Group& group) const
{
    return {group.hornPoints > 0, group.ringbackPoints > 0, group.firstOut};
}

void AlarmSystem::Apply(PointId id, Input input)
{
    const Point& point = points_[Index(id)];
    const Group& group = groups_[Index(point.group)];
    const bool otherFirstOut = group.firstOut.has_value() && *group.firstOut != id;
    Update(
        id,
        NextState(point.options.sequence, point.state, input, point.options.lockIn, otherFirstOut),
        point.testing);
}

void AlarmSystem::SetTestOne(PointId id, bool held) { Update(id, PointAt(id).state, held); }

void AlarmSystem::Update(PointId id, State state, bool testing)
{
    Point& point = points_[Index(id)];
    if (point.state == state && point.testing == testing) {
        return;
    }
    Group& group = groups_[Index(point.group)];
    if (!group.touched) {
        group.touched = true;
        group.before = OutputsOf(group);
        touched_.push_back(point.group);
    }

    const Shown before = ShownFor(point.options.sequence, point.state, point.testing);
    const Shown after = ShownFor(point.options.sequence, state, testing);
    --lampCounts_[Index(before.lamp)];
    ++lampCounts_[Index(after.lamp)];
    group.hornPoints += (after.audible == Audible::Horn) - (before.audible == Audible::Horn);
    group.ringbackPoints +=
        (after.audible == Audible::Ringback) - (before.audible == Audible::Ringback);
    if (IsFirstOut(state)) {
        group.firstOut = id;
    } else if (group.firstOut == id) {
        group.firstOut.reset();
    }

    const bool stateChanged = point.state != state;
    point.state = state;
    point.testing = testing;
    if (stateChanged || before.lamp != after.lamp) {
        pending_.points.push_back({id, state, after.lamp});
    }
}

Changes AlarmSystem::Finish()
{
    for (GroupId id : touched_) {
        Group& group = groups_[Index(id)];
        group.touched = false;
        const Outputs now = OutputsOf(group);
        if (now != group.before) {
            pending_.groups.push_back({id, now.horn, now.ringback, now.firstOut});
        }
    }
    touched_.clear();
    return std::exchange(pending_, Changes{});
}

}  // namespace orv::annunciation
