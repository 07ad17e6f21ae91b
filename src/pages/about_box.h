#pragma once

#include "platform/services.h"

#include <QDialog>

namespace orv {

// The control's About window: a fixed 5565 × 3765 twips (371 × 251 pixels)
// dialog centred on the screen, with the About panel and the default button
// `cmdOK`. It lives as one shared instance: create it with new; it deletes
// itself when it closes (OK, Escape or the close box).
class frmAbout final : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // The live instance, or nullptr when none is loaded.
    static frmAbout* Instance() noexcept;
};

// What the control's ShowAbout does: unloads any About window still loaded,
// then shows a fresh one modally through services::Dialogs() and releases it
// when it has closed. Every step ignores failures. Without a QApplication
// (no widgets can exist) it shows nothing and returns.
void ShowAboutBox();

// The About box as the control's service: Show is ShowAboutBox, Unload closes
// a window still loaded.
class AboutBox final : public AboutBoxService {
public:
    bool Show() override;
    void Unload() override;
};

}  // namespace orv
