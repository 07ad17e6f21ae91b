#include "annunciation/alarm_system.h"

#include "common/failure.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orv::annunciation {
namespace {

using enum Lamp;

constexpr PointId P(std::int32_t i) { return static_cast<PointId>(i); }
constexpr GroupId G(std::int32_t i) { return static_cast<GroupId>(i); }

// A row of four first-out points: the panel of a machine that trips.
class FirstOutRow : public testing::Test {
protected:
    FirstOutRow() : group(alarms.AddGroup()), first(alarms.AddRow(group, 4, {Sequence::F1A})) {}

    AlarmSystem alarms;
    GroupId group;
    PointId first;
};

TEST_F(FirstOutRow, TheFirstAlarmFlashesAndTheRestShowSteady)
{
    alarms.SetAbnormal(P(2), true);
    alarms.SetAbnormal(P(0), true);
    alarms.SetAbnormal(P(3), true);
    EXPECT_EQ(alarms.FirstOut(group), P(2));
    EXPECT_EQ(alarms.LampOf(P(2)), FastFlash);
    EXPECT_EQ(alarms.LampOf(P(0)), Steady);
    EXPECT_EQ(alarms.LampOf(P(3)), Steady);
    EXPECT_EQ(alarms.LampOf(P(1)), Off);
    EXPECT_TRUE(alarms.Horn(group));
}

TEST_F(FirstOutRow, OfAlarmsArrivingTogetherTheLowestPointIsFirstOut)
{
    alarms.SetAbnormalRow(first, 4, 0b1010);
    EXPECT_EQ(alarms.FirstOut(group), P(1));
    EXPECT_EQ(alarms.LampOf(P(3)), Steady);
}

TEST_F(FirstOutRow, AcknowledgeEndsTheFirstOutAndTheNextAlarmStartsANewOne)
{
    alarms.SetAbnormalRow(first, 4, 0b0011);
    const Changes ack = alarms.Acknowledge(group);
    EXPECT_EQ(ack.points, (std::vector<PointChange>{{P(0), State::Acknowledged, Steady}}));
    EXPECT_EQ(ack.groups, (std::vector<GroupChange>{{group, false, false, std::nullopt}}));

    const Changes next = alarms.SetAbnormal(P(3), true);
    EXPECT_EQ(next.points, (std::vector<PointChange>{{P(3), State::FirstAlert, FastFlash}}));
    EXPECT_EQ(next.groups, (std::vector<GroupChange>{{group, true, false, P(3)}}));
}

TEST_F(FirstOutRow, AClearedFirstOutStaysFirstUntilAcknowledged)
{
    alarms.SetAbnormal(P(1), true);
    alarms.SetAbnormal(P(1), false);
    alarms.SetAbnormal(P(2), true);
    EXPECT_EQ(alarms.FirstOut(group), P(1));
    EXPECT_EQ(alarms.LampOf(P(1)), FastFlash);
    EXPECT_EQ(alarms.LampOf(P(2)), Steady);

    alarms.Acknowledge(P(1));
    EXPECT_EQ(alarms.StateOf(P(1)), State::Normal);
    EXPECT_EQ(alarms.FirstOut(group), std::nullopt);
}

TEST_F(FirstOutRow, EachGroupHasItsOwnFirstOut)
{
    const GroupId other = alarms.AddGroup();
    const PointId otherPoint = alarms.AddPoint(other, {Sequence::F1A});
    alarms.SetAbnormal(P(0), true);
    alarms.SetAbnormal(otherPoint, true);
    EXPECT_EQ(alarms.FirstOut(group), P(0));
    EXPECT_EQ(alarms.FirstOut(other), otherPoint);

    alarms.Acknowledge(other);
    EXPECT_EQ(alarms.FirstOut(group), P(0));
    EXPECT_TRUE(alarms.Horn(group));
    EXPECT_FALSE(alarms.Horn(other));
}

TEST(AlarmPoints, FirstOutPointsCannotDropTheLockIn)
{
    AlarmSystem alarms;
    const GroupId group = alarms.AddGroup();
    EXPECT_THROW(alarms.AddPoint(group, {Sequence::F1A, false}), Failure);
    EXPECT_EQ(alarms.PointCount(), 0);
    EXPECT_NO_THROW(alarms.AddPoint(group, {Sequence::M, false}));
}

TEST(AlarmPoints, UnknownPointsAndGroupsAndEmptyRowsAreRefused)
{
    AlarmSystem alarms;
    EXPECT_THROW(alarms.AddPoint(G(0)), Failure);
    const GroupId group = alarms.AddGroup();
    EXPECT_THROW(alarms.AddRow(group, 0), Failure);
    const PointId first = alarms.AddRow(group, 3);
    EXPECT_THROW(alarms.SetAbnormal(P(3), true), Failure);
    EXPECT_THROW(alarms.SetAbnormal(P(-1), true), Failure);
    EXPECT_THROW(alarms.Acknowledge(G(1)), Failure);
    EXPECT_THROW(alarms.SetAbnormalRow(first, 65, 0), Failure);
    // A row running past the last point changes nothing.
    EXPECT_THROW(alarms.SetAbnormalRow(P(1), 3, 0b111), Failure);
    EXPECT_FALSE(alarms.Abnormal(P(1)));
}

TEST(AlarmPoints, ARowIsNumberedConsecutivelyInItsGroup)
{
    AlarmSystem alarms;
    const GroupId a = alarms.AddGroup();
    const GroupId b = alarms.AddGroup();
    alarms.AddPoint(a);
    const PointId first = alarms.AddRow(b, 8, {Sequence::R});
    EXPECT_EQ(first, P(1));
    EXPECT_EQ(alarms.PointsOf(b).size(), 8U);
    EXPECT_EQ(alarms.GroupOf(P(8)), b);
    EXPECT_EQ(alarms.OptionsOf(P(8)).sequence, Sequence::R);
    EXPECT_EQ(alarms.GroupOf(P(0)), a);
}

TEST(AlarmPoints, FeedingTheConditionAPointHasChangesNothing)
{
    AlarmSystem alarms;
    const PointId point = alarms.AddPoint(alarms.AddGroup());
    EXPECT_TRUE(alarms.SetAbnormal(point, false).Empty());
    EXPECT_FALSE(alarms.SetAbnormal(point, true).Empty());
    EXPECT_TRUE(alarms.SetAbnormal(point, true).Empty());
    EXPECT_TRUE(alarms.Reset(point).Empty());  // A has no reset
}

TEST(AlarmPoints, PushbuttonsReachOnlyTheirScope)
{
    AlarmSystem alarms;
    const GroupId left = alarms.AddGroup();
    const GroupId right = alarms.AddGroup();
    alarms.AddRow(left, 2, {Sequence::M});
    alarms.AddRow(right, 2, {Sequence::M});
    alarms.SetAbnormalRow(P(0), 4, 0b1111);

    alarms.Acknowledge(P(0));
    EXPECT_EQ(alarms.LampOf(P(0)), Steady);
    EXPECT_EQ(alarms.LampOf(P(1)), FastFlash);
    EXPECT_TRUE(alarms.Horn(left));

    alarms.Acknowledge(left);
    EXPECT_FALSE(alarms.Horn(left));
    EXPECT_TRUE(alarms.Horn(right));

    alarms.AcknowledgeAll();
    EXPECT_FALSE(alarms.Horn(right));

    alarms.SetAbnormalRow(P(0), 4, 0);
    alarms.Reset(right);
    EXPECT_EQ(alarms.LampOf(P(0)), Steady);
    EXPECT_EQ(alarms.LampOf(P(2)), Off);
    alarms.ResetAll();
    EXPECT_EQ(alarms.LampOf(P(0)), Off);
}

TEST(AlarmPoints, RingbackSoundsTheTonePerGroupAndNotTheHorn)
{
    AlarmSystem alarms;
    const GroupId group = alarms.AddGroup();
    const PointId point = alarms.AddPoint(group, {Sequence::R});
    alarms.SetAbnormal(point, true);
    alarms.Acknowledge(point);
    const Changes cleared = alarms.SetAbnormal(point, false);
    EXPECT_EQ(cleared.points, (std::vector<PointChange>{{point, State::Ringback, SlowFlash}}));
    EXPECT_EQ(cleared.groups, (std::vector<GroupChange>{{group, false, true, std::nullopt}}));
    EXPECT_EQ(alarms.FlashingCount(SlowFlash), 1);

    const Changes reset = alarms.Reset(group);
    EXPECT_EQ(reset.groups, (std::vector<GroupChange>{{group, false, false, std::nullopt}}));
    EXPECT_EQ(alarms.FlashingCount(SlowFlash), 0);
}

TEST(AlarmPoints, TestReportsOnlyLampsItChangesAndKeepsTheSequenceGoing)
{
    AlarmSystem alarms;
    const GroupId group = alarms.AddGroup();
    alarms.AddRow(group, 3, {Sequence::A});
    alarms.SetAbnormal(P(1), true);
    alarms.SetAbnormal(P(2), true);
    alarms.Acknowledge(P(2));

    const Changes held = alarms.SetTestAll(true);
    // Point 2 was already steady: nothing to redraw there.
    EXPECT_EQ(held.points, (std::vector<PointChange>{{P(0), State::Normal, Steady},
                                                     {P(1), State::Alert, Steady}}));
    EXPECT_TRUE(held.groups.empty());  // the horn was already sounding
    EXPECT_EQ(alarms.FlashingCount(FastFlash), 0);

    alarms.Acknowledge(P(1));  // acknowledged under test
    EXPECT_TRUE(alarms.Horn(group));
    const Changes released = alarms.SetTestAll(false);
    EXPECT_EQ(released.points, (std::vector<PointChange>{{P(0), State::Normal, Off}}));
    EXPECT_EQ(released.groups, (std::vector<GroupChange>{{group, false, false, std::nullopt}}));
    EXPECT_EQ(alarms.LampOf(P(1)), Steady);
}

// Every change a call reports is what the queries show afterwards, and every
// point or group it does not report is as it was: a face that redraws only the
// reported points never shows a stale lamp.
TEST(AlarmPoints, ReportedChangesAreExactlyWhatChanged)
{
    AlarmSystem alarms;
    const Sequence sequences[] = {Sequence::A, Sequence::M, Sequence::R, Sequence::F1A};
    for (std::int32_t g = 0; g < 4; ++g) {
        const GroupId group = alarms.AddGroup();
        alarms.AddRow(group, 5, {sequences[g], true});
        alarms.AddRow(group, 2, {sequences[g], sequences[g] == Sequence::F1A});
    }

    struct Snapshot {
        std::vector<PointChange> points;
        std::vector<GroupChange> groups;
    };
    const auto snapshot = [&] {
        Snapshot s;
        for (std::int32_t i = 0; i < alarms.PointCount(); ++i) {
            s.points.push_back({P(i), alarms.StateOf(P(i)), alarms.LampOf(P(i))});
        }
        for (std::int32_t i = 0; i < alarms.GroupCount(); ++i) {
            s.groups.push_back(
                {G(i), alarms.Horn(G(i)), alarms.Ringback(G(i)), alarms.FirstOut(G(i))});
        }
        return s;
    };

    std::mt19937 random(31337);
    const auto pick = [&](std::int32_t n) {
        return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n));
    };
    for (int step = 0; step < 4000; ++step) {
        Snapshot expected = snapshot();
        const PointId point = P(pick(alarms.PointCount()));
        const GroupId group = G(pick(alarms.GroupCount()));
        Changes changes;
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: changes = alarms.SetAbnormal(point, !alarms.Abnormal(point)); break;
        case 3: changes = alarms.SetAbnormalRow(P(0), 7, random()); break;
        case 4: changes = alarms.Acknowledge(point); break;
        case 5: changes = pick(4) == 0 ? alarms.AcknowledgeAll() : alarms.Acknowledge(group); break;
        case 6: changes = alarms.Reset(point); break;
        case 7: changes = pick(4) == 0 ? alarms.ResetAll() : alarms.Reset(group); break;
        case 8: changes = alarms.SetTest(point, !alarms.Testing(point)); break;
        case 9: changes = alarms.SetTest(group, pick(2) == 0); break;
        }
        for (const PointChange& c : changes.points) {
            auto& before = expected.points[static_cast<std::size_t>(c.point)];
            EXPECT_NE(before, c) << "reported without a change, step " << step;
            before = c;
        }
        for (const GroupChange& c : changes.groups) {
            auto& before = expected.groups[static_cast<std::size_t>(c.group)];
            EXPECT_NE(before, c) << "reported without a change, step " << step;
            before = c;
        }
        const Snapshot now = snapshot();
        ASSERT_EQ(now.points, expected.points) << "step " << step;
        ASSERT_EQ(now.groups, expected.groups) << "step " << step;

        std::int32_t counts[4] = {};
        for (const PointChange& p : now.points) {
            ++counts[static_cast<int>(p.lamp)];
        }
        ASSERT_EQ(alarms.FlashingCount(FastFlash), counts[static_cast<int>(FastFlash)]);
        ASSERT_EQ(alarms.FlashingCount(SlowFlash), counts[static_cast<int>(SlowFlash)]);
    }
}

}  // namespace
}  // namespace orv::annunciation
