#include "control/led_widget.h"

#include "common/failure.h"
#include "control/key_codes.h"
#include "platform/image_surface.h"

#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <atomic>
#include <cmath>

namespace orv {
namespace {

// Placement on forms is in twips, at 15 twips to a pixel.
constexpr double kTwipsPerPixel = 15.0;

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

}  // namespace

struct LedWidget::Private {
    explicit Private(LedWidget& owner)
        : surface(owner.width(), owner.height())
        , control(owner)
    {
    }

    ImageSurface surface;
    LedControl control;
    bool settingSize = false;  // our own resize: the control runs its handling itself
};

namespace {
std::atomic<int> liveWidgets{0};
}  // namespace

int LedWidget::LiveCount() noexcept
{
    return liveWidgets.load();
}

void LedWidget::InitNew()
{
    d->control.InitProperties();
    d->control.Resize();
}

LedWidget::LedWidget(QWidget* parent)
    : QWidget(parent)
{
    ++liveWidgets;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed text reaches KeyPress
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // moves without a button are passed on too
    d = std::make_unique<Private>(*this);
    d->surface.SetRefreshHandler([this](const QRegion& region) { update(region); });
    d->control.InitProperties();
}

LedWidget::~LedWidget()
{
    --liveWidgets;
    d->control.Terminate();
}

LedControl& LedWidget::Control() noexcept
{
    return d->control;
}

const ImageSurface& LedWidget::BackingImage() const noexcept
{
    return d->surface;
}

QSize LedWidget::sizeHint() const
{
    return {298, 28};
}

Surface& LedWidget::DrawingSurface()
{
    return d->surface;
}

double LedWidget::OuterWidthTwips() const
{
    return width() * kTwipsPerPixel;
}

double LedWidget::OuterHeightTwips() const
{
    return height() * kTwipsPerPixel;
}

double LedWidget::TwipsPerPixelX() const
{
    return kTwipsPerPixel;
}

double LedWidget::TwipsPerPixelY() const
{
    return kTwipsPerPixel;
}

void LedWidget::SetOuterSizeTwips(double width, double height)
{
    const double w = std::round(width / kTwipsPerPixel);
    const double h = std::round(height / kTwipsPerPixel);
    if (!(w >= 0 && h >= 0 && w <= ImageSurface::kMaxSide && h <= ImageSurface::kMaxSide)) {
        throw Failure(FailureCode::InvalidCall, "control size out of range");
    }
    const QSize size{int(w), int(h)};
    if (size == this->size()) {
        return;
    }
    d->settingSize = true;
    resize(size);
    d->settingSize = false;
    d->surface.Resize(size.width(), size.height());
    NotifyResized();
}

FontPtr LedWidget::AmbientFont()
{
    return Font::FromQFont(font());
}

std::int32_t LedWidget::WindowHandle()
{
    // Window ids of the X server fit in 32 bits.
    return static_cast<std::int32_t>(effectiveWinId());
}

void LedWidget::WindowPropertiesChanged()
{
    setEnabled(ControlSite::Enabled());
    const std::int16_t code = MousePointer();
    if (code == 0) {
        unsetCursor();
    } else if (code == 99 && HasImage(MouseIcon())) {
        setCursor(QCursor(QPixmap::fromImage(MouseIcon()->image())));
    } else {
        setCursor(CursorFor(code));
    }
}

void LedWidget::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseDown(ButtonState(event->button()), ShiftState(event->modifiers()), float(p.x()),
                           float(p.y()));
}

void LedWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseMove(ButtonState(event->buttons()), ShiftState(event->modifiers()), float(p.x()),
                           float(p.y()));
}

void LedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    d->control.OnMouseUp(ButtonState(event->button()), ShiftState(event->modifiers()), float(p.x()),
                         float(p.y()));
}

void LedWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click reports the double click only.
    d->control.OnDblClick();
}

void LedWidget::keyPressEvent(QKeyEvent* event)
{
    const std::int16_t shift = ShiftState(event->modifiers());
    d->control.OnKeyDown(VirtualKeyCode(event->key(), event->modifiers()), shift);
    for (const std::int16_t unit : KeyAsciiUnits(event->text())) {
        d->control.OnKeyPress(unit);
    }
}

void LedWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        return;
    }
    d->control.OnKeyUp(VirtualKeyCode(event->key(), event->modifiers()), ShiftState(event->modifiers()));
}

// Text an input method composed is typed text: its characters arrive as key
// presses, as typed ones do. The keys spent composing it belong to the input
// method and are not passed on.
void LedWidget::inputMethodEvent(QInputMethodEvent* event)
{
    for (const std::int16_t unit : KeyAsciiUnits(event->commitString())) {
        d->control.OnKeyPress(unit);
    }
    event->accept();
}

void LedWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = d->surface.image();
    for (const QRect& rect : event->region()) {
        painter.drawImage(rect, image, rect);
    }
}

void LedWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (d->settingSize) {
        return;
    }
    d->surface.Resize(width(), height());
    NotifyResized();
}

}  // namespace orv
