#pragma once

#include "platform/surface.h"

#include <optional>
#include <vector>

namespace orv::test {

// One drawing call as the control made it.
struct DrawCall {
    enum class Kind {
        Cls,
        PaintPicture,
        Rectangle,
        Polygon,
        TextOut,
        SelectClip,
        Refresh
    };
    Kind kind = Kind::Refresh;
    std::vector<std::int32_t> args;    // coordinates, in call order
    OleColor fore = 0;                 // pen colour at the time of the call
    OleColor fill = 0;                 // brush colour at the time of the call
    std::optional<ClipRegion> clip;    // SelectClip: the region (none removes clipping)
    QString text;                      // TextOut
    const Picture* picture = nullptr;  // PaintPicture
};

// A surface that draws nothing and records every call. Text measures 8 pixels
// a character and 16 pixels high, so text positions are predictable.
class RecordingSurface final : public Surface {
public:
    RecordingSurface(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::vector<DrawCall> calls;

    // The calls of one kind, in order.
    std::vector<DrawCall> Only(DrawCall::Kind kind) const;
    void Clear() { calls.clear(); }

    std::int32_t ScaleWidth() const override { return width_; }
    std::int32_t ScaleHeight() const override { return height_; }
    OleColor BackColor() const override { return back_; }
    void SetBackColor(OleColor color) override { back_ = color; }
    void Cls() override;
    void PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height) override;
    void SetForeColor(OleColor color) override { fore_ = color; }
    void SetFillColor(OleColor color) override { fill_ = color; }
    void SetFont(const FontPtr& font) override { font_ = font; }
    double TextWidth(const QString& text) override { return 8.0 * double(text.size()); }
    double TextHeight(const QString&) override { return 16.0; }
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;
    void Polygon(std::span<const PointL> points) override;
    void TextOut(std::int32_t x, std::int32_t y, const QString& text) override;
    void SelectClipRgn(const ClipRegion* region) override;
    void Refresh() override;

    const FontPtr& CurrentFont() const { return font_; }

private:
    DrawCall Make(DrawCall::Kind kind, std::vector<std::int32_t> args) const;

    std::int32_t width_;
    std::int32_t height_;
    OleColor back_ = kColorButtonFace;
    OleColor fore_ = 0;
    OleColor fill_ = 0;
    FontPtr font_;
};

}  // namespace orv::test
