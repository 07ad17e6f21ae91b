#pragma once

// How the image surface turns clip regions and polygons into device pixels.
// Internal to the library: hosts see only the ClipRegion the control selects.

#include "common/orvled_export.h"
#include "platform/clip_region.h"

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <span>

namespace orv {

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
