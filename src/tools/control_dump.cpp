/*
 * Turns an LED control into JSON for inspection. DumpControl walks the member table by slot, reads
 * each readable member through Invoke, and converts the result with ValueJson. It then adds the
 * control's LedState under "state", built by StateJson. PictureJson and FontJson serve both paths,
 * so pictures and fonts look the same wherever they appear.
 */
#include "tools/control_dump.h"

#include "common/failure.h"

#include <QJsonArray>

namespace orv::tools {
namespace {

QString Name(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QJsonValue ValueJson(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Empty: return QJsonValue();
    case VarType::Boolean: return v.ToBool();
    case VarType::Integer:
    case VarType::Long: return v.ToLong();
    // Colours go through double rather than a signed integer, so values with the top bit set, such
    // as &H8000000F, stay positive; a JSON double holds every 32-bit value exactly.
    case VarType::Color: return double(v.ToColor());
    case VarType::Single:
    case VarType::Double: return v.ToDouble();
    case VarType::String: return v.ToString();
    case VarType::Picture: return PictureJson(v.ToPicture());
    case VarType::Font: return FontJson(v.ToFont());
    }
    // Reached only for a type the switch does not list, which shows as null.
    return QJsonValue();
}

QJsonObject StateJson(const LedState& s)
{
    QJsonArray styleIds;
    for (std::int32_t id : s.LedStyleIDs) {
        styleIds.append(id);
    }
    QJsonArray lit;
    for (std::uint8_t l : s.LedLit) {
        // Widened to int so each flag is written as a JSON number.
        lit.append(int(l));
    }
    QJsonArray styles;
    for (const StyleEntry& style : s.Styles) {
        styles.append(QJsonObject{{QStringLiteral("OnColor"), double(style.OnColor)},
                                  {QStringLiteral("OffColor"), double(style.OffColor)},
                                  {QStringLiteral("OnPicture"), PictureJson(style.OnPicture)},
                                  {QStringLiteral("OffPicture"), PictureJson(style.OffPicture)},
                                  {QStringLiteral("Shape"), style.Shape},
                                  {QStringLiteral("Library"), style.Library}});
    }
    QJsonArray captions;
    for (const CaptionEntry& caption : s.Captions) {
        captions.append(QJsonObject{{QStringLiteral("Text"), caption.Text},
                                    {QStringLiteral("FontID"), caption.FontID},
                                    {QStringLiteral("X"), caption.X},
                                    {QStringLiteral("Color"), double(caption.Color)},
                                    {QStringLiteral("Y"), caption.Y}});
    }
    QJsonArray fonts;
    for (const FontPtr& font : s.Fonts) {
        fonts.append(FontJson(font));
    }
    return {{QStringLiteral("LedStyleIDs"), styleIds}, {QStringLiteral("LedLit"), lit},
            {QStringLiteral("LastValue"), s.LastValue}, {QStringLiteral("Styles"), styles},
            {QStringLiteral("Captions"), captions},     {QStringLiteral("Fonts"), fonts}};
}

}  // namespace

QJsonValue PictureJson(const PicturePtr& picture)
{
    // Only the pixel size of a picture is shown, never its content, so two different images of the
    // same size dump alike.
    if (!HasImage(picture)) {
        return QJsonObject{{QStringLiteral("empty"), true}};
    }
    return QJsonObject{{QStringLiteral("width"), picture->Width()}, {QStringLiteral("height"), picture->Height()}};
}

QJsonValue FontJson(const FontPtr& font)
{
    // A null font becomes JSON null, so a missing entry in Fonts still keeps its place in the
    // array.
    if (!font) {
        return QJsonValue();
    }
    return QJsonObject{{QStringLiteral("Name"), font->Name()},
                       {QStringLiteral("Size"), font->Size()},
                       {QStringLiteral("Bold"), font->Bold()},
                       {QStringLiteral("Italic"), font->Italic()},
                       {QStringLiteral("Underline"), font->Underline()},
                       {QStringLiteral("Strikethrough"), font->Strikethrough()},
                       {QStringLiteral("Weight"), int(font->Weight())},
                       {QStringLiteral("Charset"), int(font->Charset())}};
}

QJsonObject DumpControl(LedControl& control)
{
    QJsonObject dump;
    // QJsonObject keeps its keys sorted, so the dump lists members by name rather than by slot,
    // and a later member with an already used name replaces the earlier one.
    for (std::size_t slot = 0; slot < control.MemberCount(); ++slot) {
        const MemberInfo& member = control.MemberAt(slot);
        if (!member.Can(InvokeKind::Get)) {
            continue;
        }
        // An element of an empty array has no value to show.
        try {
            dump.insert(Name(member.name), ValueJson(control.Invoke(member.id, InvokeKind::Get)));
        } catch (const Failure&) {
            dump.insert(Name(member.name), QJsonValue());
        }
    }
    dump.insert(QStringLiteral("state"), StateJson(control.State()));
    return dump;
}

}  // namespace orv::tools
