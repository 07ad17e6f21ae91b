#pragma once

#include "platform/control_site.h"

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
//     the item is created take effect when its creation completes, in this
//     order: configuration, sizeMode and valueMode, the counts (ledNum,
//     styleNum, captionNum, fontNum), the cursors (ledID, styleID, captionID,
//     fontID), the other properties, and value last. Until then they read as
//     before.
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
// only the pixels a change drew are repainted.
class LedIndicator : public QQuickPaintedItem, public ControlSite {
    Q_OBJECT
    QML_NAMED_ELEMENT(LedIndicator)

    Q_PROPERTY(
        QString configuration READ configuration WRITE setConfiguration NOTIFY controlChanged)
    Q_PROPERTY(bool mouseControl READ mouseControl WRITE setMouseControl NOTIFY controlChanged)
    Q_PROPERTY(QVariant mouseIcon READ mouseIcon WRITE setMouseIcon NOTIFY controlChanged)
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
    Q_PROPERTY(QVariant backPicture READ backPicture WRITE setBackPicture NOTIFY controlChanged)
    Q_PROPERTY(int ledWidth READ ledWidth WRITE setLedWidth NOTIFY ledWidthChanged)
    Q_PROPERTY(int ledHeight READ ledHeight WRITE setLedHeight NOTIFY ledHeightChanged)
    Q_PROPERTY(int ledSeparation READ ledSeparation WRITE setLedSeparation NOTIFY controlChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int fontNum READ fontNum WRITE setFontNum NOTIFY controlChanged)
    Q_PROPERTY(int fontID READ fontID WRITE setFontID NOTIFY fontIDChanged)
    Q_PROPERTY(QFont ledFont READ ledFont WRITE setLedFont NOTIFY ledFontChanged)
    Q_PROPERTY(int styleNum READ styleNum WRITE setStyleNum NOTIFY controlChanged)
    Q_PROPERTY(int styleID READ styleID WRITE setStyleID NOTIFY styleIDChanged)
    Q_PROPERTY(int styleLibrary READ styleLibrary WRITE setStyleLibrary NOTIFY styleChanged)
    Q_PROPERTY(StyleShape styleShape READ styleShape WRITE setStyleShape NOTIFY styleChanged)
    Q_PROPERTY(
        QVariant styleOffPicture READ styleOffPicture WRITE setStyleOffPicture NOTIFY styleChanged)
    Q_PROPERTY(
        QVariant styleOnPicture READ styleOnPicture WRITE setStyleOnPicture NOTIFY styleChanged)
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
    Q_PROPERTY(int hWnd READ hWnd CONSTANT)

public:
    // The modes, with the values the automation interface stores; the same
    // names as orv::LedWidget's (LedIndicator.Binary, LedIndicator.Sunken...).
    enum class ValueMode {
        Bar = 0,
        Binary = 1
    };
    Q_ENUM(ValueMode)
    enum class SizeMode {
        NoSizing = 0,
        ByLeds = 1,
        ByControl = 2
    };
    Q_ENUM(SizeMode)
    enum class Orientation {
        Horizontal = 0,
        Vertical = 1
    };
    Q_ENUM(Orientation)
    enum class Direction {
        Forward = 0,
        Backward = 1
    };
    Q_ENUM(Direction)
    enum class StyleShape {
        Ellipse = 0,
        Rectangle = 1,
        RoundedRectangle = 2
    };
    Q_ENUM(StyleShape)
    enum class LineStyle {
        NoLine = 0,
        Raised = 1,
        Sunken = 2
    };
    Q_ENUM(LineStyle)

    explicit LedIndicator(QQuickItem* parent = nullptr);
    ~LedIndicator() override;

    // The automation object, for C++ hosts.
    LedControl& Control() noexcept;

    QString configuration() const;
    void setConfiguration(const QString& look);

    bool mouseControl() const;
    QVariant mouseIcon() const;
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
    QVariant backPicture() const;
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
    QVariant styleOffPicture() const;
    QVariant styleOnPicture() const;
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
    int hWnd() const { return 0; }

    // Direct forms of the per-element properties: they name the element and
    // leave the cursors where they are. A missing element is reported by
    // errorOccurred.
    Q_INVOKABLE int ledStyle(int led) const;
    Q_INVOKABLE void setLedStyle(int led, int style);
    Q_INVOKABLE QColor styleOnColorAt(int style) const;
    Q_INVOKABLE QColor styleOffColorAt(int style) const;
    Q_INVOKABLE void setStyleColors(int style, const QColor& on, const QColor& off);
    Q_INVOKABLE void setStylePictures(int style, const QVariant& on, const QVariant& off);
    Q_INVOKABLE void setStyleShapeAt(int style, orv::LedIndicator::StyleShape shape);
    Q_INVOKABLE void setStylePreset(int style, int library);
    Q_INVOKABLE QString captionTextAt(int caption) const;
    Q_INVOKABLE void setCaption(int caption, const QString& text, const QColor& color, double x,
                                double y);
    Q_INVOKABLE QFont ledFontAt(int font) const;
    Q_INVOKABLE void setLedFontAt(int font, const QFont& qfont);

    void paint(QPainter* painter) override;

    // ControlSite
    Surface& DrawingSurface() override;
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override { return 0; }

public Q_SLOTS:
    void setValue(int value);
    void refresh();
    void showAbout();

    void setMouseControl(bool on);
    void setMouseIcon(const QVariant& icon);
    void setMousePointer(int code);
    void setAutoRedraw(bool on);
    void setSizeMode(orv::LedIndicator::SizeMode mode);
    void setValueMode(orv::LedIndicator::ValueMode mode);
    void setOrientation(orv::LedIndicator::Orientation orientation);
    void setDirection(orv::LedIndicator::Direction direction);
    void setBorderWidth(int pixels);
    void setBorderColor(const QColor& color);
    void setOutLineStyle(orv::LedIndicator::LineStyle style);
    void setInLineStyle(orv::LedIndicator::LineStyle style);
    void setBorderLight(const QColor& color);
    void setBorderShadow(const QColor& color);
    void setOutLineWidth(int pixels);
    void setInLineWidth(int pixels);
    void setPosX(int pixels);
    void setPosY(int pixels);
    void setBackColor(const QColor& color);
    void setBackPicture(const QVariant& picture);
    void setLedWidth(int pixels);
    void setLedHeight(int pixels);
    void setLedSeparation(int pixels);
    void setFontNum(int count);
    void setFontID(int font);
    void setLedFont(const QFont& font);
    void setStyleNum(int count);
    void setStyleID(int style);
    void setStyleLibrary(int library);
    void setStyleShape(orv::LedIndicator::StyleShape shape);
    void setStyleOffPicture(const QVariant& picture);
    void setStyleOnPicture(const QVariant& picture);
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
    void ledNumChanged(int count);
    void ledWidthChanged(int pixels);
    void ledHeightChanged(int pixels);
    void ledIDChanged(int led);
    void styleIDChanged(int style);
    void captionIDChanged(int caption);
    void fontIDChanged(int font);
    void ledStyleIDChanged(int style);
    void styleChanged();
    void captionChanged();
    void ledFontChanged();
    // Every property may have changed: a new control, a load, a refresh.
    void controlChanged();
    // A refused change, a look that cannot be loaded, a count that cannot be
    // allocated, in the control's wording; nothing changed.
    void errorOccurred(const QString& message);

    // The control's eight events. Buttons and modifiers are Qt's flags, the
    // position in item pixels.
    void changed();
    void doubleClicked();
    void keyDown(orv::LedKeyEvent* event);
    void keyPressed(orv::LedKeyEvent* event);
    void keyUp(orv::LedKeyEvent* event);
    void mousePressed(int buttons, int modifiers, QPointF pos);
    void mouseMoved(int buttons, int modifiers, QPointF pos);
    void mouseReleased(int buttons, int modifiers, QPointF pos);

protected:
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
    void WindowPropertiesChanged() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace orv
