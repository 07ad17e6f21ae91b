#pragma once

#include "pages/property_page.h"

#include <array>
#include <cstddef>

class QComboBox;
class QLabel;

namespace orv {

class ColorButton;
class SpinButton;

// "背景": the background colour and picture, and the bevelled frame: the
// widths of its outer line, inner line and border band, whether each line is
// raised or sunken, and its three colours.
class pageBackGround final : public PropertyPage {
    Q_OBJECT

public:
    explicit pageBackGround(QWidget* parent = nullptr);

    void SelectionChanged() override { LoadFromSelection(); }

protected:
    void LoadFromSelection() override;

private:
    QLabel* lblOutLineWidth_;
    SpinButton* vscOutLineWidth_;
    QLabel* lblInlineWidth_;
    SpinButton* vscInLineWidth_;
    QLabel* lblBorderWidth_;
    SpinButton* vscBorderWidth_;
    QComboBox* cobOutLineStyle_;
    QComboBox* cobInlineStyle_;
    // The four colour buttons, in the order of the colour table in the .cpp.
    std::array<ColorButton*, 4> colorButtons_{};

    void LoadColor(std::size_t slot);
};

}  // namespace orv
