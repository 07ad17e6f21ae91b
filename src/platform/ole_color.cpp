#include "platform/ole_color.h"

#include <array>

namespace orv {
namespace {

// The classic desktop colour scheme, indexed by system colour number. These
// are the values the original desktop showed with its standard scheme; they are
// fixed here rather than taken from the Qt style so that saved looks render
// the same everywhere.
constexpr std::array<QRgb, 31> kSystemColors = {
    0xFFC0C0C0,  //  0 scroll bar
    0xFF008080,  //  1 desktop
    0xFF000080,  //  2 active caption
    0xFF808080,  //  3 inactive caption
    0xFFC0C0C0,  //  4 menu
    0xFFFFFFFF,  //  5 window
    0xFF000000,  //  6 window frame
    0xFF000000,  //  7 menu text
    0xFF000000,  //  8 window text
    0xFFFFFFFF,  //  9 caption text
    0xFFC0C0C0,  // 10 active border
    0xFFC0C0C0,  // 11 inactive border
    0xFF808080,  // 12 application workspace
    0xFF000080,  // 13 highlight
    0xFFFFFFFF,  // 14 highlight text
    0xFFC0C0C0,  // 15 button face
    0xFF808080,  // 16 button shadow
    0xFF808080,  // 17 grey text
    0xFF000000,  // 18 button text
    0xFFC0C0C0,  // 19 inactive caption text
    0xFFFFFFFF,  // 20 button highlight
    0xFF000000,  // 21 3-D dark shadow
    0xFFDFDFDF,  // 22 3-D light
    0xFF000000,  // 23 tooltip text
    0xFFFFFFE1,  // 24 tooltip background
    0xFFC0C0C0,  // 25 (unused; button face)
    0xFF0000FF,  // 26 hot-tracked item
    0xFF1084D0,  // 27 active caption gradient
    0xFFB5B5B5,  // 28 inactive caption gradient
    0xFF000080,  // 29 menu highlight
    0xFFC0C0C0,  // 30 menu bar
};

}  // namespace

QRgb ResolveOleColor(OleColor color)
{
    if ((color & 0xFF000000u) == kSystemColorFlag) {
        const OleColor index = color & 0x00FFFFFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : 0xFF000000u;
    }
    const int red = int(color & 0xFFu);
    const int green = int((color >> 8) & 0xFFu);
    const int blue = int((color >> 16) & 0xFFu);
    return qRgb(red, green, blue);
}

}  // namespace orv
