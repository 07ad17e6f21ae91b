#pragma once

#include "platform/ole_color.h"

#include <QPalette>

#include <utility>

namespace orv::test {

/// A palette giving every role a system colour reads the classic desktop
/// scheme, so that a control drawn through it has the pixels of a control
/// drawn without a palette (the command-line tool, a headless control).
inline QPalette ClassicPalette()
{
    QPalette palette;
    const auto set = [&](QPalette::ColorGroup group, QPalette::ColorRole role, OleColor index) {
        palette.setColor(group, role, QColor::fromRgb(ResolveOleColor(kSystemColorFlag | index)));
    };
    const std::pair<QPalette::ColorRole, OleColor> roles[] = {
        {QPalette::Button, 15},     {QPalette::Dark, 16},      {QPalette::Light, 20},
        {QPalette::Midlight, 22},   {QPalette::Shadow, 21},    {QPalette::Window, 4},
        {QPalette::Base, 5},        {QPalette::Text, 8},       {QPalette::WindowText, 7},
        {QPalette::ButtonText, 18}, {QPalette::Highlight, 13}, {QPalette::HighlightedText, 14},
    };
    for (const auto& [role, index] : roles) {
        set(QPalette::Active, role, index);
        set(QPalette::Inactive, role, index);  // a window in the background
    }
    set(QPalette::Disabled, QPalette::Text, 17);
    return palette;
}

}  // namespace orv::test
