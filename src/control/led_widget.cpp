#include "control/led_widget.h"

#include "common/failure.h"
#include "platform/image_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace orv {
namespace {

// Placement on forms is in twips, at 15 twips to a pixel.
constexpr double kTwipsPerPixel = 15.0;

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

LedWidget::LedWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    d = std::make_unique<Private>(*this);
    d->surface.SetRefreshHandler([this](const QRegion& region) { update(region); });
    d->control.InitProperties();
}

LedWidget::~LedWidget()
{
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
