#pragma once

#include "control/led_control.h"
#include "platform/component.h"
#include "platform/control_site.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace orv {

class ImageSurface;

// A row of LEDs as a Qt widget.
//
// The Qt face: one Q_PROPERTY for every property of the control's automation
// interface, named by lowering the first letter of the automation name (Value
// is `value`, LedNum `ledNum`, hWnd stays `hWnd`). Two names differ:
//   - `enabled` is QWidget's own: the control's Enabled and the widget's
//     explicit enabled state (QWidget::setEnabled) are one state. With a
//     disabled parent the widget reads disabled while Enabled keeps what was
//     last set, as QWidget::setEnabled(true) under a disabled parent does.
//   - the control's Font is `ledFont` (the font of the selected FontID slot);
//     `font` stays QWidget's font, which a new control takes as its ambient font.
// Colours are QColor: reading resolves a system colour through the widget's
// palette, writing stores the RGB colour. Pictures are QPixmap (a null pixmap
// is no picture). Modes are the enums below. The per-element properties
// (styleOnColor, captionText, ledStyleID, ledFont...) act on the element
// their cursor (styleID, captionID, ledID, fontID) selects; the Q_INVOKABLE
// direct forms (setLedStyle, setStyleColors...) name the element instead and
// leave the cursors alone.
//
// A value outside a property's range is ignored and leaves the property as it
// was, as through the automation interface. A failure (an element that does
// not exist, a count that cannot be allocated) never throws out of the Qt
// face: it is reported by errorOccurred and changes nothing. The automation
// interface (Control(), Automation()) keeps its own behaviour, including the
// message boxes of the count setters.
//
// System colours (&H800000xx&) draw through the widget's palette; the stored
// values stay system colours, so saved bags and the headless tool keep the
// classic colours.
class LedWidget : public QWidget, public ControlSite, public ControlObject {
    Q_OBJECT

    // The whole control as its property-bag JSON, exactly what WriteProperties
    // writes; setting it loads the bag. It carries what flat properties cannot
    // (styles, LEDs, captions, fonts, pictures) into Designer's .ui files.
    // Declared first so that Designer writes it before the other properties of
    // the class, which a form then applies over it.
    Q_PROPERTY(QString configuration READ configuration WRITE setConfiguration)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool mouseControl READ mouseControl WRITE setMouseControl NOTIFY controlChanged)
    Q_PROPERTY(QPixmap mouseIcon READ mouseIcon WRITE setMouseIcon NOTIFY controlChanged)
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer NOTIFY controlChanged)
    Q_PROPERTY(bool autoRedraw READ autoRedraw WRITE setAutoRedraw NOTIFY controlChanged)
    Q_PROPERTY(SizeMode sizeMode READ sizeMode WRITE setSizeMode NOTIFY controlChanged)
    Q_PROPERTY(ValueMode valueMode READ valueMode WRITE setValueMode NOTIFY controlChanged)
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation NOTIFY controlChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY controlChanged)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY controlChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY controlChanged)
    Q_PROPERTY(LineStyle outLineStyle READ outLineStyle WRITE setOutLineStyle NOTIFY controlChanged)
    Q_PROPERTY(LineStyle inLineStyle READ inLineStyle WRITE setInLineStyle NOTIFY controlChanged)
    Q_PROPERTY(QColor borderLight READ borderLight WRITE setBorderLight NOTIFY controlChanged)
    Q_PROPERTY(QColor borderShadow READ borderShadow WRITE setBorderShadow NOTIFY controlChanged)
    Q_PROPERTY(int outLineWidth READ outLineWidth WRITE setOutLineWidth NOTIFY controlChanged)
    Q_PROPERTY(int inLineWidth READ inLineWidth WRITE setInLineWidth NOTIFY controlChanged)
    Q_PROPERTY(int posX READ posX WRITE setPosX NOTIFY controlChanged)
    Q_PROPERTY(int posY READ posY WRITE setPosY NOTIFY controlChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY controlChanged)
    Q_PROPERTY(QPixmap backPicture READ backPicture WRITE setBackPicture NOTIFY controlChanged)
    Q_PROPERTY(int ledWidth READ ledWidth WRITE setLedWidth NOTIFY ledWidthChanged)
    Q_PROPERTY(int ledHeight READ ledHeight WRITE setLedHeight NOTIFY ledHeightChanged)
    Q_PROPERTY(int ledSeparation READ ledSeparation WRITE setLedSeparation NOTIFY controlChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int fontNum READ fontNum WRITE setFontNum NOTIFY controlChanged)
    Q_PROPERTY(int fontID READ fontID WRITE setFontID NOTIFY fontIDChanged)
    Q_PROPERTY(QFont ledFont READ ledFont WRITE setLedFont NOTIFY ledFontChanged)
    Q_PROPERTY(int styleNum READ styleNum WRITE setStyleNum NOTIFY controlChanged)
    Q_PROPERTY(int styleID READ styleID WRITE setStyleID NOTIFY styleIDChanged)
    Q_PROPERTY(int styleLibrary READ styleLibrary WRITE setStyleLibrary NOTIFY styleChanged)
    Q_PROPERTY(StyleShape styleShape READ styleShape WRITE setStyleShape NOTIFY styleChanged)
    Q_PROPERTY(QPixmap styleOffPicture READ styleOffPicture WRITE setStyleOffPicture NOTIFY styleChanged)
    Q_PROPERTY(QPixmap styleOnPicture READ styleOnPicture WRITE setStyleOnPicture NOTIFY styleChanged)
    Q_PROPERTY(QColor styleOffColor READ styleOffColor WRITE setStyleOffColor NOTIFY styleChanged)
    Q_PROPERTY(QColor styleOnColor READ styleOnColor WRITE setStyleOnColor NOTIFY styleChanged)
    Q_PROPERTY(int ledNum READ ledNum WRITE setLedNum NOTIFY ledNumChanged)
    Q_PROPERTY(int ledID READ ledID WRITE setLedID NOTIFY ledIDChanged)
    Q_PROPERTY(int ledStyleID READ ledStyleID WRITE setLedStyleID NOTIFY ledStyleIDChanged)
    Q_PROPERTY(int captionNum READ captionNum WRITE setCaptionNum NOTIFY controlChanged)
    Q_PROPERTY(int captionID READ captionID WRITE setCaptionID NOTIFY captionIDChanged)
    Q_PROPERTY(QString captionText READ captionText WRITE setCaptionText NOTIFY captionChanged)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor NOTIFY captionChanged)
    Q_PROPERTY(int captionFontID READ captionFontID WRITE setCaptionFontID NOTIFY captionChanged)
    Q_PROPERTY(double captionX READ captionX WRITE setCaptionX NOTIFY captionChanged)
    Q_PROPERTY(double captionY READ captionY WRITE setCaptionY NOTIFY captionChanged)
    Q_PROPERTY(int hWnd READ hWnd NOTIFY controlChanged)

public:
    // The modes, with the values the automation interface stores. Named after
    // the entries of the property pages' lists.
    enum class ValueMode { Bar = 0, Binary = 1 };      // 0-数据, 1-二进制
    Q_ENUM(ValueMode)
    enum class SizeMode { NoSizing = 0, ByLeds = 1, ByControl = 2 };  // 0-无, 1-根据LED, 2-根据控件
    Q_ENUM(SizeMode)
    enum class Orientation { Horizontal = 0, Vertical = 1 };  // 0-水平, 1-垂直
    Q_ENUM(Orientation)
    enum class Direction { Forward = 0, Backward = 1 };  // 0-向前, 1-向后
    Q_ENUM(Direction)
    enum class StyleShape { Ellipse = 0, Rectangle = 1, RoundedRectangle = 2 };  // 0-椭圆 ...
    Q_ENUM(StyleShape)
    // InLineStyle and OutLineStyle: 1-突起, 2-凹陷. NoLine (0) is what a loaded
    // value other than 1 or 2 reads as; it cannot be set.
    enum class LineStyle { NoLine = 0, Raised = 1, Sunken = 2 };
    Q_ENUM(LineStyle)

    explicit LedWidget(QWidget* parent = nullptr);
    ~LedWidget() override;

    // The automation object and the backing image, for hosts and tests.
    LedControl& Control() noexcept;
    const ImageSurface& BackingImage() const noexcept;

    // The size that shows every LED at LedWidth x LedHeight inside the frame
    // and the margins. In SizeMode ByControl the LEDs shrink, so the minimum
    // is that of one-pixel LEDs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Failures of the count setters reach errorOccurred (default) or, when a
    // host asks for them, the automation interface's message boxes.
    void setErrorMessageBoxes(bool show);
    bool errorMessageBoxes() const;

    // How many LedWidgets exist in this process.
    static int LiveCount() noexcept;

    // The property-bag JSON (see `configuration`). A text that is not a bag
    // is reported by errorOccurred and changes nothing.
    QString configuration() const;
    void setConfiguration(const QString& json);

    // Properties (see the class comment for the mapping).
    bool mouseControl() const;
    QPixmap mouseIcon() const;
    int mousePointer() const;
    bool autoRedraw() const;
    SizeMode sizeMode() const;
    ValueMode valueMode() const;
    Orientation orientation() const;
    Direction direction() const;
    int borderWidth() const;
    QColor borderColor() const;
    LineStyle outLineStyle() const;
    LineStyle inLineStyle() const;
    QColor borderLight() const;
    QColor borderShadow() const;
    int outLineWidth() const;
    int inLineWidth() const;
    int posX() const;
    int posY() const;
    QColor backColor() const;
    QPixmap backPicture() const;
    int ledWidth() const;
    int ledHeight() const;
    int ledSeparation() const;
    int value() const;
    int fontNum() const;
    int fontID() const;
    QFont ledFont() const;
    int styleNum() const;
    int styleID() const;
    int styleLibrary() const;
    StyleShape styleShape() const;
    QPixmap styleOffPicture() const;
    QPixmap styleOnPicture() const;
    QColor styleOffColor() const;
    QColor styleOnColor() const;
    int ledNum() const;
    int ledID() const;
    int ledStyleID() const;
    int captionNum() const;
    int captionID() const;
    QString captionText() const;
    QColor captionColor() const;
    int captionFontID() const;
    double captionX() const;
    double captionY() const;
    int hWnd() const;

    // Direct forms of the per-element properties: they name the element and
    // leave the cursors (ledID, styleID, captionID, fontID) where they are.
    // An element that does not exist is reported by errorOccurred.
    Q_INVOKABLE int ledStyle(int led) const;
    Q_INVOKABLE void setLedStyle(int led, int style);
    Q_INVOKABLE QColor styleOnColorAt(int style) const;
    Q_INVOKABLE QColor styleOffColorAt(int style) const;
    Q_INVOKABLE void setStyleColors(int style, const QColor& on, const QColor& off);
    Q_INVOKABLE void setStylePictures(int style, const QPixmap& on, const QPixmap& off);
    Q_INVOKABLE void setStyleShapeAt(int style, orv::LedWidget::StyleShape shape);
    Q_INVOKABLE void setStylePreset(int style, int library);
    Q_INVOKABLE QString captionTextAt(int caption) const;
    Q_INVOKABLE void setCaption(int caption, const QString& text, const QColor& color, double x,
                                double y);
    Q_INVOKABLE QFont ledFontAt(int font) const;
    Q_INVOKABLE void setLedFontAt(int font, const QFont& qfont);

    // ControlObject: what a host that created the control by class uses.
    QWidget* Widget() override { return this; }
    Dispatch& Automation() override { return Control(); }
    void ConnectEvents(EventSink* sink) override { Control().ConnectEvents(sink); }
    void DisconnectEvents(EventSink* sink) override { Control().DisconnectEvents(sink); }
    void ConnectNotifications(PropertyNotifySink* sink) override { Control().ConnectNotifications(sink); }
    void DisconnectNotifications(PropertyNotifySink* sink) override { Control().DisconnectNotifications(sink); }
    void InitNew() override;
    void Load(const PropertyBag& bag) override;
    void Save(PropertyBag& bag) override { Control().WriteProperties(bag); }

    // ControlSite
    Surface& DrawingSurface() override;
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override;

public Q_SLOTS:
    void setValue(int value);
    // Redraws everything and tells the container every property may have changed.
    void refresh();
    // Shows the About box modally.
    void showAbout();
    // QWidget's, so that the control's Enabled follows; also set by Enabled.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);

    void setMouseControl(bool on);
    void setMouseIcon(const QPixmap& icon);
    void setMousePointer(int code);
    void setAutoRedraw(bool on);
    void setSizeMode(orv::LedWidget::SizeMode mode);
    void setValueMode(orv::LedWidget::ValueMode mode);
    void setOrientation(orv::LedWidget::Orientation orientation);
    void setDirection(orv::LedWidget::Direction direction);
    void setBorderWidth(int pixels);
    void setBorderColor(const QColor& color);
    void setOutLineStyle(orv::LedWidget::LineStyle style);
    void setInLineStyle(orv::LedWidget::LineStyle style);
    void setBorderLight(const QColor& color);
    void setBorderShadow(const QColor& color);
    void setOutLineWidth(int pixels);
    void setInLineWidth(int pixels);
    void setPosX(int pixels);
    void setPosY(int pixels);
    void setBackColor(const QColor& color);
    void setBackPicture(const QPixmap& picture);
    void setLedWidth(int pixels);
    void setLedHeight(int pixels);
    void setLedSeparation(int pixels);
    void setFontNum(int count);
    void setFontID(int font);
    void setLedFont(const QFont& font);
    void setStyleNum(int count);
    void setStyleID(int style);
    void setStyleLibrary(int library);
    void setStyleShape(orv::LedWidget::StyleShape shape);
    void setStyleOffPicture(const QPixmap& picture);
    void setStyleOnPicture(const QPixmap& picture);
    void setStyleOffColor(const QColor& color);
    void setStyleOnColor(const QColor& color);
    void setLedNum(int count);
    void setLedID(int led);
    void setLedStyleID(int style);
    void setCaptionNum(int count);
    void setCaptionID(int caption);
    void setCaptionText(const QString& text);
    void setCaptionColor(const QColor& color);
    void setCaptionFontID(int font);
    void setCaptionX(double x);
    void setCaptionY(double y);

Q_SIGNALS:
    // Every change of Value: from code, a property, the pointer or a load.
    void valueChanged(int value);
    // The widget became enabled or disabled (itself or through its parent).
    void enabledChanged(bool enabled);
    // Properties that also change by other means than their own setter.
    void ledNumChanged(int count);         // ValueMode Binary lowers it to 32
    void ledWidthChanged(int pixels);      // SizeMode ByControl fits the LEDs
    void ledHeightChanged(int pixels);
    void ledIDChanged(int led);            // a smaller count moves a cursor to 0
    void styleIDChanged(int style);
    void captionIDChanged(int caption);
    void fontIDChanged(int font);
    void ledStyleIDChanged(int style);     // the selected LED or its style changed
    void styleChanged();                   // the selected style or what it holds changed
    void captionChanged();                 // the selected caption or what it holds changed
    void ledFontChanged();                 // the selected font slot changed
    // Every property may have changed: a new control, a load, a refresh.
    void controlChanged();
    // A failure of the Qt face, in the control's standard wording.
    void errorOccurred(const QString& message);

    // The control's eight events. A slot connected directly may change what
    // the pointer arguments point to, as an event sink may: the changed value
    // is what later sinks see, and a key code or character set to 0 keeps the
    // key from the parent (otherwise every key goes on to the parent, so a
    // dialog's Escape and Enter work while the LED has focus). The pointer
    // events come after the control acted on the press; changing them would
    // change nothing, so they are passed by value. Codes are those of the
    // automation events: key codes are virtual-key numbers (65 A, 27 Escape).
    void changed();                                      // Change: the pointer set Value
    void doubleClicked();                                // DblClick
    void keyDown(int* keyCode, Qt::KeyboardModifiers modifiers);   // KeyDown
    void keyPressed(int* keyAscii);                      // KeyPress
    void keyUp(int* keyCode, Qt::KeyboardModifiers modifiers);     // KeyUp
    void mousePressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseReleased(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);

protected:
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
    void WindowPropertiesChanged() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
