/*
 * Builds the caption property page and keeps its widgets in step with the selected control's
 * caption properties. LoadFromSelection fills every widget with Ready off, and each index spin's
 * top end is set from its count before the index itself is loaded. After loading, each widget's
 * change handler writes its own property. Each position appears twice: as two-decimal text and as
 * a scroll bar holding a hundred times that value. LoadPosition and PositionScrolled keep the two
 * equal.
 */
#include "pages/page_caption.h"

#include "common/leading_number.h"
#include "common/number_format.h"
#include "common/rounding.h"
#include "pages/page_controls.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace orv {
namespace {

// Position bars run from -50 to 150 in hundredths of the shown position, with a page step of 10,
// which is 0.10.
QScrollBar* MakePositionBar(QWidget* parent, const QString& name, QRect place)
{
    return MakeHorizontalBar(parent, name, -50, 150, 10, place);
}

QString Fixed2(double value) { return QString::fromStdString(FormatFixed2(value)); }

}  // namespace

pageCaption::pageCaption(QWidget* parent)
    : PropertyPage(QStringLiteral("pageCaption"), tr("文本"), parent)
{
    setFont(PageFont());

    const int rows[] = {30, 62, 94};
    MakeCaption(this, tr("数目："), 40, rows[0] + 5);
    MakeCaption(this, tr("索引："), 40, rows[1] + 5);
    MakeCaption(this, tr("字体索引："), 40, rows[2] + 5);
    lblCaptionNum_ = MakeNumberLabel(this, QStringLiteral("lblCaptionNum"));
    lblCaptionID_ = MakeNumberLabel(this, QStringLiteral("lblCaptionID"));
    lblFontID_ = MakeNumberLabel(this, QStringLiteral("lblFontID"));
    QLabel* labels[] = {lblCaptionNum_, lblCaptionID_, lblFontID_};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(104, rows[i], 36, kSpinSize);
    }
    // With Min 1000 at the top and Max 0 at the bottom, the up arrow raises the value.
    // LoadFromSelection later lowers the top end of the index spins to their count minus one.
    vscCaptionNum_ = MakeSpinButton(this, QStringLiteral("vscCaptionNum"), 1000, 0,
                                    QRect(140, rows[0], 23, kSpinSize));
    vscID_ =
        MakeSpinButton(this, QStringLiteral("vscID"), 1000, 0, QRect(140, rows[1], 23, kSpinSize));
    vscFontID_ = MakeSpinButton(this, QStringLiteral("vscFontID"), 1000, 0,
                                QRect(140, rows[2], 23, kSpinSize));

    MakeCaption(this, tr("横坐标："), 190, rows[0] + 5);
    txtX_ = MakeTextBox(this, QStringLiteral("txtX"), true);
    txtX_->setGeometry(242, rows[0], 50, kSpinSize);
    hscX_ = MakePositionBar(this, QStringLiteral("hscX"), QRect(296, rows[0] + 3, 90, 17));
    MakeCaption(this, tr("纵坐标："), 190, rows[1] + 5);
    txtY_ = MakeTextBox(this, QStringLiteral("txtY"), true);
    txtY_->setGeometry(242, rows[1], 50, kSpinSize);
    hscY_ = MakePositionBar(this, QStringLiteral("hscY"), QRect(296, rows[1] + 3, 90, 17));

    MakeCaption(this, tr("文本："), 40, 145);
    txtCaption_ = MakeTextBox(this, QStringLiteral("txtCaption"), true);
    txtCaption_->setGeometry(104, 140, 282, kSpinSize);
    MakeCaption(this, tr("颜色："), 40, 187);
    cmdCaptionColor_ =
        MakeColorButton(this, QStringLiteral("cmdCaptionColor"), TwipsRect(1560, 2700, 405, 375));

    SetTabOrder({vscCaptionNum_, txtX_, hscX_, vscID_, txtY_, hscY_, vscFontID_, txtCaption_,
                 cmdCaptionColor_});

    connect(vscCaptionNum_, &SpinButton::Change, this,
            [this] { ReloadingSpin("CaptionNum", *vscCaptionNum_); });
    connect(vscID_, &SpinButton::Change, this, [this] { ReloadingSpin("CaptionID", *vscID_); });
    connect(vscFontID_, &SpinButton::Change, this,
            [this] { LabelledSpin("CaptionFontID", *vscFontID_, *lblFontID_); });
    connect(hscX_, &QScrollBar::valueChanged, this,
            [this] { PositionScrolled("CaptionX", *hscX_, *txtX_); });
    connect(hscY_, &QScrollBar::valueChanged, this,
            [this] { PositionScrolled("CaptionY", *hscY_, *txtY_); });
    connect(txtX_, &QLineEdit::textChanged, this,
            [this](const QString& typed) { NumberTyped("CaptionX", typed); });
    connect(txtY_, &QLineEdit::textChanged, this,
            [this](const QString& typed) { NumberTyped("CaptionY", typed); });
    // The caption text goes to the control on every change of the box. The Ready check skips the
    // textChanged fired when LoadFromSelection sets the text.
    connect(txtCaption_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        Dispatch* control = Control();
        if (!Ready() || !control) {
            return;
        }
        Step([&] { control->Put("CaptionText", Variant::String(typed)); });
        SetChanged();
    });
    connect(cmdCaptionColor_, &QPushButton::clicked, this,
            [this] { ColorClicked(*cmdCaptionColor_, "CaptionColor"); });
}

void pageCaption::LoadFromSelection()
{
    Dispatch* control = Control();
    // Ready stays false through the whole load, so the values set below reach no handler that
    // writes back.
    SetReady(false);
    if (control) {
        LoadNumber("CaptionNum", *lblCaptionNum_, *vscCaptionNum_);
        // The caption index runs from 0 at the bottom to CaptionNum - 1 at the top, so 5 captions
        // give 0 to 4. The range is set before CaptionID is loaded so that the index is loaded
        // into a range that matches the current count.
        Step([&] { vscID_->SetMin(control->Get("CaptionNum").ToLong() - 1); });
        LoadNumber("CaptionID", *lblCaptionID_, *vscID_);
        // The font index is bounded the same way, by the control's FontNum, from 0 to FontNum - 1.
        Step([&] { vscFontID_->SetMin(control->Get("FontNum").ToLong() - 1); });
        LoadNumber("CaptionFontID", *lblFontID_, *vscFontID_);
        LoadPosition("CaptionX", *txtX_, *hscX_);
        LoadPosition("CaptionY", *txtY_, *hscY_);
        Step([&] { txtCaption_->setText(control->Get("CaptionText").ToString()); });
        Step([&] { cmdCaptionColor_->SetColor(control->Get("CaptionColor").ToColor()); });
    }
    SetReady(true);
}

void pageCaption::LoadPosition(std::string_view property, QLineEdit& text, QScrollBar& bar)
{
    Dispatch* control = Control();
    // The bar is set from the text as shown rather than from the raw property: 0.25 shows as 0.25
    // and sets the bar to 25. A position outside -0.50 to 1.50 gives a bar value that
    // SetScrollValue rejects with Failure; for example, 2.00 gives 200.
    Step([&] { ShowNumber(text, Fixed2(control->Get(property).ToDouble())); });
    Step([&] {
        SetScrollValue(bar, RoundToLong(LeadingNumber(text.text().toStdU16String()) * 100));
    });
}

// The property receives exactly the two-decimal value the text box shows.
void pageCaption::PositionScrolled(std::string_view property, const QScrollBar& bar,
                                   QLineEdit& text)
{
    Dispatch* control = Control();
    if (!Ready() || !control) {
        return;
    }
    // Ready is off while the text is rewritten, so the box's textChanged handler does not treat
    // this as typing.
    SetReady(false);
    // Bar value 37 becomes 0.37 as a float, is widened to double and is formatted as 0.37.
    ShowNumber(text, Fixed2(double(float(bar.value()) / 100.0f)));
    SetReady(true);
    Step([&] {
        control->Put(property, Variant::Double(LeadingNumber(text.text().toStdU16String())));
    });
    SetChanged();
}

}  // namespace orv
