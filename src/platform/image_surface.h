#pragma once

#include "common/orvled_export.h"
#include "platform/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orv {

/// The drawing surface over a QImage: the persistent backing image of a
/// control's window. Shapes and text are drawn aliased with a one-pixel pen, so
/// drawing anything twice leaves the same pixels. The surface remembers which
/// pixels were drawn since the last Refresh, so the window repaints only those.
///
/// The image may have more pixels than the control: with a device pixel ratio
/// r it is the logical size x r, and every drawing call, made in logical
/// pixels, is drawn at device resolution by the one rounding rule of
/// DeviceEdge (platform/clip_raster.h): shapes are rasterised at r, captions
/// use their point size at r, pictures are scaled smoothly from their source
/// pixels. At ratio 1 the pixels are exactly those of a surface without one.
class ORVLED_EXPORT ImageSurface final : public Surface {
public:
    /// Sides are limited to this many pixels, logical and device alike; larger
    /// requests are cut to it.
    static constexpr int kMaxSide = 32767;
    /// Ratios are kept from 1 to this.
    static constexpr double kMaxRatio = 8.0;

    /// A surface of width x height logical pixels filled with `backColor`, its
    /// image `devicePixelRatio` times as large (kept from 1 to kMaxRatio).
    ImageSurface(int width, int height, OleColor backColor = kColorButtonFace,
                 double devicePixelRatio = 1.0);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    /// Resizes the backing image to width x height logical pixels. What was
    /// drawn stays at the top left; new pixels show BackColor.
    void Resize(int width, int height);

    ///@{
    /// Device pixels per logical pixel, as the window's devicePixelRatioF():
    /// the image becomes the logical size x ratio (each side DeviceEdge of the
    /// logical one), filled with BackColor and counted as drawn; the caller
    /// redraws the control. Ratios below 1 or not finite count as 1, above
    /// kMaxRatio as kMaxRatio.
    void SetDevicePixelRatio(double ratio);
    double DevicePixelRatio() const noexcept { return ratio_; }
    ///@}

    ///@{
    /// The live backing image, in device pixels: later drawing shows through
    /// references and shallow copies of it. Use Snapshot() to keep a picture
    /// of this moment.
    const QImage& image() const noexcept { return image_; }
    QImage Snapshot() const { return image_.copy(); }
    ///@}

    /// Draws the part of the image inside `region` (logical pixels) with a
    /// window's painter at the same device pixel ratio, one image pixel to a
    /// device pixel: one copy per rectangle of the region, so callers keep the
    /// region to a bounded number of rectangles.
    void Present(QPainter& painter, const QRegion& region) const;

    /// Called by Refresh with the region drawn since the previous Refresh, in
    /// logical pixels: it covers every device pixel drawn.
    void SetRefreshHandler(std::function<void(const QRegion&)> handler);
    /// With `boxes` on, what is drawn is kept as one bounding rectangle, and
    /// Refresh reports that: for a host that repaints the box anyway, it saves
    /// building an exact region out of every shape.
    void SetDrawnAsBox(bool boxes) noexcept { drawnAsBox_ = boxes; }
    /// The region the last Refresh showed (empty before the first).
    const QRegion& LastRefreshRegion() const noexcept { return lastRefresh_; }

    /// Keeps every later drawing, Cls included, inside `bounds` (logical
    /// pixels) whatever clip region is selected; nullopt lifts the limit.
    /// Controls that share one image each draw inside their own visible part
    /// this way.
    void SetBounds(std::optional<QRegion> bounds);

    std::int32_t ScaleWidth() const override { return image_.isNull() ? 0 : width_; }
    std::int32_t ScaleHeight() const override { return image_.isNull() ? 0 : height_; }
    OleColor BackColor() const override { return backColor_; }
    void SetBackColor(OleColor color) override { backColor_ = color; }
    void Cls() override;
    void PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) override;
    void SetForeColor(OleColor color) override { foreColor_ = color; }
    void SetFillColor(OleColor color) override { fillColor_ = color; }
    void SetFont(const FontPtr& font) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;
    void Polygon(std::span<const PointL> points) override;
    void TextOut(std::int32_t x, std::int32_t y, const QString& text) override;
    void SelectClipRgn(const ClipRegion* region) override;
    void Refresh() override;

private:
    struct ScaledPicture {
        qint64 key = 0;
        bool mirrorX = false;
        bool mirrorY = false;
        QSize size;
        QImage image;
    };

    /// A polygon's pixels as Qt draws it at ratio 1, relative to its first
    /// vertex: the brush's rows, then the pen's.
    struct PolygonRows {
        struct Rows {
            std::vector<QRect> rects;
            QRect bounds;
        };
        Rows fill;
        Rows outline;
    };
    /// A rectangle by its inclusive edges, cut without calls into Qt.
    struct Span2 {
        int left, top, right, bottom;
        bool Empty() const noexcept { return right < left || bottom < top; }
    };
    struct PolygonHash {
        std::size_t operator()(const QPolygon& polygon) const noexcept;
    };

    bool Begin();
    void Allocate(int width, int height, bool keep);
    const PolygonRows& RowsOf(const QPolygon& polygon);
    QPainter& ClippedPainter();
    void Fill(const QRect& rect, OleColor color, const QRegion* clip);
    void FillAll(const PolygonRows::Rows& rows, QPoint offset, OleColor color);
    void FillSpan(const Span2& rect, QRgb pixel);
    void FillClipped(const Span2& target, QRgb pixel, const QRegion* clip);
    QRegion ShapeClip(const ClipRegion& region, const QRect& area);
    void UpdateClip();
    void MarkDrawn(const QRegion& region);
    void MarkDrawn(const QRect& rect);
    const QFontMetrics& Metrics();
    const QFont& DeviceFont();
    std::int64_t Device(std::int64_t x) const;
    QRegion DeviceRegion(const QRegion& logical) const;
    QRegion LogicalCover(const QRegion& device) const;
    void PaintScaledPicture(const Picture& picture, std::int64_t left, std::int64_t top,
                            std::int64_t w, std::int64_t h, bool mirrorX, bool mirrorY);
    const QImage* ScaledCopy(const Picture& picture, QSize size, bool mirrorX, bool mirrorY);
    void PolygonAtRatio(std::span<const PointL> points);
    void TextAtRatio(std::int32_t x, std::int32_t y, const QString& text);

    QImage image_;   ///< device pixels
    int width_ = 0;  ///< logical size
    int height_ = 0;
    double ratio_ = 1.0;
    std::unique_ptr<QPainter> painter_;
    QImage viewImage_;                ///< a band of image_'s rows, sharing its pixels
    std::unique_ptr<QPainter> view_;  ///< paints on viewImage_ with the clip
    int viewTop_ = 0;                 ///< image row of the view's first
    bool clipStale_ = true;           ///< the painters do not have clip_ yet
    OleColor backColor_;
    OleColor foreColor_ = 0;
    OleColor fillColor_ = 0;
    QFont font_;
    Font lastFont_;             ///< attributes font_ was made from
    bool lastHadFont_ = false;  ///< whether it came from a font or the default
    bool fontSet_ = false;
    std::optional<QFontMetrics> metrics_;
    std::optional<QFont> deviceFont_;     ///< font_ at the ratio's pixel size
    std::optional<ClipRegion> selected_;  ///< what SelectClipRgn chose
    std::optional<QRegion> bounds_;       ///< logical pixels
    std::optional<QRegion> deviceBounds_;
    std::optional<QRegion> clip_;  ///< selected_ within bounds_, in device pixels
    QRegion drawn_;                ///< device pixels
    QRect drawnBox_;               ///< device pixels, with drawnAsBox_
    bool drawnAsBox_ = false;
    std::vector<ScaledPicture> scaled_;  ///< pictures drawn at the ratio, newest last
    /// Polygons by their shape (vertices relative to the first): a panel's
    /// controls of one size share their frames' shapes.
    std::unordered_map<QPolygon, PolygonRows, PolygonHash> polygonRows_;
    /// Cell clip shapes at ratio 1, each over its box at the origin.
    struct ShapeOfClip {
        ClipRegion shape;
        QRegion pixels;
    };
    std::vector<ShapeOfClip> clipShapes_;
    QRegion lastRefresh_;
    std::function<void(const QRegion&)> refreshHandler_;
};

}  // namespace orv
