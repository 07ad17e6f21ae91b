#pragma once

#include "common/orvled_export.h"
#include "control/led_control.h"
#include "faces/core/led_face_declaration.h"
#include "faces/core/led_palette_surface.h"
#include "platform/control_site.h"
#include "platform/image_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QVariant>

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orv {

/// Every property of the Qt face, in declaration order (the order the face's
/// meta-object lists them from its own property offset).
enum class FaceProperty : int {
    configuration,
#define ORV_FACE_ENUMERATOR(Type, Arg, name, setName, Name) name,
    ORV_LED_FACE_ROWS(ORV_FACE_ENUMERATOR, ORV_FACE_ENUMERATOR, ORV_FACE_ENUMERATOR, void)
#undef ORV_FACE_ENUMERATOR
};
inline constexpr int kFacePropertyCount = int(FaceProperty::value) + 1;
using FacePropertySet = std::bitset<kFacePropertyCount>;

/// What one change did, for the face to pass on as signals.
struct FaceChanges {
    FacePropertySet properties;  ///< the watched properties whose value changed
    bool styleGroup = false;     ///< the selected style or what it holds changed
    bool captionGroup = false;   ///< the selected caption or what it holds changed
    bool everything = false;     ///< a load or refresh: every property may have changed
    bool hint = false;           ///< the size a layout should give the face changed
    bool Any() const { return properties.any() || styleGroup || captionGroup || everything; }
};

/// What the core asks of the face that shows it. Every call may destroy the
/// face (a slot deleting the widget); the core touches nothing of the face
/// after a call that did (see FaceCore::Release).
class ORVLED_PLUGIN_EXPORT FaceHost {
public:
    virtual ~FaceHost();
    /// Emits the signals of `changes`, NOTIFY signals in declaration order.
    virtual void FaceChanged(const FaceChanges& changes) = 0;
    /// Reports a refused change or a failed load (errorOccurred).
    virtual void FaceError(const QString& message) = 0;
    /// One of the control's events, raised now; a key handler may change
    /// args[0], which later sinks see.
    virtual void FaceEvent(const EventInfo& event, std::span<Variant> args) = 0;
    /// The control resized itself (SizeMode ByLeds) to `size` logical pixels.
    virtual void FaceResize(QSize size) = 0;
    /// Pixels of the backing image to show again, in logical pixels.
    virtual void FaceRepaint(const QRegion& region) = 0;
    /// The container's font, which a new control takes.
    virtual FontPtr FaceAmbientFont() = 0;
    /// The window handle, 0 when there is none.
    virtual std::int32_t FaceWindowHandle() = 0;
    /// Enabled, MousePointer or MouseIcon changed through the control.
    virtual void FaceWindowPropertiesChanged() = 0;
};

/// The value a key gives a focused control, as a click would: the arrow keys
/// move the end of a bar by one cell towards the far end of the row (right or
/// down, left or up when the row runs backward) or back, Home and End go to
/// no lit cell and to every cell lit. None for any other key, a binary
/// read-out (no order to step in), a disabled control or one that takes no
/// pointer input (MouseControl False).
ORVLED_PLUGIN_EXPORT std::optional<std::int32_t> SteppedValue(const LedControl& control,
                                                              bool enabled, int qtKey,
                                                              Qt::KeyboardModifiers modifiers);

/// One LED control as a Qt face shows it, shared by the widget and the QML
/// item: it owns the control, its backing image and its site; applies and
/// reads Qt-typed values; translates input; and runs one change detector
/// that tells the face which properties changed after anything changed them.
///
/// Properties are read and written under the face's names with Qt types
/// (enums as their int values, pictures as QImage). A write outside a
/// property's range changes nothing; a failure never throws: it reaches
/// FaceHost::FaceError.
///
/// Lifetime: the face owns the core through a plain pointer and calls
/// Release() instead of deleting it, so that a slot may delete the face in
/// the middle of a core call: the core then lives until that call returns.
class ORVLED_PLUGIN_EXPORT FaceCore final : public ControlSite,
                                            private EventSink,
                                            private PropertyNotifySink {
public:
    /// A started control (InitProperties) of `size` at `ratio`; its image is
    /// made by Materialise.
    FaceCore(FaceHost& host, QSize size, double ratio, const QPalette& palette);
    FaceCore(const FaceCore&) = delete;
    FaceCore& operator=(const FaceCore&) = delete;

    /// The face goes away: nothing reaches it from now on, and the core is
    /// deleted now or when the core call under way returns.
    void Release();

    LedControl& Control() noexcept { return control_; }
    const LedControl& Control() const noexcept { return control_; }
    /// The backing image, made now at the face's size if it was not yet.
    const ImageSurface& Image();
    /// Makes the backing image at the face's size and draws it, once: until
    /// then (a face not yet shown or painted) the control lays itself out on
    /// the size alone and nothing is drawn or kept.
    void Materialise();
    bool Materialised() const noexcept { return !surface_.Parked(); }

    ///@{
    /// Properties whose NOTIFY signal has receivers. Only those are compared
    /// after a change; an unwatched property costs nothing.
    void Watch(FaceProperty property);
    void WatchAll();
    bool IsWatched(FaceProperty property) const { return watched_.test(std::size_t(property)); }
    ///@}

    ///@{
    /// While deferring (a QML object being created, keyword arguments being
    /// applied), writes wait and then run in declaration order, the look first.
    void BeginDeferring();
    void EndDeferring();
    ///@}

    ///@{
    /// The property-bag JSON; loading a look that fails changes nothing.
    QString configuration() const;
    void setConfiguration(const QString& json);
    /// Loads a look by `load` (a bag, a library record...): under the
    /// captured message boxes, all or nothing.
    void LoadLook(std::function<void(LedControl&)> load);
    ///@}

#define ORV_FACE_CORE_GET(Type, Arg, name, setName, Name) Core##Type name() const;
#define ORV_FACE_CORE_SET(Type, Arg, name, setName, Name) void setName(CoreArg##Type v);
    // Core value types: enums are ints, pictures QImage.
    using CoreSizeMode = int;
    using CoreValueMode = int;
    using CoreOrientation = int;
    using CoreDirection = int;
    using CoreLineStyle = int;
    using CoreStyleShape = int;
    using Coreint = int;
    using Corebool = bool;
    using Coredouble = double;
    using CoreQColor = QColor;
    using CoreQFont = QFont;
    using CoreQString = QString;
    using CorePicture = QImage;
    using CoreArgSizeMode = int;
    using CoreArgValueMode = int;
    using CoreArgOrientation = int;
    using CoreArgDirection = int;
    using CoreArgLineStyle = int;
    using CoreArgStyleShape = int;
    using CoreArgint = int;
    using CoreArgbool = bool;
    using CoreArgdouble = double;
    using CoreArgQColor = const QColor&;
    using CoreArgQFont = const QFont&;
    using CoreArgQString = const QString&;
    using CoreArgPicture = const QImage&;
    ORV_LED_FACE_ROWS(ORV_FACE_CORE_GET, ORV_FACE_CORE_GET, ORV_FACE_CORE_GET, Picture)
    ORV_LED_FACE_ROWS(ORV_FACE_CORE_SET, ORV_FACE_CORE_SET, ORV_FACE_CORE_SET, Picture)
#undef ORV_FACE_CORE_GET
#undef ORV_FACE_CORE_SET

    /// The property's value as a QVariant of its core type.
    QVariant Read(FaceProperty property) const;

    ///@{
    /// The direct forms: they name the element and leave the cursors alone.
    int ledStyle(int led) const;
    void setLedStyle(int led, int style);
    QColor styleOnColorAt(int style) const;
    QColor styleOffColorAt(int style) const;
    void setStyleColors(int style, const QColor& on, const QColor& off);
    void setStylePictures(int style, const QImage& on, const QImage& off);
    void setStyleShapeAt(int style, int shape);
    void setStylePreset(int style, int library);
    QString captionTextAt(int caption) const;
    void setCaption(int caption, const QString& text, const QColor& color, double x, double y);
    QFont ledFontAt(int font) const;
    void setLedFontAt(int font, const QFont& qfont);
    ///@}

    void refresh();
    void showAbout();

    ///@{
    /// Failures of the count setters show the automation interface's message
    /// boxes instead of reaching FaceError (default false).
    void SetMessageBoxes(bool show) { messageBoxes_ = show; }
    bool MessageBoxes() const { return messageBoxes_; }
    ///@}

    ///@{
    /// The size that shows every LED at LedWidth x LedHeight with the frame
    /// (in fit mode, with `smallest`, at one-pixel LEDs); none when the
    /// arithmetic overflows.
    std::optional<QSize> Hint(bool smallest) const;
    ///@}

    ///@{
    /// The face's side of the site: its size in logical pixels, its device
    /// pixel ratio and palette. Each redraws what it must.
    void Resized(QSize size);
    QSize Size() const { return size_; }
    void SetDevicePixelRatio(double ratio);
    void SetPalette(const QPalette& palette);
    QColor Color(OleColor color) const;
    /// The face's own enabled state, which is the control's Enabled.
    void SetFaceEnabled(bool enabled);
    ///@}

    ///@{
    /// Input, in logical pixels with the automation's button and shift codes.
    /// The key calls return true when a key handler took the key (set its code
    /// to 0) or the key stepped the value: the face then keeps it from its
    /// parent.
    void MouseDown(std::int16_t button, std::int16_t shift, QPointF pos);
    void MouseMove(std::int16_t button, std::int16_t shift, QPointF pos);
    void MouseUp(std::int16_t button, std::int16_t shift, QPointF pos);
    void DoubleClick();
    bool KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    bool KeyUp(int qtKey, Qt::KeyboardModifiers modifiers);
    void InputText(const QString& text);
    ///@}

    /// Runs `change` on the control as a face write: failures and the count
    /// setters' message boxes become FaceError, the changes FaceChanged.
    void Apply(FaceProperty order, std::function<void(LedControl&)> change);

    // ControlSite
    Surface& DrawingSurface() override { return surface_; }
    double OuterWidthTwips() const override;
    double OuterHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void SetOuterSizeTwips(double width, double height) override;
    FontPtr AmbientFont() override;
    std::int32_t WindowHandle() override;

private:
    class Busy;
    ~FaceCore() override;

    void WindowPropertiesChanged() override;
    void OnEvent(const EventInfo& event, std::span<Variant> args) override;
    void OnChanged(DispId id) override;

    void Run(const std::function<void(LedControl&)>& change);
    void RunUnder(const std::function<void(LedControl&)>& change, QStringList& messages,
                  QString& failure);
    // Compares the watched properties with their last values and passes what
    // changed to the face.
    void Flush();
    // The face's size, and the image's once it is made.
    void SetImageSize(QSize size);
    FaceChanges Detect();
    void Error(const QString& message);
    void AtElement(std::int32_t (LedControl::*cursor)() const, std::int32_t count,
                   std::int32_t index, void (LedControl::*setCursor)(std::int32_t),
                   std::function<void(LedControl&)> change);

    FaceHost* host_;
    QSize size_;
    ImageSurface image_;
    PaletteSurface surface_;
    QPalette palette_;
    LedControl control_;
    FacePropertySet watched_;
    std::array<QVariant, kFacePropertyCount> last_;
    std::optional<QSize> lastHint_;
    std::int32_t lastStyleID_ = -1;
    std::int32_t lastCaptionID_ = -1;
    bool everything_ = false;  // a load or refresh since the last flush
    int depth_ = 0;            // core calls under way
    int running_ = 0;          // face writes under way: their changes flush at the end
    bool released_ = false;
    bool ready_ = false;  // constructed: changes reach the face from now on
    bool deferring_ = false;
    bool keyTaken_ = false;
    bool syncingEnabled_ = false;
    bool messageBoxes_ = false;
    std::vector<std::pair<int, std::function<void(LedControl&)>>> deferred_;
    std::optional<QString> deferredLook_;
};

/// Prints a face's error as a warning on the orvled.control logging category,
/// for errors no one listens to (errorOccurred has no receiver), as Qt's own
/// components print theirs.
ORVLED_PLUGIN_EXPORT void FaceWarning(const char* face, const QString& message);

/// A core value as the face's type: enums from their int, QPixmap from QImage,
/// QVariant (QML pictures) as the image or null.
template <typename T, typename U>
T FaceOut(const U& value)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, QVariant> && std::is_same_v<U, QImage>) {
        return value.isNull() ? QVariant() : QVariant(value);
    } else if constexpr (std::is_same_v<U, QImage>) {
        return value.isNull() ? T() : T::fromImage(value);
    } else {
        return T(value);
    }
}

/// A face value as the core takes it: enums as their int, others as they are.
template <typename T>
auto FaceIn(const T& value)
{
    if constexpr (std::is_enum_v<T>) {
        return int(value);
    } else {
        return value;
    }
}

}  // namespace orv
