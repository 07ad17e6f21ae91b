#include "platform/surface.h"

namespace orv {

Surface::~Surface() = default;

}  // namespace orv
