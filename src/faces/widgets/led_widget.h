#pragma once

#include "common/orvled_export.h"
#include "control/led_control.h"
#include "faces/core/led_face_declaration.h"
#include "platform/component.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace orv {

class ImageSurface;
class FaceCore;

/// A row of LEDs as a Qt widget.
///
/// The Qt face: one Q_PROPERTY for every property of the control's automation
/// interface, named by lowering the first letter of the automation name (Value
/// is `value`, LedNum `ledNum`, hWnd stays `hWnd`). Two names differ:
///   - `enabled` is QWidget's own: the control's Enabled and the widget's
///     explicit enabled state (QWidget::setEnabled) are one state. With a
///     disabled parent the widget reads disabled while Enabled keeps what was
///     last set, as QWidget::setEnabled(true) under a disabled parent does.
///   - the control's Font is `ledFont` (the font of the selected FontID slot);
///     `font` stays QWidget's font, which a new control takes as its ambient font.
/// Colours are QColor: reading resolves a system colour through the widget's
/// palette, writing stores the RGB colour. Pictures are QPixmap (a null pixmap
/// is no picture). Modes are the enums below. The per-element properties
/// (styleOnColor, captionText, ledStyleID, ledFont...) act on the element
/// their cursor (styleID, captionID, ledID, fontID) selects; the Q_INVOKABLE
/// direct forms (setLedStyle, setStyleColors...) name the element instead and
/// leave the cursors alone.
///
/// A value outside a property's range is ignored and leaves the property as it
/// was, as through the automation interface. A failure (an element that does
/// not exist, a count that cannot be allocated) never throws out of the Qt
/// face: it is reported by errorOccurred and changes nothing. The automation
/// interface (Control(), Automation()) keeps its own behaviour, including the
/// message boxes of the count setters.
///
/// System colours (&H800000xx&) draw through the widget's palette; the stored
/// values stay system colours, so saved bags and the headless tool keep the
/// classic colours.
class ORVLED_EXPORT LedWidget : public QWidget, public ControlObject {
    Q_OBJECT
    /// The properties, their NOTIFY signals (`nameChanged`), the modes and
    /// the direct forms, shared with the QML item (led_face_declaration.h).
    /// `configuration` is the whole control as its property-bag JSON, exactly
    /// what WriteProperties writes; setting it loads the bag, all or nothing.
    /// It carries what flat properties cannot (styles, LEDs, captions, fonts,
    /// pictures) into Designer's .ui files. It is declared first and `value`
    /// last, so that Designer writes, and a form applies, the look first,
    /// then the modes, counts, cursors and the other properties, the value last.
    ORV_LED_FACE(LedWidget, QPixmap)
    /// The window handle; read-only.
    Q_PROPERTY(int hWnd READ hWnd NOTIFY hWndChanged)
    /// QWidget's enabled state, which is also the control's Enabled.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    /// A control with the defaults (ten unlit LEDs of 20 x 20 pixels, 10 apart).
    explicit LedWidget(QWidget* parent = nullptr);
    ~LedWidget() override;

    ///@{
    /// The automation object and the backing image, for hosts and tests. The
    /// image is made when the widget is first shown, painted or asked for it,
    /// at its size then: a widget that is never shown keeps no pixels.
    LedControl& Control() noexcept;
    const ImageSurface& BackingImage() const noexcept;
    ///@}

    ///@{
    /// The size that shows every LED at LedWidth x LedHeight inside the frame
    /// and the margins, at most 32767 pixels a side. In SizeMode ByControl the
    /// LEDs shrink, so the minimum is that of one-pixel LEDs.
    ///
    /// The widget sets its size policy by SizeMode and Orientation: NoSizing
    /// lets a row grow along itself only (Preferred along, Fixed across, as a
    /// progress bar), ByLeds is Fixed, ByControl Preferred both ways so that
    /// the cells fill what a layout gives. A policy set with setSizePolicy is
    /// the developer's and stays through later changes of either.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

    ///@{
    /// Failures of the count setters reach errorOccurred (default) or, when a
    /// host asks for them, the automation interface's message boxes.
    void setErrorMessageBoxes(bool show);
    bool errorMessageBoxes() const;
    ///@}

    /// How many LedWidgets exist in this process.
    static int LiveCount() noexcept;

    /// The window handle (an X window id), 0 before the widget has a window.
    int hWnd() const;

    ///@{
    /// ControlObject: what a host that created the control by class uses.
    QWidget* Widget() override { return this; }
    Dispatch& Automation() override { return Control(); }
    void ConnectEvents(EventSink* sink) override { Control().ConnectEvents(sink); }
    void DisconnectEvents(EventSink* sink) override { Control().DisconnectEvents(sink); }
    void ConnectNotifications(PropertyNotifySink* sink) override
    {
        Control().ConnectNotifications(sink);
    }
    void DisconnectNotifications(PropertyNotifySink* sink) override
    {
        Control().DisconnectNotifications(sink);
    }
    void InitNew() override;
    void Load(const PropertyBag& bag) override;
    void Save(PropertyBag& bag) override { Control().WriteProperties(bag); }
    ///@}

public Q_SLOTS:
    ///@{
    /// QWidget's, so that the control's Enabled follows; also set by Enabled.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    ///@}

Q_SIGNALS:
    /// The widget became enabled or disabled (itself or through its parent).
    void enabledChanged(bool enabled);
    /// The widget got a window handle of its own.
    void hWndChanged(int handle);

    /// The control's key and pointer events. A slot connected directly may
    /// change what the pointer arguments point to, as an event sink may: the
    /// changed value is what later sinks see, and a key code or character set
    /// to 0 keeps the key from the parent (otherwise every key the control
    /// does not use goes on to the parent, so a dialog's Escape and Enter work
    /// while the LED has focus). The pointer events come after the control
    /// acted on the press; changing them would change nothing, so they are
    /// passed by value. Codes are those of the automation events: key codes
    /// are virtual-key numbers (65 A, 27 Escape).
    void keyDown(int* keyCode, Qt::KeyboardModifiers modifiers);  ///< KeyDown
    void keyPressed(int* keyAscii);                               ///< KeyPress
    void keyUp(int* keyCode, Qt::KeyboardModifiers modifiers);    ///< KeyUp
    void mousePressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                      QPointF pos);  ///< MouseDown
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                    QPointF pos);  ///< MouseMove
    void mouseReleased(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                       QPointF pos);  ///< MouseUp

protected:
    /// @cond
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    /// @endcond

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
