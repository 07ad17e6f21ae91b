#include "platform/picture.h"

namespace orv {

Picture::Picture(QImage image) : image_(std::move(image)) {}

std::uintptr_t Picture::Handle() const noexcept
{
    // The cache key is non-zero for every non-null image.
    return image_.isNull() ? 0 : static_cast<std::uintptr_t>(image_.cacheKey());
}

}  // namespace orv
