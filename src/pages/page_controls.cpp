#include "pages/page_controls.h"

#include "common/failure.h"
#include "platform/font.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <string>

namespace orv {
namespace {

constexpr int kSmallThumb = 8;
// Where a closed drop-down entry starts, and how far from the middle of the
// arrow button it must end (half the arrow and a pixel).
constexpr int kEntryLeft = 2;
constexpr int kArrowHalf = 5;

// The application's style with a short minimum thumb. Built on a style of its
// own, since a proxy owns its base.
class SmallThumbStyle final : public QProxyStyle {
public:
    SmallThumbStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarSliderMin) {
            return kSmallThumb;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

PageScrollBar::PageScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    // Qt leaves scroll bars out of the tab chain.
    setFocusPolicy(Qt::StrongFocus);
}

void PageScrollBar::UseSmallThumb()
{
    auto* small = new SmallThumbStyle;
    small->setParent(this);
    setStyle(small);
}

// Qt's own key handling steps a horizontal scroll bar backwards with Right;
// these keys follow the arrows whatever the orientation.
void PageScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: action = SliderSingleStepSub; break;
        case Qt::Key_Down:
        case Qt::Key_Right: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: break;
        }
    }
    if (action == SliderNoAction) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
    triggerAction(action);
}

void PageScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // A scroll bar shows no other sign of the focus, so draw it however the focus came.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

SpinButton::SpinButton(QWidget* parent) : PageScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    ApplyRange();
    connect(this, &QAbstractSlider::valueChanged, this, [this](int position) {
        if (syncing_) {
            return;
        }
        value_ = Sign() * position;
        emit Change();
    });
}

void SpinButton::SetMin(int min)
{
    min_ = min;
    ApplyRange();
}

void SpinButton::SetMax(int max)
{
    max_ = max;
    ApplyRange();
}

void SpinButton::SetValue(int value)
{
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
        throw Failure(FailureCode::InvalidCall, "spin value " + std::to_string(value) +
                                                    " outside " + std::to_string(min_) + " to " +
                                                    std::to_string(max_));
    }
    if (value == value_) {
        return;
    }
    value_ = value;
    syncing_ = true;
    setValue(Sign() * value);
    syncing_ = false;
    emit Change();
}

// The scroll bar's own range runs from the top end to the bottom end, so a
// position is the value times the sign of Max - Min.
void SpinButton::ApplyRange()
{
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    const int clamped = std::clamp(value_, low, high);
    syncing_ = true;
    if (Sign() < 0) {
        setRange(-min_, -max_);
    } else {
        setRange(min_, max_);
    }
    setValue(Sign() * clamped);
    syncing_ = false;
    if (clamped != value_) {
        value_ = clamped;
        emit Change();
    }
}

void SetScrollValue(QScrollBar& bar, int value)
{
    if (value < bar.minimum() || value > bar.maximum()) {
        throw Failure(FailureCode::InvalidCall,
                      "scroll value " + std::to_string(value) + " outside its range");
    }
    bar.setValue(value);
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {}

void ColorButton::SetColor(OleColor color)
{
    color_ = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    constexpr int kInset = 4;
    const QRect face = rect().adjusted(kInset, kInset, -kInset, -kInset);
    painter.fillRect(face, QColor::fromRgb(ResolveOleColor(color_)));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(face.adjusted(0, 0, -1, -1));
}

SpinButton* MakeSpinButton(QWidget* parent, const QString& name, int min, int max, QRect place)
{
    auto* spin = new SpinButton(parent);
    spin->setObjectName(name);
    spin->SetMin(min);
    spin->SetMax(max);
    spin->setGeometry(place);
    return spin;
}

ColorButton* MakeColorButton(QWidget* parent, const QString& name, QRect place)
{
    auto* button = new ColorButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QLabel* MakeNumberLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ResolveOleColor(kColorMenu)));
    label->setPalette(palette);
    return label;
}

QLabel* MakeCaption(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {}

// The style draws the frame and the arrow; the entry is drawn here from a
// narrow margin up to the arrow itself (the style keeps the whole button
// clear), and shortened in the middle only when even that room is too small,
// so its closing characters always show.
void DropDown::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString entry = option.currentText;
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QRect room(kEntryLeft, 0, arrow.center().x() - kArrowHalf - kEntryLeft, height());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(entry, Qt::ElideMiddle, room.width()));
}

PageScrollBar* MakeHorizontalBar(QWidget* parent, const QString& name, int min, int max,
                                 int pageStep, QRect place)
{
    auto* bar = new PageScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(min, max);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    bar->setGeometry(place);
    return bar;
}

void SetTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

QComboBox* MakeDropDown(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* list = new DropDown(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

void SelectEntry(QComboBox& list, int index)
{
    if (index < 0 || index >= list.count()) {
        throw Failure(FailureCode::InvalidCall, "no list entry " + std::to_string(index));
    }
    list.setCurrentIndex(index);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, bool centred)
{
    auto* text = new QLineEdit(parent);
    text->setObjectName(name);
    if (centred) {
        text->setAlignment(Qt::AlignCenter);
    }
    return text;
}

void ShowNumber(QLineEdit& box, const QString& text)
{
    box.setText(text);
    box.setCursorPosition(0);
}

QFont PageFont() { return Font::Default()->ToQFont(); }

}  // namespace orv
