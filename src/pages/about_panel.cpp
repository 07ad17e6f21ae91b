#include "pages/about_panel.h"

#include "pages/about_icon.h"
#include "pages/link_label.h"
#include "pages/logging.h"
#include "platform/about_texts.h"
#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/services.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace orv {
namespace {

// The frame, and inside it the icon and the version label (twips).
constexpr int kFrameLeft = 300;
constexpr int kFrameTop = 90;
constexpr int kFrameWidth = 4995;
constexpr int kFrameHeight = 1395;
constexpr int kIconLeft = 240;
constexpr int kIconTop = 450;
constexpr int kVersionLeft = 960;

// One auto-sized label below the frame, its top left in twips.
struct LabelPlacement {
    int index;  // in the lblTitle control array
    QStringView text;
    int left;
    int top;
    bool bold;
};

constexpr LabelPlacement kLabels[] = {
    {1, about::kCompany, 300, 1590, true},       {2, about::kAddress, 300, 1860, false},
    {3, about::kTelephone, 300, 2100, false},    {4, about::kEmail, 300, 2340, false},
    {5, about::kSupportEmail, 300, 2580, false}, {11, about::kWelcome, 300, 2865, false},
};
constexpr int kHomePageLeft = 300;
constexpr int kHomePageTop = 3135;
constexpr int kFocusMargin = 2;  // pixels

// The link's look: blue (OLE BGR), Times New Roman 12 bold underlined.
constexpr OleColor kHomePageColor = 0x00FF0000u;

QFont MakeFont(const QString& name, double points, bool bold, bool underline)
{
    Font font;
    font.SetName(name);
    font.SetSize(points);
    font.SetBold(bold);
    font.SetUnderline(underline);
    return font.ToQFont();
}

QLabel* AddLabel(QWidget* parent, int index, QStringView text, const QFont& font, QPoint topLeft)
{
    auto* label = new QLabel(about::Text(text), parent);
    label->setObjectName(QStringLiteral("lblTitle(%1)").arg(index));
    label->setFont(font);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

}  // namespace

AboutPanel::AboutPanel(QWidget* parent) : QWidget(parent)
{
    InstallFontSubstitutions();
    const QFont plain = MakeFont(QStringLiteral("宋体"), 9.0, false, false);
    setFont(plain);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(TwipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));

    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(QPixmap::fromImage(DrawAboutIcon()));
    icon->move(TwipsToPixels(kIconLeft), TwipsToPixels(kIconTop));
    icon->adjustSize();

    // The version label sits level with the middle of the icon.
    QLabel* version =
        AddLabel(frame, 0, about::kVersion, MakeFont(QStringLiteral("宋体"), 14.0, true, false),
                 QPoint(TwipsToPixels(kVersionLeft), 0));
    version->move(version->x(), icon->geometry().center().y() - version->height() / 2);

    for (const LabelPlacement& p : kLabels) {
        AddLabel(this, p.index, p.text, MakeFont(QStringLiteral("宋体"), 9.0, p.bold, false),
                 QPoint(TwipsToPixels(p.left), TwipsToPixels(p.top)));
    }

    auto* link = new LinkLabel(this);
    link->setObjectName(QStringLiteral("lblHomePage"));
    link->setText(about::kHomePage.toString());
    link->setToolTip(about::kHomePage.toString());
    link->setFont(MakeFont(QStringLiteral("Times New Roman"), 12.0, true, true));
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ResolveOleColor(kHomePageColor)));
    link->setPalette(palette);
    link->setCursor(Qt::PointingHandCursor);
    // A margin around the text, which stays where placed.
    link->setContentsMargins(kFocusMargin, kFocusMargin, kFocusMargin, kFocusMargin);
    link->move(TwipsToPixels(kHomePageLeft) - kFocusMargin,
               TwipsToPixels(kHomePageTop) - kFocusMargin);
    link->adjustSize();
    connect(link, &LinkLabel::Activated, this, &AboutPanel::OpenHomePage);
}

QSize AboutPanel::sizeHint() const
{
    const QRect used = childrenRect();
    return {used.right() + 1 + used.left(), used.bottom() + 1 + used.left()};
}

void AboutPanel::OpenHomePage()
{
    // The link is a courtesy: a browser that cannot start reports nothing.
    try {
        if (!services::Launcher().Open(QUrl(about::kHomePage.toString()))) {
            qCDebug(PagesLog) << "home page not opened: no browser started";
        }
    } catch (const std::exception& e) {
        qCDebug(PagesLog) << "home page not opened:" << e.what();
    } catch (...) {
        qCDebug(PagesLog) << "home page not opened";
    }
}

}  // namespace orv
