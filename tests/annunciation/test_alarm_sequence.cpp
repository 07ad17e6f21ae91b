// Each sequence driven through every state and input, with the lamp and the
// audible device expected after each step written from the standard's
// definitions of the sequences, not from the code's tables.
#include "annunciation/alarm_sequence.h"
#include "annunciation/alarm_system.h"

#include "common/failure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orv::annunciation {
namespace {

using enum Lamp;
constexpr Audible Silent = Audible::Off;
constexpr Audible Horn = Audible::Horn;
constexpr Audible Ring = Audible::Ringback;

// Steps, each one character, applied to point 1 of a two-point group:
//   +  its process becomes abnormal      -  its process returns to normal
//   a  Acknowledge on it                 r  Reset on it
//   x  point 0 becomes abnormal          z  point 0 returns to normal
//   y  Acknowledge on point 0
struct Step {
    Sequence sequence;
    bool lockIn;
    const char* path;  // steps from Normal to the state under test
    char input;        // the step under test
    Lamp lamp;         // point 1's lamp after it
    Audible audible;   // the group's audible device after it
};

const std::vector<Step> kSteps{
    // A: automatic reset.
    {Sequence::A, true, "", '+', FastFlash, Horn},
    {Sequence::A, true, "", 'a', Off, Silent},
    {Sequence::A, true, "", 'r', Off, Silent},
    {Sequence::A, true, "+", '-', FastFlash, Horn},  // momentary alarm locks in
    {Sequence::A, true, "+", 'a', Steady, Silent},
    {Sequence::A, true, "+", 'r', FastFlash, Horn},  // no reset pushbutton in A
    {Sequence::A, true, "+-", '+', FastFlash, Horn},
    {Sequence::A, true, "+-", 'a', Off, Silent},  // acknowledged momentary alarm resets
    {Sequence::A, true, "+-", 'r', FastFlash, Horn},
    {Sequence::A, true, "+a", '-', Off, Silent},  // automatic reset
    {Sequence::A, true, "+a", 'a', Steady, Silent},
    {Sequence::A, true, "+a", 'r', Steady, Silent},
    {Sequence::A, true, "+a-", '+', FastFlash, Horn},  // a new alarm after the reset
    {Sequence::A, false, "+", '-', Off, Silent},       // no lock-in: momentary alarm clears
    {Sequence::A, false, "+-", '+', FastFlash, Horn},

    // M: manual reset.
    {Sequence::M, true, "", '+', FastFlash, Horn},
    {Sequence::M, true, "", 'a', Off, Silent},
    {Sequence::M, true, "", 'r', Off, Silent},
    {Sequence::M, true, "+", '-', FastFlash, Horn},
    {Sequence::M, true, "+", 'a', Steady, Silent},
    {Sequence::M, true, "+", 'r', FastFlash, Horn},
    {Sequence::M, true, "+-", '+', FastFlash, Horn},
    {Sequence::M, true, "+-", 'a', Steady, Silent},  // stays on until Reset
    {Sequence::M, true, "+-", 'r', FastFlash, Horn},
    {Sequence::M, true, "+a", '-', Steady, Silent},
    {Sequence::M, true, "+a", 'a', Steady, Silent},
    {Sequence::M, true, "+a", 'r', Steady, Silent},  // Reset needs the process normal
    {Sequence::M, true, "+a-", '+', Steady, Silent},
    {Sequence::M, true, "+a-", 'a', Steady, Silent},
    {Sequence::M, true, "+a-", 'r', Off, Silent},  // manual reset
    {Sequence::M, true, "+-a", 'r', Off, Silent},
    {Sequence::M, true, "+a-+", 'r', Steady, Silent},
    {Sequence::M, false, "+", '-', Off, Silent},
    {Sequence::M, false, "+a", '-', Steady, Silent},  // lock-in concerns only unacknowledged alarms

    // R: ringback.
    {Sequence::R, true, "", '+', FastFlash, Horn},
    {Sequence::R, true, "", 'a', Off, Silent},
    {Sequence::R, true, "", 'r', Off, Silent},
    {Sequence::R, true, "+", '-', FastFlash, Horn},
    {Sequence::R, true, "+", 'a', Steady, Silent},
    {Sequence::R, true, "+", 'r', FastFlash, Horn},
    {Sequence::R, true, "+-", '+', FastFlash, Horn},
    {Sequence::R, true, "+-", 'a', SlowFlash, Ring},  // acknowledged after clearing: ringback
    {Sequence::R, true, "+-", 'r', FastFlash, Horn},
    {Sequence::R, true, "+a", '-', SlowFlash, Ring},
    {Sequence::R, true, "+a", 'a', Steady, Silent},
    {Sequence::R, true, "+a", 'r', Steady, Silent},
    {Sequence::R, true, "+a-", '+', FastFlash, Horn},  // alarm again during ringback: new alert
    {Sequence::R, true, "+a-", 'a', SlowFlash, Ring},
    {Sequence::R, true, "+a-", 'r', Off, Silent},
    {Sequence::R, false, "+", '-', Off, Silent},
    {Sequence::R, false, "+a", '-', SlowFlash, Ring},

    // F1A: first out, no subsequent alarm state, automatic reset.
    {Sequence::F1A, true, "", '+', FastFlash, Horn},
    {Sequence::F1A, true, "", 'a', Off, Silent},
    {Sequence::F1A, true, "", 'r', Off, Silent},
    {Sequence::F1A, true, "+", '-', FastFlash, Horn},
    {Sequence::F1A, true, "+", 'a', Steady, Silent},
    {Sequence::F1A, true, "+", 'r', FastFlash, Horn},
    {Sequence::F1A, true, "+-", '+', FastFlash, Horn},
    {Sequence::F1A, true, "+-", 'a', Off, Silent},
    {Sequence::F1A, true, "+-", 'r', FastFlash, Horn},
    {Sequence::F1A, true, "+a", '-', Off, Silent},
    {Sequence::F1A, true, "+a", 'a', Steady, Silent},
    {Sequence::F1A, true, "+a", 'r', Steady, Silent},
    // A subsequent alarm shows steady at once; the horn is the first out's.
    {Sequence::F1A, true, "x", '+', Steady, Horn},
    {Sequence::F1A, true, "x+", 'y', Steady, Silent},
    {Sequence::F1A, true, "x+", '-', Off, Horn},  // no alert state to lock in
    {Sequence::F1A, true, "x+", 'a', Steady, Horn},
    {Sequence::F1A, true, "x+", 'r', Steady, Horn},
    {Sequence::F1A, true, "x+y", '-', Off, Silent},
    // The first out holds the group until acknowledged, even once cleared.
    {Sequence::F1A, true, "xz", '+', Steady, Horn},
    // Once it is acknowledged the next alarm is a new first out.
    {Sequence::F1A, true, "xy", '+', FastFlash, Horn},
    {Sequence::F1A, true, "xzy", '+', FastFlash, Horn},
    // Point 0 alarms again as a new first out; point 1 stays as it was.
    {Sequence::F1A, true, "x+yz", 'x', Steady, Horn},
};

class Panel {
public:
    explicit Panel(const Step& step)
    {
        const GroupId group = alarms.AddGroup();
        alarms.AddRow(group, 2, {step.sequence, step.lockIn});
    }

    void Do(char step)
    {
        switch (step) {
        case '+': alarms.SetAbnormal(kPoint, true); break;
        case '-': alarms.SetAbnormal(kPoint, false); break;
        case 'a': alarms.Acknowledge(kPoint); break;
        case 'r': alarms.Reset(kPoint); break;
        case 'x': alarms.SetAbnormal(kOther, true); break;
        case 'z': alarms.SetAbnormal(kOther, false); break;
        case 'y': alarms.Acknowledge(kOther); break;
        default: FAIL() << "unknown step " << step;
        }
    }

    Audible Sounding() const
    {
        const GroupId group = alarms.GroupOf(kPoint);
        EXPECT_FALSE(alarms.Horn(group) && alarms.Ringback(group));
        return alarms.Horn(group) ? Horn : alarms.Ringback(group) ? Ring : Silent;
    }

    static constexpr PointId kOther{0};
    static constexpr PointId kPoint{1};
    AlarmSystem alarms;
};

std::string StepName(const testing::TestParamInfo<Step>& info)
{
    const auto word = [](char c) -> std::string {
        switch (c) {
        case '+': return "Abnormal";
        case '-': return "Normal";
        case 'a': return "Ack";
        case 'r': return "Reset";
        case 'x': return "OtherAbnormal";
        case 'z': return "OtherNormal";
        case 'y': return "OtherAck";
        }
        return "Unknown";
    };
    std::string name{TableOf(info.param.sequence).name};
    name += info.param.lockIn ? "_" : "_NoLockIn_";
    for (const char* c = info.param.path; *c != '\0'; ++c) {
        name += word(*c);
    }
    return name + "_Then" + word(info.param.input);
}

class SequenceStep : public testing::TestWithParam<Step> {};

TEST_P(SequenceStep, ShowsAndSoundsAsTheStandardDefines)
{
    const Step& step = GetParam();
    Panel panel(step);
    for (const char* c = step.path; *c != '\0'; ++c) {
        panel.Do(*c);
    }
    panel.Do(step.input);
    EXPECT_EQ(panel.alarms.LampOf(Panel::kPoint), step.lamp);
    EXPECT_EQ(panel.Sounding(), step.audible);
}

TEST_P(SequenceStep, TestShowsEveryLampSteadyWithTheHornAndReleasesToTheSequence)
{
    const Step& step = GetParam();
    Panel panel(step);
    for (const char* c = step.path; *c != '\0'; ++c) {
        panel.Do(*c);
    }
    const Lamp lamp = panel.alarms.LampOf(Panel::kPoint);
    const Audible audible = panel.Sounding();
    const GroupId group = panel.alarms.GroupOf(Panel::kPoint);

    panel.alarms.SetTest(group, true);
    EXPECT_EQ(panel.alarms.LampOf(Panel::kPoint), Steady);
    EXPECT_EQ(panel.alarms.LampOf(Panel::kOther), Steady);
    EXPECT_TRUE(panel.alarms.Horn(group));

    panel.alarms.SetTest(group, false);
    EXPECT_EQ(panel.alarms.LampOf(Panel::kPoint), lamp);
    EXPECT_EQ(panel.Sounding(), audible);
}

INSTANTIATE_TEST_SUITE_P(Isa181, SequenceStep, testing::ValuesIn(kSteps), StepName);

// The steps above start from every state each sequence uses.
TEST(SequenceSteps, StartFromEveryStateOfEverySequence)
{
    for (Sequence sequence : {Sequence::A, Sequence::M, Sequence::R, Sequence::F1A}) {
        std::set<State> reached;
        for (const Step& step : kSteps) {
            if (step.sequence != sequence || !step.lockIn) {
                continue;
            }
            Panel panel(step);
            for (const char* c = step.path; *c != '\0'; ++c) {
                panel.Do(*c);
            }
            reached.insert(panel.alarms.StateOf(Panel::kPoint));
        }
        std::set<State> listed;
        for (const SequenceRow& row : TableOf(sequence).rows) {
            listed.insert(row.state);
        }
        EXPECT_EQ(reached, listed) << TableOf(sequence).name;
    }
}

TEST(SequenceTable, NamesTheRowOfAStateOnlyInTheSequencesThatUseIt)
{
    EXPECT_EQ(RowOf(Sequence::R, State::Ringback).lamp, SlowFlash);
    EXPECT_THROW(RowOf(Sequence::A, State::Ringback), Failure);
    EXPECT_THROW(RowOf(Sequence::F1A, State::AcknowledgedReturned), Failure);
}

TEST(SequenceTable, EveryTransitionStaysInsideItsSequence)
{
    for (Sequence sequence : {Sequence::A, Sequence::M, Sequence::R, Sequence::F1A}) {
        const SequenceTable& table = TableOf(sequence);
        EXPECT_EQ(table.rows.front().state, State::Normal);
        for (const SequenceRow& row : table.rows) {
            const Transitions& n = row.next;
            for (State next : {n.abnormal, n.abnormalLater, n.normal, n.normalNoLockIn,
                               n.acknowledge, n.reset}) {
                EXPECT_NO_THROW(RowOf(sequence, next))
                    << table.name << ' ' << NameOf(row.state) << " -> " << NameOf(next);
            }
        }
    }
}

// docs/annunciation.md prints every table; a change to one without the other
// fails here.
TEST(SequenceTable, TheDocumentationPrintsEveryTableAsTheCodeHasIt)
{
    const auto lampName = [](Lamp lamp) -> std::string {
        switch (lamp) {
        case Off: return "off";
        case FastFlash: return "fast flash";
        case SlowFlash: return "slow flash";
        case Steady: return "steady";
        }
        return "?";
    };
    const auto audibleName = [](Audible audible) -> std::string {
        switch (audible) {
        case Audible::Off: return "off";
        case Audible::Horn: return "horn";
        case Audible::Ringback: return "ringback";
        }
        return "?";
    };
    std::map<std::string, std::vector<std::string>> documented;  // sequence -> table lines
    std::ifstream doc(ORV_ANNUNCIATION_DOC);
    ASSERT_TRUE(doc) << ORV_ANNUNCIATION_DOC;
    std::string line;
    std::string sequence;
    while (std::getline(doc, line)) {
        if (line.rfind("### ", 0) == 0) {
            sequence = line.substr(4, line.find(':') - 4);
        } else if (line.rfind("## ", 0) == 0) {
            sequence.clear();
        } else if (!sequence.empty() && line.rfind("| ", 0) == 0 &&
                   line.rfind("| State ", 0) != 0) {
            documented[sequence].push_back(line);
        }
    }
    for (Sequence s : {Sequence::A, Sequence::M, Sequence::R, Sequence::F1A}) {
        const SequenceTable& table = TableOf(s);
        std::vector<std::string> expected;
        for (const SequenceRow& row : table.rows) {
            const auto next = [&](State state) {
                return state == row.state ? std::string("·") : std::string(NameOf(state));
            };
            std::ostringstream out;
            out << "| " << NameOf(row.state) << " | " << lampName(row.lamp) << " | "
                << audibleName(row.audible) << " | " << next(row.next.abnormal) << " | "
                << next(row.next.abnormalLater) << " | " << next(row.next.normal) << " | "
                << next(row.next.normalNoLockIn) << " | " << next(row.next.acknowledge) << " | "
                << next(row.next.reset) << " |";
            expected.push_back(out.str());
        }
        EXPECT_EQ(documented[std::string(table.name)], expected) << table.name;
    }
}

}  // namespace
}  // namespace orv::annunciation
