#pragma once

#include "pages/property_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace orv {

class SpinButton;

// "LEDs": orientation, direction, sizing and value modes, the insets, the
// value, mouse control, the LED count and index, the current LED's style and
// the cell width, height and separation. Has no dialog.
class pageLED final : public PropertyPage {
    Q_OBJECT

public:
    explicit pageLED(QWidget* parent = nullptr);

    void SelectionChanged() override { LoadFromSelection(); }

protected:
    void LoadFromSelection() override;

private:
    QLabel* lblNum_;
    SpinButton* vscNum_;
    QLabel* lblID_;
    SpinButton* vscID_;
    QLabel* lblStyleID_;
    SpinButton* vscStyleID_;
    QLineEdit* txtPosX_;
    QScrollBar* hscX_;
    QLineEdit* txtPosY_;
    QScrollBar* hscY_;
    QLineEdit* txtHeight_;
    SpinButton* vscHeight_;
    QLineEdit* txtWidth_;
    SpinButton* vscWidth_;
    QLineEdit* txtSeparation_;
    SpinButton* vscSeparation_;
    QLineEdit* txtValue_;
    QComboBox* cobDirection_;
    QComboBox* cobValueMode_;
    QComboBox* cobSizeMode_;
    QComboBox* CobOrientation_;
    QCheckBox* chkMouseControl_;
};

}  // namespace orv
