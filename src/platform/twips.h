#pragma once

#include <QRect>

namespace orv {

// Windows and pages are placed in twips, on a screen of 15 twips a pixel.
inline constexpr int kFormTwipsPerPixel = 15;

// The nearest whole pixel; placements are whole multiples of 15 in practice.
constexpr int TwipsToPixels(int twips)
{
    return (twips >= 0 ? twips + kFormTwipsPerPixel / 2 : twips - kFormTwipsPerPixel / 2) /
           kFormTwipsPerPixel;
}

constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace orv
