#include "apps/demo/form_widgets.h"

#include "platform/ole_color.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace orv::demo {

QFont FormFont(QStringView family, double points, bool bold)
{
    QFont font(family.toString());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void UseMenuBackColor(QWidget& form)
{
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ResolveOleColor(kColorMenu)));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        painter.drawRoundedRect(QRectF(0, size * 0.2, size, size * 0.6), size * 0.1, size * 0.1);
        const QColor lit[] = {QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00),
                              QColor(0xFF, 0x00, 0x00)};
        const double cell = size / 3.0;
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(lit[i]);
            painter.drawEllipse(
                QRectF(i * cell + cell * 0.15, size * 0.5 - cell * 0.35, cell * 0.7, cell * 0.7));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

OutlineShape::OutlineShape(QWidget* parent, QColor color) : QWidget(parent), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

RuledTable::RuledTable(QWidget* parent, std::vector<int> columns, int rows, int rowHeight)
    : QWidget(parent), columns_(std::move(columns)), rows_(rows), rowHeight_(rowHeight)
{
    setFixedSize(columns_.back() + 1, (rows_ + 1) * rowHeight_ + 1);
}

QRect RuledTable::Cell(int row, int column) const
{
    const int left = columns_[std::size_t(column)];
    const int right = columns_[std::size_t(column) + 1];
    return {left + 3, row * rowHeight_ + 3, right - left - 5, rowHeight_ - 5};
}

void RuledTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int right = columns_.back();
    const int bottom = (rows_ + 1) * rowHeight_;
    painter.drawRect(0, 0, right, bottom);
    painter.drawRect(2, 2, right - 4, bottom - 4);
    for (std::size_t c = 1; c + 1 < columns_.size(); ++c) {
        painter.drawLine(columns_[c], 2, columns_[c], bottom - 2);
    }
    for (int r = 1; r <= rows_; ++r) {
        painter.drawLine(2, r * rowHeight_, right - 2, r * rowHeight_);
    }
}

LinkText::LinkText(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkText::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Activated();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkText::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit Activated();
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace orv::demo
