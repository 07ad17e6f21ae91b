#include "platform/property_bag.h"

#include "common/failure.h"
#include "platform/file_access.h"
#include "platform/json_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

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

// Qt's own text is in the user's language; the rest of the line is not.
std::string ParseErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::NoError: break;
    case QJsonParseError::UnterminatedObject: return "unterminated object";
    case QJsonParseError::MissingNameSeparator: return "missing name separator";
    case QJsonParseError::UnterminatedArray: return "unterminated array";
    case QJsonParseError::MissingValueSeparator: return "missing value separator";
    case QJsonParseError::IllegalValue: return "illegal value";
    case QJsonParseError::TerminationByNumber: return "invalid termination by number";
    case QJsonParseError::IllegalNumber: return "illegal number";
    case QJsonParseError::IllegalEscapeSequence: return "invalid escape sequence";
    case QJsonParseError::IllegalUTF8String: return "invalid UTF8 string";
    case QJsonParseError::UnterminatedString: return "unterminated string";
    case QJsonParseError::MissingObject: return "object is missing after a comma";
    case QJsonParseError::DeepNesting: return "too deeply nested document";
    case QJsonParseError::DocumentTooLarge: return "too large document";
    case QJsonParseError::GarbageAtEnd: return "garbage at the end of the document";
    }
    return "not JSON";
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
        // The first of several spellings of one name wins, as a scan would
        // find it: the first written, or for a bag read from a file the
        // first in FromJson's sorted order.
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
                       ParseErrorText(error.error));
    }
    if (!doc.isObject()) {
        throw BagError("at byte 0: a property bag is a JSON object");
    }
    // QJsonObject loses the order of its members and gives them sorted by
    // key (UTF-16 code units): of keys that differ only in letter case the
    // one that sorts first, upper case before lower, is the one Read finds.
    // Otherwise the order only matters for writing, and reading matches by
    // name.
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
    std::string bytes;
    try {
        bytes = ReadWholeFile(path, kMaxFileBytes);
    } catch (const FileError& e) {
        throw BagError(e.what());
    }
    try {
        return FromJson(QByteArray(bytes.data(), qsizetype(bytes.size())));
    } catch (const BagError& e) {
        throw BagError(QuotedPath(path) + " is not a property bag, " + e.what());
    }
}

void PropertyBag::Save(const std::string& path) const
{
    const QByteArray json = ToJson();
    WriteOptions options;
    // /dev/stdout or a pipe the user names takes the bag as a shell's '>' would.
    options.intoDevices = true;
    try {
        WriteFileAtomically(path, std::string_view(json.constData(), std::size_t(json.size())),
                            options);
    } catch (const FileError& e) {
        throw BagError(e.what());
    }
}

bool PropertyBag::operator==(const PropertyBag& other) const { return ToJson() == other.ToJson(); }

}  // namespace orv
