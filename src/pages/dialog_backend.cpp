#include "pages/dialog_backend.h"

#include "common/codepage936.h"
#include "pages/common_dialog.h"
#include "pages/logging.h"
#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/services.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {

DialogBackend::~DialogBackend() = default;

namespace {

constexpr int kFaceOffset = 28;
constexpr int kFaceLength = 32;
constexpr int kCustomColors = 16;

std::int32_t GetLong(const LogFont& image, int offset)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= std::uint32_t(image[std::size_t(offset + i)]) << (8 * i);
    }
    return std::int32_t(bits);
}

bool IsBold(const LogFont& image) { return GetLong(image, 16) >= 600; }

QString FaceName(const LogFont& image)
{
    const std::string_view bytes(reinterpret_cast<const char*>(image.data() + kFaceOffset),
                                 kFaceLength);
    try {
        return QString::fromStdU16String(FromCodePage936(bytes.substr(0, bytes.find('\0'))));
    } catch (const CodecError& e) {
        qCDebug(PagesLog) << "font face not read:" << e.what();
        return {};
    }
}

// The family the face is drawn with here: a face this machine lacks (宋体,
// Arial) is drawn through its substitute, which the dialog can list.
QString DrawnFamily(const QString& face)
{
    InstallFontSubstitutions();
    return QFontInfo(QFont(face)).family();
}

// The family's own style nearest to bold and italic. Qt's dialog looks a font
// up by a generic style name ("Normal", "Bold Italic") and, where the family
// names its styles otherwise ("Book", "Oblique"), shows its first style.
QString NearestStyle(const QString& family, bool bold, bool italic)
{
    const int weight = bold ? QFont::Bold : QFont::Normal;
    QString nearest;
    qsizetype best = std::numeric_limits<qsizetype>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        // An oblique style counts as italic. Slant first, then weight; among
        // equals the plainest name ("Bold Oblique" before "Condensed Bold Oblique").
        const bool slanted = QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
        const qsizetype distance = (slanted != italic ? 1000000 : 0) +
                                   std::abs(QFontDatabase::weight(family, style) - weight) * 100 +
                                   style.size();
        if (distance < best) {
            best = distance;
            nearest = style;
        }
    }
    return nearest;
}

QFont QFontFromLogFont(const FontRequest& request)
{
    QFont font(DrawnFamily(FaceName(request.logFont).trimmed()));
    const std::int32_t height = std::abs(GetLong(request.logFont, 0));
    if (height > 0 && request.logPixelsY > 0) {
        font.setPointSizeF(height * 72.0 / request.logPixelsY);
    }
    font.setBold(IsBold(request.logFont));
    font.setItalic(request.logFont[20] != 0);
    font.setUnderline(request.logFont[21] != 0);
    font.setStrikeOut(request.logFont[22] != 0);
    const QString style = NearestStyle(font.family(), font.bold(), font.italic());
    if (!style.isEmpty()) {
        font.setStyleName(style);
    }
    return font;
}

LogFont LogFontFromQFont(const QFont& font)
{
    LogFont image{};
    image[16] = font.bold() ? 0xBC : 0x90;  // 700 or 400, little-endian low byte
    image[17] = font.bold() ? 0x02 : 0x01;
    image[20] = font.italic() ? 1 : 0;
    image[21] = font.underline() ? 1 : 0;
    image[22] = font.strikeOut() ? 1 : 0;
    std::string face;
    try {
        face = ToCodePage936(font.family().toStdU16String());
    } catch (const CodecError& e) {
        qCDebug(PagesLog) << "font face not written:" << e.what();
        face.clear();
    }
    face.resize(std::min<std::size_t>(face.size(), kFaceLength - 1));
    face.resize(kFaceLength, '\0');
    std::copy(face.begin(), face.end(), image.begin() + kFaceOffset);
    return image;
}

// Qt shows a filter as written and reads its patterns from the parentheses
// at its end; a description that already ends with them is shown as it is.
QString QtFilter(const FileFilter& filter)
{
    QString patterns = filter.second;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (filter.first == filter.second ||
        filter.first.endsWith(QStringLiteral("(%1)").arg(patterns))) {
        return filter.first == filter.second ? patterns : filter.first;
    }
    return QStringLiteral("%1 (%2)").arg(filter.first, patterns);
}

}  // namespace

std::optional<OleColor> QtDialogBackend::ChooseColor(const ColorRequest& request)
{
    // Every call starts again with black custom colours.
    for (int i = 0; i < kCustomColors; ++i) {
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    }
    QColorDialog dialog(QColor::fromRgb(ResolveOleColor(request.initial)), request.owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (services::Dialogs().Exec(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return OleRgb(std::uint8_t(chosen.red()), std::uint8_t(chosen.green()),
                  std::uint8_t(chosen.blue()));
}

std::optional<FontChoice> QtDialogBackend::ChooseFont(const FontRequest& request)
{
    QFontDialog dialog(QFontFromLogFont(request), request.owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // What the dialog shows before the user acts (it keeps whole point sizes
    // only): what still reads so when it closes is what came in.
    const QFont shown = dialog.currentFont();
    if (services::Dialogs().Exec(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    const QFont chosen = dialog.selectedFont();
    FontChoice choice;
    choice.logFont = request.logFont;
    if (chosen.family() != shown.family()) {
        // Otherwise the family kept is the slot's own face, drawn through its substitute.
        const LogFont face = LogFontFromQFont(chosen);
        std::copy_n(face.begin() + kFaceOffset, kFaceLength, choice.logFont.begin() + kFaceOffset);
    }
    bool bold = IsBold(request.logFont);
    bool italic = request.logFont[20] != 0;
    if (chosen.bold() != shown.bold() || chosen.italic() != shown.italic()) {
        // A style is one choice: a new one sets both.
        bold = chosen.bold();
        italic = chosen.italic();
        const LogFont style = LogFontFromQFont(chosen);
        std::copy_n(style.begin() + 16, 4, choice.logFont.begin() + 16);
    }
    choice.logFont[20] = italic ? 1 : 0;
    if (chosen.underline() != shown.underline()) {
        choice.logFont[21] = chosen.underline() ? 1 : 0;
    }
    if (chosen.strikeOut() != shown.strikeOut()) {
        choice.logFont[22] = chosen.strikeOut() ? 1 : 0;
    }
    if (chosen.pointSizeF() != shown.pointSizeF()) {
        choice.pointSizeTenths = std::int32_t(std::lround(chosen.pointSizeF() * 10));
    } else {
        const std::int32_t height = std::abs(GetLong(request.logFont, 0));
        choice.pointSizeTenths =
            request.logPixelsY > 0 ? std::int32_t(std::lround(height * 720.0 / request.logPixelsY))
                                   : 0;
    }
    choice.fontType = (bold ? kBoldFontType : 0) | (italic ? kItalicFontType : 0);
    return choice;
}

std::optional<QString> QtDialogBackend::ChooseFile(const FileRequest& request)
{
    QFileDialog dialog(request.owner, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
    if (!(request.flags & kOfnOverwritePrompt)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    QStringList filters;
    for (const FileFilter& filter : request.filters) {
        filters << QtFilter(filter);
    }
    dialog.setNameFilters(filters);
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < filters.size()) {
        dialog.selectNameFilter(filters[index]);
    }
    dialog.setDefaultSuffix(request.defaultExt);
    if (services::Dialogs().Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

namespace dialogs {
namespace {

DialogBackend* installed = nullptr;

}  // namespace

DialogBackend& Backend()
{
    static QtDialogBackend qtBackend;
    return installed ? *installed : qtBackend;
}

ScopedBackend::ScopedBackend(DialogBackend& backend) : previous_(installed)
{
    installed = &backend;
}

ScopedBackend::~ScopedBackend() { installed = previous_; }

}  // namespace dialogs
}  // namespace orv
