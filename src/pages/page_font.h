#pragma once

#include "pages/property_page.h"
#include "platform/font.h"

class QGroupBox;
class QLabel;

namespace orv {

class SpinButton;

// "字体": the font count and index and the font of the current slot, chosen
// in the font dialog and shown on a sample line.
class pageFont final : public PropertyPage {
    Q_OBJECT

public:
    explicit pageFont(QWidget* parent = nullptr);

    void SelectionChanged() override { LoadFromSelection(); }

    // The sample line's text.
    static QString SampleText();

protected:
    void LoadFromSelection() override;

private:
    void ShowSample(const FontPtr& font);
    void ChooseFont();

    QLabel* lblFontNum_;
    SpinButton* vscFontNum_;
    QLabel* lblFontID_;
    SpinButton* vscFontID_;
    QGroupBox* Frame1_;
    QLabel* lblFont_;
    // What the sample shows: a copy of the slot's font, so that a dialog
    // never edits a font object the control may share between slots.
    FontPtr sampleFont_;
};

}  // namespace orv
