#include "platform/control_site.h"

namespace orv {

ControlSite::~ControlSite() = default;

}  // namespace orv
