#include "annunciation/alarm_sequence.h"

#include "common/failure.h"

#include <array>
#include <string>

namespace orv::annunciation {

namespace {

using enum State;
using L = Lamp;
using S = Audible;

// Columns of each row's transitions: abnormal, abnormal while the group holds a
// first out, normal (lock-in), normal (no lock-in), Acknowledge, Reset. A
// state that ignores an input names itself. docs/annunciation.md prints the
// same tables.

// A: acknowledging a cleared alarm, or clearing an acknowledged one, ends it.
constexpr std::array kSequenceA{
    SequenceRow{Normal, L::Off, S::Off, {Alert, Alert, Normal, Normal, Normal, Normal}},
    SequenceRow{
        Alert, L::FastFlash, S::Horn, {Alert, Alert, AlertReturned, Normal, Acknowledged, Alert}},
    SequenceRow{AlertReturned,
                L::FastFlash,
                S::Horn,
                {Alert, Alert, AlertReturned, AlertReturned, Normal, AlertReturned}},
    SequenceRow{Acknowledged,
                L::Steady,
                S::Off,
                {Acknowledged, Acknowledged, Normal, Normal, Acknowledged, Acknowledged}},
};

// M: the lamp stays on after acknowledgement until Reset, which only works
// once the process is normal.
constexpr std::array kSequenceM{
    SequenceRow{Normal, L::Off, S::Off, {Alert, Alert, Normal, Normal, Normal, Normal}},
    SequenceRow{
        Alert, L::FastFlash, S::Horn, {Alert, Alert, AlertReturned, Normal, Acknowledged, Alert}},
    SequenceRow{AlertReturned,
                L::FastFlash,
                S::Horn,
                {Alert, Alert, AlertReturned, AlertReturned, AcknowledgedReturned, AlertReturned}},
    SequenceRow{Acknowledged,
                L::Steady,
                S::Off,
                {Acknowledged, Acknowledged, AcknowledgedReturned, AcknowledgedReturned,
                 Acknowledged, Acknowledged}},
    SequenceRow{AcknowledgedReturned,
                L::Steady,
                S::Off,
                {Acknowledged, Acknowledged, AcknowledgedReturned, AcknowledgedReturned,
                 AcknowledgedReturned, Normal}},
};

// R: a cleared, acknowledged alarm rings back (slow flash, ringback tone) until
// Reset; a new abnormal condition during ringback is a new alert.
constexpr std::array kSequenceR{
    SequenceRow{Normal, L::Off, S::Off, {Alert, Alert, Normal, Normal, Normal, Normal}},
    SequenceRow{
        Alert, L::FastFlash, S::Horn, {Alert, Alert, AlertReturned, Normal, Acknowledged, Alert}},
    SequenceRow{AlertReturned,
                L::FastFlash,
                S::Horn,
                {Alert, Alert, AlertReturned, AlertReturned, Ringback, AlertReturned}},
    SequenceRow{Acknowledged,
                L::Steady,
                S::Off,
                {Acknowledged, Acknowledged, Ringback, Ringback, Acknowledged, Acknowledged}},
    SequenceRow{
        Ringback, L::SlowFlash, S::Ringback, {Alert, Alert, Ringback, Ringback, Ringback, Normal}},
};

// F1A: only the group's first alarm flashes and sounds; a subsequent alarm has
// no alert state of its own and enters the acknowledged state at once.
// Acknowledging the first out ends the first-out indication, so the next
// alarm is a new first out. Reset does nothing (automatic reset).
constexpr std::array kSequenceF1A{
    SequenceRow{Normal, L::Off, S::Off, {FirstAlert, Acknowledged, Normal, Normal, Normal, Normal}},
    SequenceRow{
        FirstAlert,
        L::FastFlash,
        S::Horn,
        {FirstAlert, FirstAlert, FirstAlertReturned, FirstAlertReturned, Acknowledged, FirstAlert}},
    SequenceRow{FirstAlertReturned,
                L::FastFlash,
                S::Horn,
                {FirstAlert, FirstAlert, FirstAlertReturned, FirstAlertReturned, Normal,
                 FirstAlertReturned}},
    SequenceRow{Acknowledged,
                L::Steady,
                S::Off,
                {Acknowledged, Acknowledged, Normal, Normal, Acknowledged, Acknowledged}},
};

constexpr std::array kTables{
    SequenceTable{Sequence::A, "A", true, kSequenceA},
    SequenceTable{Sequence::M, "M", true, kSequenceM},
    SequenceTable{Sequence::R, "R", true, kSequenceR},
    // First-out indication needs every first alarm held until it is seen.
    SequenceTable{Sequence::F1A, "F1A", false, kSequenceF1A},
};

}  // namespace

const SequenceTable& TableOf(Sequence sequence)
{
    const auto index = static_cast<std::size_t>(sequence);
    if (index >= kTables.size()) {
        throw Failure(FailureCode::InvalidCall, "unknown alarm sequence");
    }
    return kTables[index];
}

const SequenceRow& RowOf(Sequence sequence, State state)
{
    const SequenceTable& table = TableOf(sequence);
    for (const SequenceRow& row : table.rows) {
        if (row.state == state) {
            return row;
        }
    }
    throw Failure(FailureCode::InvalidCall, "sequence " + std::string(table.name) +
                                                " has no state " + std::string(NameOf(state)));
}

State NextState(Sequence sequence, State state, Input input, bool lockIn, bool groupHasFirstOut)
{
    const Transitions& next = RowOf(sequence, state).next;
    switch (input) {
    case Input::Abnormal: return groupHasFirstOut ? next.abnormalLater : next.abnormal;
    case Input::Normal:
        return lockIn || !TableOf(sequence).lockInOptional ? next.normal : next.normalNoLockIn;
    case Input::Acknowledge: return next.acknowledge;
    case Input::Reset: return next.reset;
    }
    throw Failure(FailureCode::InvalidCall, "unknown alarm input");
}

std::string_view NameOf(State state)
{
    switch (state) {
    case Normal: return "Normal";
    case Alert: return "Alert";
    case AlertReturned: return "AlertReturned";
    case Acknowledged: return "Acknowledged";
    case AcknowledgedReturned: return "AcknowledgedReturned";
    case Ringback: return "Ringback";
    case FirstAlert: return "FirstAlert";
    case FirstAlertReturned: return "FirstAlertReturned";
    }
    return "?";
}

}  // namespace orv::annunciation
