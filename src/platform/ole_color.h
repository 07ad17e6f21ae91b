#pragma once

#include "common/orvled_export.h"

#include <QColor>

#include <cstdint>

namespace orv {

/// An automation colour: 0x00BBGGRR for an RGB colour, or 0x800000nn for
/// system colour nn.
using OleColor = std::uint32_t;

/// The bit that marks a system colour.
inline constexpr OleColor kSystemColorFlag = 0x80000000u;
///@{
/// System colours the control uses as defaults.
inline constexpr OleColor kColorButtonFace = 0x8000000Fu;
inline constexpr OleColor kColorButtonShadow = 0x80000010u;
inline constexpr OleColor kColorMenu = 0x80000004u;
///@}

/// The RGB colour of those components (0 to 255 each).
constexpr OleColor OleRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return OleColor(red) | (OleColor(green) << 8) | (OleColor(blue) << 16);
}

/// The colour a value stands for. System colours come from one fixed table
/// (the classic desktop scheme, documented in ole_color.cpp), so a control
/// looks the same on every machine; an unknown system colour index draws black.
/// For an RGB value the top byte is ignored.
ORVLED_EXPORT QRgb ResolveOleColor(OleColor color);

}  // namespace orv
