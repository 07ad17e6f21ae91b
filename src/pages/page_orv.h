#pragma once

#include "pages/property_page.h"

namespace orv {

// "Orvane": the About page. Shows the control's name and version and the
// maker's details and link; never reads or writes the control and never
// marks the sheet changed.
class pageORV final : public PropertyPage {
    Q_OBJECT

public:
    explicit pageORV(QWidget* parent = nullptr);

    void SelectionChanged() override {}
    void ApplyChanges() override {}

protected:
    void LoadFromSelection() override {}
};

}  // namespace orv
