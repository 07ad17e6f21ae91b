/*
 * Moves a LibraryRecord into and out of a control that is reached only through Dispatch property
 * names. The scalar settings come from the ORV_RECORD_SETTINGS table: ToProperty and FromProperty
 * choose the Variant kind from each field's C++ type, and PutSettings writes the rows of one
 * phase. Array items are reached through the selector properties LedID, StyleID, CaptionID and
 * FontID: put an index, then read or write that item's properties. CaptureControl restores the
 * selectors when it finishes. ApplyToControl writes frame, fonts, captions, layout, styles, LEDs
 * and value in that order, with AutoRedraw off.
 */
#include "library/record_transfer.h"

#include "library/logging.h"

#include <QString>

#include <type_traits>

namespace orv {
namespace {

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

Variant L(std::int32_t v) { return Variant::Long(v); }
Variant C(std::uint32_t v) { return Variant::Color(v); }
Variant B(bool v) { return Variant::Boolean(v); }

// A count of zero or less gives an empty array; for example, LedNum -1 makes no LED loop run.
std::size_t Count(std::int32_t n) { return n > 0 ? std::size_t(n) : 0; }

// A setting of the record as the property's value, and back.
Variant ToProperty(bool v) { return B(v); }
// An Integer setting is sent widened to a Long; FromProperty reads it back through ToInteger.
Variant ToProperty(std::int16_t v) { return L(v); }
Variant ToProperty(std::int32_t v) { return L(v); }
Variant ToProperty(std::uint32_t v) { return C(v); }
template <typename T>
T FromProperty(const Variant& v)
{
    if constexpr (std::is_same_v<T, bool>) {
        return v.ToBool();
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return v.ToInteger();
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return v.ToColor();
    } else {
        // Any field type outside these four stops compilation here.
        static_assert(std::is_same_v<T, std::int32_t>);
        return v.ToLong();
    }
}

// Own is never passed to PutSettings, so the AutoRedraw row is written only by ApplyToControl
// itself.
enum class ApplyPhase {
    Frame,
    Layout,
    Value,
    Own
};

// Puts the record's settings of one phase, in file order.
void PutSettings(Dispatch& c, const LibraryRecord& r, ApplyPhase phase)
{
// Expands to one test per table row; with Layout, only LedHeight through SizeMode are put, in
// table order.
#define ORV_PUT_SETTING(Name, OrvType, CppT, Apply)                                                \
    if (phase == ApplyPhase::Apply) {                                                              \
        c.Put(#Name, ToProperty(r.Name));                                                          \
    }
    ORV_RECORD_SETTINGS(ORV_PUT_SETTING)
#undef ORV_PUT_SETTING
}

}  // namespace

LibraryRecord CaptureControl(Dispatch& c)
{
    // The selectors are saved before the loops move them and are put back at the end.
    const Variant ledId = c.Get("LedID");
    const Variant styleId = c.Get("StyleID");
    const Variant captionId = c.Get("CaptionID");
    const Variant fontId = c.Get("FontID");

    LibraryRecord r;
#define ORV_GET_SETTING(Name, OrvType, CppT, Apply) r.Name = FromProperty<CppT>(c.Get(#Name));
    ORV_RECORD_SETTINGS(ORV_GET_SETTING)
#undef ORV_GET_SETTING

    r.LedNum = c.Get("LedNum").ToLong();
    // Each loop is bounded by the vector size, so a negative count reads nothing.
    r.LedStyleIDs.resize(Count(r.LedNum));
    for (std::size_t i = 0; i < r.LedStyleIDs.size(); ++i) {
        // The LED index must be put before LedStyleID is read, because the control answers for the
        // selected item.
        c.Put("LedID", L(std::int32_t(i)));
        r.LedStyleIDs[i] = c.Get("LedStyleID").ToLong();
    }

    r.StyleNum = c.Get("StyleNum").ToLong();
    r.Styles.resize(Count(r.StyleNum));
    for (std::size_t i = 0; i < r.Styles.size(); ++i) {
        c.Put("StyleID", L(std::int32_t(i)));
        LibraryStyle& s = r.Styles[i];
        s.Library = c.Get("StyleLibrary").ToLong();
        s.Shape = c.Get("StyleShape").ToLong();
        s.OnColor = c.Get("StyleOnColor").ToColor();
        s.OffColor = c.Get("StyleOffColor").ToColor();
    }

    r.CaptionNum = c.Get("CaptionNum").ToLong();
    r.Captions.resize(Count(r.CaptionNum));
    for (std::size_t i = 0; i < r.Captions.size(); ++i) {
        c.Put("CaptionID", L(std::int32_t(i)));
        LibraryRecord::CaptionEntry& e = r.Captions[i];
        e.Text = FromQString(c.Get("CaptionText").ToString());
        e.FontID = c.Get("CaptionFontID").ToLong();
        e.X = c.Get("CaptionX").ToDouble();
        e.Y = c.Get("CaptionY").ToDouble();
        e.Color = c.Get("CaptionColor").ToColor();
    }

    r.FontNum = c.Get("FontNum").ToLong();
    r.Fonts.resize(Count(r.FontNum));
    for (std::size_t i = 0; i < r.Fonts.size(); ++i) {
        c.Put("FontID", L(std::int32_t(i)));
        const FontPtr font = c.Get("Font").ToFont();
        LibraryFont& f = r.Fonts[i];
        f.Bold = font->Bold();
        f.Italic = font->Italic();
        f.Name = FromQString(font->Name());
        // Rounds to whole points and throws Failure(Overflow) when the result does not fit 16
        // bits.
        f.Size = LibraryFontSize(font->Size());
        f.Strikethrough = font->Strikethrough();
        f.Underline = font->Underline();
        f.Weight = font->Weight();
    }

    c.Put("LedID", ledId);
    c.Put("StyleID", styleId);
    c.Put("CaptionID", captionId);
    c.Put("FontID", fontId);
    return r;
}

void ApplyToControl(Dispatch& c, const LibraryRecord& r)
{
    // Kept so the catch block can put it back.
    const Variant autoRedraw = c.Get("AutoRedraw");
    try {
        // Turned off first so that the many puts below do not each redraw the control.
        c.Put("AutoRedraw", B(false));
        PutSettings(c, r, ApplyPhase::Frame);

        // The count is set before the loop, so every FontID the loop selects already exists.
        c.Put("FontNum", L(r.FontNum));
        for (std::size_t i = 0; i < r.Fonts.size(); ++i) {
            c.Put("FontID", L(std::int32_t(i)));
            // The control's own font object: these sets change its font in place.
            const FontPtr font = c.Get("Font").ToFont();
            const LibraryFont& f = r.Fonts[i];
            font->SetBold(f.Bold);
            font->SetItalic(f.Italic);
            font->SetName(ToQString(f.Name));
            font->SetSize(f.Size);
            font->SetStrikethrough(f.Strikethrough);
            font->SetUnderline(f.Underline);
            font->SetWeight(f.Weight);
        }

        // Captions are written after the fonts, so each CaptionFontID names a font the control
        // already holds.
        c.Put("CaptionNum", L(r.CaptionNum));
        for (std::size_t i = 0; i < r.Captions.size(); ++i) {
            c.Put("CaptionID", L(std::int32_t(i)));
            const LibraryRecord::CaptionEntry& e = r.Captions[i];
            c.Put("CaptionText", Variant::String(ToQString(e.Text)));
            c.Put("CaptionFontID", L(e.FontID));
            c.Put("CaptionX", Variant::Double(e.X));
            c.Put("CaptionY", Variant::Double(e.Y));
            c.Put("CaptionColor", C(e.Color));
        }

        PutSettings(c, r, ApplyPhase::Layout);

        c.Put("StyleNum", L(r.StyleNum));
        for (std::size_t i = 0; i < r.Styles.size(); ++i) {
            c.Put("StyleID", L(std::int32_t(i)));
            const LibraryStyle& s = r.Styles[i];
            c.Put("StyleLibrary", L(s.Library));
            c.Put("StyleShape", L(s.Shape));
            c.Put("StyleOnColor", C(s.OnColor));
            c.Put("StyleOffColor", C(s.OffColor));
        }

        // LEDs come after the styles, so each LedStyleID refers to a style that is already in
        // place.
        c.Put("LedNum", L(r.LedNum));
        for (std::size_t i = 0; i < r.LedStyleIDs.size(); ++i) {
            c.Put("LedID", L(std::int32_t(i)));
            c.Put("LedStyleID", L(r.LedStyleIDs[i]));
        }

        // The value phase runs last, after LedNum; ValueMode is put before Value, in table order.
        PutSettings(c, r, ApplyPhase::Value);

        c.Put("AutoRedraw", B(r.AutoRedraw));
        // With AutoRedraw left off, the control is redrawn once explicitly.
        if (!r.AutoRedraw) {
            c.Call("Refresh");
        }
        // The selectors end at 0 rather than at their earlier values.
        c.Put("LedID", L(0));
        c.Put("StyleID", L(0));
        c.Put("CaptionID", L(0));
        c.Put("FontID", L(0));
    } catch (...) {
        try {
            c.Put("AutoRedraw", autoRedraw);
        } catch (const std::exception& e) {
            // The first failure is the one to report.
            qCDebug(LibraryLog) << "AutoRedraw not put back:" << e.what();
        } catch (...) {
            qCDebug(LibraryLog) << "AutoRedraw not put back";
        }
        throw;
    }
}

}  // namespace orv
