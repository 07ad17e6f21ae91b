#include "pages/page_background.h"

#include "pages/page_controls.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace orv {
pageBackGround::pageBackGround(QWidget* parent)
    : PropertyPage(QStringLiteral("pageBackGround"), tr("背景"), parent)
{
    setFont(PageFont());

    MakeCaption(this, tr("背景色："), 60, 29);
    cmdBackColor_ = MakeColorButton(this, QStringLiteral("cmdBackColor"), QRect(112, 22, 27, 25));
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

    const int colorRow = 100;
    MakeCaption(frame, tr("边框颜色："), 8, colorRow + 5);
    cmdBorderColor_ =
        MakeColorButton(frame, QStringLiteral("cmdBorderColor"), QRect(70, colorRow, 25, 23));
    MakeCaption(frame, tr("边框亮色："), 104, colorRow + 5);
    cmdBorderLight_ =
        MakeColorButton(frame, QStringLiteral("cmdBorderLight"), QRect(166, colorRow, 25, 23));
    MakeCaption(frame, tr("边框暗色："), 200, colorRow + 5);
    cmdBorderShadow_ =
        MakeColorButton(frame, QStringLiteral("cmdBorderShadow"), QRect(262, colorRow, 25, 23));

    SetTabOrder({cmdBackColor_, cmdBackPicture, vscOutLineWidth_, cobOutLineStyle_, vscInLineWidth_,
                 cobInlineStyle_, vscBorderWidth_, cmdBorderColor_, cmdBorderLight_,
                 cmdBorderShadow_});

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
    const std::pair<ColorButton*, const char*> colors[] = {
        {cmdBackColor_, "BackColor"},
        {cmdBorderColor_, "BorderColor"},
        {cmdBorderLight_, "BorderLight"},
        {cmdBorderShadow_, "BorderShadow"},
    };
    for (const auto& entry : colors) {
        // Named copies: lambdas cannot capture structured bindings on every compiler.
        auto* const button = entry.first;
        const char* const property = entry.second;
        connect(button, &QPushButton::clicked, this,
                [this, button, property] { ColorClicked(*button, property); });
    }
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
        Step([&] { cmdBorderLight_->SetColor(control->Get("BorderLight").ToColor()); });
        Step([&] { SelectEntry(*cobOutLineStyle_, control->Get("OutLineStyle").ToLong() - 1); });
        Step([&] { SelectEntry(*cobInlineStyle_, control->Get("InLineStyle").ToLong() - 1); });
        Step([&] { cmdBorderShadow_->SetColor(control->Get("BorderShadow").ToColor()); });
        Step([&] { cmdBorderColor_->SetColor(control->Get("BorderColor").ToColor()); });
        Step([&] { cmdBackColor_->SetColor(control->Get("BackColor").ToColor()); });
    }
    SetReady(true);
}

}  // namespace orv
