#pragma once

#include "pages/property_page.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace orv {

class ColorButton;
class SpinButton;

// "文本": the caption count and index and the current caption's font index,
// position, text and colour. A position shows with two decimals; its scroll
// bar holds one hundred times that (-50 to 150 for -0.50 to 1.50).
class pageCaption final : public PropertyPage {
    Q_OBJECT

public:
    explicit pageCaption(QWidget* parent = nullptr);

    void SelectionChanged() override { LoadFromSelection(); }

protected:
    void LoadFromSelection() override;

private:
    void LoadPosition(std::string_view property, QLineEdit& text, QScrollBar& bar);
    void PositionScrolled(std::string_view property, const QScrollBar& bar, QLineEdit& text);

    QLabel* lblCaptionNum_;
    SpinButton* vscCaptionNum_;
    QLabel* lblCaptionID_;
    SpinButton* vscID_;
    QLabel* lblFontID_;
    SpinButton* vscFontID_;
    QLineEdit* txtX_;
    QScrollBar* hscX_;
    QLineEdit* txtY_;
    QScrollBar* hscY_;
    QLineEdit* txtCaption_;
    ColorButton* cmdCaptionColor_;
};

}  // namespace orv
