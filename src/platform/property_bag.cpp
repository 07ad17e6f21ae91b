#include "platform/property_bag.h"

#include "common/failure.h"
#include "platform/json_value.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cctype>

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
    case VarType::Picture: return !value.ToPicture() && defaultValue.IsEmpty();
    case VarType::Font: return !value.ToFont() && defaultValue.IsEmpty();
    default: break;
    }
    try {
        // The default in the value's own type: an integer default of 1 counts
        // as True for a Boolean.
        return value == defaultValue.ConvertTo(value.Type());
    } catch (const std::exception&) {
        return false;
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
        throw Failure(FailureCode::TypeMismatch,
                      "'" + std::string(name) + "' holds no readable value");
    }
    if (value.Type() == VarType::String &&
        (defaultValue.Type() == VarType::Double || defaultValue.Type() == VarType::Single)) {
        if (const auto number = json::NonFiniteNumber(value.ToString())) {
            return Variant::Double(*number);
        }
    }
    return value;
}

bool PropertyBag::Contains(std::string_view name) const { return Find(name) != std::string::npos; }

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
        out +=
            "  " + element(QString::fromStdString(key)) + ": " + element(json::FromVariant(value));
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
        throw BagError("at byte " + std::to_string(error.offset) + ": " +
                       error.errorString().toStdString());
    }
    if (!doc.isObject()) {
        throw BagError("at byte 0: a property bag is a JSON object");
    }
    // QJsonObject loses the order of its members; the bag's order only
    // matters for writing, and reading matches by name.
    PropertyBag bag;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bag.entries_.emplace_back(it.key().toStdString(), json::ToVariant(it.value()));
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

bool PropertyBag::operator==(const PropertyBag& other) const { return ToJson() == other.ToJson(); }

}  // namespace orv
