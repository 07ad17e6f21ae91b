#pragma once

// The Qt face of the LED control, declared once for every class that offers
// it (the widget, the QML item). moc expands these macros, so the properties,
// signals, slots and enums below are the classes' own meta-object members.
//
// A face writes, inside its class:
//
//   ORV_LED_FACE(Class, Picture)
//
// where Picture is the face's picture type (QPixmap for a widget, QVariant
// for QML). The face then defines the members with ORV_LED_FACE_DEFINE
// (led_face_definition.h) and adds what only its toolkit has: hWnd, the
// pointer and key signals, enabled.

/// The face's properties in the order they are applied when a form, a QML
/// declaration or keyword arguments set several at once: the configuration
/// first (written by the face itself), the modes, the counts, the cursors,
/// the other properties, the value last, so that a value beyond the default
/// ten LEDs is not cut and an element property reaches the element its
/// cursor names. Designer writes a form's properties in this order too.
///
///   X(Type, Arg, name, setName, Name)   a property of a plain Qt type
///   P(Type, Arg, name, setName, Name)   a picture, of the face's own type
///   V(Type, Arg, name, setName, Name)   the value, the face's user property
///
/// Type is what the getter returns and the NOTIFY signal `nameChanged`
/// carries, Arg what the setter takes; Name is the automation name.
#define ORV_LED_FACE_ROWS(X, P, V, Pic)                                                            \
    X(SizeMode, SizeMode, sizeMode, setSizeMode, SizeMode)                                         \
    X(ValueMode, ValueMode, valueMode, setValueMode, ValueMode)                                    \
    X(int, int, ledNum, setLedNum, LedNum)                                                         \
    X(int, int, styleNum, setStyleNum, StyleNum)                                                   \
    X(int, int, captionNum, setCaptionNum, CaptionNum)                                             \
    X(int, int, fontNum, setFontNum, FontNum)                                                      \
    X(int, int, ledID, setLedID, LedID)                                                            \
    X(int, int, styleID, setStyleID, StyleID)                                                      \
    X(int, int, captionID, setCaptionID, CaptionID)                                                \
    X(int, int, fontID, setFontID, FontID)                                                         \
    X(bool, bool, mouseControl, setMouseControl, MouseControl)                                     \
    P(Pic, const Pic&, mouseIcon, setMouseIcon, MouseIcon)                                         \
    X(int, int, mousePointer, setMousePointer, MousePointer)                                       \
    X(bool, bool, autoRedraw, setAutoRedraw, AutoRedraw)                                           \
    X(Orientation, Orientation, orientation, setOrientation, Orientation)                          \
    X(Direction, Direction, direction, setDirection, Direction)                                    \
    X(int, int, borderWidth, setBorderWidth, BorderWidth)                                          \
    X(QColor, const QColor&, borderColor, setBorderColor, BorderColor)                             \
    X(LineStyle, LineStyle, outLineStyle, setOutLineStyle, OutLineStyle)                           \
    X(LineStyle, LineStyle, inLineStyle, setInLineStyle, InLineStyle)                              \
    X(QColor, const QColor&, borderLight, setBorderLight, BorderLight)                             \
    X(QColor, const QColor&, borderShadow, setBorderShadow, BorderShadow)                          \
    X(int, int, outLineWidth, setOutLineWidth, OutLineWidth)                                       \
    X(int, int, inLineWidth, setInLineWidth, InLineWidth)                                          \
    X(int, int, posX, setPosX, PosX)                                                               \
    X(int, int, posY, setPosY, PosY)                                                               \
    X(QColor, const QColor&, backColor, setBackColor, BackColor)                                   \
    P(Pic, const Pic&, backPicture, setBackPicture, BackPicture)                                   \
    X(int, int, ledWidth, setLedWidth, LedWidth)                                                   \
    X(int, int, ledHeight, setLedHeight, LedHeight)                                                \
    X(int, int, ledSeparation, setLedSeparation, LedSeparation)                                    \
    X(QFont, const QFont&, ledFont, setLedFont, Font)                                              \
    X(int, int, styleLibrary, setStyleLibrary, StyleLibrary)                                       \
    X(StyleShape, StyleShape, styleShape, setStyleShape, StyleShape)                               \
    P(Pic, const Pic&, styleOffPicture, setStyleOffPicture, StyleOffPicture)                       \
    P(Pic, const Pic&, styleOnPicture, setStyleOnPicture, StyleOnPicture)                          \
    X(QColor, const QColor&, styleOffColor, setStyleOffColor, StyleOffColor)                       \
    X(QColor, const QColor&, styleOnColor, setStyleOnColor, StyleOnColor)                          \
    X(int, int, ledStyleID, setLedStyleID, LedStyleID)                                             \
    X(QString, const QString&, captionText, setCaptionText, CaptionText)                           \
    X(QColor, const QColor&, captionColor, setCaptionColor, CaptionColor)                          \
    X(int, int, captionFontID, setCaptionFontID, CaptionFontID)                                    \
    X(double, double, captionX, setCaptionX, CaptionX)                                             \
    X(double, double, captionY, setCaptionY, CaptionY)                                             \
    V(int, int, value, setValue, Value)

/// The modes, with the values the automation interface stores. Plain enums
/// in the class, so that Designer writes `orv::LedWidget::Binary` and uic's
/// code compiles; QML reads them as `LedIndicator.Binary`.
#define ORV_LED_FACE_ENUMS                                                                         \
    enum ValueMode {                                                                               \
        Bar = 0,                                                                                   \
        Binary = 1                                                                                 \
    };                                                                                             \
    Q_ENUM(ValueMode)                                                                              \
    enum SizeMode {                                                                                \
        NoSizing = 0,                                                                              \
        ByLeds = 1,                                                                                \
        ByControl = 2                                                                              \
    };                                                                                             \
    Q_ENUM(SizeMode)                                                                               \
    enum Orientation {                                                                             \
        Horizontal = 0,                                                                            \
        Vertical = 1                                                                               \
    };                                                                                             \
    Q_ENUM(Orientation)                                                                            \
    enum Direction {                                                                               \
        Forward = 0,                                                                               \
        Backward = 1                                                                               \
    };                                                                                             \
    Q_ENUM(Direction)                                                                              \
    enum StyleShape {                                                                              \
        Ellipse = 0,                                                                               \
        Rectangle = 1,                                                                             \
        RoundedRectangle = 2                                                                       \
    };                                                                                             \
    Q_ENUM(StyleShape)                                                                             \
    enum LineStyle {                                                                               \
        NoLine = 0,                                                                                \
        Raised = 1,                                                                                \
        Sunken = 2                                                                                 \
    };                                                                                             \
    Q_ENUM(LineStyle)

#define ORV_LED_FACE_QPROPERTY(Type, Arg, name, setName, Name)                                     \
    Q_PROPERTY(Type name READ name WRITE setName NOTIFY name##Changed)
#define ORV_LED_FACE_QPROPERTY_USER(Type, Arg, name, setName, Name)                                \
    Q_PROPERTY(Type name READ name WRITE setName NOTIFY name##Changed USER true)
#define ORV_LED_FACE_GETTER(Type, Arg, name, setName, Name) Type name() const;
#define ORV_LED_FACE_SETTER(Type, Arg, name, setName, Name) void setName(Arg v);
#define ORV_LED_FACE_SIGNAL(Type, Arg, name, setName, Name) void name##Changed(Arg v);

/// The whole shared declaration; see the top of this file.
#define ORV_LED_FACE(Class, Pic)                                                                   \
    Q_PROPERTY(QString configuration READ configuration WRITE setConfiguration NOTIFY              \
                   configurationChanged)                                                           \
    ORV_LED_FACE_ROWS(ORV_LED_FACE_QPROPERTY, ORV_LED_FACE_QPROPERTY, ORV_LED_FACE_QPROPERTY_USER, \
                      Pic)                                                                         \
                                                                                                   \
public:                                                                                            \
    ORV_LED_FACE_ENUMS                                                                             \
    /** The property-bag JSON of the whole control (see the class comment). */                     \
    QString configuration() const;                                                                 \
    ORV_LED_FACE_ROWS(ORV_LED_FACE_GETTER, ORV_LED_FACE_GETTER, ORV_LED_FACE_GETTER, Pic)          \
    /** Direct forms of the element properties: they name the element and */                       \
    /** leave the cursors where they are; a missing element is reported by */                      \
    /** errorOccurred. */                                                                          \
    Q_INVOKABLE int ledStyle(int led) const;                                                       \
    Q_INVOKABLE void setLedStyle(int led, int style);                                              \
    Q_INVOKABLE QColor styleOnColorAt(int style) const;                                            \
    Q_INVOKABLE QColor styleOffColorAt(int style) const;                                           \
    Q_INVOKABLE void setStyleColors(int style, const QColor& on, const QColor& off);               \
    Q_INVOKABLE void setStylePictures(int style, const Pic& on, const Pic& off);                   \
    Q_INVOKABLE void setStyleShapeAt(int style, orv::Class::StyleShape shape);                     \
    Q_INVOKABLE void setStylePreset(int style, int library);                                       \
    Q_INVOKABLE QString captionTextAt(int caption) const;                                          \
    Q_INVOKABLE void setCaption(int caption, const QString& text, const QColor& color, double x,   \
                                double y);                                                         \
    Q_INVOKABLE QFont ledFontAt(int font) const;                                                   \
    Q_INVOKABLE void setLedFontAt(int font, const QFont& qfont);                                   \
                                                                                                   \
public Q_SLOTS:                                                                                    \
    /** Loads a look (see the class comment); a look that fails changes nothing. */                \
    void setConfiguration(const QString& configuration);                                           \
    ORV_LED_FACE_ROWS(ORV_LED_FACE_SETTER, ORV_LED_FACE_SETTER, ORV_LED_FACE_SETTER, Pic)          \
    /** Redraws everything and tells the container every property may have changed. */             \
    void refresh();                                                                                \
    /** Shows the About box modally. */                                                            \
    void showAbout();                                                                              \
                                                                                                   \
Q_SIGNALS:                                                                                         \
    /** Anything saved in the configuration changed. */                                            \
    void configurationChanged();                                                                   \
    ORV_LED_FACE_ROWS(ORV_LED_FACE_SIGNAL, ORV_LED_FACE_SIGNAL, ORV_LED_FACE_SIGNAL, Pic)          \
    /** The selected style, or what it holds, changed. */                                          \
    void styleChanged();                                                                           \
    /** The selected caption, or what it holds, changed. */                                        \
    void captionChanged();                                                                         \
    /** Every property may have changed: a new control, a load, a refresh. */                      \
    void controlChanged();                                                                         \
    /** A refused change, a look that cannot be loaded, a count that cannot */                     \
    /** be allocated, in the control's wording; nothing changed. Printed as */                     \
    /** a warning on orvled.control when nothing is connected. */                                  \
    void errorOccurred(const QString& message);                                                    \
    /** Change: the pointer or a key set Value. */                                                 \
    void changed();                                                                                \
    /** DblClick */                                                                                \
    void doubleClicked();                                                                          \
                                                                                                   \
private:
