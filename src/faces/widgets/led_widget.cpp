#include "faces/widgets/led_widget.h"

#include "control/key_codes.h"
#include "faces/core/led_face_definition.h"
#include "faces/core/led_qt_conversions.h"
#include "faces/widgets/led_accessible.h"
#include "platform/image_surface.h"

#include <QAccessible>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <atomic>
#include <optional>

namespace orv {
namespace {

// The cursor each mouse-pointer code shows; 99 is the control's own icon.
Qt::CursorShape CursorFor(std::int16_t code)
{
    switch (code) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

std::atomic<int> liveWidgets{0};

// How a layout may stretch the widget: sized by its LEDs it keeps its size;
// fitting its LEDs to itself it takes what it is given; otherwise a row
// grows along itself only, as a progress bar does, so that the cells do not
// sit at the top of a band of empty background.
QSizePolicy PolicyFor(int sizeMode, int orientation)
{
    switch (sizeMode) {
    case 1: return {QSizePolicy::Fixed, QSizePolicy::Fixed};
    case 2: return {QSizePolicy::Preferred, QSizePolicy::Preferred};
    default:
        return orientation == 0 ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed)
                                : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
}

// How far in from the edge a style draws the focus frame, at most.
constexpr int kFocusFrameReach = 4;

}  // namespace

struct LedWidget::Private final : FaceHost {
    explicit Private(LedWidget& owner) : q(owner) {}

    static std::optional<QImage> PictureIn(const QPixmap& picture)
    {
        return picture.isNull() ? QImage() : picture.toImage();
    }
    void SyncEnabledFromWidget() { core->SetFaceEnabled(!q.testAttribute(Qt::WA_ForceDisabled)); }
    void FollowSizePolicy();

    void FaceChanged(const FaceChanges& changes) override;
    void FaceError(const QString& message) override;
    void FaceEvent(const EventInfo& event, std::span<Variant> args) override;
    void FaceResize(QSize size) override;
    void FaceRepaint(const QRegion& region) override { q.update(region); }
    FontPtr FaceAmbientFont() override { return Font::FromQFont(q.font()); }
    std::int32_t FaceWindowHandle() override
    {
        // Window ids of the X server fit in 32 bits.
        return static_cast<std::int32_t>(q.effectiveWinId());
    }
    void FaceWindowPropertiesChanged() override;

    LedWidget& q;
    FaceCore* core = nullptr;  // released, not deleted: see FaceCore::Release
    // The size policy the widget last set itself; a different one was set by
    // the developer and is kept.
    std::optional<QSizePolicy> ownPolicy;
};

void LedWidget::Private::FollowSizePolicy()
{
    if (ownPolicy && q.sizePolicy() != *ownPolicy) {
        return;
    }
    ownPolicy = PolicyFor(core->sizeMode(), core->orientation());
    q.setSizePolicy(*ownPolicy);
}

#define ORV_LED_FACE_CLASS LedWidget
ORV_LED_FACE_DEFINE(QPixmap)
#undef ORV_LED_FACE_CLASS

void LedWidget::Private::FaceChanged(const FaceChanges& changes)
{
    const auto has = [&](FaceProperty p) { return changes.properties.test(std::size_t(p)); };
    if (has(FaceProperty::mouseControl)) {
        q.setFocusPolicy(core->mouseControl() ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (has(FaceProperty::sizeMode) || has(FaceProperty::orientation)) {
        FollowSizePolicy();
    }
    if (changes.hint || has(FaceProperty::sizeMode)) {
        q.updateGeometry();
    }
    if (has(FaceProperty::value)) {
        QAccessibleValueChangeEvent event(&q, core->value());
        QAccessible::updateAccessibility(&event);
    }
    EmitFaceChanges(q, changes);
}

void LedWidget::Private::FaceError(const QString& message)
{
    if (q.isSignalConnected(QMetaMethod::fromSignal(&LedWidget::errorOccurred))) {
        emit q.errorOccurred(message);
    } else {
        FaceWarning("LedWidget:", message);
    }
}

void LedWidget::Private::FaceEvent(const EventInfo& event, std::span<Variant> args)
{
    const auto pointer = [&](auto signal) {
        const QPointF pos(args[2].ToDouble(), args[3].ToDouble());
        emit(q.*signal)(ButtonsFromState(args[0].ToLong()), ModifiersFromShift(args[1].ToLong()),
                        pos);
    };
    // A key slot may change the code; later sinks see the change.
    const auto key = [&](Variant& code, auto&& emitter) {
        int value = code.ToLong();
        emitter(&value);
        if (value != code.ToLong()) {
            code = Variant::Integer(std::int16_t(value));
        }
    };
    switch (event.id) {
    case 1: emit q.changed(); break;
    case 2: emit q.doubleClicked(); break;
    case 3:
        key(args[0],
            [&](int* code) { emit q.keyDown(code, ModifiersFromShift(args[1].ToLong())); });
        break;
    case 4: key(args[0], [&](int* code) { emit q.keyPressed(code); }); break;
    case 5:
        key(args[0], [&](int* code) { emit q.keyUp(code, ModifiersFromShift(args[1].ToLong())); });
        break;
    case 6: pointer(&LedWidget::mousePressed); break;
    case 7: pointer(&LedWidget::mouseMoved); break;
    case 8: pointer(&LedWidget::mouseReleased); break;
    default: break;
    }
}

void LedWidget::Private::FaceResize(QSize size)
{
    // A layout then gives the same size: in SizeMode ByLeds the hint is this
    // size and the policy Fixed.
    q.updateGeometry();
    q.resize(size);  // the core already has this size, so resizeEvent changes nothing
}

void LedWidget::Private::FaceWindowPropertiesChanged()
{
    q.QWidget::setEnabled(core->Enabled());
    SyncEnabledFromWidget();
    const std::int16_t code = core->MousePointer();
    if (code == 0) {
        q.unsetCursor();
    } else if (code == 99 && HasImage(core->MouseIcon())) {
        q.setCursor(QCursor(QPixmap::fromImage(core->MouseIcon()->image())));
    } else {
        q.setCursor(CursorFor(code));
    }
}

int LedWidget::LiveCount() noexcept { return liveWidgets.load(); }

LedWidget::LedWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>(*this))
{
    ++liveWidgets;
    InstallLedAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed text reaches KeyPress
    setMouseTracking(true);                   // moves without a button are passed on too
    d->core = new FaceCore(*d, size(), devicePixelRatioF(), palette());
    setFocusPolicy(d->core->mouseControl() ? Qt::StrongFocus : Qt::NoFocus);
    d->FollowSizePolicy();
}

LedWidget::~LedWidget()
{
    --liveWidgets;
    d->core->Release();
}

LedControl& LedWidget::Control() noexcept { return d->core->Control(); }

const ImageSurface& LedWidget::BackingImage() const noexcept { return d->core->Image(); }

void LedWidget::InitNew()
{
    d->core->LoadLook([](LedControl& c) {
        c.InitProperties();
        c.Resize();
    });
}

void LedWidget::Load(const PropertyBag& bag)
{
    d->core->LoadLook([bag](LedControl& c) { c.ReadProperties(bag); });
}

void LedWidget::setConfiguration(const QString& json) { d->core->setConfiguration(json); }

QSize LedWidget::sizeHint() const
{
    return d->core->Hint(false).value_or(QSize(ImageSurface::kMaxSide, ImageSurface::kMaxSide));
}

QSize LedWidget::minimumSizeHint() const
{
    return d->core->Hint(d->core->sizeMode() == 2)
        .value_or(QSize(ImageSurface::kMaxSide, ImageSurface::kMaxSide));
}

void LedWidget::setErrorMessageBoxes(bool show) { d->core->SetMessageBoxes(show); }

bool LedWidget::errorMessageBoxes() const { return d->core->MessageBoxes(); }

int LedWidget::hWnd() const { return d->core->Control().hWnd(); }

void LedWidget::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    d->SyncEnabledFromWidget();
}

void LedWidget::setDisabled(bool disabled) { setEnabled(!disabled); }

// Events ------------------------------------------------------------------------

bool LedWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The backing image is made when the widget is first shown, at the
        // size its layout gave it.
        d->core->SetDevicePixelRatio(devicePixelRatioF());
        d->core->Materialise();
        break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        d->core->SetDevicePixelRatio(devicePixelRatioF());
        break;
    case QEvent::WinIdChange: {
        const QPointer<LedWidget> guard(this);
        emit hWndChanged(hWnd());
        if (!guard) {
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::event(event);
}

void LedWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        d->SyncEnabledFromWidget();
        emit enabledChanged(isEnabled());
        break;
    case QEvent::PaletteChange: d->core->SetPalette(palette()); break;
    default: break;
    }
}

void LedWidget::connectNotify(const QMetaMethod& signal)
{
    QWidget::connectNotify(signal);
    WatchSignal(*d->core, staticMetaObject, signal);
}

// The focus frame lies along the edge: a focus change repaints the edge only.
void LedWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(QRegion(rect()) - rect().adjusted(kFocusFrameReach, kFocusFrameReach, -kFocusFrameReach,
                                             -kFocusFrameReach));
}

void LedWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(QRegion(rect()) - rect().adjusted(kFocusFrameReach, kFocusFrameReach, -kFocusFrameReach,
                                             -kFocusFrameReach));
}

void LedWidget::mousePressEvent(QMouseEvent* event)
{
    d->core->MouseDown(ButtonState(event->button()), ShiftState(event->modifiers()),
                       event->position());
}

void LedWidget::mouseMoveEvent(QMouseEvent* event)
{
    d->core->MouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()),
                       event->position());
}

void LedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    d->core->MouseUp(ButtonState(event->button()), ShiftState(event->modifiers()),
                     event->position());
}

void LedWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click reports the double click only.
    d->core->DoubleClick();
}

// After the key events, the arrow keys step a bar and Home and End go to its
// ends (with MouseControl True); every other key goes on to the parent (a
// dialog's Escape and Enter), unless a key slot took it. Nothing of the widget
// is touched after the core's call: a slot may have deleted it.
void LedWidget::keyPressEvent(QKeyEvent* event)
{
    const bool taken = d->core->KeyDown(event->key(), event->modifiers(), event->text());
    event->setAccepted(taken);
}

void LedWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const bool taken = d->core->KeyUp(event->key(), event->modifiers());
    event->setAccepted(taken);
}

// Text an input method composed is typed text: its characters arrive as key
// presses, as typed ones do. The keys spent composing it belong to the input
// method and are not passed on.
void LedWidget::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    d->core->InputText(event->commitString());
}

void LedWidget::paintEvent(QPaintEvent* event)
{
    d->core->SetDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    d->core->Image().Present(painter, event->region());
    // A frame along the edge while the widget has the focus and the window's
    // focus last moved by keyboard, as Qt's own controls show it; the cells
    // keep their colours (a style's focus frame may tint the whole widget, so
    // it is drawn here). A paint that stays inside the edge leaves it be.
    const QRect inside =
        rect().adjusted(kFocusFrameReach, kFocusFrameReach, -kFocusFrameReach, -kFocusFrameReach);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange) &&
        !inside.contains(event->rect())) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void LedWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->core->Resized(size());
}

}  // namespace orv
