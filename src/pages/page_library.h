#pragma once

#include "common/orvled_export.h"
#include "library/library_error.h"
#include "library/library_file.h"
#include "library/library_location.h"
#include "library/library_record.h"
#include "pages/property_page.h"

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orv {

// "库": the configuration library page. It lists the library's entries by
// description (line i is record i of the file), saves the selected control's
// configuration as a new entry, replaces or deletes an entry, applies one by a
// double-click, imports another library file and exports one entry to a file
// of its own. It does not follow the selection, never marks the sheet changed,
// and writes into item 0 of the selection only when an entry is applied.
//
// The list and the file never disagree. Every write and every apply goes
// ahead only while the file holds the bytes the list was made from (its
// LibraryStamp); when another program changed it, the page reads the list
// again, says so and does nothing. After a load that failed, Add, Import,
// Modify, Delete and Apply are refused until the library reads cleanly.
class ORVLED_PLUGIN_EXPORT pageLibrary final : public PropertyPage {
    Q_OBJECT

public:
    // The library beside the control library (or in the user's data folder
    // when that folder cannot be written), unless `location` says otherwise.
    explicit pageLibrary(std::optional<LibraryLocation> location = std::nullopt,
                         QWidget* parent = nullptr);

    void SelectionChanged() override {}
    void ApplyChanges() override {}

    const LibraryLocation& Location() const noexcept { return location_; }

    // The operations behind the buttons and the list (index k is the
    // selected line).
    void LoadLibraryList();
    void AddRecord();
    void ModifyRecord(int k);
    void DeleteRecord(int k);
    void ApplyRecord(int k);
    void Import();
    void Export();

protected:
    // Enter on the list applies the selected line.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void LoadFromSelection() override {}

private:
    enum class Outcome {
        Written,
        Declined,
        Failed
    };

    Outcome AppendToLibrary();
    // Fills the list from the file; the text to show when that fails.
    std::optional<QString> ReloadList();
    // True when the list shows the file. After a failed load the library is
    // read again first; an operation that goes by line number also stops
    // when that reload changed the list under the user.
    bool ListReady(bool byLine);
    // Shows a failed operation; a library changed by another program is
    // listed again first.
    void ShowFailure(const LibraryError& e);
    bool WriteNewFile(const QString& path);
    bool CaptureControl();
    bool ApplyToControl();
    bool DescriptionGiven();
    void ShowNotALibrary(const QString& path);
    void ShowError(const QString& text);
    int SelectedLine() const;
    // The page's dialog set up for library files (filter and extension).
    CommonDialog& LibraryFileDialog();

    LibraryLocation location_;
    LibraryRecord recordBuffer_;
    // What the list was made from; empty after a load that failed.
    std::optional<LibraryStamp> listed_;
    QLabel* descriptionLabel_;
    QLineEdit* txtDescription_;
    QListWidget* lstLibrary_;
    QLabel* notesLabel_;
    QPlainTextEdit* txtNotes_;
    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdDelete_;
    QPushButton* cmdExport_;
    QPushButton* cmdImport_;
};

}  // namespace orv
