#include "apps/tools/control_dump.h"

#include "common/failure.h"
#include "platform/json_value.h"

#include <QJsonArray>

namespace orv::tools {
namespace {

QString Name(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QJsonValue ValueJson(const Variant& v) { return json::FromVariant(v, json::PictureForm::Size); }

QJsonValue PictureJson(const PicturePtr& picture)
{
    return json::FromPicture(picture, json::PictureForm::Size);
}

QJsonObject StateJson(const LedState& s)
{
    QJsonArray styleIds;
    for (std::int32_t id : s.LedStyleIDs()) {
        styleIds.append(id);
    }
    QJsonArray lit;
    for (std::uint8_t l : s.LedLit()) {
        lit.append(int(l));
    }
    QJsonArray styles;
    for (const StyleEntry& style : s.Styles()) {
        styles.append(QJsonObject{{QStringLiteral("OnColor"), json::FromColor(style.OnColor)},
                                  {QStringLiteral("OffColor"), json::FromColor(style.OffColor)},
                                  {QStringLiteral("OnPicture"), PictureJson(style.OnPicture)},
                                  {QStringLiteral("OffPicture"), PictureJson(style.OffPicture)},
                                  {QStringLiteral("Shape"), style.Shape},
                                  {QStringLiteral("Library"), style.Library}});
    }
    QJsonArray captions;
    for (const CaptionEntry& caption : s.Captions()) {
        captions.append(QJsonObject{{QStringLiteral("Text"), caption.Text},
                                    {QStringLiteral("FontID"), caption.FontID},
                                    {QStringLiteral("X"), json::FromNumber(caption.X)},
                                    {QStringLiteral("Color"), json::FromColor(caption.Color)},
                                    {QStringLiteral("Y"), json::FromNumber(caption.Y)}});
    }
    QJsonArray fonts;
    for (const FontPtr& font : s.Fonts()) {
        fonts.append(json::FromFont(font));
    }
    return {{QStringLiteral("LedStyleIDs"), styleIds},  {QStringLiteral("LedLit"), lit},
            {QStringLiteral("LastValue"), s.LastValue}, {QStringLiteral("Styles"), styles},
            {QStringLiteral("Captions"), captions},     {QStringLiteral("Fonts"), fonts}};
}

}  // namespace

QJsonObject DumpControl(LedControl& control)
{
    QJsonObject dump;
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
