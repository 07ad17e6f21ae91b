#pragma once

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
class pageLibrary final : public PropertyPage {
    Q_OBJECT

public:
    // The library beside the control library (or in the user's data folder
    // when that folder cannot be written), unless `location` says otherwise.
    explicit pageLibrary(std::optional<LibraryLocation> location = std::nullopt, QWidget* parent = nullptr);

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
    void LoadFromSelection() override {}

private:
    bool AppendToLibrary();
    bool WriteNewFile(const QString& path);
    bool CaptureControl();
    bool ApplyToControl();
    bool DescriptionGiven();
    bool LibraryUsable();
    void ShowNotALibrary(const QString& path);
    void ShowError(const QString& text);
    int SelectedLine() const;
    // The page's dialog set up for library files (filter and extension).
    CommonDialog& LibraryFileDialog();

    LibraryLocation location_;
    LibraryRecord recordBuffer_;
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
