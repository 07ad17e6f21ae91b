#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QStringView>
#include <QWidget>

#include <vector>

namespace orv::demo {

// Small pieces the program's forms are built from.

// A font as the forms name them: family, size in points, bold.
QFont FormFont(QStringView family, double points, bool bold = false);

// The program's window icon: a short row of lit LEDs.
QIcon ProgramIcon();

// Moves a top-level window, frame included, to the middle of the primary screen.
void CentreOnScreen(QWidget& window);

// Gives a form the back colour of the system menu colour (&H80000004&),
// resolved through the fixed colour table as the control's colours are.
void UseMenuBackColor(QWidget& form);

// Places `widget` at left, top, width, height in twips of its parent.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// A rectangle outline one pixel wide in `color`; it lies under the controls
// it surrounds and lets the pointer through.
class OutlineShape final : public QWidget {
public:
    OutlineShape(QWidget* parent, QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// The grid of a ruled table: a double outer border, lines between the
// columns (at `columns`, x in pixels) and between rows of `rowHeight` pixels
// below a heading row of the same height. Labels are laid on top by the owner.
class RuledTable final : public QWidget {
public:
    RuledTable(QWidget* parent, std::vector<int> columns, int rows, int rowHeight);

    // The cell of `row` (0 the heading) and column `column`, in this widget.
    QRect Cell(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> columns_;
    int rows_;
    int rowHeight_;
};

// A label that acts as a link: a left click or Enter/Space with the focus
// emits Activated; it takes the focus by Tab and shows a pointing hand.
class LinkText final : public QLabel {
    Q_OBJECT

public:
    explicit LinkText(const QString& text, QWidget* parent = nullptr);

signals:
    void Activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orv::demo
