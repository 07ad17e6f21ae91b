#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

namespace orv {

// A picture object: an immutable image shared by reference. An empty picture
// (handle 0) stands for "no picture", exactly like a missing one.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);

    // Non-zero while the picture holds an image; stable for the object's life.
    std::uintptr_t Handle() const noexcept;
    bool IsEmpty() const noexcept { return image_.isNull(); }
    int Width() const noexcept { return image_.width(); }
    int Height() const noexcept { return image_.height(); }
    const QImage& image() const noexcept { return image_; }

private:
    QImage image_;
};

// Pictures are held by reference; identity matters (a get returns the stored object).
using PicturePtr = std::shared_ptr<Picture>;

// True when p refers to a picture that holds an image; a null reference and an
// empty picture both count as no picture.
inline bool HasImage(const PicturePtr& picture) noexcept
{
    return picture && !picture->IsEmpty();
}

inline PicturePtr MakePicture(QImage image)
{
    return std::make_shared<Picture>(std::move(image));
}

}  // namespace orv
