#pragma once

#include "common/orvled_export.h"
#include "platform/clip_region.h"
#include "platform/font.h"
#include "platform/ole_color.h"
#include "platform/picture.h"

#include <QString>

#include <cstdint>
#include <span>

namespace orv {

/// A point in pixels of the surface.
struct PointL {
    std::int32_t x = 0;  ///< column, from the left
    std::int32_t y = 0;  ///< row, from the top
    /// Same coordinates.
    bool operator==(const PointL&) const = default;
};

/// The control's drawing surface: its window's persistent backing image and the
/// drawing calls the control makes on it. Scale is pixels, origin top left; the
/// pen is one pixel wide, the fill solid, text is drawn on a transparent
/// background. Right and bottom edges of rectangles lie one pixel past the area.
///
/// The control draws only through this interface, so drawing can be checked on
/// a real image (ImageSurface) or on a recording double.
///
/// Every coordinate and size here is in logical pixels, whatever the screen's
/// scale: a host on a scaled screen gives its ImageSurface the window's device
/// pixel ratio (ImageSurface::SetDevicePixelRatio, or the constructor's last
/// argument) and the surface draws each call at device resolution, so the
/// control's layout and hit testing never see device pixels.
class ORVLED_EXPORT Surface {
public:
    virtual ~Surface();

    ///@{
    /// Client size in pixels.
    virtual std::int32_t ScaleWidth() const = 0;
    virtual std::int32_t ScaleHeight() const = 0;
    ///@}

    ///@{
    /// The window's background colour, which Cls fills with.
    virtual OleColor BackColor() const = 0;
    virtual void SetBackColor(OleColor color) = 0;
    ///@}

    /// Fills the whole surface with BackColor, whatever clip is selected.
    virtual void Cls() = 0;
    /// Draws `picture` stretched to width x height at (x, y); a negative width
    /// or height mirrors it. Honours the clip region and the picture's mask.
    virtual void PaintPicture(const Picture& picture, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height) = 0;

    ///@{
    /// Pen (and text) colour, and the solid brush colour.
    virtual void SetForeColor(OleColor color) = 0;
    virtual void SetFillColor(OleColor color) = 0;
    ///@}
    ///@{
    /// Font of TextWidth, TextHeight and TextOut; an empty reference draws with
    /// the default font.
    virtual void SetFont(const FontPtr& font) = 0;
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text) = 0;
    ///@}

    /// [left, right) x [top, bottom): outline in ForeColor, inside in FillColor.
    virtual void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom) = 0;
    /// A closed polygon, outlined in ForeColor and filled (alternate rule) in FillColor.
    virtual void Polygon(std::span<const PointL> points) = 0;
    /// Text with its top-left corner at (x, y), in ForeColor.
    virtual void TextOut(std::int32_t x, std::int32_t y, const QString& text) = 0;

    /// Clips every later call but Cls to `region`; nullptr removes clipping.
    virtual void SelectClipRgn(const ClipRegion* region) = 0;

    /// Shows what was drawn since the last Refresh in the window.
    virtual void Refresh() = 0;
};

}  // namespace orv
