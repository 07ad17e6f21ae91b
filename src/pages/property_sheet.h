#pragma once

#include "common/orvled_export.h"
#include "platform/dispatch.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace orv {

class PropertyPage;

// The property sheet: one tab per page, captioned with the page's caption,
// and OK, Cancel and Apply. It shows the pages the selection (a page edits
// item 0 only), raises SelectionChanged when a page is first shown and
// whenever the selection changes, ApplyChanges to the changed pages on Apply
// and OK, and Terminate to every page when it closes. Apply is enabled while
// a page has set Changed. Cancel undoes nothing: every edit has already
// reached the control.
class ORVLED_PLUGIN_EXPORT PropertySheet final : public QDialog {
    Q_OBJECT

public:
    // Takes the pages in tab order; they become children of the sheet.
    explicit PropertySheet(const std::vector<PropertyPage*>& pages, QWidget* parent = nullptr);
    ~PropertySheet() override;

    void SetSelectedControls(const std::vector<Dispatch*>& controls);

    const std::vector<PropertyPage*>& Pages() const noexcept { return pages_; }
    QTabWidget& Tabs() noexcept { return *tabs_; }
    QPushButton& ApplyButton() noexcept { return *apply_; }

    // What Apply does: ApplyChanges to each changed page, then Apply is disabled.
    void Apply();

protected:
    void done(int result) override;

private:
    void ShowPage(int index);
    void TerminatePages();

    std::vector<PropertyPage*> pages_;
    std::vector<bool> loaded_;
    QTabWidget* tabs_;
    QPushButton* apply_;
    bool terminated_ = false;
};

// Where the library page goes among the standard pages.
inline constexpr std::size_t kLibraryPagePosition = 1;

// The standard pages in tab order: pageORV, pageBackGround, pageLED,
// pageStyle, pageCaption, pageFont. The library page is inserted at
// kLibraryPagePosition. `presetEntries` fill the style page's preset list.
ORVLED_PLUGIN_EXPORT std::vector<PropertyPage*> StandardPages(const QStringList& presetEntries);

// The sheet every design tool opens on LED controls, titled "LED 属性": the
// standard pages with the library page at kLibraryPagePosition. The caller
// selects the controls and shows it.
ORVLED_PLUGIN_EXPORT std::unique_ptr<PropertySheet> MakeDesignSheet(
    const QStringList& presetEntries, QWidget* parent);

}  // namespace orv
