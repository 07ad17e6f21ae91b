#pragma once

#include <QColor>

#include <cstdint>

namespace orv {

// An automation colour: 0x00BBGGRR for an RGB colour, or 0x800000nn for
// system colour nn.
using OleColor = std::uint32_t;

inline constexpr OleColor kSystemColorFlag = 0x80000000u;
inline constexpr OleColor kColorButtonFace = 0x8000000Fu;
inline constexpr OleColor kColorButtonShadow = 0x80000010u;
inline constexpr OleColor kColorMenu = 0x80000004u;

constexpr OleColor OleRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return OleColor(red) | (OleColor(green) << 8) | (OleColor(blue) << 16);
}

// The colour a value stands for. System colours come from one fixed table
// (the classic desktop scheme, documented in ole_color.cpp), so a control
// looks the same on every machine; an unknown system colour index draws black.
// For an RGB value the top byte is ignored.
QRgb ResolveOleColor(OleColor color);

}  // namespace orv
