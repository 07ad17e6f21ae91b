#pragma once

#include "pages/dialog_backend.h"
#include "platform/font.h"
#include "platform/ole_color.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace orv {

// The colour, font, open and save dialogs behind properties. A page sets the
// properties, calls a Show operation and reads the result back when it
// returns 1. Show operations return 0 on Cancel (nothing changes) and on a
// failure (nothing is reported).
class CommonDialog {
public:
    // Flags 1, Color 0, Filter "*.*", DefaultExt and FileName empty, Font a
    // new "Times New Roman" 14 pt; reads the screen's pixels per inch once.
    CommonDialog();

    std::int32_t Flags() const noexcept { return flags_; }
    void SetFlags(std::int32_t flags) noexcept { flags_ = flags; }
    OleColor Color() const noexcept { return color_; }
    void SetColor(OleColor color) noexcept { color_ = color; }
    // Description, NUL, pattern, NUL for each entry, and one more NUL.
    const QString& Filter() const noexcept { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    const QString& DefaultExt() const noexcept { return defaultExt_; }
    void SetDefaultExt(const QString& ext) { defaultExt_ = ext; }
    const QString& FileName() const noexcept { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    // By reference: ShowFont changes the caller's object in place. Reading
    // it while it holds nothing stores and returns a new default font.
    FontPtr Font();
    void SetFont(FontPtr font) { font_ = std::move(font); }

    // The window the dialogs are centred on and modal to. Without one they
    // belong to the modal window open, or else to the window with the focus.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    std::int32_t ShowColor();
    std::int32_t ShowFont();
    std::int32_t ShowOpen();
    std::int32_t ShowSave();

    std::int32_t LogPixelsY() const noexcept { return logPixelsY_; }

    // The LOGFONT image of Font, and its face name, underline, strike-out and
    // italic copied back into Font (a failure ends it; what is set stays).
    LogFont FontToLogFont();
    void LogFontToFont(const LogFont& logFont);

    // The (description, pattern) pairs of a Filter string.
    static std::vector<FileFilter> ParseFilter(const QString& filter);
    // A Filter string made of pairs.
    static QString MakeFilter(const std::vector<FileFilter>& filters);

private:
    std::int32_t ShowFile(bool save);

    std::int32_t flags_ = 1;
    OleColor color_ = 0;
    QString filter_ = QStringLiteral("*.*");
    QString defaultExt_;
    QString fileName_;
    FontPtr font_;
    std::int32_t logPixelsY_ = 96;
    QPointer<QWidget> owner_;
};

}  // namespace orv
