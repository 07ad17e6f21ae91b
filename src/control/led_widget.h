#pragma once

#include "common/orvled_export.h"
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
class ORVLED_EXPORT LedWidget : public QWidget, public ControlSite, public ControlObject {
    Q_OBJECT

    /// The whole control as its property-bag JSON, exactly what WriteProperties
    /// writes; setting it loads the bag. It carries what flat properties cannot
    /// (styles, LEDs, captions, fonts, pictures) into Designer's .ui files.
    /// Declared first so that Designer writes it before the other properties of
    /// the class, which a form then applies over it.
    Q_PROPERTY(QString configuration READ configuration WRITE setConfiguration)
    /// QWidget's enabled state, which is also the control's Enabled.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    /// The pointer sets Value (a bar) or toggles bits (binary); default true.
    Q_PROPERTY(bool mouseControl READ mouseControl WRITE setMouseControl NOTIFY controlChanged)
    /// The cursor picture used when mousePointer is 99; default none.
    Q_PROPERTY(QPixmap mouseIcon READ mouseIcon WRITE setMouseIcon NOTIFY controlChanged)
    /// The cursor code over the control (0 the default arrow, 99 mouseIcon); default 0.
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer NOTIFY controlChanged)
    /// Setters redraw at once; when false only refresh() and a load draw; default true.
    Q_PROPERTY(bool autoRedraw READ autoRedraw WRITE setAutoRedraw NOTIFY controlChanged)
    /// Who follows whom in size; default NoSizing.
    Q_PROPERTY(SizeMode sizeMode READ sizeMode WRITE setSizeMode NOTIFY controlChanged)
    /// How Value shows; default Bar.
    Q_PROPERTY(ValueMode valueMode READ valueMode WRITE setValueMode NOTIFY controlChanged)
    /// A row or a column of LEDs; default Horizontal.
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation NOTIFY controlChanged)
    /// Which end LED 0 is at; default Forward.
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY controlChanged)
    /// Width in pixels of the flat band between the two bevels; 0 to 1000, default 1.
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY controlChanged)
    /// Colour of that band; default the button face.
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY controlChanged)
    /// The outer bevel; default Sunken.
    Q_PROPERTY(LineStyle outLineStyle READ outLineStyle WRITE setOutLineStyle NOTIFY controlChanged)
    /// The inner bevel; default Sunken.
    Q_PROPERTY(LineStyle inLineStyle READ inLineStyle WRITE setInLineStyle NOTIFY controlChanged)
    /// Light side of the bevels; default white.
    Q_PROPERTY(QColor borderLight READ borderLight WRITE setBorderLight NOTIFY controlChanged)
    /// Shadow side of the bevels; default the button shadow.
    Q_PROPERTY(QColor borderShadow READ borderShadow WRITE setBorderShadow NOTIFY controlChanged)
    /// Outer bevel width in pixels; 0 to 1000, default 1.
    Q_PROPERTY(int outLineWidth READ outLineWidth WRITE setOutLineWidth NOTIFY controlChanged)
    /// Inner bevel width in pixels; 0 to 1000, default 1.
    Q_PROPERTY(int inLineWidth READ inLineWidth WRITE setInLineWidth NOTIFY controlChanged)
    /// Left margin in pixels between the frame and the first LED; default 1.
    Q_PROPERTY(int posX READ posX WRITE setPosX NOTIFY controlChanged)
    /// Top margin in pixels between the frame and the first LED; default 1.
    Q_PROPERTY(int posY READ posY WRITE setPosY NOTIFY controlChanged)
    /// Background colour; default the button face.
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY controlChanged)
    /// Background picture, stretched over the client area; default none.
    Q_PROPERTY(QPixmap backPicture READ backPicture WRITE setBackPicture NOTIFY controlChanged)
    /// Width of an LED in pixels, at least 1; default 20.
    Q_PROPERTY(int ledWidth READ ledWidth WRITE setLedWidth NOTIFY ledWidthChanged)
    /// Height of an LED in pixels, at least 1; default 20.
    Q_PROPERTY(int ledHeight READ ledHeight WRITE setLedHeight NOTIFY ledHeightChanged)
    /// Gap between LEDs in pixels; default 10.
    Q_PROPERTY(int ledSeparation READ ledSeparation WRITE setLedSeparation NOTIFY controlChanged)
    /// The number shown: lit LEDs of a bar, or bits; default 0.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    /// Number of font slots, 1 to 20; default 1.
    Q_PROPERTY(int fontNum READ fontNum WRITE setFontNum NOTIFY controlChanged)
    /// The font slot ledFont acts on, 0 to fontNum - 1.
    Q_PROPERTY(int fontID READ fontID WRITE setFontID NOTIFY fontIDChanged)
    /// The font of slot fontID; default the widget font.
    Q_PROPERTY(QFont ledFont READ ledFont WRITE setLedFont NOTIFY ledFontChanged)
    /// Number of styles, 1 to 100; default 1.
    Q_PROPERTY(int styleNum READ styleNum WRITE setStyleNum NOTIFY controlChanged)
    /// The style the style properties act on, 0 to styleNum - 1.
    Q_PROPERTY(int styleID READ styleID WRITE setStyleID NOTIFY styleIDChanged)
    /// The preset style styleID was taken from: 0 its own look, 1 to 14 a preset.
    Q_PROPERTY(int styleLibrary READ styleLibrary WRITE setStyleLibrary NOTIFY styleChanged)
    /// Shape of style styleID; default Ellipse.
    Q_PROPERTY(StyleShape styleShape READ styleShape WRITE setStyleShape NOTIFY styleChanged)
    /// Picture of an unlit LED of style styleID; replaces styleOffColor; default none.
    Q_PROPERTY(
        QPixmap styleOffPicture READ styleOffPicture WRITE setStyleOffPicture NOTIFY styleChanged)
    /// Picture of a lit LED of style styleID; replaces styleOnColor; default none.
    Q_PROPERTY(
        QPixmap styleOnPicture READ styleOnPicture WRITE setStyleOnPicture NOTIFY styleChanged)
    /// Fill of an unlit LED of style styleID; default black.
    Q_PROPERTY(QColor styleOffColor READ styleOffColor WRITE setStyleOffColor NOTIFY styleChanged)
    /// Fill of a lit LED of style styleID; default red.
    Q_PROPERTY(QColor styleOnColor READ styleOnColor WRITE setStyleOnColor NOTIFY styleChanged)
    /// Number of LEDs, 1 to 1048576 (32 in ValueMode Binary); default 10.
    Q_PROPERTY(int ledNum READ ledNum WRITE setLedNum NOTIFY ledNumChanged)
    /// The LED ledStyleID acts on, 0 to ledNum - 1.
    Q_PROPERTY(int ledID READ ledID WRITE setLedID NOTIFY ledIDChanged)
    /// The style of LED ledID; default 0.
    Q_PROPERTY(int ledStyleID READ ledStyleID WRITE setLedStyleID NOTIFY ledStyleIDChanged)
    /// Number of captions, 0 to 1000; default 0.
    Q_PROPERTY(int captionNum READ captionNum WRITE setCaptionNum NOTIFY controlChanged)
    /// The caption the caption properties act on, 0 to captionNum - 1.
    Q_PROPERTY(int captionID READ captionID WRITE setCaptionID NOTIFY captionIDChanged)
    /// Text of caption captionID.
    Q_PROPERTY(QString captionText READ captionText WRITE setCaptionText NOTIFY captionChanged)
    /// Text colour of caption captionID; default black.
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor NOTIFY captionChanged)
    /// Font slot of caption captionID; default 0.
    Q_PROPERTY(int captionFontID READ captionFontID WRITE setCaptionFontID NOTIFY captionChanged)
    /// Centre of caption captionID as a fraction of the client width.
    Q_PROPERTY(double captionX READ captionX WRITE setCaptionX NOTIFY captionChanged)
    /// Centre of caption captionID as a fraction of the client height.
    Q_PROPERTY(double captionY READ captionY WRITE setCaptionY NOTIFY captionChanged)
    /// The window handle; read-only.
    Q_PROPERTY(int hWnd READ hWnd NOTIFY controlChanged)

public:
    // The modes, with the values the automation interface stores. Named after
    // the entries of the property pages' lists.

    /// ValueMode: 0-数据 (a bar of lit LEDs), 1-二进制 (bit by bit).
    enum class ValueMode {
        Bar = 0,
        Binary = 1
    };
    Q_ENUM(ValueMode)
    /// SizeMode: 0-无, 1-根据LED (the control fits its LEDs), 2-根据控件 (the LEDs fit the
    /// control).
    enum class SizeMode {
        NoSizing = 0,
        ByLeds = 1,
        ByControl = 2
    };
    Q_ENUM(SizeMode)
    /// Orientation: 0-水平 (a row), 1-垂直 (a column).
    enum class Orientation {
        Horizontal = 0,
        Vertical = 1
    };
    Q_ENUM(Orientation)
    /// Direction: 0-向前 (LED 0 at the left or top), 1-向后.
    enum class Direction {
        Forward = 0,
        Backward = 1
    };
    Q_ENUM(Direction)
    /// StyleShape: 0-椭圆, 1-矩形, 2-圆角矩形.
    enum class StyleShape {
        Ellipse = 0,
        Rectangle = 1,
        RoundedRectangle = 2
    };
    Q_ENUM(StyleShape)
    /// InLineStyle and OutLineStyle: 1-突起, 2-凹陷. NoLine (0) is what a loaded
    /// value other than 1 or 2 reads as; it cannot be set.
    enum class LineStyle {
        NoLine = 0,
        Raised = 1,
        Sunken = 2
    };
    Q_ENUM(LineStyle)

    /// A control not yet started: InitNew, Load or a first show starts it with
    /// the defaults (ten unlit LEDs of 20 x 20 pixels, 10 apart).
    explicit LedWidget(QWidget* parent = nullptr);
    ~LedWidget() override;

    ///@{
    /// The automation object and the backing image, for hosts and tests.
    LedControl& Control() noexcept;
    const ImageSurface& BackingImage() const noexcept;
    ///@}

    ///@{
    /// The size that shows every LED at LedWidth x LedHeight inside the frame
    /// and the margins. In SizeMode ByControl the LEDs shrink, so the minimum
    /// is that of one-pixel LEDs.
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

    ///@{
    /// The property-bag JSON (see `configuration`). A text that is not a bag
    /// is reported by errorOccurred and changes nothing.
    QString configuration() const;
    void setConfiguration(const QString& json);
    ///@}

    ///@{
    /// Properties (see the class comment for the mapping).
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
    ///@}

    /// Direct forms of the per-element properties: they name the element and
    /// leave the cursors (ledID, styleID, captionID, fontID) where they are.
    /// An element that does not exist is reported by errorOccurred.
    ///@{
    /// Direct forms of the per-element properties: they name the element and
    /// leave the cursors (ledID, styleID, captionID, fontID) where they are.
    /// An element that does not exist is reported by errorOccurred.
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
    ///@}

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

    ///@{
    /// ControlSite
    Surface& DrawingSurface() override;
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override;
    ///@}

public Q_SLOTS:
    /// Sets Value: the lit LEDs of a bar, or the bits shown.
    void setValue(int value);
    /// Redraws everything and tells the container every property may have changed.
    void refresh();
    /// Shows the About box modally.
    void showAbout();
    ///@{
    /// QWidget's, so that the control's Enabled follows; also set by Enabled.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    ///@}

    ///@{
    /// Property setters (see the class comment for the mapping): a value
    /// outside the property's range is ignored.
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
    ///@}

Q_SIGNALS:
    /// Every change of Value: from code, a property, the pointer or a load.
    void valueChanged(int value);
    /// The widget became enabled or disabled (itself or through its parent).
    void enabledChanged(bool enabled);
    /// Properties that also change by other means than their own setter.
    void ledNumChanged(int count);      ///< ValueMode Binary lowers it to 32
    void ledWidthChanged(int pixels);   ///< SizeMode ByControl fits the LEDs
    void ledHeightChanged(int pixels);  ///< SizeMode ByControl fits the LEDs
    ///@{
    /// A smaller count moves a cursor to 0.
    void ledIDChanged(int led);
    void styleIDChanged(int style);
    void captionIDChanged(int caption);
    void fontIDChanged(int font);
    ///@}
    void ledStyleIDChanged(int style);  ///< the selected LED or its style changed
    void styleChanged();                ///< the selected style or what it holds changed
    void captionChanged();              ///< the selected caption or what it holds changed
    void ledFontChanged();              ///< the selected font slot changed
    /// Every property may have changed: a new control, a load, a refresh.
    void controlChanged();
    /// A failure of the Qt face, in the control's standard wording.
    void errorOccurred(const QString& message);

    /// The control's eight events. A slot connected directly may change what
    /// the pointer arguments point to, as an event sink may: the changed value
    /// is what later sinks see, and a key code or character set to 0 keeps the
    /// key from the parent (otherwise every key goes on to the parent, so a
    /// dialog's Escape and Enter work while the LED has focus). The pointer
    /// events come after the control acted on the press; changing them would
    /// change nothing, so they are passed by value. Codes are those of the
    /// automation events: key codes are virtual-key numbers (65 A, 27 Escape).
    void changed();                                               ///< Change: the pointer set Value
    void doubleClicked();                                         ///< DblClick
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
    void WindowPropertiesChanged() override;
    /// @endcond

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
