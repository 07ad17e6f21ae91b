#pragma once

#include <QLabel>

namespace orv {

// A label that acts as a link: a click on it (press and release over the
// label with the left button) emits Activated, and so does the press action
// of its accessible interface (role Link). It never takes the keyboard focus,
// so Tab passes it by and Enter keeps pressing the window's default button.
// Text, font, colour and cursor are the caller's.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // What a click does; the accessible press action calls it.
    void Activate() { emit Activated(); }

signals:
    void Activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace orv
