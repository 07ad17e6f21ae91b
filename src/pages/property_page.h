#pragma once

#include "common/orvled_export.h"
#include "pages/common_dialog.h"
#include "platform/dispatch.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace orv {

class ColorButton;
class SpinButton;

// One page of the property sheet: 420 × 300 pixels (6300 × 4500 twips),
// with a caption for its tab. A page keeps no copy of the control: it fills
// itself from item 0 of the selection and writes every edit into that
// control at once, by member name. The other selected controls are never
// touched.
class ORVLED_PLUGIN_EXPORT PropertyPage : public QWidget {
    Q_OBJECT

public:
    PropertyPage(const QString& name, const QString& caption, QWidget* parent = nullptr);
    ~PropertyPage() override;

    const QString& Caption() const noexcept { return caption_; }

    // The sheet's selection; the page edits item 0 only.
    void SetSelectedControls(std::vector<Dispatch*> controls);
    const std::vector<Dispatch*>& SelectedControls() const noexcept { return selected_; }

    // Raised by the sheet: when the page is first shown or the selection
    // changed; when the user pressed Apply or OK; when the page goes away.
    virtual void SelectionChanged() = 0;
    virtual void ApplyChanges();  // Refresh on item 0, nothing else
    virtual void Terminate();     // releases the dialog

    bool Changed() const noexcept { return changed_; }
    // The sheet clears it after an apply; pages only ever set it.
    void ResetChanged() noexcept { changed_ = false; }

    bool Ready() const noexcept { return ready_; }

    // The filter of picture buttons.
    static QString PictureFilter();

signals:
    void ChangedSet();

protected:
    // Item 0 of the selection, or nullptr.
    Dispatch* Control() const;
    void SetChanged();
    void SetReady(bool ready) noexcept { ready_ = ready; }

    // A loading step: a failure skips it, logged on orvled.pages.
    static void Step(const std::function<void()>& step);

    // The handler kinds every page shares. Each returns at once while the
    // page is not ready.
    // A number typed into a text box, written as a double that the member
    // converts; a value the member cannot take is reported in a message box.
    void NumberTyped(std::string_view property, const QString& text);
    // A colour button: the dialog opens on the button's colour.
    void ColorClicked(ColorButton& button, std::string_view property);
    // A picture button: the open dialog with the picture filter, then the file.
    void PictureClicked(std::string_view property);
    // A count or index spin button whose change alters what else is shown.
    void ReloadingSpin(std::string_view property, const SpinButton& spin);
    // A spin button shown only in its label.
    void LabelledSpin(std::string_view property, const SpinButton& spin, QLabel& label);
    // A scroll bar whose value goes to its text box and the property; the
    // text box's own handler is muted meanwhile, so the property is written once.
    void PairedScroll(std::string_view property, int value, QLineEdit& text);
    // A drop-down entry chosen: its position plus `offset` goes to the property.
    void EntryChosen(std::string_view property, int index, int offset);
    void CheckClicked(std::string_view property, const QCheckBox& box);

    // Shows a count or index in its label and spin button.
    void LoadNumber(std::string_view property, QLabel& label, SpinButton& spin);
    // Shows a number in its text box and the text read back in its scroll bar.
    void LoadPaired(std::string_view property, QLineEdit& text, SpinButton& spin);
    void LoadPaired(std::string_view property, QLineEdit& text, QScrollBar& bar);

    CommonDialog& Dialog();

    // Fills the page from item 0 (Ready false while it runs).
    virtual void LoadFromSelection() = 0;

private:
    QString caption_;
    std::vector<Dispatch*> selected_;
    std::unique_ptr<CommonDialog> dialog_;
    bool ready_ = false;
    bool changed_ = false;
};

// Loads a picture file through the image readers; nullptr when the file
// cannot be read as a picture.
PicturePtr LoadPictureFile(const QString& path);

// Whether the file holds a Windows metafile (by its header, whatever its
// name). No reader for them is built in, so such files never load.
bool IsMetafile(const QString& path);

// The page's design surface, in pixels.
inline constexpr int kPageWidth = 420;
inline constexpr int kPageHeight = 300;

}  // namespace orv
