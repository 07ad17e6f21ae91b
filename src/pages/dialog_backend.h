#pragma once

#include "platform/ole_color.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace orv {

// The 60-byte ANSI LOGFONT image: 28 bytes of numeric members, then a
// 32-byte face name in code page 936.
using LogFont = std::array<std::uint8_t, 60>;

// Flag bits of the four dialogs, as the callers combine them with Flags.
inline constexpr std::int32_t kCcRgbInit = 0x1;
inline constexpr std::int32_t kCcSolidColor = 0x80;
inline constexpr std::int32_t kCfScreenFonts = 0x1;
inline constexpr std::int32_t kCfBoth = 0x3;
inline constexpr std::int32_t kCfInitToLogFontStruct = 0x40;
inline constexpr std::int32_t kCfEffects = 0x100;
inline constexpr std::int32_t kOfnReadOnly = 0x1;
inline constexpr std::int32_t kOfnOverwritePrompt = 0x2;
inline constexpr std::int32_t kOfnFileMustExist = 0x1000;
inline constexpr std::int32_t kBoldFontType = 0x100;
inline constexpr std::int32_t kItalicFontType = 0x200;

struct ColorRequest {
    QWidget* owner = nullptr;
    OleColor initial = 0;
    std::int32_t flags = 0;
};

struct FontRequest {
    QWidget* owner = nullptr;
    LogFont logFont{};
    std::int32_t flags = 0;
    std::int32_t logPixelsY = 96;  // how lfHeight converts to points
};

// What the font dialog hands back: the chosen LOGFONT, the size in tenths of
// a point and the font type bits (bold 0x100, italic 0x200).
struct FontChoice {
    LogFont logFont{};
    std::int32_t pointSizeTenths = 0;
    std::int32_t fontType = 0;
};

// One entry of a file-type list: its description and its patterns ("*.bmp;*.jpg").
using FileFilter = std::pair<QString, QString>;

struct FileRequest {
    QWidget* owner = nullptr;
    bool save = false;
    QString title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;  // 1-based, as the dialog counts
    QString defaultExt;   // without the dot; empty for none
    std::int32_t flags = 0;
};

// The modal dialogs behind CommonDialog. Each returns nothing when the user
// cancelled; a dialog that cannot run throws.
class DialogBackend {
public:
    virtual ~DialogBackend();
    virtual std::optional<OleColor> ChooseColor(const ColorRequest& request) = 0;
    virtual std::optional<FontChoice> ChooseFont(const FontRequest& request) = 0;
    virtual std::optional<QString> ChooseFile(const FileRequest& request) = 0;
};

// The Qt dialogs: QColorDialog, QFontDialog and QFileDialog.
class QtDialogBackend final : public DialogBackend {
public:
    std::optional<OleColor> ChooseColor(const ColorRequest& request) override;
    std::optional<FontChoice> ChooseFont(const FontRequest& request) override;
    std::optional<QString> ChooseFile(const FileRequest& request) override;
};

namespace dialogs {

// The backend CommonDialog uses: the Qt one unless a ScopedBackend is alive.
DialogBackend& Backend();

// Installs a backend for the guard's lifetime, then puts the previous one back.
class ScopedBackend {
public:
    explicit ScopedBackend(DialogBackend& backend);
    ~ScopedBackend();
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    DialogBackend* previous_;
};

}  // namespace dialogs
}  // namespace orv
