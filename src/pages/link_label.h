#pragma once

#include <QLabel>

namespace orv {

// A label that acts as a link: a click on it (press and release over the
// label with the left button) or Enter, Return or Space while it has the
// focus emits Activated. It takes the focus by Tab and by click, and shows a
// focus rectangle while it has it. Text, font, colour and cursor are the
// caller's.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void Activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace orv
