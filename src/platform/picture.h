#pragma once

#include "common/orvled_export.h"

#include <QImage>

#include <cstdint>
#include <memory>

namespace orv {

/// A picture object: an immutable image shared by reference. An empty picture
/// (handle 0) stands for "no picture", exactly like a missing one.
class ORVLED_EXPORT Picture {
public:
    /// An empty picture.
    Picture() = default;
    /// A picture of `image` (a null image makes an empty picture).
    explicit Picture(QImage image);

    /// Non-zero while the picture holds an image; stable for the object's life.
    std::uintptr_t Handle() const noexcept;
    /// True when the picture holds no image.
    bool IsEmpty() const noexcept { return image_.isNull(); }
    ///@{
    /// The image's size in pixels; 0 for an empty picture.
    int Width() const noexcept { return image_.width(); }
    int Height() const noexcept { return image_.height(); }
    ///@}
    /// The image itself.
    const QImage& image() const noexcept { return image_; }

private:
    QImage image_;
};

/// Pictures are held by reference; identity matters (a get returns the stored object).
using PicturePtr = std::shared_ptr<Picture>;

/// True when p refers to a picture that holds an image; a null reference and an
/// empty picture both count as no picture.
inline bool HasImage(const PicturePtr& picture) noexcept { return picture && !picture->IsEmpty(); }

/// A new picture of `image`.
inline PicturePtr MakePicture(QImage image) { return std::make_shared<Picture>(std::move(image)); }

}  // namespace orv
