#include "control/led_presets.h"

#include "common/failure.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <array>
#include <string>

// The icons live in a resource file compiled into the static control library.
// Nothing refers to its static registration, so a linker may drop it from a
// program that uses the static library; registering by hand keeps it in.
// Q_INIT_RESOURCE must expand outside any namespace.
static void RegisterIconResources() { Q_INIT_RESOURCE(orvled_icons); }

namespace orv {
namespace {

// Presets 1 to 4 share the dark lamp; 14 shows ON when lit, so its on icon
// comes after its off icon.
constexpr std::array<StylePreset, 15> kPresets = {{
    {0, u"0-自定义", 0, 0},
    {1, u"1-灯（红）", 2, 9},
    {2, u"2-灯（绿）", 4, 9},
    {3, u"3-灯（蓝）", 6, 9},
    {4, u"4-灯（黄）", 8, 9},
    {5, u"5-LED1（红）", 10, 11},
    {6, u"6-LED1（绿）", 12, 13},
    {7, u"7-LED1（蓝）", 14, 15},
    {8, u"8-LED1（黄）", 16, 17},
    {9, u"9-LED2（红）", 18, 19},
    {10, u"10-LED2（绿）", 20, 21},
    {11, u"11-LED2（蓝）", 22, 23},
    {12, u"12-LED2（黄）", 24, 25},
    {13, u"13-开关1", 26, 27},
    {14, u"14-开关2", 29, 28},
}};

}  // namespace

std::span<const StylePreset> StylePresets() { return kPresets; }

QStringList PresetListEntries()
{
    QStringList entries;
    for (const StylePreset& preset : kPresets) {
        entries << preset.listEntry.toString();
    }
    return entries;
}

const StylePreset* FindStylePreset(std::int32_t preset)
{
    if (preset < 1 || preset > 14) {
        return nullptr;
    }
    return &kPresets[std::size_t(preset)];
}

PicturePtr LoadResPicture(std::int32_t resourceId)
{
    static const bool registered = (RegisterIconResources(), true);
    static_cast<void>(registered);

    QImageReader reader(QStringLiteral(":/orvled/icons/%1").arg(resourceId), "ico");
    QImage image = reader.read();
    if (image.isNull()) {
        throw Failure(FailureCode::InvalidCall, "icon resource " + std::to_string(resourceId) +
                                                    ": " + reader.errorString().toStdString());
    }
    // A straight-alpha image: transparent pixels read as alpha 0, the rest as
    // their palette colour.
    return MakePicture(image.convertToFormat(QImage::Format_ARGB32));
}

void ApplyStylePreset(LedState& state, std::int32_t styleIndex, std::int32_t preset)
{
    const StylePreset* entry = FindStylePreset(preset);
    if (!entry) {
        return;
    }
    if (styleIndex < 0 || std::size_t(styleIndex) >= state.Styles().size()) {
        throw Failure(FailureCode::SubscriptOutOfRange, "style " + std::to_string(styleIndex));
    }
    StyleEntry& style = state.StyleAt(std::size_t(styleIndex));
    // One after the other: when the off icon fails, the new on picture stays.
    style.OnPicture = LoadResPicture(entry->onIcon);
    style.OffPicture = LoadResPicture(entry->offIcon);
}

}  // namespace orv
