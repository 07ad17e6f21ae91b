/*
 * Builds the LED property page. A general frame holds the orientation, direction, value mode and
 * size mode lists, the inset X and Y positions, the value, and mouse control. An LED frame holds
 * the count, index and style index spins, with separation, width and height. Each number that has
 * both a text box and a bar or spin is loaded with LoadPaired and written from either side through
 * PairedScroll or NumberTyped. LoadFromSelection runs with Ready off and sets each index spin's
 * top end from its count before loading the index.
 */
#include "pages/page_led.h"

#include "pages/page_controls.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace orv {
namespace {

// The inset bars are far shorter than their range: a small thumb leaves it
// room to travel and the trough room to be clicked.
QScrollBar* MakeInsetBar(QWidget* parent, const QString& name, QRect place)
{
    PageScrollBar* bar = MakeHorizontalBar(parent, name, 0, 100, 10, place);
    bar->UseSmallThumb();
    return bar;
}

}  // namespace

pageLED::pageLED(QWidget* parent)
    : PropertyPage(QStringLiteral("pageLED"), QStringLiteral("LEDs"), parent)
{
    setFont(PageFont());

    auto* general = new QGroupBox(tr("通用："), this);
    general->setGeometry(TwipsRect(750, 240, 4785, 1935));
    // These are the top edges of the four rows in the general frame; the lists on the left and the
    // position, value and mouse control on the right share them.
    const int rows[] = {22, 48, 74, 100};
    MakeCaption(general, tr("方位："), 8, rows[0] + 4);
    // A list index is the property value in both directions: LoadFromSelection selects the entry
    // numbered by the property, and a choice passes its index to EntryChosen.
    CobOrientation_ =
        MakeDropDown(general, QStringLiteral("CobOrientation"), {tr("0-水平"), tr("1-垂直")});
    MakeCaption(general, tr("方向："), 8, rows[1] + 4);
    cobDirection_ =
        MakeDropDown(general, QStringLiteral("cobDirection"), {tr("0-向前"), tr("1-向后")});
    MakeCaption(general, tr("数据类型："), 8, rows[2] + 4);
    cobValueMode_ =
        MakeDropDown(general, QStringLiteral("cobValueMode"), {tr("0-数据"), tr("1-二进制")});
    MakeCaption(general, tr("调整尺寸："), 8, rows[3] + 4);
    cobSizeMode_ = MakeDropDown(general, QStringLiteral("cobSizeMode"),
                                {tr("0-无"), tr("1-根据LED"), tr("2-根据控件")});
    QComboBox* lists[] = {CobOrientation_, cobDirection_, cobValueMode_, cobSizeMode_};
    for (int i = 0; i < 4; ++i) {
        lists[i]->setGeometry(70, rows[i], 84, 22);
    }

    MakeCaption(general, tr("横坐标："), 164, rows[0] + 4);
    hscX_ = MakeInsetBar(general, QStringLiteral("hscX"), QRect(212, rows[0] + 3, 60, 17));
    txtPosX_ = MakeTextBox(general, QStringLiteral("txtPosX"), false);
    txtPosX_->setGeometry(274, rows[0], 38, 22);
    MakeCaption(general, tr("纵坐标："), 164, rows[1] + 4);
    hscY_ = MakeInsetBar(general, QStringLiteral("hscY"), QRect(212, rows[1] + 3, 60, 17));
    txtPosY_ = MakeTextBox(general, QStringLiteral("txtPosY"), false);
    txtPosY_->setGeometry(274, rows[1], 38, 22);
    MakeCaption(general, tr("数据："), 164, rows[2] + 4);
    txtValue_ = MakeTextBox(general, QStringLiteral("txtValue"), false);
    txtValue_->setGeometry(212, rows[2], 100, 22);
    chkMouseControl_ = new QCheckBox(tr("鼠标控制"), general);
    chkMouseControl_->setObjectName(QStringLiteral("chkMouseControl"));
    chkMouseControl_->setGeometry(164, rows[3], 148, 22);

    auto* cells = new QGroupBox(QStringLiteral("LED:"), this);
    cells->setGeometry(TwipsRect(750, 2250, 3555, 1575));
    const int cellRows[] = {20, 48, 76};
    MakeCaption(cells, tr("数目："), 6, cellRows[0] + 5);
    MakeCaption(cells, tr("索引："), 6, cellRows[1] + 5);
    MakeCaption(cells, tr("风格索引："), 6, cellRows[2] + 5);
    lblNum_ = MakeNumberLabel(cells, QStringLiteral("lblNum"));
    lblID_ = MakeNumberLabel(cells, QStringLiteral("lblID"));
    lblStyleID_ = MakeNumberLabel(cells, QStringLiteral("lblStyleID"));
    QLabel* labels[] = {lblNum_, lblID_, lblStyleID_};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(68, cellRows[i], 32, kSpinSize);
    }
    // The count, index and style index spins all start at 1000 to 0, with the up arrow raising the
    // value. LoadFromSelection lowers the top end of the index and style index spins to their
    // count minus one.
    vscNum_ = MakeSpinButton(cells, QStringLiteral("vscNum"), 1000, 0,
                             QRect(100, cellRows[0], 23, kSpinSize));
    vscID_ = MakeSpinButton(cells, QStringLiteral("vscID"), 1000, 0,
                            QRect(100, cellRows[1], 23, kSpinSize));
    vscStyleID_ = MakeSpinButton(cells, QStringLiteral("vscStyleID"), 1000, 0,
                                 QRect(100, cellRows[2], 23, kSpinSize));

    MakeCaption(cells, tr("间隔："), 130, cellRows[0] + 5);
    MakeCaption(cells, tr("宽度："), 130, cellRows[1] + 5);
    MakeCaption(cells, tr("高度："), 130, cellRows[2] + 5);
    txtSeparation_ = MakeTextBox(cells, QStringLiteral("txtSeparation"), true);
    txtWidth_ = MakeTextBox(cells, QStringLiteral("txtWidth"), true);
    txtHeight_ = MakeTextBox(cells, QStringLiteral("txtHeight"), true);
    QLineEdit* texts[] = {txtSeparation_, txtWidth_, txtHeight_};
    for (int i = 0; i < 3; ++i) {
        texts[i]->setGeometry(168, cellRows[i], 38, kSpinSize);
    }
    // Separation is the only spin here that goes below zero, from -50 at the bottom to 1000 at the
    // top.
    vscSeparation_ = MakeSpinButton(cells, QStringLiteral("vscSeparation"), 1000, -50,
                                    QRect(206, cellRows[0], 23, kSpinSize));
    vscWidth_ = MakeSpinButton(cells, QStringLiteral("vscWidth"), 1000, 0,
                               QRect(206, cellRows[1], 23, kSpinSize));
    vscHeight_ = MakeSpinButton(cells, QStringLiteral("vscHeight"), 1000, 0,
                                QRect(206, cellRows[2], 23, kSpinSize));

    // Row by row, as the page reads: the general frame, then the LED frame.
    SetTabOrder({CobOrientation_, hscX_, txtPosX_, cobDirection_, hscY_, txtPosY_, cobValueMode_,
                 txtValue_, cobSizeMode_, chkMouseControl_, vscNum_, txtSeparation_, vscSeparation_,
                 vscID_, txtWidth_, vscWidth_, vscStyleID_, txtHeight_, vscHeight_});

    connect(vscNum_, &SpinButton::Change, this, [this] { ReloadingSpin("LedNum", *vscNum_); });
    connect(vscID_, &SpinButton::Change, this, [this] { ReloadingSpin("LedID", *vscID_); });
    connect(vscStyleID_, &SpinButton::Change, this,
            [this] { LabelledSpin("LedStyleID", *vscStyleID_, *lblStyleID_); });
    // The inset bars pass value() directly, but the spins below pass Value(). With Min 1000 above
    // Max 0, a spin's underlying scroll bar holds the negated number, so a width of 12 sits at
    // position -12.
    connect(hscX_, &QScrollBar::valueChanged, this,
            [this] { PairedScroll("PosX", hscX_->value(), *txtPosX_); });
    connect(hscY_, &QScrollBar::valueChanged, this,
            [this] { PairedScroll("PosY", hscY_->value(), *txtPosY_); });
    connect(vscWidth_, &SpinButton::Change, this,
            [this] { PairedScroll("LedWidth", vscWidth_->Value(), *txtWidth_); });
    connect(vscHeight_, &SpinButton::Change, this,
            [this] { PairedScroll("LedHeight", vscHeight_->Value(), *txtHeight_); });
    connect(vscSeparation_, &SpinButton::Change, this,
            [this] { PairedScroll("LedSeparation", vscSeparation_->Value(), *txtSeparation_); });

    // Each of these text boxes writes its property as typed, including the value box, which has no
    // bar or spin. The property names point to string literals, which last for the whole program,
    // so capturing the pointer is enough.
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {txtPosX_, "PosX"},
        {txtPosY_, "PosY"},
        {txtWidth_, "LedWidth"},
        {txtHeight_, "LedHeight"},
        {txtSeparation_, "LedSeparation"},
        {txtValue_, "Value"},
    };
    for (const auto& entry : numbers) {
        // Named copies: lambdas cannot capture structured bindings on every compiler.
        auto* const text = entry.first;
        const char* const property = entry.second;
        connect(text, &QLineEdit::textChanged, this,
                [this, property](const QString& typed) { NumberTyped(property, typed); });
    }
    // MakeDropDown set each list to no entry before these connections, so each currentIndexChanged
    // handled here comes from a load or a choice.
    const std::pair<QComboBox*, const char*> enums[] = {
        {cobDirection_, "Direction"},
        {cobValueMode_, "ValueMode"},
        {cobSizeMode_, "SizeMode"},
        {CobOrientation_, "Orientation"},
    };
    for (const auto& entry : enums) {
        // Named copies: lambdas cannot capture structured bindings on every compiler.
        auto* const list = entry.first;
        const char* const property = entry.second;
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, property](int index) { EntryChosen(property, index, 0); });
    }
    connect(chkMouseControl_, &QCheckBox::stateChanged, this,
            [this] { CheckClicked("MouseControl", *chkMouseControl_); });
}

void pageLED::LoadFromSelection()
{
    Dispatch* control = Control();
    // Ready is off for the whole load, so the handlers that check it ignore the values set below.
    SetReady(false);
    if (control) {
        LoadNumber("LedNum", *lblNum_, *vscNum_);
        // With LedNum 8, the index spin runs from 0 to 7. This is set before LedID is loaded so
        // that the index is loaded into a range that matches the current count.
        Step([&] { vscID_->SetMin(control->Get("LedNum").ToLong() - 1); });
        LoadNumber("LedID", *lblID_, *vscID_);
        // The style index is bounded by the control's StyleNum, which has no widget of its own on
        // this page.
        Step([&] { vscStyleID_->SetMin(control->Get("StyleNum").ToLong() - 1); });
        LoadNumber("LedStyleID", *lblStyleID_, *vscStyleID_);
        LoadPaired("PosX", *txtPosX_, *hscX_);
        LoadPaired("PosY", *txtPosY_, *hscY_);
        LoadPaired("LedHeight", *txtHeight_, *vscHeight_);
        LoadPaired("LedWidth", *txtWidth_, *vscWidth_);
        LoadPaired("LedSeparation", *txtSeparation_, *vscSeparation_);
        // Value is read as a string rather than a number and is shown without parsing.
        Step([&] { ShowNumber(*txtValue_, control->Get("Value").ToString()); });
        // SelectEntry throws Failure(InvalidCall) for a value with no entry, such as Direction 2
        // with only two entries, and the list then keeps its previous selection.
        Step([&] { SelectEntry(*cobDirection_, control->Get("Direction").ToLong()); });
        Step([&] { SelectEntry(*cobValueMode_, control->Get("ValueMode").ToLong()); });
        Step([&] { SelectEntry(*cobSizeMode_, control->Get("SizeMode").ToLong()); });
        Step([&] { SelectEntry(*CobOrientation_, control->Get("Orientation").ToLong()); });
        Step([&] { chkMouseControl_->setChecked(control->Get("MouseControl").ToBool()); });
    }
    SetReady(true);
}

}  // namespace orv
