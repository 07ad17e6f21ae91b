#pragma once

#include "pages/property_page.h"

#include <QStringList>

class QComboBox;
class QLabel;

namespace orv {

class ColorButton;
class SpinButton;

// "风格": the style count and index and the current style's shape, preset,
// on and off colours and on and off pictures.
class pageStyle final : public PropertyPage {
    Q_OBJECT

public:
    // `presetEntries` are the entries of the preset list, "0-自定义" first,
    // in the order of the control's preset numbers.
    explicit pageStyle(const QStringList& presetEntries, QWidget* parent = nullptr);

    void SelectionChanged() override { LoadFromSelection(); }

protected:
    void LoadFromSelection() override;

private:
    QLabel* lblNum_;
    SpinButton* vscNum_;
    QLabel* lblID_;
    SpinButton* vscID_;
    QComboBox* cobShape_;
    QComboBox* cobLibrary_;
    ColorButton* cmdONColor_;
    ColorButton* cmdOffColor_;
};

}  // namespace orv
