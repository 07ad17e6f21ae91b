#include "platform/image_surface.h"

#include "platform/clip_raster.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orv {
namespace {

// Qt's rasteriser works in fixed point; coordinates far outside any image are
// pulled in to a range it handles. Shapes that large are off the image anyway.
constexpr std::int32_t kCoordinateLimit = 1 << 22;

int Pull(std::int32_t v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

QColor ToQColor(OleColor color) { return QColor::fromRgb(ResolveOleColor(color)); }

double ValidRatio(double ratio)
{
    return std::isfinite(ratio) ? std::clamp(ratio, 1.0, ImageSurface::kMaxRatio) : 1.0;
}

// True when every pixel is either opaque or fully transparent: a picture
// with a mask rather than degrees of transparency.
bool AlphaIsMask(const QImage& image)
{
    if (!image.hasAlphaChannel()) {
        return false;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a != 0 && a != 255) {
                return false;
            }
        }
    }
    return true;
}

// Scaled pictures larger than this are drawn part by part instead of kept.
constexpr std::int64_t kMaxScaledPixels = std::int64_t(1) << 22;
constexpr std::size_t kScaledPictures = 32;

}  // namespace

ImageSurface::ImageSurface(int width, int height, OleColor backColor, double devicePixelRatio)
    : ratio_(ValidRatio(devicePixelRatio)), backColor_(backColor), font_(Font::Default()->ToQFont())
{
    font_.setStyleStrategy(QFont::NoAntialias);
    Resize(width, height);
}

ImageSurface::~ImageSurface() = default;

std::int64_t ImageSurface::Device(std::int64_t x) const
{
    return ratio_ == 1.0 ? x : DeviceEdge(x, ratio_);
}

void ImageSurface::Allocate(int width, int height, bool keep)
{
    view_.reset();
    painter_.reset();
    const auto side = [this](int logical) {
        return int(std::clamp<std::int64_t>(Device(logical), 0, kMaxSide));
    };
    const int w = side(width);
    const int h = side(height);
    QImage next;
    if (w > 0 && h > 0) {
        next = QImage(w, h, QImage::Format_RGB32);
        if (!next.isNull()) {
            next.fill(ToQColor(backColor_));
            if (keep && !image_.isNull()) {
                QPainter copy(&next);
                copy.drawImage(0, 0, image_);
            }
        }
    }
    image_ = std::move(next);
    width_ = width;
    height_ = height;
}

void ImageSurface::Resize(int width, int height)
{
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == width_ && height == height_) {
        return;
    }
    Allocate(width, height, true);
    drawn_ = QRegion();
    drawnBox_ = QRect();
    selected_.reset();
    SetBounds(std::move(bounds_));
}

void ImageSurface::SetDevicePixelRatio(double ratio)
{
    ratio = ValidRatio(ratio);
    if (ratio == ratio_) {
        return;
    }
    ratio_ = ratio;
    deviceFont_.reset();
    scaled_.clear();
    polygonRows_.clear();
    clipShapes_.clear();
    Allocate(width_, height_, false);
    drawn_ = QRegion(image_.rect());
    SetBounds(std::move(bounds_));
}

QRegion ImageSurface::DeviceRegion(const QRegion& logical) const
{
    if (ratio_ == 1.0) {
        return logical;
    }
    // Edges map in order and two logical pixels never share a device one, so
    // the rectangles keep the bands of the logical region.
    std::vector<QRect> rects;
    rects.reserve(std::size_t(logical.rectCount()));
    for (const QRect& r : logical) {
        const auto at = [](std::int64_t v) {
            return int(std::clamp<std::int64_t>(v, -kMaxSide, 2 * kMaxSide));
        };
        rects.emplace_back(QPoint(at(Device(r.left())), at(Device(r.top()))),
                           QPoint(at(Device(std::int64_t(r.right()) + 1) - 1),
                                  at(Device(std::int64_t(r.bottom()) + 1) - 1)));
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

QRegion ImageSurface::LogicalCover(const QRegion& device) const
{
    if (ratio_ == 1.0) {
        return device;
    }
    // A window maps logical rectangles to device ones by rounding each
    // corner and side; one more pixel right and below keeps the last device
    // pixel inside whatever that rounding does at fractional ratios.
    const int pad = ratio_ == std::floor(ratio_) ? 0 : 1;
    QRegion cover;
    for (const QRect& r : device) {
        const int left = int(std::floor(r.left() / ratio_));
        const int top = int(std::floor(r.top() / ratio_));
        const int right = int(std::ceil((r.right() + 1) / ratio_)) + pad;
        const int bottom = int(std::ceil((r.bottom() + 1) / ratio_)) + pad;
        cover += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return cover;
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
        painter_->setFont(ratio_ == 1.0 ? font_ : DeviceFont());
        clipStale_ = true;
    }
    return true;
}

// Qt's raster engine sets up any clip it draws through (a rectangle too) over
// every row of the image it paints on: on a tall panel that costs far more
// than a control's pixels. So Qt draws through a painter over a view of the
// band of rows the clip spans (the same pixels; bands of kViewBand rows, kept
// while the clip stays in them), and fills write their pixels directly (Fill)
// without a Qt clip at all.
QPainter& ImageSurface::ClippedPainter()
{
    constexpr int kViewBand = 256;
    if (!clipStale_) {
        return view_ ? *view_ : *painter_;
    }
    clipStale_ = false;
    const QRect area = clip_ ? clip_->boundingRect() & image_.rect() : QRect();
    if (!area.isEmpty()) {
        const int top = area.top() / kViewBand * kViewBand;
        const int bottom =
            std::min(image_.height() - 1, area.bottom() / kViewBand * kViewBand + kViewBand - 1);
        const int rows = bottom - top + 1;
        if (std::int64_t(rows) * 2 <= image_.height()) {
            if (!view_ || viewTop_ != top || viewImage_.height() != rows) {
                view_.reset();
                // Writable, so that painting on the view does not copy it.
                viewImage_ = QImage(const_cast<uchar*>(image_.constScanLine(top)), image_.width(),
                                    rows, image_.bytesPerLine(), image_.format());
                viewTop_ = top;
                view_ = std::make_unique<QPainter>(&viewImage_);
                view_->setRenderHints(painter_->renderHints());
                view_->setRenderHint(QPainter::SmoothPixmapTransform, false);
                view_->setFont(painter_->font());
                view_->translate(0, -top);
            }
            view_->setClipRegion(*clip_);
            return *view_;
        }
    }
    view_.reset();
    // No clip is a clip to the whole image: the raster engine does not always
    // honour a region set after clipping was switched off.
    if (clip_) {
        painter_->setClipRegion(*clip_);
    } else {
        painter_->setClipRect(image_.rect());
    }
    return *painter_;
}

namespace {

// The common part of two rectangles, empty when they do not meet. Inline:
// a panel frame cuts thousands of rectangles a frame.
template <typename Span>
Span Cut(const QRect& a, const QRect& b) noexcept
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()),
            std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())};
}

template <typename Span>
Span Cut(const Span& a, const QRect& b) noexcept
{
    return {std::max(a.left, b.left()), std::max(a.top, b.top()), std::min(a.right, b.right()),
            std::min(a.bottom, b.bottom())};
}

}  // namespace

void ImageSurface::FillSpan(const Span2& r, QRgb pixel)
{
    // The painter made the image its own when it began (Begin), so these are
    // the pixels it draws on, and shallow copies see them as they see its drawing.
    auto* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = r.top; y <= r.bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + r.left, line + r.right + 1, pixel);
    }
}

void ImageSurface::FillClipped(const Span2& target, QRgb pixel, const QRegion* clip)
{
    if (target.Empty()) {
        return;
    }
    if (!clip) {
        FillSpan(target, pixel);
        return;
    }
    for (const QRect& r : *clip) {
        if (r.top() > target.bottom) {
            break;  // rectangles come in bands from the top
        }
        const Span2 part = Cut(target, r);
        if (!part.Empty()) {
            FillSpan(part, pixel);
        }
    }
}

void ImageSurface::Fill(const QRect& rect, OleColor color, const QRegion* clip)
{
    FillClipped(Cut<Span2>(rect, image_.rect()), ToQColor(color).rgb(), clip);
}

void ImageSurface::FillAll(const PolygonRows::Rows& rows, QPoint offset, OleColor color)
{
    const QRect image = image_.rect();
    const QRect box = clip_ ? clip_->boundingRect() & image : image;
    if (!box.intersects(rows.bounds.translated(offset))) {
        return;
    }
    // Most clips are one rectangle (a control's part of a panel, a repainted
    // area): those cut each rectangle directly.
    const QRegion* clip = clip_ && clip_->rectCount() > 1 ? &*clip_ : nullptr;
    const QRgb pixel = ToQColor(color).rgb();
    for (const QRect& rect : rows.rects) {
        const Span2 placed{rect.left() + offset.x(), rect.top() + offset.y(),
                           rect.right() + offset.x(), rect.bottom() + offset.y()};
        FillClipped(Cut(placed, box), pixel, clip);
    }
}

void ImageSurface::MarkDrawn(const QRegion& region)
{
    if (drawnAsBox_) {
        MarkDrawn(region.boundingRect());
        return;
    }
    QRegion visible = region.intersected(image_.rect());
    if (clip_) {
        visible = visible.intersected(*clip_);
    }
    drawn_ += visible;
}

void ImageSurface::MarkDrawn(const QRect& rect)
{
    if (!drawnAsBox_) {
        MarkDrawn(QRegion(rect));
        return;
    }
    QRect visible = rect & image_.rect();
    if (clip_) {
        visible &= clip_->boundingRect();
    }
    if (deviceBounds_ && deviceBounds_->rectCount() > 1) {
        // A control partly under another: its marks stay exact, so that the
        // box never takes in what covers it.
        drawn_ += deviceBounds_->intersected(visible);
        return;
    }
    drawnBox_ |= visible;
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
    Fill(image_.rect(), backColor_, deviceBounds_ ? &*deviceBounds_ : nullptr);
    if (deviceBounds_) {
        drawn_ += deviceBounds_->intersected(image_.rect());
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
    if (ratio_ != 1.0) {
        PaintScaledPicture(picture, left, top, w, h, mirrorX, mirrorY);
        return;
    }
    const std::int64_t right = std::min<std::int64_t>(left + w, image_.width());
    const std::int64_t bottom = std::min<std::int64_t>(top + h, image_.height());
    const std::int64_t visLeft = std::max<std::int64_t>(left, 0);
    const std::int64_t visTop = std::max<std::int64_t>(top, 0);
    if (visLeft >= right || visTop >= bottom) {
        return;
    }
    // Draw only the visible part: the source rectangle that maps onto it.
    const QImage& source =
        (mirrorX || mirrorY) ? picture.image().mirrored(mirrorX, mirrorY) : picture.image();
    const double sx = double(source.width()) / double(w);
    const double sy = double(source.height()) / double(h);
    const QRectF target(double(visLeft), double(visTop), double(right - visLeft),
                        double(bottom - visTop));
    const QRectF from(double(visLeft - left) * sx, double(visTop - top) * sy, target.width() * sx,
                      target.height() * sy);
    ClippedPainter().drawImage(target, source, from);
    MarkDrawn(target.toAlignedRect());
}

void ImageSurface::PaintScaledPicture(const Picture& picture, std::int64_t left, std::int64_t top,
                                      std::int64_t w, std::int64_t h, bool mirrorX, bool mirrorY)
{
    const std::int64_t dl = Device(left);
    const std::int64_t dt = Device(top);
    const std::int64_t dw = Device(left + w) - dl;
    const std::int64_t dh = Device(top + h) - dt;
    const std::int64_t visLeft = std::max<std::int64_t>(dl, 0);
    const std::int64_t visTop = std::max<std::int64_t>(dt, 0);
    const std::int64_t visRight = std::min<std::int64_t>(dl + dw, image_.width());
    const std::int64_t visBottom = std::min<std::int64_t>(dt + dh, image_.height());
    if (dw <= 0 || dh <= 0 || visLeft >= visRight || visTop >= visBottom) {
        return;
    }
    const QRect visible(QPoint(int(visLeft), int(visTop)),
                        QPoint(int(visRight - 1), int(visBottom - 1)));
    if (dw <= kMaxSide && dh <= kMaxSide && dw * dh <= kMaxScaledPixels) {
        if (const QImage* scaled = ScaledCopy(picture, QSize(int(dw), int(dh)), mirrorX, mirrorY)) {
            ClippedPainter().drawImage(visible.topLeft(), *scaled,
                                       visible.translated(int(-dl), int(-dt)));
            MarkDrawn(visible);
            return;
        }
    }
    // Too large to keep scaled: the visible part, filtered as it is drawn.
    const QImage& source =
        (mirrorX || mirrorY) ? picture.image().mirrored(mirrorX, mirrorY) : picture.image();
    const double sx = double(source.width()) / double(dw);
    const double sy = double(source.height()) / double(dh);
    const QRectF from(double(visLeft - dl) * sx, double(visTop - dt) * sy,
                      double(visible.width()) * sx, double(visible.height()) * sy);
    QPainter& painter = ClippedPainter();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(visible), source, from);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    MarkDrawn(visible);
}

// The picture scaled smoothly from its source pixels to `size` device
// pixels, kept for the next draw. A mask stays a mask: scaled pixels are
// opaque or transparent, so drawing a picture again over itself leaves the
// same pixels, as at ratio 1.
const QImage* ImageSurface::ScaledCopy(const Picture& picture, QSize size, bool mirrorX,
                                       bool mirrorY)
{
    const qint64 key = picture.image().cacheKey();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
        if (it->key == key && it->mirrorX == mirrorX && it->mirrorY == mirrorY &&
            it->size == size) {
            std::rotate(it, it + 1, scaled_.end());
            return &scaled_.back().image;
        }
    }
    QImage source =
        (mirrorX || mirrorY) ? picture.image().mirrored(mirrorX, mirrorY) : picture.image();
    QImage scaled = source;
    if (source.size() != size) {
        const bool alpha = source.hasAlphaChannel();
        scaled =
            source
                .convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (alpha && AlphaIsMask(source)) {
            scaled = scaled.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < scaled.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
                for (int x = 0; x < scaled.width(); ++x) {
                    line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
                }
            }
        }
    }
    if (scaled.isNull()) {
        return nullptr;
    }
    if (scaled_.size() >= kScaledPictures) {
        scaled_.erase(scaled_.begin());
    }
    scaled_.push_back({key, mirrorX, mirrorY, size, std::move(scaled)});
    return &scaled_.back().image;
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
    deviceFont_.reset();
    if (painter_) {
        painter_->setFont(ratio_ == 1.0 ? font_ : DeviceFont());
    }
    if (view_) {
        view_->setFont(painter_->font());
    }
}

// The font at its point size in device pixels. Metrics stay those of the
// logical font, so captions are laid out alike at every ratio.
const QFont& ImageSurface::DeviceFont()
{
    if (!deviceFont_) {
        const double points = lastHadFont_ ? lastFont_.Size() : Font::Default()->Size();
        const double pixels = std::round(std::clamp(points, 0.0, 2048.0) * 96.0 / 72.0 * ratio_);
        deviceFont_ = font_;
        deviceFont_->setPixelSize(std::max(1, int(pixels)));
    }
    return *deviceFont_;
}

const QFontMetrics& ImageSurface::Metrics()
{
    if (!metrics_) {
        metrics_.emplace(font_);
    }
    return *metrics_;
}

double ImageSurface::TextWidth(const QString& text) { return Metrics().horizontalAdvance(text); }

double ImageSurface::TextHeight(const QString& /*text*/) { return Metrics().height(); }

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
    // Device edges, cut to the image first so that widths fit in an int. The
    // pen is one logical pixel wide.
    const auto box = [this](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        return QRect(QPoint(int(std::max<std::int64_t>(Device(x0), -1)),
                            int(std::max<std::int64_t>(Device(y0), -1))),
                     QPoint(int(std::min<std::int64_t>(Device(x1) - 1, image_.width())),
                            int(std::min<std::int64_t>(Device(y1) - 1, image_.height()))));
    };
    const QRect outer = box(l, t, r, b);
    if (!outer.intersects(image_.rect())) {
        return;
    }
    const QRegion* clip = clip_ ? &*clip_ : nullptr;
    Fill(outer, foreColor_, clip);
    if (fillColor_ != foreColor_ && r - l > 2 && b - t > 2) {
        Fill(box(l + 1, t + 1, r - 1, b - 1), fillColor_, clip);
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
    // A polygon on the image is drawn from the pixels its shape has, found
    // once: frames are drawn again whenever a cell touches them, and
    // rasterising a small polygon costs far more than its pixels. Whole
    // pixels move a shape's pixels unchanged at whole ratios; at ratio 1 one
    // that crosses further off the image is left to Qt, whose lines cut at
    // the image's edge can step differently.
    // Large ones (a big control's frame, drawn rarely) are not kept.
    const QRect bounds = polygon.boundingRect();
    constexpr double kKeptArea = 1 << 18;
    const bool keep = ratio_ == std::floor(ratio_) &&
                      double(bounds.width()) * bounds.height() * ratio_ * ratio_ <= kKeptArea;
    if (keep && (ratio_ == 1.0 ? image_.rect().adjusted(-1, -1, 1, 1).contains(bounds)
                               : QRect(0, 0, width_, height_).contains(bounds))) {
        const QPoint origin = polygon.first();
        const PolygonRows& rows = RowsOf(polygon.translated(-origin));
        const QPoint at = origin * int(ratio_);
        FillAll(rows.fill, at, fillColor_);
        FillAll(rows.outline, at, foreColor_);
        MarkDrawn((rows.fill.bounds | rows.outline.bounds).translated(at));
        return;
    }
    if (ratio_ != 1.0) {
        // Qt's one-pixel pen would stay one device pixel wide: our own
        // rasteriser draws the pen one logical pixel wide.
        const PolygonPixels pixels =
            RasterizePolygon(std::span<const QPoint>(polygon.data(), std::size_t(polygon.size())),
                             ratio_, image_.rect());
        const QRegion* clip = clip_ ? &*clip_ : nullptr;
        for (const QRect& r : pixels.fill) {
            Fill(r, fillColor_, clip);
        }
        for (const QRect& r : pixels.outline) {
            Fill(r, foreColor_, clip);
        }
        MarkDrawn(pixels.fill + pixels.outline);
        return;
    }
    QPainter& painter = ClippedPainter();
    painter.setPen(QPen(ToQColor(foreColor_), 1));
    painter.setBrush(ToQColor(fillColor_));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    // The polygon reaches off the image (a frame wider than the control): its
    // bounding box counts as drawn. Qt's polygon regions take seconds for
    // vertices thousands of pixels out, and lose memory beyond the 16-bit
    // range. That repaints more than needed, never less.
    MarkDrawn(bounds);
}

std::size_t ImageSurface::PolygonHash::operator()(const QPolygon& polygon) const noexcept
{
    std::size_t h = std::size_t(polygon.size());
    for (const QPoint& p : polygon) {
        h = h * 1000003u ^ (std::size_t(std::uint32_t(p.x())) * 2654435761u + std::uint32_t(p.y()));
    }
    return h;
}

// The shape's pixels with its first vertex at the origin. At ratio 1, drawn
// by Qt on a scratch image, the brush and the pen apart, as drawPolygon draws
// them one after the other: integer offsets move Qt's aliased pixels
// unchanged, so the rows serve the shape anywhere. At whole ratios, by our
// own rasteriser, whose rounding rule moves with whole device pixels too.
const ImageSurface::PolygonRows& ImageSurface::RowsOf(const QPolygon& polygon)
{
    if (const auto found = polygonRows_.find(polygon); found != polygonRows_.end()) {
        return found->second;
    }
    constexpr std::size_t kKeptShapes = 256;
    if (polygonRows_.size() >= kKeptShapes) {
        polygonRows_.clear();
    }
    if (ratio_ != 1.0) {
        const std::span<const QPoint> vertices(polygon.data(), std::size_t(polygon.size()));
        const PolygonPixels pixels = RasterizePolygon(
            vertices, ratio_, QRect(QPoint(-kMaxSide, -kMaxSide), QPoint(kMaxSide, kMaxSide)));
        const auto rowsOf = [](const QRegion& region) {
            PolygonRows::Rows rows;
            rows.rects.assign(region.begin(), region.end());
            rows.bounds = region.boundingRect();
            return rows;
        };
        return polygonRows_
            .emplace(polygon, PolygonRows{rowsOf(pixels.fill), rowsOf(pixels.outline)})
            .first->second;
    }
    const QRect bounds = polygon.boundingRect();
    const QPoint shift = QPoint(2, 2) - bounds.topLeft();
    QImage scratch(bounds.size() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    const auto rowsOf = [&](bool pen) {
        scratch.fill(Qt::transparent);
        {
            QPainter painter(&scratch);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(pen ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
            painter.setBrush(pen ? QBrush(Qt::NoBrush) : QBrush(Qt::black));
            painter.drawPolygon(polygon.translated(shift), Qt::OddEvenFill);
        }
        PolygonRows::Rows rows;
        for (int y = 0; y < scratch.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width();) {
                if (qAlpha(line[x]) == 0) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < scratch.width() && qAlpha(line[x]) != 0) {
                    ++x;
                }
                rows.rects.emplace_back(QPoint(from, y) - shift, QPoint(x - 1, y) - shift);
                rows.bounds |= rows.rects.back();
            }
        }
        return rows;
    };
    PolygonRows rows;
    rows.fill = rowsOf(false);
    rows.outline = rowsOf(true);
    return polygonRows_.emplace(polygon, std::move(rows)).first->second;
}

void ImageSurface::TextOut(std::int32_t x, std::int32_t y, const QString& text)
{
    if (text.isEmpty() || !Begin()) {
        return;
    }
    if (ratio_ != 1.0) {
        TextAtRatio(x, y, text);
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
    QPainter& painter = ClippedPainter();
    painter.setPen(ToQColor(foreColor_));
    painter.drawText(QPoint(x, int(baseline)), text);
    box.translate(x, int(baseline));
    box |= QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
    MarkDrawn(box.adjusted(-1, -1, 1, 1));
}

void ImageSurface::TextAtRatio(std::int32_t x, std::int32_t y, const QString& text)
{
    const QFontMetrics& metrics = Metrics();
    const QFontMetrics device(DeviceFont());
    // Qt puts tab stops every 80 device pixels; the caption's layout has them
    // every 80 logical ones. Each run between tabs starts where the logical
    // layout puts it, so the text lies where its measured width says.
    struct Run {
        std::int64_t left;
        QString text;
    };
    std::vector<Run> runs;
    for (qsizetype start = 0;;) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        QString run = text.mid(start, tab < 0 ? -1 : tab - start);
        if (!run.isEmpty()) {
            const std::int64_t offset =
                start == 0 ? 0 : metrics.horizontalAdvance(text.left(start));
            runs.push_back({Device(std::int64_t(x) + offset), std::move(run)});
        }
        if (tab < 0) {
            break;
        }
        start = tab + 1;
    }
    const std::int64_t left = Device(x);
    const std::int64_t baseline = Device(std::int64_t(y) + metrics.ascent());
    const std::int64_t right = Device(std::int64_t(x) + metrics.horizontalAdvance(text));
    const std::int64_t bottom = Device(std::int64_t(y) + metrics.height());
    // The runs' ink in device pixels, relative to the first run's start.
    QRect box;
    for (const Run& run : runs) {
        box |= device.boundingRect(run.text).translated(int(run.left - left), 0);
    }
    if (runs.empty() || left + box.right() < 0 || left + box.left() >= image_.width() ||
        baseline + box.bottom() < 0 || baseline + box.top() >= image_.height()) {
        return;
    }
    QPainter& painter = ClippedPainter();
    painter.setPen(ToQColor(foreColor_));
    for (const Run& run : runs) {
        painter.drawText(QPoint(int(run.left), int(baseline)), run.text);
    }
    box.translate(int(left), int(baseline));
    box |= QRect(QPoint(int(left), int(Device(y))),
                 QPoint(int(std::max(left, right - 1)), int(std::max(Device(y), bottom - 1))));
    box |= QRect(int(left), int(baseline) - device.ascent(),
                 int(std::max<std::int64_t>(right - left, 0)), device.height());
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
    deviceBounds_.reset();
    if (bounds_) {
        deviceBounds_ = DeviceRegion(*bounds_);
    }
    UpdateClip();
}

void ImageSurface::UpdateClip()
{
    if (selected_) {
        // Rasterising only the rows within the bounds keeps a cell's clip cheap.
        const QRect area =
            deviceBounds_ ? deviceBounds_->boundingRect() & image_.rect() : image_.rect();
        clip_ = ShapeClip(*selected_, area);
        if (deviceBounds_ && deviceBounds_->rectCount() > 1) {
            *clip_ &= *deviceBounds_;
        }
    } else if (deviceBounds_) {
        clip_ = *deviceBounds_;
    } else {
        clip_.reset();
    }
    clipStale_ = true;
}

// At whole ratios a shape's pixels move with it by whole device pixels, so
// every cell of one size shares one rasterised shape.
QRegion ImageSurface::ShapeClip(const ClipRegion& region, const QRect& area)
{
    if (ratio_ != std::floor(ratio_) || region.kind == ClipRegion::Kind::Rectangular) {
        return RasterizeClipRegion(region, area, ratio_);
    }
    const std::int32_t left = std::min(region.left, region.right);
    const std::int32_t top = std::min(region.top, region.bottom);
    const std::int64_t w = std::int64_t(std::max(region.left, region.right)) - left;
    const std::int64_t h = std::int64_t(std::max(region.top, region.bottom)) - top;
    // Large shapes are rasterised within the area alone, as they come.
    constexpr std::int64_t kKeptSide = 1024;
    if (w <= 0 || h <= 0 || Device(w) > kKeptSide || Device(h) > kKeptSide) {
        return RasterizeClipRegion(region, area, ratio_);
    }
    ClipRegion shape = region;
    shape.left = shape.top = 0;
    shape.right = std::int32_t(w);
    shape.bottom = std::int32_t(h);
    const auto same = [&](const ShapeOfClip& kept) { return kept.shape == shape; };
    auto found = std::find_if(clipShapes_.begin(), clipShapes_.end(), same);
    if (found == clipShapes_.end()) {
        constexpr std::size_t kKeptClips = 16;
        if (clipShapes_.size() >= kKeptClips) {
            clipShapes_.erase(clipShapes_.begin());
        }
        clipShapes_.push_back(
            {shape,
             RasterizeClipRegion(shape, QRect(0, 0, int(Device(w)), int(Device(h))), ratio_)});
        found = clipShapes_.end() - 1;
    }
    QRegion placed = found->pixels.translated(int(Device(left)), int(Device(top)));
    if (!area.contains(placed.boundingRect())) {
        placed &= area;
    }
    return placed;
}

void ImageSurface::Present(QPainter& painter, const QRegion& region) const
{
    if (ratio_ == 1.0) {
        for (const QRect& rect : region) {
            painter.drawImage(rect, image_, rect);
        }
        return;
    }
    // In device pixels, one image pixel to one window pixel: each rectangle
    // is copied from the device pixels that cover it, and the window's clip
    // keeps the copy inside the region.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio_, 1.0 / ratio_));
    for (const QRect& rect : region) {
        const QRect device = QRect(QPoint(int(std::floor(rect.left() * ratio_)),
                                          int(std::floor(rect.top() * ratio_))),
                                   QPoint(int(std::ceil((rect.right() + 1) * ratio_)) - 1,
                                          int(std::ceil((rect.bottom() + 1) * ratio_)) - 1)) &
                             image_.rect();
        if (!device.isEmpty()) {
            painter.drawImage(device.topLeft(), image_, device);
        }
    }
    painter.restore();
    // Rounding may leave part of a device pixel at the right and bottom
    // that the image does not reach.
    const double w = double(image_.width()) / ratio_;
    const double h = double(image_.height()) / ratio_;
    const QRect box = region.boundingRect();
    if (w < width_ && box.right() + 1 > w) {
        painter.fillRect(QRectF(w, 0, width_ - w, height_), ToQColor(backColor_));
    }
    if (h < height_ && box.bottom() + 1 > h) {
        painter.fillRect(QRectF(0, h, width_, height_ - h), ToQColor(backColor_));
    }
}

void ImageSurface::Refresh()
{
    if (!drawnBox_.isEmpty()) {
        drawn_ += drawnBox_;
        drawnBox_ = QRect();
    }
    lastRefresh_ = LogicalCover(drawn_);
    drawn_ = QRegion();
    if (refreshHandler_ && !lastRefresh_.isEmpty()) {
        refreshHandler_(lastRefresh_);
    }
}

}  // namespace orv
