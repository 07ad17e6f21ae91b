#pragma once

#include "faces/core/led_face_declaration.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orv {

class LedControl;

// What the key signals of LedIndicator pass: the key code (a virtual-key
// number, 65 A, 27 Escape) or, for keyPressed, the character code. A handler
// may change `key`; later handlers see the change, and 0 keeps the key from
// the parent items.
class LedKeyEvent : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int key READ key WRITE setKey)
    Q_PROPERTY(int modifiers READ modifiers CONSTANT)

public:
    LedKeyEvent(int key, Qt::KeyboardModifiers modifiers) : key_(key), modifiers_(modifiers) {}
    int key() const { return key_; }
    void setKey(int key) { key_ = key; }
    int modifiers() const { return int(modifiers_); }

private:
    int key_;
    Qt::KeyboardModifiers modifiers_;
};

// The LED control as a Qt Quick item (QML: `import Orvled 3.0`, `LedIndicator`).
//
// It offers the properties of orv::LedWidget under the same names and with
// the same meaning, for QML:
//   - `enabled` is the item's own: the control's Enabled follows the item's
//     effective enabled state, and setting Enabled False disables the item.
//   - pictures (mouseIcon, backPicture, styleOnPicture, styleOffPicture) are
//     `var`: write a URL or path of an image file (relative to the QML file),
//     or an image read from another LedIndicator; they read as an image, null
//     for none.
//   - `configuration` reads as the property-bag JSON, exactly what
//     WriteProperties writes. Writing loads a look: bag JSON text, or the URL
//     or path of a bag file (.json) or of a configuration library (.orv),
//     whose first record is applied (`#N` at the end picks record N, from 0).
//   - QML sets an object's properties in no fixed order, so those set while
//     the item is created take effect when its creation completes, in the
//     order they are declared: configuration, sizeMode and valueMode, the
//     counts (ledNum, styleNum, captionNum, fontNum), the cursors (ledID,
//     styleID, captionID, fontID), the other properties, and value last.
//     Until then they read as before.
//   - every property has its own NOTIFY signal (`nameChanged`), emitted
//     exactly when the value read back changes, whatever changed it (a write,
//     the pointer, a key, a load, a cursor move); a handler may destroy the
//     item.
//   - hWnd is 0: an item has no window of its own.
// System colours (&H800000xx&) draw through the application palette.
//
// Pointer and touch input reach the control as in a widget: with mouseControl
// a press or drag sets the value. Keys arrive while the item has active focus
// (a press gives it when mouseControl is on); every key goes on to the parent
// unless a key handler set its code to 0.
//
// Drawing: the control draws into a backing image of the item's logical size
// times its window's device pixel ratio, made again when that ratio changes;
// only the pixels a change drew are repainted. The texture is placed on the
// device pixel grid wherever the item is, so it is never resampled.
class LedIndicator : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LedIndicator)
    ORV_LED_FACE(LedIndicator, QVariant)
    Q_PROPERTY(int hWnd READ hWnd CONSTANT)

public:
    explicit LedIndicator(QQuickItem* parent = nullptr);
    ~LedIndicator() override;

    // The automation object, for C++ hosts.
    LedControl& Control() noexcept;

    int hWnd() const { return 0; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    // The control's key and pointer events. Buttons and modifiers are Qt's
    // flags, the position in item pixels.
    void keyDown(orv::LedKeyEvent* event);
    void keyPressed(orv::LedKeyEvent* event);
    void keyUp(orv::LedKeyEvent* event);
    void mousePressed(int buttons, int modifiers, QPointF pos);
    void mouseMoved(int buttons, int modifiers, QPointF pos);
    void mouseReleased(int buttons, int modifiers, QPointF pos);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void classBegin() override;
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
