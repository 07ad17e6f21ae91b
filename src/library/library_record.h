#pragma once

#include "common/orvled_export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

/// One style as a library record keeps it. Colours are OLE colours
/// (0x00BBGGRR, or 0x800000nn for system colour nn); pictures are not kept.
struct LibraryStyle {
    std::uint32_t OnColor = 0;   ///< fill of a lit LED
    std::uint32_t OffColor = 0;  ///< fill of an unlit LED
    std::int32_t Shape = 0;      ///< 0 ellipse, 1 rectangle, 2 rounded rectangle
    std::int32_t Library = 0;    ///< 0 the user's own, 1 to 14 a preset

    friend bool operator==(const LibraryStyle&, const LibraryStyle&) = default;
};

/// The attributes of one of the control's fonts; the character set is not kept.
struct LibraryFont {
    bool Bold = false;           ///< weight 600 or more
    bool Italic = false;         ///< italic style
    std::u16string Name;         ///< family name
    std::int16_t Size = 0;       ///< whole points; see LibraryFontSize
    bool Strikethrough = false;  ///< struck through
    bool Underline = false;      ///< underlined
    std::int16_t Weight = 0;     ///< 100 to 900, 400 normal

    friend bool operator==(const LibraryFont&, const LibraryFont&) = default;
};

/// The settings at the head of a record, one row each in file order: the
/// property whose value the field holds, its encoding in the file (Long,
/// Integer or Boolean), its type, and when a record being applied to a
/// control puts it:
///   Frame   first, before fonts and captions;
///   Layout  after captions, before styles and LEDs;
///   Value   last;
///   Own     by the transfer itself (AutoRedraw, off until the end).
/// The encoder, the decoder, capture, apply and the tool's listing walk it.
#define ORV_RECORD_SETTINGS(X)                                                                     \
    X(BackColor, Long, std::uint32_t, Frame)                                                       \
    X(Enabled, Boolean, bool, Frame)                                                               \
    X(MousePointer, Integer, std::int16_t, Frame)                                                  \
    X(AutoRedraw, Boolean, bool, Own)                                                              \
    X(LedHeight, Long, std::int32_t, Layout)                                                       \
    X(LedWidth, Long, std::int32_t, Layout)                                                        \
    X(LedSeparation, Long, std::int32_t, Layout)                                                   \
    X(MouseControl, Boolean, bool, Layout)                                                         \
    X(Orientation, Long, std::int32_t, Layout)                                                     \
    X(Direction, Long, std::int32_t, Layout)                                                       \
    X(PosX, Long, std::int32_t, Layout)                                                            \
    X(PosY, Long, std::int32_t, Layout)                                                            \
    X(SizeMode, Long, std::int32_t, Layout)                                                        \
    X(ValueMode, Long, std::int32_t, Value)                                                        \
    X(Value, Long, std::int32_t, Value)                                                            \
    X(BorderWidth, Long, std::int32_t, Frame)                                                      \
    X(BorderColor, Long, std::uint32_t, Frame)                                                     \
    X(BorderLight, Long, std::uint32_t, Frame)                                                     \
    X(BorderShadow, Long, std::uint32_t, Frame)                                                    \
    X(InLineStyle, Long, std::int32_t, Frame)                                                      \
    X(OutLineStyle, Long, std::int32_t, Frame)                                                     \
    X(OutLineWidth, Long, std::int32_t, Frame)                                                     \
    X(InLineWidth, Long, std::int32_t, Frame)

/// One saved whole-control configuration: a plain copy of the control's
/// settings, independent of the control itself. Fields are in file order and
/// named after the properties whose values they hold. The arrays hold exactly
/// as many elements as their count fields say; the encoder refuses a record
/// where they differ, and the decoder never yields one.
struct LibraryRecord {
    /// A caption as the record stores it.
    struct CaptionEntry {
        std::u16string Text;      ///< the text drawn
        std::int32_t FontID = 0;  ///< index into Fonts
        double X = 0.0;           ///< centre as a fraction of the client width
        std::uint32_t Color = 0;  ///< text colour
        double Y = 0.0;           ///< centre as a fraction of the client height

        friend bool operator==(const CaptionEntry&, const CaptionEntry&) = default;
    };

#define ORV_RECORD_FIELD(Name, OrvType, CppT, Apply) CppT Name = CppT{};
    ORV_RECORD_SETTINGS(ORV_RECORD_FIELD)
#undef ORV_RECORD_FIELD
    std::int32_t LedNum = 0;                ///< number of LEDs
    std::vector<std::int32_t> LedStyleIDs;  ///< LedNum elements
    std::int32_t StyleNum = 0;              ///< number of styles
    std::vector<LibraryStyle> Styles;       ///< StyleNum elements
    std::int32_t CaptionNum = 0;            ///< number of captions
    std::vector<CaptionEntry> Captions;     ///< CaptionNum elements
    std::int32_t FontNum = 0;               ///< number of fonts
    std::vector<LibraryFont> Fonts;         ///< FontNum elements
    std::u16string Notes;                   ///< free text the user keeps with it
    std::u16string Description;             ///< the entry's name in the library list
    std::u16string Reserved;                ///< empty in every record this system makes

    friend bool operator==(const LibraryRecord&, const LibraryRecord&) = default;
};

/// A font size in points as a record stores it: whole points, halves to the
/// even neighbour (10.5 -> 10, 11.5 -> 12). Throws Failure(Overflow) when the
/// result does not fit a 16-bit Integer.
ORVLED_EXPORT std::int16_t LibraryFontSize(double points);

}  // namespace orv
