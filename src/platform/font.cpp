#include "platform/font.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace orv {
namespace {

// Saved looks name desktop fonts that Debian does not ship; each maps onto a
// free font of the same metrics or, for the Chinese faces, the CJK font we
// install. Qt falls back along the list in order.
struct Substitution {
    const char16_t* family;
    const char16_t* replacements;  // comma separated
};

constexpr Substitution kSubstitutions[] = {
    {u"宋体", u"WenQuanYi Micro Hei,DejaVu Sans"},
    {u"新宋体", u"WenQuanYi Micro Hei Mono,WenQuanYi Micro Hei"},
    {u"SimSun", u"WenQuanYi Micro Hei,DejaVu Sans"},
    {u"NSimSun", u"WenQuanYi Micro Hei Mono,WenQuanYi Micro Hei"},
    {u"黑体", u"WenQuanYi Micro Hei"},
    {u"SimHei", u"WenQuanYi Micro Hei"},
    {u"Times New Roman", u"Liberation Serif,DejaVu Serif"},
    {u"Arial", u"Liberation Sans,DejaVu Sans"},
    {u"Courier New", u"Liberation Mono,DejaVu Sans Mono"},
    {u"MS Sans Serif", u"Liberation Sans,DejaVu Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans,DejaVu Sans"},
    {u"System", u"DejaVu Sans"},
};

}  // namespace

void InstallFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitution& s : kSubstitutions) {
            QFont::insertSubstitutions(QString::fromUtf16(s.family),
                                       QString::fromUtf16(s.replacements).split(u','));
        }
    });
}

std::shared_ptr<Font> Font::Default()
{
    auto font = std::make_shared<Font>();
    font->SetName(QStringLiteral("宋体"));
    font->SetSize(9.0);
    font->SetCharset(134);
    return font;
}

std::shared_ptr<Font> Font::FromQFont(const QFont& qfont)
{
    auto font = std::make_shared<Font>();
    font->SetName(qfont.family());
    double points = qfont.pointSizeF();
    if (points <= 0 && qfont.pixelSize() > 0) {
        points = qfont.pixelSize() * 72.0 / 96.0;
    }
    font->SetSize(points > 0 ? points : 9.0);
    font->SetWeight(static_cast<std::int16_t>(qfont.weight()));
    font->SetItalic(qfont.italic());
    font->SetUnderline(qfont.underline());
    font->SetStrikethrough(qfont.strikeOut());
    return font;
}

QFont Font::ToQFont() const
{
    InstallFontSubstitutions();
    QFont font(name_.isEmpty() ? QStringLiteral("宋体") : name_);
    // The character height the original screen gave this point size.
    // A bag may hold a size that is not a number; it draws as the smallest font.
    const double points = std::isnan(size_) ? 0.0 : std::clamp(size_, 0.0, 2048.0);
    const double pixels = std::round(points * 96.0 / 72.0);
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(weight_, 1, 1000)));
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikethrough_);
    return font;
}

}  // namespace orv
