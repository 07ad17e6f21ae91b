/*
 * Implements the conversions of the automation Variant. Each value is stored in a std::variant
 * tagged by VarType: every integer type and colours are held as int64, and both float types as
 * double. Each numeric To... conversion goes through NumericValue, which also parses numeric text
 * with ParseNumber. The narrower conversions range-check that result and throw Failure(Overflow),
 * while types with no numeric or text form throw Failure(TypeMismatch). ConvertTo calls the
 * matching To... and wraps the result with the factory of the target type.
 */
#include "platform/variant.h"

#include "common/failure.h"
#include "common/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orv {
namespace {

// Numeric text as a client would type it: decimal with an optional exponent,
// or &H / &O integers, with blanks around. Anything else is not a number.
bool ParseNumber(const QString& text, double& value)
{
    // Blanks around the number are allowed; text with nothing left after trimming is never a
    // number.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    bool ok = false;
    // Hex text within 32 bits keeps its bits as a signed Long. For example, &HFFFF reads 65535,
    // and &H80000000 reads 2147483648 - 4294967296 = -2147483648.
    if (t.startsWith(u"&H", Qt::CaseInsensitive)) {
        const qlonglong v = t.mid(2).toLongLong(&ok, 16);
        value = double(v > 0xFFFFFFFFLL ? v : (v > 0x7FFFFFFFLL ? v - 0x100000000LL : v));
        // Text past 0xFFFFFFFF, or with non-hex digits, is refused even though value was written.
        return ok && v <= 0xFFFFFFFFLL;
    }
    // Octal follows the same 32-bit rule: &O37777777777 (0xFFFFFFFF) reads -1.
    if (t.startsWith(u"&O", Qt::CaseInsensitive)) {
        const qlonglong v = t.mid(2).toLongLong(&ok, 8);
        value = double(v > 0x7FFFFFFFLL ? v - 0x100000000LL : v);
        return ok && v <= 0xFFFFFFFFLL;
    }
    const std::string ascii = t.toStdString();
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    // std::from_chars takes a leading '-' but not '+', so a '+' is skipped here. begin is valid
    // because the text is not empty.
    if (*begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be consumed. Out-of-range input such as 1e400 fails with an error, and
    // isfinite refuses inf and nan, which from_chars would otherwise accept.
    return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

const char* TypeName(VarType type)
{
    switch (type) {
    case VarType::Empty: return "Empty";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::String: return "String";
    case VarType::Color: return "OLE_COLOR";
    case VarType::Picture: return "Picture";
    case VarType::Font: return "Font";
    }
    return "?";
}

Variant Variant::Boolean(bool value) { return {VarType::Boolean, value}; }
Variant Variant::Integer(std::int16_t value) { return {VarType::Integer, std::int64_t(value)}; }
Variant Variant::Long(std::int32_t value) { return {VarType::Long, std::int64_t(value)}; }
Variant Variant::Single(float value) { return {VarType::Single, double(value)}; }
Variant Variant::Double(double value) { return {VarType::Double, value}; }
Variant Variant::String(QString value) { return {VarType::String, std::move(value)}; }
Variant Variant::Color(OleColor value) { return {VarType::Color, std::int64_t(value)}; }
Variant Variant::Picture(PicturePtr value) { return {VarType::Picture, std::move(value)}; }
Variant Variant::Font(FontPtr value) { return {VarType::Font, std::move(value)}; }

bool Variant::IsNumeric() const noexcept
{
    switch (type_) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Color: return true;
    default: return false;
    }
}

double Variant::NumericValue() const
{
    switch (type_) {
    case VarType::Empty: return 0.0;
    // True is -1, so a Boolean read as a number gives -1 or 0.
    case VarType::Boolean: return std::get<bool>(storage_) ? -1.0 : 0.0;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Color: return double(std::get<std::int64_t>(storage_));
    case VarType::Single:
    case VarType::Double: return std::get<double>(storage_);
    case VarType::String: {
        double value = 0.0;
        if (!ParseNumber(std::get<QString>(storage_), value)) {
            // For example, the String "abc" throws TypeMismatch; the String " 12.5 " reads 12.5.
            throw Failure(FailureCode::TypeMismatch,
                          "'" + std::get<QString>(storage_).toStdString() + "' is not a number");
        }
        return value;
    }
    // Pictures and fonts fall through to the throw after the switch.
    case VarType::Picture:
    case VarType::Font: break;
    }
    throw Failure(FailureCode::TypeMismatch, std::string(TypeName(type_)) + " is not a number");
}

bool Variant::ToBool() const
{
    // Only the words True and False, in any case and with blanks around, are taken as text. Other
    // strings are read as numbers, so "yes" throws TypeMismatch and "0" reads false.
    if (type_ == VarType::String) {
        const QString t = std::get<QString>(storage_).trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return NumericValue() != 0.0;
}

std::int16_t Variant::ToInteger() const
{
    // Goes through ToLong for the rounding, then narrows. For example, 40000 throws Overflow, and
    // -32768 fits.
    const std::int32_t v = ToLong();
    if (v < INT16_MIN || v > INT16_MAX) {
        throw Failure(FailureCode::Overflow, std::to_string(v) + " does not fit in 16 bits");
    }
    return std::int16_t(v);
}

std::int32_t Variant::ToLong() const
{
    // For example, the system colour 0x8000000F, stored as 2147483663, reads -2147483633 instead
    // of overflowing the Long range.
    if (type_ == VarType::Color) {
        // A colour read as a Long keeps its bits: system colours are negative.
        return std::int32_t(std::uint32_t(std::get<std::int64_t>(storage_)));
    }
    return RoundToLong(NumericValue());
}

float Variant::ToSingle() const
{
    const double v = ToDouble();
    // Only finite values are range-checked: 1e39 throws Overflow, and smaller values are rounded
    // to float precision.
    if (std::isfinite(v) && std::abs(v) > double(std::numeric_limits<float>::max())) {
        throw Failure(FailureCode::Overflow);
    }
    return float(v);
}

double Variant::ToDouble() const { return NumericValue(); }

QString Variant::ToString() const
{
    switch (type_) {
    case VarType::Empty: return {};
    case VarType::String: return std::get<QString>(storage_);
    case VarType::Boolean:
        return std::get<bool>(storage_) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Color: return QString::number(std::get<std::int64_t>(storage_));
    case VarType::Single:
    // Singles are stored widened, so Single(0.1f) prints its float value to 15 digits as
    // "0.100000001490116".
    case VarType::Double: return QString::number(std::get<double>(storage_), 'g', 15);
    case VarType::Picture:
    case VarType::Font: break;
    }
    throw Failure(FailureCode::TypeMismatch, std::string(TypeName(type_)) + " is not text");
}

OleColor Variant::ToColor() const
{
    if (type_ == VarType::Color) {
        return OleColor(std::get<std::int64_t>(storage_));
    }
    // Colours arrive as Longs (negative for system colours) or as unsigned
    // numbers; both keep their 32 bits.
    const double v = NumericValue();
    // The .5 limits match rounding to the nearest integer. Values that would round past 0xFFFFFFFF
    // overflow, and values that round above 2147483647 are moved down by 2^32 so that the Long
    // rounding can hold them. For example, 4294967295 becomes -1, which is 0xFFFFFFFF.
    if (v >= 4294967295.5) {
        throw Failure(FailureCode::Overflow, "colour out of range");
    }
    if (v >= 2147483647.5) {
        return OleColor(std::uint32_t(RoundToLong(v - 4294967296.0)));
    }
    // Negative Longs keep their bits through the unsigned cast: -2147483633 gives 0x8000000F.
    return OleColor(std::uint32_t(RoundToLong(v)));
}

PicturePtr Variant::ToPicture() const
{
    if (type_ == VarType::Picture) {
        return std::get<PicturePtr>(storage_);
    }
    // Empty reads as no picture, so a cleared property converts without failing.
    if (type_ == VarType::Empty) {
        return nullptr;
    }
    throw Failure(FailureCode::TypeMismatch, std::string(TypeName(type_)) + " is not a picture");
}

FontPtr Variant::ToFont() const
{
    if (type_ == VarType::Font) {
        return std::get<FontPtr>(storage_);
    }
    if (type_ == VarType::Empty) {
        return nullptr;
    }
    throw Failure(FailureCode::TypeMismatch, std::string(TypeName(type_)) + " is not a font");
}

Variant Variant::ConvertTo(VarType type) const
{
    // A failing To... throws out of ConvertTo; no partly converted value is returned.
    switch (type) {
    case VarType::Empty: return {};
    case VarType::Boolean: return Boolean(ToBool());
    case VarType::Integer: return Integer(ToInteger());
    case VarType::Long: return Long(ToLong());
    case VarType::Single: return Single(ToSingle());
    case VarType::Double: return Double(ToDouble());
    case VarType::String: return String(ToString());
    case VarType::Color: return Color(ToColor());
    case VarType::Picture: return Picture(ToPicture());
    case VarType::Font: return Font(ToFont());
    }
    // Reached only for a VarType outside the listed enumerators.
    return {};
}

bool Variant::operator==(const Variant& other) const
{
    // The tag is compared as well as the stored value, so Integer(5) differs from Long(5) and
    // Single(0.5f) differs from Double(0.5), although each pair stores the same alternative and
    // value.
    return type_ == other.type_ && storage_ == other.storage_;
}

}  // namespace orv
