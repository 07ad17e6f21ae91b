#pragma once

#include <QWidget>

namespace orv {

// What the About box and the About page both show: the frame `Frame2` with
// the icon `imgIcon` and the version label `lblTitle(0)`, the maker's details
// (`lblTitle(1)` to `lblTitle(5)`), the greeting `lblTitle(11)` and the link
// `lblHomePage` to the maker's home page. Children carry these object names.
// Placed in twips from the panel's top left; the panel is transparent.
class AboutPanel : public QWidget {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* parent = nullptr);

    // The extent of the children plus a right and bottom margin as wide as
    // the left one.
    QSize sizeHint() const override;

    // Opens the maker's home page in the desktop's browser. A failure is
    // ignored: nothing is reported.
    static void OpenHomePage();
};

}  // namespace orv
