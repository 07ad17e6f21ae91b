#pragma once

#include "common/orvled_export.h"

#include <QRect>
#include <QRegion>

#include <cstdint>

namespace orv {

// A clip region as the control creates it: the ellipse inscribed in a
// rectangle, the rectangle itself, or the rectangle with corners rounded by an
// ellipse of cornerWidth x cornerHeight. Coordinates follow the region rules
// of the original drawing layer: right and bottom lie one pixel past the area.
struct ClipRegion {
    enum class Kind { Elliptic, Rectangular, RoundRect };

    Kind kind = Kind::Rectangular;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t cornerWidth = 0;
    std::int32_t cornerHeight = 0;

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

    bool operator==(const ClipRegion&) const = default;
};

// The pixels of `region` that lie inside `bounds`, as one rectangle per pixel
// row (merged where neighbouring rows agree). Swapped corners are normalised;
// a pixel belongs to an ellipse when its centre lies inside it. Only the rows
// within `bounds` are visited, so huge regions cost no more than the bounds.
ORVLED_EXPORT QRegion RasterizeClipRegion(const ClipRegion& region, const QRect& bounds);

}  // namespace orv
