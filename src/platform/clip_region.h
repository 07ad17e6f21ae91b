#pragma once

#include "common/orvled_export.h"

#include <QRect>
#include <QRegion>

#include <cstdint>
#include <span>

namespace orv {

/// A clip region as the control creates it: the ellipse inscribed in a
/// rectangle, the rectangle itself, or the rectangle with corners rounded by an
/// ellipse of cornerWidth x cornerHeight. Coordinates follow the region rules
/// of the original drawing layer: right and bottom lie one pixel past the area.
struct ClipRegion {
    /// The region's shape.
    enum class Kind {
        Elliptic,
        Rectangular,
        RoundRect
    };

    Kind kind = Kind::Rectangular;  ///< the shape
    std::int32_t left = 0;          ///< first column inside, in pixels
    std::int32_t top = 0;           ///< first row inside
    std::int32_t right = 0;         ///< one past the last column
    std::int32_t bottom = 0;        ///< one past the last row
    std::int32_t cornerWidth = 0;   ///< RoundRect: width of the corner ellipse
    std::int32_t cornerHeight = 0;  ///< RoundRect: height of the corner ellipse

    ///@{
    /// A region of that kind over [l, r) x [t, b); RoundRect with corners of w x h.
    static ClipRegion Elliptic(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        return {Kind::Elliptic, l, t, r, b, 0, 0};
    }
    static ClipRegion Rectangular(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        return {Kind::Rectangular, l, t, r, b, 0, 0};
    }
    static ClipRegion RoundRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                                std::int32_t w, std::int32_t h)
    {
        return {Kind::RoundRect, l, t, r, b, w, h};
    }
    ///@}

    /// Same kind and coordinates.
    bool operator==(const ClipRegion&) const = default;
};

/// The one rounding rule between the control's logical pixels and the device
/// pixels of a backing image with `ratio` device pixels to a logical one: a
/// device pixel belongs to a logical area when its centre, divided by the
/// ratio, lies in the area, left and top edges included, right and bottom
/// excluded. So an edge at logical x falls at device ceil(x * ratio - 1/2).
/// Areas that share a logical edge share its device edge: neighbouring cells
/// neither overlap nor leave a seam. At ratio 1 every edge stays where it is.
ORVLED_EXPORT std::int64_t DeviceEdge(std::int64_t x, double ratio);

/// The device pixels of `region` (logical coordinates) at `ratio` that lie
/// inside `bounds` (device pixels), as one rectangle per pixel row (merged
/// where neighbouring rows agree). Swapped corners are normalised; the region
/// is cut to the device edges of its rectangle, and within it a pixel belongs
/// to an ellipse when its centre lies inside the scaled ellipse. Only the rows
/// within `bounds` are visited, so huge regions cost no more than the bounds.
ORVLED_EXPORT QRegion RasterizeClipRegion(const ClipRegion& region, const QRect& bounds,
                                          double ratio = 1.0);

/// A closed polygon (logical vertices) drawn at `ratio` other than 1 with a
/// pen of one logical pixel, in device pixels within `bounds`: `fill` holds
/// the pixels inside it (alternate rule), `outline` those under the pen. The
/// pen covers, along each edge, the one-pixel square whose top-left corner
/// runs along the edge, as a one-pixel pen does at ratio 1; sloping edges come
/// out as smooth bands rather than doubled staircases. Pixels belong to either
/// by the rounding rule of DeviceEdge.
struct PolygonPixels {
    QRegion fill;     ///< the pixels inside
    QRegion outline;  ///< the pixels under the pen
};
/// The pixels of the polygon through `points` (see PolygonPixels).
ORVLED_EXPORT PolygonPixels RasterizePolygon(std::span<const QPoint> points, double ratio,
                                             const QRect& bounds);

}  // namespace orv
