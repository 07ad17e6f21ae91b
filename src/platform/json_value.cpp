#include "platform/json_value.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::json {

QJsonValue FromNumber(double value)
{
    // Qt would write NaN and infinity as null, which reads back as nothing.
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    return value;
}

QJsonValue FromColor(OleColor color)
{
    // The bits as a Long, as the automation interface reads a colour.
    return static_cast<std::int32_t>(color);
}

QJsonValue FromFont(const FontPtr& font)
{
    if (!font) {
        return QJsonValue();
    }
    return QJsonObject{{QStringLiteral("Name"), font->Name()},
                       {QStringLiteral("Size"), FromNumber(font->Size())},
                       {QStringLiteral("Bold"), font->Bold()},
                       {QStringLiteral("Italic"), font->Italic()},
                       {QStringLiteral("Underline"), font->Underline()},
                       {QStringLiteral("Strikethrough"), font->Strikethrough()},
                       {QStringLiteral("Weight"), int(font->Weight())},
                       {QStringLiteral("Charset"), int(font->Charset())}};
}

QJsonValue FromPicture(const PicturePtr& picture, PictureForm form)
{
    if (!HasImage(picture)) {
        return QJsonObject{{QStringLiteral("empty"), true}};
    }
    if (form == PictureForm::Size) {
        return QJsonObject{{QStringLiteral("width"), picture->Width()},
                           {QStringLiteral("height"), picture->Height()}};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture->image().save(&buffer, "PNG");
    return QJsonObject{{QStringLiteral("png"), QString::fromLatin1(png.toBase64())}};
}

QJsonValue FromVariant(const Variant& value, PictureForm form)
{
    switch (value.Type()) {
    case VarType::Empty: return QJsonValue();
    case VarType::Boolean: return value.ToBool();
    case VarType::Integer:
    case VarType::Long: return value.ToLong();
    case VarType::Color: return FromColor(value.ToColor());
    case VarType::Single:
    case VarType::Double: return FromNumber(value.ToDouble());
    case VarType::String: return value.ToString();
    case VarType::Picture: return FromPicture(value.ToPicture(), form);
    case VarType::Font: return FromFont(value.ToFont());
    }
    return QJsonValue();
}

std::optional<double> NonFiniteNumber(const QString& text)
{
    if (text == u"NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == u"Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == u"-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

namespace {

Variant FontFromJson(const QJsonObject& o)
{
    auto font = std::make_shared<Font>();
    font->SetName(o.value(QStringLiteral("Name")).toString());
    const QJsonValue size = o.value(QStringLiteral("Size"));
    font->SetSize(NonFiniteNumber(size.toString()).value_or(size.toDouble(9.0)));
    font->SetWeight(
        std::int16_t(std::clamp(o.value(QStringLiteral("Weight")).toInt(400), 0, 1000)));
    if (o.contains(QStringLiteral("Bold")) && !o.contains(QStringLiteral("Weight"))) {
        font->SetBold(o.value(QStringLiteral("Bold")).toBool());
    }
    font->SetItalic(o.value(QStringLiteral("Italic")).toBool());
    font->SetUnderline(o.value(QStringLiteral("Underline")).toBool());
    font->SetStrikethrough(o.value(QStringLiteral("Strikethrough")).toBool());
    font->SetCharset(std::int16_t(std::clamp(o.value(QStringLiteral("Charset")).toInt(0), 0, 255)));
    return Variant::Font(std::move(font));
}

}  // namespace

Variant ToVariant(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool: return Variant::Boolean(json.toBool());
    case QJsonValue::Double: {
        const double d = json.toDouble();
        if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
            return Variant::Long(std::int32_t(d));
        }
        return Variant::Double(d);
    }
    case QJsonValue::String: return Variant::String(json.toString());
    case QJsonValue::Object: {
        const QJsonObject o = json.toObject();
        if (o.value(QStringLiteral("empty")).toBool()) {
            return Variant::Picture(std::make_shared<Picture>());
        }
        if (o.contains(QStringLiteral("png"))) {
            const QByteArray png =
                QByteArray::fromBase64(o.value(QStringLiteral("png")).toString().toLatin1());
            QImage image;
            if (!image.loadFromData(png, "PNG")) {
                return {};
            }
            return Variant::Picture(MakePicture(std::move(image)));
        }
        if (o.value(QStringLiteral("Name")).isString()) {
            return FontFromJson(o);
        }
        return {};
    }
    default: return {};
    }
}

}  // namespace orv::json
