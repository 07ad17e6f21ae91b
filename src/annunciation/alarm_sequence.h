#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orv::annunciation {

/// What an alarm lamp shows. Flashing lamps take their phase from the one
/// `FlashClock`, so every lamp of a rate is lit at the same instants.
enum class Lamp : std::uint8_t {
    Off,        ///< dark
    FastFlash,  ///< flashing at the fast rate: a new, unacknowledged alarm
    SlowFlash,  ///< flashing at the slow rate: ringback, the alarm has cleared
    Steady,     ///< lit without flashing
};

/// What a point asks of its group's audible devices.
enum class Audible : std::uint8_t {
    Off,       ///< silent
    Horn,      ///< the alarm horn
    Ringback,  ///< the ringback tone, distinct from the horn
};

/// The annunciator sequences of the ISA-18.1 standard that a point can follow.
enum class Sequence : std::uint8_t {
    A,    ///< automatic reset: an acknowledged alarm clears when its process clears
    M,    ///< manual reset: an acknowledged, cleared alarm stays lit until Reset
    R,    ///< ringback: a cleared alarm flashes slowly with the ringback tone until Reset
    F1A,  ///< first out, no subsequent alarm state, automatic reset
};

/// The sequence states. The standard's single "alert" and "acknowledged" states
/// are split by the process condition where the next step depends on it (a
/// momentary alarm locked in, an alarm waiting for Reset); each sequence uses
/// only the states its table lists.
enum class State : std::uint8_t {
    Normal,                ///< process normal, nothing to show
    Alert,                 ///< process abnormal, not acknowledged
    AlertReturned,         ///< locked in: the process returned to normal before Acknowledge
    Acknowledged,          ///< acknowledged while abnormal (F1A: also a subsequent alarm)
    AcknowledgedReturned,  ///< M: acknowledged and back to normal, waiting for Reset
    Ringback,              ///< R: acknowledged and back to normal, waiting for Reset
    FirstAlert,            ///< F1A: the group's first alarm, abnormal, not acknowledged
    FirstAlertReturned,    ///< F1A: the first alarm, locked in after its process returned to normal
};

/// An input that moves a point through its sequence.
enum class Input : std::uint8_t {
    Abnormal,     ///< the process condition becomes abnormal
    Normal,       ///< the process condition returns to normal
    Acknowledge,  ///< the Acknowledge pushbutton
    Reset,        ///< the Reset pushbutton
};

/// Where a state goes on each input: one row of a sequence table.
struct Transitions {
    State abnormal;        ///< the process becomes abnormal
    State abnormalLater;   ///< the process becomes abnormal while the group holds a first out
    State normal;          ///< the process returns to normal (momentary alarms lock in)
    State normalNoLockIn;  ///< the same for a point without lock-in
    State acknowledge;     ///< Acknowledge
    State reset;           ///< Reset
};

/// One state of a sequence: what it shows, what it sounds, where it goes.
struct SequenceRow {
    State state;
    Lamp lamp;
    Audible audible;
    Transitions next;
};

/// A whole sequence as data.
struct SequenceTable {
    Sequence sequence;
    std::string_view name;  ///< the standard's designation, such as "F1A"
    bool lockInOptional;    ///< whether a point may drop the lock-in of momentary alarms
    std::span<const SequenceRow> rows;  ///< the states the sequence uses, Normal first
};

/// While Test is held a point shows this lamp and sounds this device, whatever
/// its state; its sequence goes on underneath and shows again on release.
inline constexpr Lamp kTestLamp = Lamp::Steady;
/// The device a point under test sounds.
inline constexpr Audible kTestAudible = Audible::Horn;

/// The table of a sequence.
const SequenceTable& TableOf(Sequence sequence);

/// The row of `state` in `sequence`'s table; throws `Failure` (InvalidCall)
/// when the sequence does not use that state.
const SequenceRow& RowOf(Sequence sequence, State state);

/// The state a point in `state` moves to on `input`. `lockIn` chooses the
/// return-to-normal column; `groupHasFirstOut` says whether another point of
/// the group already holds the first out.
State NextState(Sequence sequence, State state, Input input, bool lockIn, bool groupHasFirstOut);

/// True for the states in which a point is its group's first out.
constexpr bool IsFirstOut(State state)
{
    return state == State::FirstAlert || state == State::FirstAlertReturned;
}

/// The name of a state as the documentation's tables write it.
std::string_view NameOf(State state);

}  // namespace orv::annunciation
