#pragma once

#include "platform/dispatch.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QDesignerFormWindowCursorInterface;
class QWidget;

namespace orv {

class LedWidget;
class PropertySheet;

namespace designer {

// One property change for the form, as the form window cursor takes it.
struct PropertyWrite {
    QWidget* widget;
    QString name;
    QVariant value;
};

// The property sheet on Designer's selection of LED controls.
//
// Designer must see every change as a property set through its form window
// cursor (that is what marks the form modified, records Undo and refreshes
// the property editor), while the sheet's pages write straight into item 0 of
// their selection. So the pages edit a draft: a copy of the first selected
// control behind a dispatch that records every put. Apply and OK replay the
// recorded puts on a copy of each selected control and write what differs
// from the control through the cursor: `configuration` (the whole bag) first,
// then each changed flat property, so that the form's separately stored
// values agree with the bag. Cancel drops what was not applied.
class SheetEdit {
public:
    // `controls` must not be empty; the cursor must outlive the edit.
    SheetEdit(std::vector<LedWidget*> controls, QDesignerFormWindowCursorInterface& cursor);
    ~SheetEdit();
    SheetEdit(const SheetEdit&) = delete;
    SheetEdit& operator=(const SheetEdit&) = delete;

    // What the sheet's pages edit (item 0 of their selection).
    Dispatch& Draft();
    // Puts recorded since the last Commit.
    bool Pending() const;
    // Called after each recorded put (the sheet enables Apply with it).
    void OnEdit(std::function<void()> callback);

    // The writes the recorded puts make on the selected controls, in order.
    std::vector<PropertyWrite> PlannedWrites() const;
    // Writes them through the cursor as one undoable command and forgets the
    // recorded puts.
    void Commit();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The standard pages with the library page second, as `orvled design` shows
// them, in a sheet titled for the LED control.
std::unique_ptr<PropertySheet> MakeLedSheet(QWidget* parent);

// Shows the sheet on the selected LED controls and writes OK and Apply back
// through the cursor. `run` shows the sheet and returns when it is closed
// (QDialog::exec by default; a test scripts it).
void EditWithSheet(const std::vector<LedWidget*>& controls,
                   QDesignerFormWindowCursorInterface& cursor, QWidget* parent,
                   const std::function<void(PropertySheet&)>& run = {});

// The LED controls among the cursor's selection, else the current widget when
// it is one.
std::vector<LedWidget*> SelectedLeds(const QDesignerFormWindowCursorInterface& cursor);

}  // namespace designer
}  // namespace orv
