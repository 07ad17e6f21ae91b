#include "platform/control_site.h"

namespace orv {

ControlSite::~ControlSite() = default;

void ControlSite::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    WindowPropertiesChanged();
}

void ControlSite::SetMousePointer(std::int16_t code)
{
    mousePointer_ = code;
    WindowPropertiesChanged();
}

void ControlSite::SetMouseIcon(PicturePtr icon)
{
    mouseIcon_ = std::move(icon);
    WindowPropertiesChanged();
}

}  // namespace orv
