#pragma once

#include "common/orvled_export.h"
#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/picture.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace orv {

/// The value types of the automation interface.
enum class VarType : std::uint8_t {
    Empty,    ///< no value
    Boolean,  ///< 16-bit, True is -1
    Integer,  ///< 16-bit signed
    Long,     ///< 32-bit signed
    Single,   ///< 32-bit float
    Double,   ///< 64-bit float
    String,   ///< Unicode text
    Color,    ///< 0x00BBGGRR or 0x800000nn
    Picture,  ///< by reference
    Font,     ///< by reference
};

/// The spelling of a type in member listings ("Long", "OLE_COLOR", ...).
ORVLED_EXPORT const char* TypeName(VarType type);

/// One automation value. The To... conversions coerce between types the way
/// automation clients expect (a Boolean reads as -1 or 0, a Double rounds half
/// to even, numeric text reads as its number) and throw Failure(TypeMismatch)
/// or Failure(Overflow) where no sensible value exists.
class ORVLED_EXPORT Variant {
public:
    Variant() = default;  ///< Empty

    ///@{
    /// A value of the named type holding `value`.
    static Variant Boolean(bool value);
    static Variant Integer(std::int16_t value);
    static Variant Long(std::int32_t value);
    static Variant Single(float value);
    static Variant Double(double value);
    static Variant String(QString value);
    static Variant Color(OleColor value);
    static Variant Picture(PicturePtr value);
    static Variant Font(FontPtr value);
    ///@}

    /// The type the value holds.
    VarType Type() const noexcept { return type_; }
    /// True for the Empty value a default-constructed Variant holds.
    bool IsEmpty() const noexcept { return type_ == VarType::Empty; }

    ///@{
    /// The value as the named type, coerced as the class describes.
    bool ToBool() const;
    std::int16_t ToInteger() const;
    std::int32_t ToLong() const;
    float ToSingle() const;
    double ToDouble() const;
    QString ToString() const;
    OleColor ToColor() const;
    PicturePtr ToPicture() const;  ///< Empty reads as no picture
    FontPtr ToFont() const;        ///< Empty reads as no font
    ///@}

    /// Converts to `type` (Empty stays Empty when `type` is Empty).
    Variant ConvertTo(VarType type) const;

    /// Same type and value; pictures and fonts compare by reference.
    bool operator==(const Variant& other) const;

private:
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, QString, PicturePtr, FontPtr>;

    Variant(VarType type, Storage storage) : type_(type), storage_(std::move(storage)) {}
    bool IsNumeric() const noexcept;
    double NumericValue() const;

    VarType type_ = VarType::Empty;
    Storage storage_;
};

}  // namespace orv
