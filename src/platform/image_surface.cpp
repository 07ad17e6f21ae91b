#include "platform/image_surface.h"

#include <QPolygon>

#include <algorithm>
#include <cstdint>

namespace orv {
namespace {

// Qt's rasteriser works in fixed point; coordinates far outside any image are
// pulled in to a range it handles. Shapes that large are off the image anyway.
constexpr std::int32_t kCoordinateLimit = 1 << 22;

int Pull(std::int32_t v)
{
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

QColor ToQColor(OleColor color)
{
    return QColor::fromRgb(ResolveOleColor(color));
}

}  // namespace

ImageSurface::ImageSurface(int width, int height, OleColor backColor)
    : backColor_(backColor)
    , font_(Font::Default()->ToQFont())
{
    font_.setStyleStrategy(QFont::NoAntialias);
    Resize(width, height);
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::Resize(int width, int height)
{
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == image_.width() && height == image_.height()) {
        return;
    }
    painter_.reset();
    QImage next;
    if (width > 0 && height > 0) {
        next = QImage(width, height, QImage::Format_RGB32);
        next.fill(ToQColor(backColor_));
        if (!image_.isNull()) {
            QPainter copy(&next);
            copy.drawImage(0, 0, image_);
        }
    }
    image_ = std::move(next);
    drawn_ = QRegion();
    selected_.reset();
    UpdateClip();
}

bool ImageSurface::Begin()
{
    if (image_.isNull()) {
        return false;
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Text is drawn without blending, so drawing a caption again over
        // itself leaves the same pixels (a change of value redraws captions).
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setFont(font_);
        ApplyClip(clip_ ? &*clip_ : nullptr);
    }
    return true;
}

void ImageSurface::ApplyClip(const QRegion* region)
{
    // No clip is a clip to the whole image: the raster engine does not always
    // honour a region set after clipping was switched off.
    if (region) {
        painter_->setClipRegion(*region);
    } else {
        painter_->setClipRect(image_.rect());
    }
}

void ImageSurface::MarkDrawn(const QRegion& region)
{
    QRegion visible = region.intersected(image_.rect());
    if (clip_) {
        visible = visible.intersected(*clip_);
    }
    drawn_ += visible;
}

void ImageSurface::MarkDrawn(const QRect& rect)
{
    MarkDrawn(QRegion(rect));
}

void ImageSurface::SetRefreshHandler(std::function<void(const QRegion&)> handler)
{
    refreshHandler_ = std::move(handler);
}

void ImageSurface::Cls()
{
    if (!Begin()) {
        return;
    }
    // Cls ignores the clip region, not the bounds.
    ApplyClip(bounds_ ? &*bounds_ : nullptr);
    painter_->fillRect(image_.rect(), ToQColor(backColor_));
    ApplyClip(clip_ ? &*clip_ : nullptr);
    if (bounds_) {
        drawn_ += bounds_->intersected(image_.rect());
    } else {
        drawn_ = QRegion(image_.rect());
    }
}

void ImageSurface::PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height)
{
    if (picture.IsEmpty() || width == 0 || height == 0 || !Begin()) {
        return;
    }
    // A negative extent mirrors the picture, the way the form framework does.
    std::int64_t left = x;
    std::int64_t top = y;
    std::int64_t w = width;
    std::int64_t h = height;
    const bool mirrorX = w < 0;
    const bool mirrorY = h < 0;
    if (mirrorX) {
        left += w;
        w = -w;
    }
    if (mirrorY) {
        top += h;
        h = -h;
    }
    const std::int64_t right = std::min<std::int64_t>(left + w, image_.width());
    const std::int64_t bottom = std::min<std::int64_t>(top + h, image_.height());
    const std::int64_t visLeft = std::max<std::int64_t>(left, 0);
    const std::int64_t visTop = std::max<std::int64_t>(top, 0);
    if (visLeft >= right || visTop >= bottom) {
        return;
    }
    // Draw only the visible part: the source rectangle that maps onto it.
    const QImage& source = (mirrorX || mirrorY) ? picture.image().mirrored(mirrorX, mirrorY)
                                                : picture.image();
    const double sx = double(source.width()) / double(w);
    const double sy = double(source.height()) / double(h);
    const QRectF target(double(visLeft), double(visTop), double(right - visLeft),
                        double(bottom - visTop));
    const QRectF from(double(visLeft - left) * sx, double(visTop - top) * sy,
                      target.width() * sx, target.height() * sy);
    painter_->drawImage(target, source, from);
    MarkDrawn(target.toAlignedRect());
}

void ImageSurface::SetFont(const FontPtr& font)
{
    // Captions mostly share a few fonts; building a QFont each time is the cost.
    const Font attributes = font ? *font : Font();
    if (fontSet_ && attributes == lastFont_ && bool(font) == lastHadFont_) {
        return;
    }
    fontSet_ = true;
    lastFont_ = attributes;
    lastHadFont_ = bool(font);
    font_ = font ? font->ToQFont() : Font::Default()->ToQFont();
    font_.setStyleStrategy(QFont::NoAntialias);
    metrics_.reset();
    if (painter_) {
        painter_->setFont(font_);
    }
}

const QFontMetrics& ImageSurface::Metrics()
{
    if (!metrics_) {
        metrics_.emplace(font_);
    }
    return *metrics_;
}

double ImageSurface::TextWidth(const QString& text)
{
    return Metrics().horizontalAdvance(text);
}

double ImageSurface::TextHeight(const QString& /*text*/)
{
    return Metrics().height();
}

void ImageSurface::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom)
{
    if (!Begin()) {
        return;
    }
    const std::int64_t l = std::min(left, right);
    const std::int64_t r = std::max(left, right);
    const std::int64_t t = std::min(top, bottom);
    const std::int64_t b = std::max(top, bottom);
    if (r <= l || b <= t) {
        return;
    }
    // Cut to the image first so that widths fit in an int.
    const QRect outer(QPoint(int(std::max<std::int64_t>(l, -1)), int(std::max<std::int64_t>(t, -1))),
                      QPoint(int(std::min<std::int64_t>(r - 1, image_.width())),
                             int(std::min<std::int64_t>(b - 1, image_.height()))));
    if (!outer.intersects(image_.rect())) {
        return;
    }
    painter_->fillRect(outer, ToQColor(foreColor_));
    if (fillColor_ != foreColor_ && r - l > 2 && b - t > 2) {
        const QRect inner(QPoint(int(std::max<std::int64_t>(l + 1, -1)), int(std::max<std::int64_t>(t + 1, -1))),
                          QPoint(int(std::min<std::int64_t>(r - 2, image_.width())),
                                 int(std::min<std::int64_t>(b - 2, image_.height()))));
        painter_->fillRect(inner, ToQColor(fillColor_));
    }
    MarkDrawn(outer);
}

void ImageSurface::Polygon(std::span<const PointL> points)
{
    if (points.empty() || !Begin()) {
        return;
    }
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const PointL& p : points) {
        polygon << QPoint(Pull(p.x), Pull(p.y));
    }
    painter_->setPen(QPen(ToQColor(foreColor_), 1));
    painter_->setBrush(ToQColor(fillColor_));
    painter_->drawPolygon(polygon, Qt::OddEvenFill);

    // The filled area plus a box around each edge, where the pen reaches.
    // A polygon reaching off the image (a frame wider than the control)
    // counts its bounding box as drawn instead: Qt's polygon regions take
    // seconds for vertices thousands of pixels out, and lose memory beyond
    // the 16-bit range. That repaints more than needed, never less.
    const QRect bounds = polygon.boundingRect();
    if (!image_.rect().adjusted(-1, -1, 1, 1).contains(bounds)) {
        MarkDrawn(bounds);
        return;
    }
    QRegion drawn(polygon, Qt::OddEvenFill);
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPoint a = polygon[i];
        const QPoint b = polygon[(i + 1) % polygon.size()];
        drawn += QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                       QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    }
    MarkDrawn(drawn);
}

void ImageSurface::TextOut(std::int32_t x, std::int32_t y, const QString& text)
{
    if (text.isEmpty() || !Begin()) {
        return;
    }
    const QFontMetrics& metrics = Metrics();
    QRect box = metrics.boundingRect(text);
    const std::int64_t baseline = std::int64_t(y) + metrics.ascent();
    // Text wholly outside the image draws nothing; skip it before Qt sees
    // coordinates it cannot hold.
    if (std::int64_t(x) + box.right() < 0 || std::int64_t(x) + box.left() >= image_.width() ||
        baseline + box.bottom() < 0 || baseline + box.top() >= image_.height()) {
        return;
    }
    painter_->setPen(ToQColor(foreColor_));
    painter_->drawText(QPoint(x, int(baseline)), text);
    box.translate(x, int(baseline));
    box |= QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
    MarkDrawn(box.adjusted(-1, -1, 1, 1));
}

void ImageSurface::SelectClipRgn(const ClipRegion* region)
{
    if (region) {
        selected_ = *region;
    } else {
        selected_.reset();
    }
    UpdateClip();
}

void ImageSurface::SetBounds(std::optional<QRegion> bounds)
{
    bounds_ = std::move(bounds);
    UpdateClip();
}

void ImageSurface::UpdateClip()
{
    if (selected_) {
        // Rasterising only the rows within the bounds keeps a cell's clip cheap.
        const QRect area = bounds_ ? bounds_->boundingRect() & image_.rect() : image_.rect();
        clip_ = RasterizeClipRegion(*selected_, area);
        if (bounds_ && bounds_->rectCount() > 1) {
            *clip_ &= *bounds_;
        }
    } else if (bounds_) {
        clip_ = *bounds_;
    } else {
        clip_.reset();
    }
    if (painter_) {
        ApplyClip(clip_ ? &*clip_ : nullptr);
    }
}

void ImageSurface::Refresh()
{
    lastRefresh_ = drawn_;
    drawn_ = QRegion();
    if (refreshHandler_ && !lastRefresh_.isEmpty()) {
        refreshHandler_(lastRefresh_);
    }
}

}  // namespace orv
