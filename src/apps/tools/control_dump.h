#pragma once

#include "control/led_control.h"

#include <QJsonObject>

namespace orv::tools {

// Every readable property of the member table by its name (element
// properties for the current selectors), plus "state": the arrays and the
// drawing bookkeeping in full. Values are in the bag's JSON form
// (platform/json_value.h: colours as their signed Long bits), except that a
// picture shows only its pixel size.
QJsonObject DumpControl(LedControl& control);

}  // namespace orv::tools
