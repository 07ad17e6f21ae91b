#include "platform/property_bag.h"

#include "common/failure.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace orv {
namespace {

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

bool EqualsDefault(const Variant& value, const Variant& defaultValue)
{
    switch (value.Type()) {
    case VarType::Picture:
        return !value.ToPicture() && defaultValue.IsEmpty();
    case VarType::Font:
        return !value.ToFont() && defaultValue.IsEmpty();
    default:
        break;
    }
    try {
        // The default in the value's own type: an integer default of 1 counts
        // as True for a Boolean.
        return value == defaultValue.ConvertTo(value.Type());
    } catch (const std::exception&) {
        return false;
    }
}

// JSON has no NaN or infinity (Qt writes them as null, which reads back as
// nothing); they go as text, and finite numbers as themselves.
QJsonValue NumberToJson(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    return value;
}

std::optional<double> NonFiniteFromText(const QString& text)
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

QJsonValue PictureToJson(const PicturePtr& picture)
{
    if (!HasImage(picture)) {
        return QJsonObject{{QStringLiteral("empty"), true}};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture->image().save(&buffer, "PNG");
    return QJsonObject{{QStringLiteral("png"), QString::fromLatin1(png.toBase64())}};
}

QJsonValue FontToJson(const FontPtr& font)
{
    return QJsonObject{{QStringLiteral("Name"), font->Name()},
                       {QStringLiteral("Size"), NumberToJson(font->Size())},
                       {QStringLiteral("Bold"), font->Bold()},
                       {QStringLiteral("Italic"), font->Italic()},
                       {QStringLiteral("Underline"), font->Underline()},
                       {QStringLiteral("Strikethrough"), font->Strikethrough()},
                       {QStringLiteral("Weight"), int(font->Weight())},
                       {QStringLiteral("Charset"), int(font->Charset())}};
}

QJsonValue ToJson(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Empty: return QJsonValue();
    case VarType::Boolean: return v.ToBool();
    case VarType::Integer:
    case VarType::Long:
    case VarType::Color: return v.ToLong();
    case VarType::Single:
    case VarType::Double: return NumberToJson(v.ToDouble());
    case VarType::String: return v.ToString();
    case VarType::Picture: return PictureToJson(v.ToPicture());
    case VarType::Font: return v.ToFont() ? FontToJson(v.ToFont()) : QJsonValue();
    }
    return QJsonValue();
}

// A JSON value back as a bag value; Empty for anything without a bag form.
Variant FromJson(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return Variant::Boolean(json.toBool());
    case QJsonValue::Double: {
        const double d = json.toDouble();
        if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
            return Variant::Long(std::int32_t(d));
        }
        return Variant::Double(d);
    }
    case QJsonValue::String:
        return Variant::String(json.toString());
    case QJsonValue::Object: {
        const QJsonObject o = json.toObject();
        if (o.value(QStringLiteral("empty")).toBool()) {
            return Variant::Picture(std::make_shared<Picture>());
        }
        if (o.contains(QStringLiteral("png"))) {
            const QByteArray png = QByteArray::fromBase64(o.value(QStringLiteral("png")).toString().toLatin1());
            QImage image;
            if (!image.loadFromData(png, "PNG")) {
                return {};
            }
            return Variant::Picture(MakePicture(std::move(image)));
        }
        if (o.value(QStringLiteral("Name")).isString()) {
            auto font = std::make_shared<Font>();
            font->SetName(o.value(QStringLiteral("Name")).toString());
            const QJsonValue size = o.value(QStringLiteral("Size"));
            font->SetSize(NonFiniteFromText(size.toString()).value_or(size.toDouble(9.0)));
            font->SetWeight(std::int16_t(std::clamp(o.value(QStringLiteral("Weight")).toInt(400), 0, 1000)));
            if (o.contains(QStringLiteral("Bold")) && !o.contains(QStringLiteral("Weight"))) {
                font->SetBold(o.value(QStringLiteral("Bold")).toBool());
            }
            font->SetItalic(o.value(QStringLiteral("Italic")).toBool());
            font->SetUnderline(o.value(QStringLiteral("Underline")).toBool());
            font->SetStrikethrough(o.value(QStringLiteral("Strikethrough")).toBool());
            font->SetCharset(std::int16_t(std::clamp(o.value(QStringLiteral("Charset")).toInt(0), 0, 255)));
            return Variant::Font(std::move(font));
        }
        return {};
    }
    default:
        return {};
    }
}

}  // namespace

std::size_t PropertyBag::Find(std::string_view name) const
{
    const auto it = index_.find(Folded(name));
    return it == index_.end() ? std::string::npos : it->second;
}

void PropertyBag::Reindex()
{
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The first of several spellings of one name wins, as a scan would find it.
        index_.emplace(Folded(entries_[i].first), i);
    }
}

Variant PropertyBag::Read(std::string_view name, const Variant& defaultValue) const
{
    const std::size_t at = Find(name);
    if (at == std::string::npos) {
        return defaultValue;
    }
    const Variant& value = entries_[at].second;
    if (value.IsEmpty()) {
        throw Failure(FailureCode::TypeMismatch, "'" + std::string(name) + "' holds no readable value");
    }
    if (value.Type() == VarType::String &&
        (defaultValue.Type() == VarType::Double || defaultValue.Type() == VarType::Single)) {
        if (const auto number = NonFiniteFromText(value.ToString())) {
            return Variant::Double(*number);
        }
    }
    return value;
}

bool PropertyBag::Contains(std::string_view name) const
{
    return Find(name) != std::string::npos;
}

void PropertyBag::Write(std::string_view name, const Variant& value, const Variant& defaultValue)
{
    // A second write of a name replaces the first, in its place.
    const std::size_t at = Find(name);
    if (EqualsDefault(value, defaultValue)) {
        if (at != std::string::npos) {
            entries_.erase(entries_.begin() + std::ptrdiff_t(at));
            Reindex();
        }
        return;
    }
    if (at != std::string::npos) {
        entries_[at].second = value;
    } else {
        index_.emplace(Folded(name), entries_.size());
        entries_.emplace_back(std::string(name), value);
    }
}

QByteArray PropertyBag::ToJson() const
{
    // QJsonObject sorts its keys, but the file keeps the order written: the
    // object is put together member by member, each part escaped by Qt as the
    // single element of an array.
    const auto element = [](const QJsonValue& value) {
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    QByteArray out = "{\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& [key, value] = entries_[i];
        out += "  " + element(QString::fromStdString(key)) + ": " + element(orv::ToJson(value));
        out += i + 1 < entries_.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

PropertyBag PropertyBag::FromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw BagError("at byte " + std::to_string(error.offset) + ": " + error.errorString().toStdString());
    }
    if (!doc.isObject()) {
        throw BagError("at byte 0: a property bag is a JSON object");
    }
    // QJsonObject loses the order of its members; the bag's order only
    // matters for writing, and reading matches by name.
    PropertyBag bag;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bag.entries_.emplace_back(it.key().toStdString(), orv::FromJson(it.value()));
    }
    bag.Reindex();
    return bag;
}

PropertyBag PropertyBag::Load(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw BagError("cannot read '" + path + "': " + file.errorString().toStdString());
    }
    try {
        return FromJson(file.readAll());
    } catch (const BagError& e) {
        throw BagError("'" + path + "' is not a property bag, " + e.what());
    }
}

void PropertyBag::Save(const std::string& path) const
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(ToJson()) < 0 || !file.commit()) {
        throw BagError("cannot write '" + path + "': " + file.errorString().toStdString());
    }
}

bool PropertyBag::operator==(const PropertyBag& other) const
{
    return ToJson() == other.ToJson();
}

}  // namespace orv
