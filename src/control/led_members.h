#pragma once

#include "platform/dispatch.h"

#include <string_view>

namespace orv {

// The dispatch ids of the control's members. Clients that call by id (the
// demonstration program) rely on them, so they never change.
namespace led_id {

// The control's own run: 0x68030000 + k, k falling in slot order.
constexpr DispId Run(std::int32_t k)
{
    return DispId(0x68030000 + k);
}

inline constexpr DispId ShowAbout = -552;  // the standard About-box id
inline constexpr DispId Refresh = 0x6003002C;
inline constexpr DispId Enabled = -514;
inline constexpr DispId MouseControl = Run(0x2B);
inline constexpr DispId MouseIcon = Run(0x2A);
inline constexpr DispId MousePointer = Run(0x29);
inline constexpr DispId AutoRedraw = Run(0x28);
inline constexpr DispId SizeMode = Run(0x27);
inline constexpr DispId ValueMode = Run(0x26);
inline constexpr DispId Orientation = Run(0x25);
inline constexpr DispId Direction = Run(0x24);
inline constexpr DispId BorderWidth = Run(0x23);
inline constexpr DispId BorderColor = Run(0x22);
inline constexpr DispId OutLineStyle = Run(0x21);
inline constexpr DispId InLineStyle = Run(0x20);
inline constexpr DispId BorderLight = Run(0x1F);
inline constexpr DispId BorderShadow = Run(0x1E);
inline constexpr DispId OutLineWidth = Run(0x1D);
inline constexpr DispId InLineWidth = Run(0x1C);
inline constexpr DispId PosX = Run(0x1B);
inline constexpr DispId PosY = Run(0x1A);
inline constexpr DispId BackColor = Run(0x19);
inline constexpr DispId BackPicture = Run(0x18);
inline constexpr DispId LedWidth = Run(0x17);
inline constexpr DispId LedHeight = Run(0x16);
inline constexpr DispId LedSeparation = Run(0x15);
inline constexpr DispId Value = Run(0x14);
inline constexpr DispId FontNum = Run(0x13);
inline constexpr DispId FontID = Run(0x12);
inline constexpr DispId Font = -512;
inline constexpr DispId StyleNum = Run(0x11);
inline constexpr DispId StyleID = Run(0x10);
inline constexpr DispId StyleLibrary = Run(0x0F);
inline constexpr DispId StyleShape = Run(0x0E);
inline constexpr DispId StyleOffPicture = Run(0x0D);
inline constexpr DispId StyleOnPicture = Run(0x0C);
inline constexpr DispId StyleOffColor = Run(0x0B);
inline constexpr DispId StyleOnColor = Run(0x0A);
inline constexpr DispId LedNum = Run(0x09);
inline constexpr DispId LedID = Run(0x08);
inline constexpr DispId LedStyleID = Run(0x07);
inline constexpr DispId CaptionNum = Run(0x06);
inline constexpr DispId CaptionID = Run(0x05);
inline constexpr DispId CaptionText = Run(0x04);
inline constexpr DispId CaptionColor = Run(0x03);
inline constexpr DispId CaptionFontID = Run(0x02);
inline constexpr DispId CaptionX = Run(0x01);
inline constexpr DispId CaptionY = Run(0x00);
inline constexpr DispId hWnd = -515;

}  // namespace led_id

// The name of member `id` as the member table spells it; property-bag keys
// are made from these names.
std::string_view LedMemberName(DispId id);

}  // namespace orv
