#pragma once

#include "common/orvled_export.h"
#include "control/led_state.h"
#include "platform/picture.h"

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>

namespace orv {

// One built-in preset: its number (a style's Library value), the entry the
// style page's list shows for it, and the resource ids of its icons (0 for
// the custom entry, which has none).
struct StylePreset {
    std::int32_t number;
    QStringView listEntry;
    std::int32_t onIcon;
    std::int32_t offIcon;
};

// Every entry of the style page's list, in list order: "0-自定义" (custom)
// first, then the presets 1 to 14; entry i has number i.
ORVLED_PLUGIN_EXPORT std::span<const StylePreset> StylePresets();

// The list entries of StylePresets(), in list order, for the style page.
ORVLED_PLUGIN_EXPORT QStringList PresetListEntries();

// The preset with this number, or nullptr outside 1 to 14.
const StylePreset* FindStylePreset(std::int32_t preset);

// A new picture of the library's icon resource `resourceId` (32 x 32 with a
// transparency mask; ids 2, 4, 6, 8, 9 and 10 to 29). Every call returns a
// picture object of its own. Throws Failure when there is no such icon.
PicturePtr LoadResPicture(std::int32_t resourceId);

// Gives style `styleIndex` the on and off pictures of built-in preset
// `preset` (1 to 14), freshly loaded from the library's icon resources; any
// other number does nothing. Changes nothing else and draws nothing. Throws
// Failure when the style does not exist or an icon cannot be loaded; the on
// picture is loaded and stored before the off picture.
void ApplyStylePreset(LedState& state, std::int32_t styleIndex, std::int32_t preset);

}  // namespace orv
