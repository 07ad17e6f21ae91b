#pragma once

#include "common/orvled_export.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

namespace orv {

/// A font object: mutable attributes shared by reference. A client that changes
/// an attribute of a font it got from the control changes the control's font
/// in place.
class ORVLED_EXPORT Font {
public:
    /// An unnamed font of size 0, weight 400, character set 0.
    Font() = default;

    /// The platform's default font: "宋体" 9 pt, normal weight, GB2312 character set.
    static std::shared_ptr<Font> Default();
    /// A font object that draws as `font` does (family, point size, weight, style).
    static std::shared_ptr<Font> FromQFont(const QFont& font);

    ///@{
    /// The family name.
    const QString& Name() const noexcept { return name_; }
    void SetName(const QString& name) { name_ = name; }
    ///@}

    ///@{
    /// Size in points (the automation type keeps four decimals).
    double Size() const noexcept { return size_; }
    void SetSize(double points) noexcept { size_ = points; }
    ///@}

    ///@{
    /// Bold and Weight are one attribute: Bold sets the weight to 700 or 400,
    /// and a weight of 600 or more reads as bold.
    bool Bold() const noexcept { return weight_ >= 600; }
    void SetBold(bool bold) noexcept { weight_ = bold ? 700 : 400; }
    std::int16_t Weight() const noexcept { return weight_; }
    void SetWeight(std::int16_t weight) noexcept { weight_ = weight; }
    ///@}

    ///@{
    /// Style attributes, off by default.
    bool Italic() const noexcept { return italic_; }
    void SetItalic(bool italic) noexcept { italic_ = italic; }
    bool Underline() const noexcept { return underline_; }
    void SetUnderline(bool underline) noexcept { underline_ = underline; }
    bool Strikethrough() const noexcept { return strikethrough_; }
    void SetStrikethrough(bool strikethrough) noexcept { strikethrough_ = strikethrough; }
    ///@}
    ///@{
    /// The character set (0 ANSI, 134 GB2312, ...).
    std::int16_t Charset() const noexcept { return charset_; }
    void SetCharset(std::int16_t charset) noexcept { charset_ = charset; }
    ///@}

    /// The Qt font this object draws with: the name through the substitution
    /// table of font.cpp, the size as a pixel size at 96 pixels per inch (the
    /// screen of 15 twips a pixel), so drawing does not depend on the device.
    QFont ToQFont() const;

    /// Every attribute equal.
    bool operator==(const Font&) const = default;

private:
    QString name_;
    double size_ = 0.0;
    std::int16_t weight_ = 400;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    std::int16_t charset_ = 0;
};

/// Fonts are held by reference; identity matters (a get returns the stored object).
using FontPtr = std::shared_ptr<Font>;

/// Registers the family substitutions once per process (the font names saved
/// looks use, mapped onto the metric-compatible fonts this platform ships).
ORVLED_EXPORT void InstallFontSubstitutions();

}  // namespace orv
