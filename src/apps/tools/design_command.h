#pragma once

#include <QMainWindow>
#include <QString>

class QScrollArea;

#include <memory>
#include <string>

namespace orv {
class LedWidget;
}

namespace orv::tools {

// The design host: a window holding one control, with menus to edit it on
// its property pages, to save its property bag and to open another.
// File > New (Ctrl+N), Open (Ctrl+O), Save (Ctrl+S), Save As (Ctrl+Shift+S),
// Exit (Ctrl+Q); Control > Properties (F4), About. Edits on the pages reach
// the control at once; the window asks before it drops unsaved ones.
class DesignWindow final : public QMainWindow {
public:
    DesignWindow();
    ~DesignWindow() override;

    // Replaces the control with the one saved in `path`. A bag that cannot
    // be read is reported in a message box; the current control stays.
    bool OpenBag(const QString& path);
    // Writes the control's bag to `path` (atomically). Failures are reported.
    bool SaveBag(const QString& path);

    void NewControl();
    void ShowProperties();
    void Save();
    void SaveAs();
    void Open();

    LedWidget& Led() noexcept { return *led_; }
    const QString& Path() const noexcept { return path_; }
    bool Modified() const noexcept { return modified_; }

    // Sizes the window to show the whole control, within the screen's
    // available area; done whenever the control's size hint changes.
    void FitToControl();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLed(LedWidget* led, const QString& path);
    // Offers to save unsaved edits; false when the user cancelled.
    bool MayDiscard();
    void MarkModified();
    void UpdateTitle();

    QScrollArea* area_ = nullptr;
    LedWidget* led_ = nullptr;
    QString path_;
    bool modified_ = false;
    int lastPage_ = 0;  // the sheet's tab when it last closed
};

// orvled design [BAG]: runs the design host on the desktop's display. Reads
// the words after argv[1]; throws HelpRequest or UsageError as every command
// does. Without a display it prints one line and returns 1.
int RunDesign(int argc, char** argv);

// The usage text printed for `orvled design --help`.
std::string DesignUsage();

}  // namespace orv::tools
