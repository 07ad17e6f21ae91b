#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// One style as a library record keeps it. Colours are OLE colours
// (0x00BBGGRR, or 0x800000nn for system colour nn); pictures are not kept.
struct LibraryStyle {
    std::uint32_t OnColor = 0;
    std::uint32_t OffColor = 0;
    std::int32_t Shape = 0;    // 0 ellipse, 1 rectangle, 2 rounded rectangle
    std::int32_t Library = 0;  // 0 the user's own, 1 to 14 a preset

    friend bool operator==(const LibraryStyle&, const LibraryStyle&) = default;
};

// The attributes of one of the control's fonts; the character set is not kept.
struct LibraryFont {
    bool Bold = false;
    bool Italic = false;
    std::u16string Name;
    std::int16_t Size = 0;  // whole points; see LibraryFontSize
    bool Strikethrough = false;
    bool Underline = false;
    std::int16_t Weight = 0;

    friend bool operator==(const LibraryFont&, const LibraryFont&) = default;
};

// One saved whole-control configuration: a plain copy of the control's
// settings, independent of the control itself. Fields are in file order and
// named after the properties whose values they hold. The arrays hold exactly
// as many elements as their count fields say; the encoder refuses a record
// where they differ, and the decoder never yields one.
struct LibraryRecord {
    // A caption as the record stores it.
    struct CaptionEntry {
        std::u16string Text;
        std::int32_t FontID = 0;
        double X = 0.0;  // centre as a fraction of the client width
        std::uint32_t Color = 0;
        double Y = 0.0;  // centre as a fraction of the client height

        friend bool operator==(const CaptionEntry&, const CaptionEntry&) = default;
    };

    std::uint32_t BackColor = 0;
    bool Enabled = false;
    std::int16_t MousePointer = 0;
    bool AutoRedraw = false;
    std::int32_t LedHeight = 0;
    std::int32_t LedWidth = 0;
    std::int32_t LedSeparation = 0;
    bool MouseControl = false;
    std::int32_t Orientation = 0;
    std::int32_t Direction = 0;
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t SizeMode = 0;
    std::int32_t ValueMode = 0;
    std::int32_t Value = 0;
    std::int32_t BorderWidth = 0;
    std::uint32_t BorderColor = 0;
    std::uint32_t BorderLight = 0;
    std::uint32_t BorderShadow = 0;
    std::int32_t InLineStyle = 0;
    std::int32_t OutLineStyle = 0;
    std::int32_t OutLineWidth = 0;
    std::int32_t InLineWidth = 0;
    std::int32_t LedNum = 0;
    std::vector<std::int32_t> LedStyleIDs;  // LedNum elements
    std::int32_t StyleNum = 0;
    std::vector<LibraryStyle> Styles;  // StyleNum elements
    std::int32_t CaptionNum = 0;
    std::vector<CaptionEntry> Captions;  // CaptionNum elements
    std::int32_t FontNum = 0;
    std::vector<LibraryFont> Fonts;  // FontNum elements
    std::u16string Notes;
    std::u16string Description;  // the entry's name in the library list
    std::u16string Reserved;     // empty in every record this system makes

    friend bool operator==(const LibraryRecord&, const LibraryRecord&) = default;
};

// A font size in points as a record stores it: whole points, halves to the
// even neighbour (10.5 -> 10, 11.5 -> 12). Throws Failure(Overflow) when the
// result does not fit a 16-bit Integer.
std::int16_t LibraryFontSize(double points);

}  // namespace orv
