#include "faces/quick/led_indicator.h"

#include "control/key_codes.h"
#include "faces/core/led_face_definition.h"
#include "faces/core/led_qt_conversions.h"
#include "library/library_file.h"
#include "library/record_transfer.h"
#include "platform/image_surface.h"

#include <QCursor>
#include <QFileInfo>
#include <QPointer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGTransformNode>
// Qt has no public way to have a property's QML binding evaluated again.
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlproperty_p.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace orv {
namespace {

// The cursor of each mouse-pointer code from 0 to 15; 99 is the control's icon.
constexpr std::array<Qt::CursorShape, 16> kCursors = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

int PixelsOf(double length)
{
    return std::clamp(int(std::lround(length)), 0, ImageSurface::kMaxSide);
}

}  // namespace

struct LedIndicator::Private final : FaceHost {
    explicit Private(LedIndicator& owner) : q(owner) {}

    // A picture from QML: an image, or the URL or path of an image file.
    std::optional<QImage> PictureIn(const QVariant& value) const;
    // A URL or path as a local file name, relative ones resolved against the
    // QML file; empty for a remote URL.
    QString LocalFile(const QUrl& url) const;
    void LoadLook(const QString& look);
    void LoadLookNow(const QString& text);
    void RestoreBindings();
    void SyncDevicePixelRatio();
    void UpdateImplicitSize();

    void FaceChanged(const FaceChanges& changes) override;
    void FaceError(const QString& message) override;
    void FaceEvent(const EventInfo& event, std::span<Variant> args) override;
    void FaceResize(QSize size) override;
    void FaceRepaint(const QRegion& region) override
    {
        for (const QRect& rect : region) {
            q.update(rect);
        }
    }
    FontPtr FaceAmbientFont() override { return Font::FromQFont(QGuiApplication::font()); }
    std::int32_t FaceWindowHandle() override { return 0; }
    void FaceWindowPropertiesChanged() override;

    LedIndicator& q;
    FaceCore* core = nullptr;  // released, not deleted: see FaceCore::Release
    bool settingSize = false;
    bool keyboardFocus = false;  // the focus came by Tab, Backtab or a shortcut
    int touchId = -1;
    QQuickWindow* watchedWindow = nullptr;
};

#define ORV_LED_FACE_CLASS LedIndicator
ORV_LED_FACE_DEFINE(QVariant)
#undef ORV_LED_FACE_CLASS

QString LedIndicator::Private::LocalFile(const QUrl& url) const
{
    QUrl resolved = url;
    if (const QQmlContext* context = qmlContext(&q)) {
        resolved = context->resolvedUrl(url);
    }
    resolved.setFragment({});
    if (resolved.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + resolved.path();
    }
    if (resolved.isLocalFile()) {
        return resolved.toLocalFile();
    }
    return resolved.scheme().isEmpty() ? resolved.path() : QString();
}

std::optional<QImage> LedIndicator::Private::PictureIn(const QVariant& value) const
{
    if (value.metaType().id() == QMetaType::QImage) {
        return value.value<QImage>();
    }
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) {
        return QImage();
    }
    const QString file = LocalFile(value.toUrl());
    QImage picture(file);
    if (picture.isNull()) {
        const_cast<Private*>(this)->FaceError(
            QStringLiteral("cannot read the picture %1").arg(value.toString()));
        return std::nullopt;
    }
    return picture;
}

// A look: bag JSON, or the URL or path of a bag file or of a configuration
// library (its first record, or record N with #N). All or nothing.
void LedIndicator::Private::LoadLook(const QString& look)
{
    const QString text = look.trimmed();
    if (text.isEmpty()) {
        return;
    }
    if (!q.isComponentComplete()) {
        LoadLookNow(text);  // waits for the creation to end; the bound values follow it
        return;
    }
    const QPointer<LedIndicator> guard(&q);
    LoadLookNow(text);
    if (guard) {
        RestoreBindings();
    }
}

// A look sets every property. Those that QML binds (`value: slider.value`)
// show their bound value again, in declaration order, as at creation: the
// binding is evaluated afresh, not left showing the look's value until its
// inputs next change. Imperatively assigned properties keep the look's value.
void LedIndicator::Private::RestoreBindings()
{
    const QPointer<LedIndicator> guard(&q);
    const QMetaObject& meta = LedIndicator::staticMetaObject;
    // The look itself (the first property) is not loaded again.
    for (int i = meta.propertyOffset() + 1; i < meta.propertyCount() && guard; ++i) {
        const QQmlAbstractBinding::Ptr binding(
            QQmlPropertyPrivate::binding(&q, QQmlPropertyIndex(i)));
        if (binding) {
            binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
            binding->setEnabled(true, QQmlPropertyData::DontRemoveBinding);
        }
    }
}

void LedIndicator::Private::LoadLookNow(const QString& text)
{
    if (text.startsWith(QLatin1Char('{'))) {
        core->setConfiguration(text);
        return;
    }
    const QUrl url(text);
    const QString file = LocalFile(url);
    core->LoadLook([file, url, text](LedControl& c) {
        if (file.isEmpty()) {
            throw std::runtime_error("a look loads from a local file only: " + text.toStdString());
        }
        if (QFileInfo(file).suffix().compare(QLatin1String("orv"), Qt::CaseInsensitive) == 0) {
            bool numbered = false;
            const uint index = url.fragment().toUInt(&numbered);
            if (url.hasFragment() && !numbered) {
                throw std::runtime_error("no record " + url.fragment().toStdString() + " in " +
                                         file.toStdString());
            }
            ApplyToControl(c, ReadRecord(file.toStdString(), index));
        } else {
            c.ReadProperties(PropertyBag::Load(file.toStdString()));
        }
    });
}

void LedIndicator::Private::FaceChanged(const FaceChanges& changes)
{
    if (changes.properties.test(std::size_t(FaceProperty::mouseControl))) {
        q.setActiveFocusOnTab(core->mouseControl());
    }
    if (changes.hint || changes.properties.test(std::size_t(FaceProperty::sizeMode))) {
        UpdateImplicitSize();
    }
    EmitFaceChanges(q, changes);
}

void LedIndicator::Private::FaceError(const QString& message)
{
    if (q.isSignalConnected(QMetaMethod::fromSignal(&LedIndicator::errorOccurred))) {
        emit q.errorOccurred(message);
    } else {
        FaceWarning("LedIndicator:", message);
    }
}

void LedIndicator::Private::FaceEvent(const EventInfo& event, std::span<Variant> args)
{
    // q is captured by name: GCC's vptr check misreads q.*signal through an
    // implicitly captured this.
    const auto pointer = [&q = q, args](void (LedIndicator::*signal)(int, int, QPointF)) {
        const QPointF pos(args[2].ToDouble(), args[3].ToDouble());
        emit(q.*signal)(int(ButtonsFromState(args[0].ToLong())),
                        int(ModifiersFromShift(args[1].ToLong())), pos);
    };
    // A handler may change the code; later sinks see the change.
    const auto key = [&q = q, args](void (LedIndicator::*signal)(LedKeyEvent*),
                                    Qt::KeyboardModifiers modifiers) {
        Variant& code = args[0];
        LedKeyEvent keyEvent(code.ToLong(), modifiers);
        emit(q.*signal)(&keyEvent);
        if (keyEvent.key() != code.ToLong()) {
            code = Variant::Integer(std::int16_t(keyEvent.key()));
        }
    };
    switch (event.id) {
    case 1: emit q.changed(); break;
    case 2: emit q.doubleClicked(); break;
    case 3: key(&LedIndicator::keyDown, ModifiersFromShift(args[1].ToLong())); break;
    case 4: key(&LedIndicator::keyPressed, {}); break;
    case 5: key(&LedIndicator::keyUp, ModifiersFromShift(args[1].ToLong())); break;
    case 6: pointer(&LedIndicator::mousePressed); break;
    case 7: pointer(&LedIndicator::mouseMoved); break;
    case 8: pointer(&LedIndicator::mouseReleased); break;
    default: break;
    }
}

void LedIndicator::Private::FaceResize(QSize size)
{
    settingSize = true;
    q.setSize(QSizeF(size));
    settingSize = false;
    q.update();
}

void LedIndicator::Private::FaceWindowPropertiesChanged()
{
    if (q.isEnabled() != core->Enabled()) {
        q.setEnabled(core->Enabled());
    }
    const std::int16_t code = core->MousePointer();
    if (code == 99 && HasImage(core->MouseIcon())) {
        q.setCursor(QCursor(QPixmap::fromImage(core->MouseIcon()->image())));
    } else if (code > 0 && std::size_t(code) < kCursors.size()) {
        q.setCursor(kCursors[std::size_t(code)]);
    } else {
        q.unsetCursor();
    }
}

// The size that shows every LED at LedWidth x LedHeight with the frame, for
// layouts and for an item given no size. In SizeMode ByControl the LEDs follow
// the item's size, so the implicit size stays where it was.
void LedIndicator::Private::UpdateImplicitSize()
{
    if (core->sizeMode() == 2) {
        return;
    }
    if (const std::optional<QSize> size = core->Hint(false)) {
        q.setImplicitSize(size->width(), size->height());
    }
}

LedIndicator::LedIndicator(QQuickItem* parent)
    : QQuickPaintedItem(parent), d(std::make_unique<Private>(*this))
{
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);  // moves without a button reach the control too
    setAcceptTouchEvents(true);
    d->core = new FaceCore(*d, QSize(0, 0), 1.0, QGuiApplication::palette());
    // An empty image costs nothing; made now, it follows the item's size from
    // the GUI thread, never first from the render thread's paint().
    d->core->Materialise();
    setActiveFocusOnTab(d->core->mouseControl());
    d->UpdateImplicitSize();
}

LedIndicator::~LedIndicator()
{
    if (d->watchedWindow) {
        d->watchedWindow->removeEventFilter(this);
    }
    d->core->Release();
}

LedControl& LedIndicator::Control() noexcept { return d->core->Control(); }

void LedIndicator::classBegin()
{
    QQuickPaintedItem::classBegin();
    d->core->BeginDeferring();
}

void LedIndicator::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    d->core->EndDeferring();
}

void LedIndicator::setConfiguration(const QString& look) { d->LoadLook(look); }

void LedIndicator::connectNotify(const QMetaMethod& signal)
{
    QQuickPaintedItem::connectNotify(signal);
    WatchSignal(*d->core, staticMetaObject, signal);
}

// Drawing ------------------------------------------------------------------------

// The painter works in the item's logical pixels over a texture of the
// window's device pixels; the image, made at that ratio, goes one image pixel
// to a texture pixel.
void LedIndicator::paint(QPainter* painter)
{
    const ImageSurface& image = d->core->Image();
    const QRect all(0, 0, image.ScaleWidth(), image.ScaleHeight());
    // The painter is clipped to what changed; copy only that.
    const QRect area =
        painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() & all : all;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    image.Present(*painter, area);
    // A focus frame at the edge when the focus came from the keyboard, as Qt
    // Quick Controls show visual focus; the cells keep their colours.
    if (hasActiveFocus() && d->keyboardFocus) {
        painter->setPen(
            QPen(QGuiApplication::palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// The texture holds one image pixel per device pixel; placed where the item
// is, at a fractional device position (x: 5.5 at 1x, which centring gives, or
// y: 5 at 1.5x), the scene graph would resample it and blur every edge. It is
// moved by less than one device pixel onto the device pixel grid instead, so
// the item draws crisp wherever it is, whatever `smooth` says.
QSGNode* LedIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    auto* snap = static_cast<QSGTransformNode*>(oldNode);
    QSGNode* painted = snap ? snap->firstChild() : nullptr;
    if (painted) {
        snap->removeChildNode(painted);
    }
    painted = QQuickPaintedItem::updatePaintNode(painted, data);
    if (!painted) {
        delete snap;
        return nullptr;
    }
    if (!snap) {
        snap = new QSGTransformNode;
        snap->setFlag(QSGNode::OwnedByParent);
    }
    snap->appendChildNode(painted);
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QPointF device = mapToScene(QPointF(0, 0)) * ratio;
    const QPointF shift((std::round(device.x()) - device.x()) / ratio,
                        (std::round(device.y()) - device.y()) / ratio);
    QMatrix4x4 matrix;
    matrix.translate(float(shift.x()), float(shift.y()));
    if (snap->matrix() != matrix) {
        snap->setMatrix(matrix);
    }
    return snap;
}

// The image follows the device pixel ratio of the window the item is in: made
// again at a new one (another window, or the window moved to a screen of
// another scale) and drawn afresh.
void LedIndicator::Private::SyncDevicePixelRatio()
{
    if (const QQuickWindow* window = q.window()) {
        core->SetDevicePixelRatio(window->effectiveDevicePixelRatio());
    }
}

// Events -------------------------------------------------------------------------

void LedIndicator::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.topLeft() != oldGeometry.topLeft()) {
        update();  // the texture snaps to the device pixels of the new place
    }
    if (d->settingSize || newGeometry.size() == oldGeometry.size()) {
        return;
    }
    d->core->Resized(QSize(PixelsOf(newGeometry.width()), PixelsOf(newGeometry.height())));
    update();
}

void LedIndicator::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemEnabledHasChanged) {
        d->core->SetFaceEnabled(isEnabled());
    } else if (change == ItemSceneChange) {
        // The window passes on the application's palette changes.
        if (d->watchedWindow) {
            d->watchedWindow->removeEventFilter(this);
        }
        d->watchedWindow = data.window;
        if (d->watchedWindow) {
            d->watchedWindow->installEventFilter(this);
        }
        d->SyncDevicePixelRatio();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        d->SyncDevicePixelRatio();
    }
}

bool LedIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->watchedWindow && event->type() == QEvent::ApplicationPaletteChange) {
        d->core->SetPalette(QGuiApplication::palette());
    }
    return QQuickPaintedItem::eventFilter(watched, event);
}

void LedIndicator::mousePressEvent(QMouseEvent* event)
{
    if (d->core->mouseControl()) {
        forceActiveFocus(Qt::MouseFocusReason);
    }
    event->accept();
    const QPointer<LedIndicator> alive(this);
    d->core->MouseDown(ButtonState(event->button()), ShiftState(event->modifiers()),
                       event->position());
    if (!alive) {
        event->ignore();  // a handler destroyed the item: it must not become the grabber
    }
}

void LedIndicator::mouseMoveEvent(QMouseEvent* event)
{
    d->core->MouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()),
                       event->position());
}

void LedIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    d->core->MouseUp(ButtonState(event->button()), ShiftState(event->modifiers()),
                     event->position());
}

void LedIndicator::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click reports the double click only.
    d->core->DoubleClick();
}

void LedIndicator::hoverMoveEvent(QHoverEvent* event)
{
    d->core->MouseMove(0, ShiftState(event->modifiers()), event->position());
}

// One finger acts as the left button; further fingers are not followed.
void LedIndicator::touchEvent(QTouchEvent* event)
{
    event->accept();
    const std::int16_t shift = ShiftState(event->modifiers());
    const QPointer<LedIndicator> guard(this);
    for (const QEventPoint& point : event->points()) {
        if (d->touchId < 0 && point.state() == QEventPoint::Pressed) {
            d->touchId = point.id();
            if (d->core->mouseControl()) {
                forceActiveFocus(Qt::MouseFocusReason);
            }
        }
        if (point.id() != d->touchId) {
            continue;
        }
        switch (point.state()) {
        case QEventPoint::Pressed: d->core->MouseDown(1, shift, point.position()); break;
        case QEventPoint::Updated: d->core->MouseMove(1, shift, point.position()); break;
        case QEventPoint::Released:
            d->touchId = -1;
            d->core->MouseUp(1, shift, point.position());
            break;
        default: break;
        }
        if (!guard) {
            event->ignore();  // a handler destroyed the item: it must not become the grabber
            return;
        }
    }
    if (event->type() == QEvent::TouchCancel) {
        d->touchId = -1;
    }
}

// After the key events, the arrow keys step a bar and Home and End go to its
// ends (with mouseControl); every other key goes on to the parent items,
// unless a key handler took it. Nothing of the item is touched after the
// core's call: a handler may have destroyed it.
void LedIndicator::keyPressEvent(QKeyEvent* event)
{
    const bool taken = d->core->KeyDown(event->key(), event->modifiers(), event->text());
    event->setAccepted(taken);
}

void LedIndicator::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const bool taken = d->core->KeyUp(event->key(), event->modifiers());
    event->setAccepted(taken);
}

void LedIndicator::focusInEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    d->keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                       reason == Qt::ShortcutFocusReason;
    update();
}

void LedIndicator::focusOutEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusOutEvent(event);
    d->keyboardFocus = false;
    update();
}

}  // namespace orv
