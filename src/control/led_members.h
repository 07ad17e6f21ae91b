#pragma once

#include "control/led_property_table.h"
#include "platform/dispatch.h"

#include <string_view>

namespace orv {

// The dispatch ids of the control's members, led_id::<member name>. Clients
// that call by id (the demonstration program) rely on them, so they never
// change.
namespace led_id {

// The control's own run: 0x68030000 + k, k falling in slot order.
constexpr DispId Run(std::int32_t k) { return DispId(0x68030000 + k); }

#define ORV_ID(Name, Id, ...) inline constexpr DispId Name = Id;
#define ORV_RUN_ID(Name, K, ...) inline constexpr DispId Name = Run(K);
ORV_LED_MEMBERS(ORV_ID, ORV_RUN_ID, ORV_RUN_ID, ORV_RUN_ID, ORV_RUN_ID, ORV_ID)
#undef ORV_ID
#undef ORV_RUN_ID

}  // namespace led_id

// The name of member `id` as the member table spells it; property-bag keys
// are made from these names.
std::string_view LedMemberName(DispId id);

// Where member `id` goes in the order of the property bag (1 first), 0 when
// it is not saved on its own.
constexpr int LedBagPlace(DispId id)
{
    int place = 0;
#define ORV_PLACE(Name, BagAt)                                                                     \
    if (id == led_id::Name) {                                                                      \
        place = BagAt;                                                                             \
    }
#define ORV_PLACE_PLAIN(Name, K, VarT, CppT, Default, Check, After, BagAt) ORV_PLACE(Name, BagAt)
#define ORV_PLACE_STORED(Name, K, Flags, Default, BagAt) ORV_PLACE(Name, BagAt)
#define ORV_PLACE_COUNT(Name, K, Default, BagAt) ORV_PLACE(Name, BagAt)
#define ORV_PLACE_CUSTOM(Name, Id, Kinds, VarT, Flags, CppT, BagAt) ORV_PLACE(Name, BagAt)
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_PLACE_PLAIN, ORV_PLACE_STORED, ORV_PLACE_COUNT, ORV_LED_SKIP,
                    ORV_PLACE_CUSTOM)
#undef ORV_PLACE
#undef ORV_PLACE_PLAIN
#undef ORV_PLACE_STORED
#undef ORV_PLACE_COUNT
#undef ORV_PLACE_CUSTOM
    return place;
}

// The number of places in the bag's order: every place 1 to it is taken once.
inline constexpr int kLedBagPlaces = 29;

}  // namespace orv
