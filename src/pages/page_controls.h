#pragma once

#include "platform/ole_color.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;

namespace orv {

// The side of a spin button (345 twips), also the height of its label or text box.
inline constexpr int kSpinSize = TwipsToPixels(345);

// A scroll bar on a page. It is a tab stop, as in the form designers the
// pages follow: Up and Left step like the up or left arrow, Down and Right
// like the other arrow, PageUp and PageDown like a click in the trough, Home
// and End go to the ends; each goes through the same action as the mouse, so
// the page sees the same change. A focus rectangle shows while it has the focus.
class PageScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit PageScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // A thumb of a few pixels instead of the style's minimum, for a bar so
    // short that the usual thumb would fill its trough.
    void UseSmallThumb();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A vertical scroll bar used as a spin button. Min is the value at the top
// end and Max the value at the bottom end; the up arrow moves one step
// towards Min and the down arrow towards Max, so with Min 1000 and Max 0 the
// up arrow raises the value by 1. Change is emitted for every new value,
// whether the user or the program set it.
class SpinButton final : public PageScrollBar {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    int Min() const noexcept { return min_; }
    int Max() const noexcept { return max_; }
    // Moving an end may pull the value into the new range (and emit Change).
    void SetMin(int min);
    void SetMax(int max);

    int Value() const noexcept { return value_; }
    // Throws Failure(InvalidCall) for a value outside the range, which is left as it was.
    void SetValue(int value);

signals:
    void Change();

private:
    void ApplyRange();
    int Sign() const noexcept { return min_ >= max_ ? -1 : 1; }

    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    bool syncing_ = false;
};

// Sets an ordinary scroll bar's value; throws Failure(InvalidCall) for a
// value outside its range instead of clamping it.
void SetScrollValue(QScrollBar& bar, int value);

// A command button whose face shows a colour (an automation colour; system
// colours resolve through the fixed table).
class ColorButton final : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    OleColor Color() const noexcept { return color_; }
    void SetColor(OleColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor color_ = 0;
};

// A spin button from `min` (top) to `max` (bottom), placed in pixels.
SpinButton* MakeSpinButton(QWidget* parent, const QString& name, int min, int max, QRect place);

ColorButton* MakeColorButton(QWidget* parent, const QString& name, QRect place);

// A bordered, centred label for a count or an index, in the menu colour.
QLabel* MakeNumberLabel(QWidget* parent, const QString& name);

// A caption label sized to its text, with its top left at (x, y) pixels.
QLabel* MakeCaption(QWidget* parent, const QString& text, int x, int y);

// A drop-down list that draws its closed entry with a narrow margin, so an
// entry as long as the list is wide still shows its end.
class DropDown final : public QComboBox {
    Q_OBJECT

public:
    explicit DropDown(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal page scroll bar from `min` to `max` with the large step `pageStep`.
PageScrollBar* MakeHorizontalBar(QWidget* parent, const QString& name, int min, int max,
                                 int pageStep, QRect place);

// The keyboard order of a page's controls: each one after the one before it.
void SetTabOrder(std::initializer_list<QWidget*> order);

// A drop-down list that accepts only its entries.
QComboBox* MakeDropDown(QWidget* parent, const QString& name, const QStringList& entries);

// Selects entry `index`; throws Failure(InvalidCall) when there is no such entry.
void SelectEntry(QComboBox& list, int index);

// A one-line text box, its text centred when asked.
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, bool centred);

// Puts a loaded number into its text box with the caret at the start, so a
// value wider than the box shows its sign and leading digits.
void ShowNumber(QLineEdit& box, const QString& text);

// A page's own font: the platform's default ("宋体" 9 pt).
QFont PageFont();

}  // namespace orv
