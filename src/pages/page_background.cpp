#include "pages/page_background.h"

#include "pages/page_controls.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace orv {
namespace {

// The colour buttons: the member each shows and sets (the button is
// "cmd" + member), and where it sits. The back colour is on the page, the
// frame's three colours in the frame's last row.
struct ColorRow {
    const char* member;
    bool inFrame;
    QRect place;
};
constexpr int kColorRow = 100;
const ColorRow kColors[] = {
    {"BackColor", false, QRect(112, 22, 27, 25)},
    {"BorderColor", true, QRect(70, kColorRow, 25, 23)},
    {"BorderLight", true, QRect(166, kColorRow, 25, 23)},
    {"BorderShadow", true, QRect(262, kColorRow, 25, 23)},
};
constexpr std::size_t kBack = 0, kBorder = 1, kLight = 2, kShadow = 3;

}  // namespace

pageBackGround::pageBackGround(QWidget* parent)
    : PropertyPage(QStringLiteral("pageBackGround"), tr("背景"), parent)
{
    setFont(PageFont());

    MakeCaption(this, tr("背景色："), 60, 29);
    auto* cmdBackPicture = new QPushButton(tr("背景图片"), this);
    cmdBackPicture->setObjectName(QStringLiteral("cmdBackPicture"));
    cmdBackPicture->setGeometry(TwipsRect(3000, 330, 1155, 375));

    auto* frame = new QGroupBox(tr("边框："), this);
    frame->setGeometry(TwipsRect(900, 960, 4515, 1935));
    const int rows[] = {20, 46, 72};
    MakeCaption(frame, tr("外边框宽度："), 8, rows[0] + 5);
    MakeCaption(frame, tr("内边框宽度："), 8, rows[1] + 5);
    MakeCaption(frame, tr("边框宽度："), 8, rows[2] + 5);
    lblOutLineWidth_ = MakeNumberLabel(frame, QStringLiteral("lblOutLineWidth"));
    lblInlineWidth_ = MakeNumberLabel(frame, QStringLiteral("lblInlineWidth"));
    lblBorderWidth_ = MakeNumberLabel(frame, QStringLiteral("lblBorderWidth"));
    const char* spinNames[] = {"vscOutLineWidth", "vscInLineWidth", "vscBorderWidth"};
    QLabel* labels[] = {lblOutLineWidth_, lblInlineWidth_, lblBorderWidth_};
    SpinButton* spins[3];
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(82, rows[i], 34, kSpinSize);
        spins[i] = MakeSpinButton(frame, QString::fromLatin1(spinNames[i]), 1000, 0,
                                  QRect(116, rows[i], 23, kSpinSize));
    }
    vscOutLineWidth_ = spins[0];
    vscInLineWidth_ = spins[1];
    vscBorderWidth_ = spins[2];

    const QStringList lineStyles = {tr("1-突起"), tr("2-凹陷")};
    MakeCaption(frame, tr("外边框形式："), 150, rows[0] + 5);
    cobOutLineStyle_ = MakeDropDown(frame, QStringLiteral("cobOutLineStyle"), lineStyles);
    cobOutLineStyle_->setGeometry(222, rows[0], 70, 22);
    MakeCaption(frame, tr("内边框形式："), 150, rows[1] + 5);
    cobInlineStyle_ = MakeDropDown(frame, QStringLiteral("cobInlineStyle"), lineStyles);
    cobInlineStyle_->setGeometry(222, rows[1], 70, 22);

    MakeCaption(frame, tr("边框颜色："), 8, kColorRow + 5);
    MakeCaption(frame, tr("边框亮色："), 104, kColorRow + 5);
    MakeCaption(frame, tr("边框暗色："), 200, kColorRow + 5);
    for (std::size_t i = 0; i < colorButtons_.size(); ++i) {
        const ColorRow& row = kColors[i];
        const QString name = QStringLiteral("cmd") + QLatin1String(row.member);
        colorButtons_[i] =
            MakeColorButton(row.inFrame ? static_cast<QWidget*>(frame) : this, name, row.place);
        auto* const button = colorButtons_[i];
        const char* const member = row.member;
        connect(button, &QPushButton::clicked, this,
                [this, button, member] { ColorClicked(*button, member); });
    }

    SetTabOrder({colorButtons_[kBack], cmdBackPicture, vscOutLineWidth_, cobOutLineStyle_,
                 vscInLineWidth_, cobInlineStyle_, vscBorderWidth_, colorButtons_[kBorder],
                 colorButtons_[kLight], colorButtons_[kShadow]});

    connect(vscOutLineWidth_, &SpinButton::Change, this,
            [this] { LabelledSpin("OutLineWidth", *vscOutLineWidth_, *lblOutLineWidth_); });
    connect(vscInLineWidth_, &SpinButton::Change, this,
            [this] { LabelledSpin("InLineWidth", *vscInLineWidth_, *lblInlineWidth_); });
    connect(vscBorderWidth_, &SpinButton::Change, this,
            [this] { LabelledSpin("BorderWidth", *vscBorderWidth_, *lblBorderWidth_); });
    connect(cobOutLineStyle_, &QComboBox::currentIndexChanged, this,
            [this](int index) { EntryChosen("OutLineStyle", index, 1); });
    connect(cobInlineStyle_, &QComboBox::currentIndexChanged, this,
            [this](int index) { EntryChosen("InLineStyle", index, 1); });
    connect(cmdBackPicture, &QPushButton::clicked, this, [this] { PictureClicked("BackPicture"); });
}

void pageBackGround::LoadFromSelection()
{
    Dispatch* control = Control();
    SetReady(false);
    if (control) {
        LoadNumber("OutLineWidth", *lblOutLineWidth_, *vscOutLineWidth_);
        LoadNumber("InLineWidth", *lblInlineWidth_, *vscInLineWidth_);
        LoadNumber("BorderWidth", *lblBorderWidth_, *vscBorderWidth_);
        LoadColor(kLight);
        Step([&] { SelectEntry(*cobOutLineStyle_, control->Get("OutLineStyle").ToLong() - 1); });
        Step([&] { SelectEntry(*cobInlineStyle_, control->Get("InLineStyle").ToLong() - 1); });
        LoadColor(kShadow);
        LoadColor(kBorder);
        LoadColor(kBack);
    }
    SetReady(true);
}

void pageBackGround::LoadColor(std::size_t slot)
{
    Step([&] { colorButtons_[slot]->SetColor(Control()->Get(kColors[slot].member).ToColor()); });
}

}  // namespace orv
