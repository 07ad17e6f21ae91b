#pragma once

#include "common/orvled_export.h"
#include "platform/image_surface.h"

#include <QPalette>
#include <QSize>

#include <optional>

namespace orv {

// A widget's drawing surface: the backing image, with system colours drawn
// through the widget's palette. BackColor reads back the stored value, so
// saving keeps the system colour.
class ORVLED_PLUGIN_EXPORT PaletteSurface final : public Surface {
public:
    explicit PaletteSurface(ImageSurface& image);

    // The palette system colours resolve through from now on; the caller
    // redraws.
    void SetPalette(const QPalette& palette);

    // While parked the surface reports `logical` as its size and draws
    // nothing (its image is empty): a face not yet shown keeps no pixels, and
    // the control lays itself out as it would on a real image.
    void Park(std::optional<QSize> logical) { parked_ = logical; }
    bool Parked() const noexcept { return parked_.has_value(); }

    std::int32_t ScaleWidth() const override
    {
        return parked_ ? parked_->width() : image_.ScaleWidth();
    }
    std::int32_t ScaleHeight() const override
    {
        return parked_ ? parked_->height() : image_.ScaleHeight();
    }
    OleColor BackColor() const override { return backColor_; }
    void SetBackColor(OleColor color) override;
    void Cls() override { image_.Cls(); }
    void PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) override
    {
        image_.PaintPicture(picture, x, y, width, height);
    }
    void SetForeColor(OleColor color) override { image_.SetForeColor(Resolve(color)); }
    void SetFillColor(OleColor color) override { image_.SetFillColor(Resolve(color)); }
    void SetFont(const FontPtr& font) override { image_.SetFont(font); }
    double TextWidth(const QString& text) override { return image_.TextWidth(text); }
    double TextHeight(const QString& text) override { return image_.TextHeight(text); }
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override
    {
        image_.Rectangle(left, top, right, bottom);
    }
    void Polygon(std::span<const PointL> points) override { image_.Polygon(points); }
    void TextOut(std::int32_t x, std::int32_t y, const QString& text) override
    {
        image_.TextOut(x, y, text);
    }
    void SelectClipRgn(const ClipRegion* region) override { image_.SelectClipRgn(region); }
    void Refresh() override { image_.Refresh(); }

private:
    OleColor Resolve(OleColor color) const
    {
        return (color & 0xFF000000u) == kSystemColorFlag ? ResolveSystem(color) : color;
    }
    OleColor ResolveSystem(OleColor color) const;

    ImageSurface& image_;
    QPalette palette_;
    OleColor backColor_;
    std::optional<QSize> parked_;
};

}  // namespace orv
