#include "pages/page_controls.h"

#include "common/failure.h"
#include "platform/font.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <string>

namespace orv {

SpinButton::SpinButton(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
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
        throw Failure(FailureCode::InvalidCall,
                      "spin value " + std::to_string(value) + " outside " + std::to_string(min_) +
                          " to " + std::to_string(max_));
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
        throw Failure(FailureCode::InvalidCall, "scroll value " + std::to_string(value) +
                                                    " outside its range");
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

QComboBox* MakeDropDown(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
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

QFont PageFont()
{
    return Font::Default()->ToQFont();
}

}  // namespace orv
