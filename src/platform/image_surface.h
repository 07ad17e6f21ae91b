#pragma once

#include "common/orvled_export.h"
#include "platform/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>

namespace orv {

// The drawing surface over a QImage: the persistent backing image of a
// control's window. Shapes and text are drawn aliased with a one-pixel pen, so
// drawing anything twice leaves the same pixels. The surface remembers which
// pixels were drawn since the last Refresh, so the window repaints only those.
class ORVLED_EXPORT ImageSurface final : public Surface {
public:
    // Sides are limited to this many pixels; larger requests are cut to it.
    static constexpr int kMaxSide = 32767;

    ImageSurface(int width, int height, OleColor backColor = kColorButtonFace);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // Resizes the backing image. What was drawn stays at the top left; new
    // pixels show BackColor.
    void Resize(int width, int height);

    // The live backing image: later drawing shows through references and
    // shallow copies of it. Use Snapshot() to keep a picture of this moment.
    const QImage& image() const noexcept { return image_; }
    QImage Snapshot() const { return image_.copy(); }

    // Called by Refresh with the region drawn since the previous Refresh.
    void SetRefreshHandler(std::function<void(const QRegion&)> handler);
    // The region the last Refresh showed (empty before the first).
    const QRegion& LastRefreshRegion() const noexcept { return lastRefresh_; }

    // Keeps every later drawing, Cls included, inside `bounds` (image pixels)
    // whatever clip region is selected; nullopt lifts the limit. Controls that
    // share one image each draw inside their own visible part this way.
    void SetBounds(std::optional<QRegion> bounds);

    std::int32_t ScaleWidth() const override { return image_.width(); }
    std::int32_t ScaleHeight() const override { return image_.height(); }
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
    bool Begin();
    void ApplyClip(const QRegion* region);
    void UpdateClip();
    void MarkDrawn(const QRegion& region);
    void MarkDrawn(const QRect& rect);
    const QFontMetrics& Metrics();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    OleColor backColor_;
    OleColor foreColor_ = 0;
    OleColor fillColor_ = 0;
    QFont font_;
    Font lastFont_;            // attributes font_ was made from
    bool lastHadFont_ = false; // whether it came from a font or the default
    bool fontSet_ = false;
    std::optional<QFontMetrics> metrics_;
    std::optional<ClipRegion> selected_;  // what SelectClipRgn chose
    std::optional<QRegion> bounds_;
    std::optional<QRegion> clip_;         // selected_ within bounds_, in pixels
    QRegion drawn_;
    QRegion lastRefresh_;
    std::function<void(const QRegion&)> refreshHandler_;
};

}  // namespace orv
