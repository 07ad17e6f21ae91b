#pragma once

#include <cstdint>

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

}  // namespace orv
