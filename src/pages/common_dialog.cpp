#include "pages/common_dialog.h"

#include "common/codepage936.h"
#include "common/rounding.h"
#include "pages/logging.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace orv {
namespace {

constexpr int kFaceOffset = 28;
constexpr int kFaceLength = 32;
constexpr int kWeightOffset = 16;
constexpr int kItalicOffset = 20;
constexpr int kUnderlineOffset = 21;
constexpr int kStrikeOutOffset = 22;
// The weight written for a bold font; the dialog reads anything from 600 up as bold.
constexpr std::int32_t kBoldWeight = 767;

std::int32_t ReadScreenLogPixelsY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 96;
    }
    const std::int32_t dpi = RoundToLong(screen->logicalDotsPerInchY());
    return dpi > 0 ? dpi : 96;
}

void PutLong(LogFont& image, int offset, std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) {
        image[std::size_t(offset + i)] = std::uint8_t(bits >> (8 * i));
    }
}

// Dialogs belong to the window the user is working in. No window may be
// active right after another dialog closed, so a modal window open comes
// before the focus.
QWidget* OwnerWindow(QWidget* owner)
{
    if (owner) {
        return owner->window();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->window() : QApplication::activeWindow();
}

// The size in tenths of a point that a LOGFONT height stands for.
std::int32_t HeightTenths(const LogFont& image, std::int32_t logPixelsY)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= std::uint32_t(image[std::size_t(i)]) << (8 * i);
    }
    const double height = std::abs(double(std::int32_t(bits)));
    return logPixelsY > 0 ? std::int32_t(std::lround(height * 720.0 / logPixelsY)) : 0;
}

FontPtr NewDialogFont()
{
    auto font = std::make_shared<orv::Font>();
    font->SetName(QStringLiteral("Times New Roman"));
    font->SetSize(14);
    return font;
}

}  // namespace

CommonDialog::CommonDialog() : font_(NewDialogFont()), logPixelsY_(ReadScreenLogPixelsY()) {}

FontPtr CommonDialog::Font()
{
    if (!font_) {
        font_ = Font::Default();
    }
    return font_;
}

LogFont CommonDialog::FontToLogFont()
{
    const FontPtr font = Font();
    LogFont image{};
    PutLong(image, 0, -RoundToLong(font->Size() * logPixelsY_ / 72.0));
    PutLong(image, kWeightOffset, font->Bold() ? kBoldWeight : 0);
    image[kItalicOffset] = font->Italic() ? 1 : 0;
    image[kUnderlineOffset] = font->Underline() ? 1 : 0;
    image[kStrikeOutOffset] = font->Strikethrough() ? 1 : 0;
    std::string face = ToCodePage936(font->Name().toStdU16String());
    face.push_back('\0');
    face.resize(std::min<std::size_t>(face.size(), kFaceLength));
    face.resize(kFaceLength, ' ');
    std::copy(face.begin(), face.end(), image.begin() + kFaceOffset);
    return image;
}

void CommonDialog::LogFontToFont(const LogFont& logFont)
{
    try {
        const FontPtr font = Font();
        const auto* face = reinterpret_cast<const char*>(logFont.data() + kFaceOffset);
        const std::string_view bytes(face, kFaceLength);
        font->SetName(
            QString::fromStdU16String(FromCodePage936(bytes.substr(0, bytes.find('\0')))));
        font->SetUnderline(logFont[kUnderlineOffset] == 1);
        font->SetStrikethrough(logFont[kStrikeOutOffset] == 1);
        font->SetItalic(logFont[kItalicOffset] == 1);
    } catch (const std::exception& e) {
        // Ends only this copy; the caller goes on with size and style.
        qCDebug(PagesLog) << "font face and effects not copied:" << e.what();
    }
}

std::int32_t CommonDialog::ShowColor()
{
    try {
        const ColorRequest request{OwnerWindow(owner_), color_,
                                   flags_ | kCcSolidColor | kCcRgbInit};
        const std::optional<OleColor> chosen = dialogs::Backend().ChooseColor(request);
        if (!chosen) {
            return 0;
        }
        color_ = *chosen;
        return 1;
    } catch (const std::exception& e) {
        qCDebug(PagesLog) << "colour dialog failed:" << e.what();
        return 0;
    }
}

std::int32_t CommonDialog::ShowFont()
{
    try {
        FontRequest request;
        request.owner = OwnerWindow(owner_);
        request.logFont = FontToLogFont();
        request.flags = flags_ | kCfEffects | kCfInitToLogFontStruct | kCfBoth;
        request.logPixelsY = logPixelsY_;
        const std::optional<FontChoice> chosen = dialogs::Backend().ChooseFont(request);
        if (!chosen) {
            return 0;
        }
        LogFontToFont(chosen->logFont);
        const FontPtr font = Font();
        // The LOGFONT carries the size only to the pixel: a size the user
        // kept keeps its own decimals (14 stays 14, not 14.3).
        if (chosen->pointSizeTenths != HeightTenths(request.logFont, logPixelsY_)) {
            font->SetSize(chosen->pointSizeTenths / 10.0);
        }
        font->SetBold((chosen->fontType & kBoldFontType) != 0);
        font->SetItalic((chosen->fontType & kItalicFontType) != 0);
        return 1;
    } catch (const std::exception& e) {
        qCDebug(PagesLog) << "font dialog failed:" << e.what();
        return 0;
    }
}

std::int32_t CommonDialog::ShowOpen() { return ShowFile(false); }

std::int32_t CommonDialog::ShowSave() { return ShowFile(true); }

std::int32_t CommonDialog::ShowFile(bool save)
{
    try {
        FileRequest request;
        request.owner = OwnerWindow(owner_);
        request.save = save;
        request.title = save ? QStringLiteral("Save as") : QStringLiteral("Open File");
        request.filters = ParseFilter(filter_);
        request.filterIndex = 1;
        request.defaultExt = defaultExt_;
        request.flags = flags_ | (save ? kOfnOverwritePrompt : kOfnFileMustExist);
        const std::optional<QString> chosen = dialogs::Backend().ChooseFile(request);
        if (!chosen) {
            return 0;
        }
        // The buffer ends at its first NUL.
        fileName_ = chosen->left(chosen->indexOf(QChar(0)));
        return 1;
    } catch (const std::exception& e) {
        qCDebug(PagesLog) << "file dialog failed:" << e.what();
        return 0;
    }
}

std::vector<FileFilter> CommonDialog::ParseFilter(const QString& filter)
{
    QStringList parts = filter.split(QChar(0));
    while (!parts.isEmpty() && parts.back().isEmpty()) {
        parts.pop_back();
    }
    std::vector<FileFilter> filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // A description without its pattern (a bare "*.*") is its own pattern.
        const QString pattern = i + 1 < parts.size() ? parts[i + 1] : parts[i];
        filters.emplace_back(parts[i], pattern);
    }
    return filters;
}

QString CommonDialog::MakeFilter(const std::vector<FileFilter>& filters)
{
    QString text;
    for (const FileFilter& filter : filters) {
        text += filter.first + QChar(0) + filter.second + QChar(0);
    }
    return text + QChar(0);
}

}  // namespace orv
