// The control's automation interface: one table of members in slot order,
// from which name look-up, dispatch by id, the member listing of the tool and
// the property-bag keys are all made.
#include "control/led_control.h"
#include "control/led_members.h"

#include <array>

namespace orv {
namespace {

using LedMember = Member<LedControl>;

// Access-kind bit sets for the rows: read-only, read-write, read-write plus by-reference
// assignment, and callable methods.
constexpr std::uint8_t kGet = std::uint8_t(InvokeKind::Get);
constexpr std::uint8_t kGetPut = kGet | std::uint8_t(InvokeKind::Put);
constexpr std::uint8_t kGetPutRef = kGet | std::uint8_t(InvokeKind::PutRef);
constexpr std::uint8_t kMethod = std::uint8_t(InvokeKind::Method);

// A put's value, already converted to the member's type, as the setter takes it.
template <VarType type>
auto FromVariant(const Variant& v)
{
    // Only the branch for the member's type is instantiated, and a type outside the seven listed
    // fails the static_assert at compile time.
    if constexpr (type == VarType::Boolean) {
        return v.ToBool();
    } else if constexpr (type == VarType::Long) {
        return v.ToLong();
    } else if constexpr (type == VarType::Color) {
        return v.ToColor();
    } else if constexpr (type == VarType::Double) {
        return v.ToDouble();
    } else if constexpr (type == VarType::String) {
        return v.ToString();
    } else if constexpr (type == VarType::Picture) {
        return v.ToPicture();
    } else {
        static_assert(type == VarType::Font);
        return v.ToFont();
    }
}

// The Variant factories are named after the types they make.
#define ORV_GET(Name, VarT) [](LedControl& c) { return Variant::VarT(c.Name()); }
#define ORV_PUT(Name, VarT)                                                                        \
    [](LedControl& c, const Variant& v) { c.Set##Name(FromVariant<VarType::VarT>(v)); }
// ORV_CUSTOM_ROW pastes its Kinds token onto ORV_PUT_, so the access set also picks the put
// handler, and a get-only member gets none.
#define ORV_PUT_kGet(Name, VarT) nullptr
#define ORV_PUT_kGetPut(Name, VarT) ORV_PUT(Name, VarT)
#define ORV_PUT_kGetPutRef(Name, VarT) ORV_PUT(Name, VarT)

// A method row has no getter or putter, only the handler that calls the member function, and its
// value type is Empty.
#define ORV_METHOD_ROW(Name, Id)                                                                   \
    {{#Name, led_id::Name, kMethod, VarType::Empty, 0}, nullptr, nullptr, [](LedControl& c) {      \
         c.Name();                                                                                 \
     }},
#define ORV_PLAIN_ROW(Name, K, VarT, CppT, ...)                                                    \
    {{#Name, led_id::Name, kGetPut, VarType::VarT, 0}, ORV_GET(Name, VarT), ORV_PUT(Name, VarT)},
// Stored members are always exposed as Long read-write properties, with their own flags.
#define ORV_STORED_ROW(Name, K, Flags, ...)                                                        \
    {{#Name, led_id::Name, kGetPut, VarType::Long, Flags},                                         \
     ORV_GET(Name, Long),                                                                          \
     ORV_PUT(Name, Long)},
// Passed for two of the member categories, which both become Long rows with no flags.
#define ORV_LONG_ROW(Name, K, ...) ORV_STORED_ROW(Name, K, 0)
#define ORV_CUSTOM_ROW(Name, Id, Kinds, VarT, Flags, CppT, BagAt)                                  \
    {{#Name, led_id::Name, Kinds, VarType::VarT, Flags},                                           \
     ORV_GET(Name, VarT),                                                                          \
     ORV_PUT_##Kinds(Name, VarT)},

// One row per member in the order ORV_LED_MEMBERS lists them; that order is the slot order that
// MemberTableAt indexes.
const auto kMembers = std::to_array<LedMember>({ORV_LED_MEMBERS(
    ORV_METHOD_ROW, ORV_PLAIN_ROW, ORV_STORED_ROW, ORV_LONG_ROW, ORV_LONG_ROW, ORV_CUSTOM_ROW)});

// Every place of the bag's order is taken exactly once.
constexpr bool BagPlacesTakenOnce()
{
    // Index 0 is never counted: members with place 0 are not saved on their own and are skipped,
    // and a place past kLedBagPlaces fails at once.
    int taken[kLedBagPlaces + 1] = {};
#define ORV_TAKE(Name, ...)                                                                        \
    if (const int at = LedBagPlace(led_id::Name); at > kLedBagPlaces) {                            \
        return false;                                                                              \
    } else if (at > 0) {                                                                           \
        ++taken[at];                                                                               \
    }
    // ORV_TAKE is passed for every category, so methods and custom members are checked as well.
    ORV_LED_MEMBERS(ORV_TAKE, ORV_TAKE, ORV_TAKE, ORV_TAKE, ORV_TAKE, ORV_TAKE)
#undef ORV_TAKE
    for (int at = 1; at <= kLedBagPlaces; ++at) {
        if (taken[at] != 1) {
            return false;
        }
    }
    return true;
}
// Checked at compile time, so a member list that leaves a place empty, uses one twice or goes past
// kLedBagPlaces does not build. The loops in WriteProperties and ReadProperties over places 1 to
// kLedBagPlaces rely on this.
static_assert(BagPlacesTakenOnce());

constexpr ParamInfo kKeyParams[] = {{"KeyCode", VarType::Integer}, {"Shift", VarType::Integer}};
constexpr ParamInfo kKeyPressParams[] = {{"KeyAscii", VarType::Integer}};
constexpr ParamInfo kMouseParams[] = {{"Button", VarType::Integer},
                                      {"Shift", VarType::Integer},
                                      {"X", VarType::Single},
                                      {"Y", VarType::Single}};

// Events are numbered 1 to 8 in row order, and Change has an empty description.
const std::array<EventInfo, 8> kEvents = {{
    {"Change", 1, {}, ""},
    {"DblClick", 2, {}, "当用户在一个对象上按下并释放鼠标按钮后再次按下并释放鼠标按钮时发生。"},
    {"KeyDown", 3, kKeyParams, "当用户在拥有焦点的对象上按下任意键时发生。"},
    {"KeyPress", 4, kKeyPressParams, "当用户按下和释放 ANSI 键时发生。"},
    {"KeyUp", 5, kKeyParams, "当用户在拥有焦点的对象上释放键时发生。"},
    {"MouseDown", 6, kMouseParams, "当用户在拥有焦点的对象上按下鼠标按钮时发生。"},
    {"MouseMove", 7, kMouseParams, "当用户移动鼠标时发生。"},
    {"MouseUp", 8, kMouseParams, "当用户在拥有焦点的对象上释放鼠标发生。"},
}};

}  // namespace

std::string_view LedMemberName(DispId id)
{
    // A linear scan over the rows; an id with no row gives an empty view, and with it an empty bag
    // key.
    for (const LedMember& member : kMembers) {
        if (member.info.id == id) {
            return member.info.name;
        }
    }
    return {};
}

std::size_t LedControl::MemberTableSize() { return kMembers.size(); }

// at() throws std::out_of_range for a slot past the table instead of reading beyond it.
const MemberInfo& LedControl::MemberTableAt(std::size_t slot) { return kMembers.at(slot).info; }

std::size_t LedControl::MemberCount() const { return MemberTableSize(); }

const MemberInfo& LedControl::MemberAt(std::size_t slot) const { return MemberTableAt(slot); }

Variant LedControl::Invoke(DispId id, InvokeKind kind, const Variant& value)
{
    // The change hook follows every put, put-by-reference and method call, but not a get. If the
    // member call throws, the hook does not run.
    Variant result = InvokeMember<LedControl>(kMembers, *this, id, kind, value);
    if (kind != InvokeKind::Get) {
        RunChangeHook();
    }
    return result;
}

std::span<const EventInfo> LedControl::Events() { return kEvents; }

}  // namespace orv
