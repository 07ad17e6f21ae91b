/*
 * Builds the About page from one AboutPanel at the top-left corner, sized to its own size hint.
 */
#include "pages/page_orv.h"

#include "pages/about_panel.h"

namespace orv {

pageORV::pageORV(QWidget* parent)
    : PropertyPage(QStringLiteral("pageORV"), QStringLiteral("Orvane"), parent)
{
    auto* panel = new AboutPanel(this);
    panel->move(0, 0);
    panel->resize(panel->sizeHint());
}

}  // namespace orv
