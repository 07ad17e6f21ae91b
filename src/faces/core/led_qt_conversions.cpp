#include "faces/core/led_qt_conversions.h"

#include <array>
#include <utility>

namespace orv {
namespace {

// The palette role of each system colour that has one; the others keep their
// classic colour (desktop, caption bars and their gradients, borders).
constexpr int kNoRole = -1;
constexpr std::array<std::pair<int, QPalette::ColorGroup>, 31> kRoles = {{
    {QPalette::Button, QPalette::Active},           //  0 scroll bar
    {kNoRole, QPalette::Active},                    //  1 desktop
    {QPalette::Highlight, QPalette::Active},        //  2 active caption
    {kNoRole, QPalette::Active},                    //  3 inactive caption
    {QPalette::Window, QPalette::Active},           //  4 menu
    {QPalette::Base, QPalette::Active},             //  5 window
    {QPalette::Shadow, QPalette::Active},           //  6 window frame
    {QPalette::WindowText, QPalette::Active},       //  7 menu text
    {QPalette::Text, QPalette::Active},             //  8 window text
    {QPalette::HighlightedText, QPalette::Active},  //  9 caption text
    {kNoRole, QPalette::Active},                    // 10 active border
    {kNoRole, QPalette::Active},                    // 11 inactive border
    {QPalette::Dark, QPalette::Active},             // 12 application workspace
    {QPalette::Highlight, QPalette::Active},        // 13 highlight
    {QPalette::HighlightedText, QPalette::Active},  // 14 highlight text
    {QPalette::Button, QPalette::Active},           // 15 button face
    {QPalette::Dark, QPalette::Active},             // 16 button shadow
    {QPalette::Text, QPalette::Disabled},           // 17 grey text
    {QPalette::ButtonText, QPalette::Active},       // 18 button text
    {kNoRole, QPalette::Active},                    // 19 inactive caption text
    {QPalette::Light, QPalette::Active},            // 20 button highlight
    {QPalette::Shadow, QPalette::Active},           // 21 3-D dark shadow
    {QPalette::Midlight, QPalette::Active},         // 22 3-D light
    {QPalette::ToolTipText, QPalette::Active},      // 23 tooltip text
    {QPalette::ToolTipBase, QPalette::Active},      // 24 tooltip background
    {QPalette::Button, QPalette::Active},           // 25 (unused; button face)
    {QPalette::Link, QPalette::Active},             // 26 hot-tracked item
    {kNoRole, QPalette::Active},                    // 27 active caption gradient
    {kNoRole, QPalette::Active},                    // 28 inactive caption gradient
    {QPalette::Highlight, QPalette::Active},        // 29 menu highlight
    {QPalette::Window, QPalette::Active},           // 30 menu bar
}};

}  // namespace

QRgb ResolveOleColor(OleColor color, const QPalette& palette)
{
    if ((color & 0xFF000000u) == kSystemColorFlag) {
        const OleColor index = color & 0x00FFFFFFu;
        if (index < kRoles.size() && kRoles[index].first != kNoRole) {
            const auto [role, group] = kRoles[index];
            return palette.color(group, QPalette::ColorRole(role)).rgb() | 0xFF000000u;
        }
    }
    return ResolveOleColor(color);
}

std::optional<OleColor> ToOleColor(const QColor& color)
{
    if (!color.isValid()) {
        return std::nullopt;
    }
    const QRgb rgb = color.rgb();
    return OleRgb(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)));
}

Qt::KeyboardModifiers ModifiersFromShift(std::int32_t shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (shift & 1) != 0);
    modifiers.setFlag(Qt::ControlModifier, (shift & 2) != 0);
    modifiers.setFlag(Qt::AltModifier, (shift & 4) != 0);
    return modifiers;
}

Qt::MouseButtons ButtonsFromState(std::int32_t buttons)
{
    Qt::MouseButtons result;
    result.setFlag(Qt::LeftButton, (buttons & 1) != 0);
    result.setFlag(Qt::RightButton, (buttons & 2) != 0);
    result.setFlag(Qt::MiddleButton, (buttons & 4) != 0);
    return result;
}

int FaceModeFromLong(FaceMode mode, std::int32_t value)
{
    switch (mode) {
    case FaceMode::ValueMode:
    case FaceMode::Orientation:
    case FaceMode::Direction: return value == 0 ? 0 : 1;
    case FaceMode::SizeMode:
    case FaceMode::LineStyle: return value == 1 || value == 2 ? value : 0;
    case FaceMode::StyleShape: return value >= 0 && value <= 2 ? value : 1;
    }
    return 0;
}

}  // namespace orv
