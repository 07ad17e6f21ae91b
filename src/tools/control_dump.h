#pragma once

#include "control/led_control.h"

#include <QJsonObject>

namespace orv::tools {

// A picture as the dump shows it: {"empty": true} or its pixel size.
QJsonValue PictureJson(const PicturePtr& picture);
// A font as the dump shows it: its attributes.
QJsonValue FontJson(const FontPtr& font);

// Every readable property of the member table by its name (element
// properties for the current selectors), plus "state": the arrays and the
// drawing bookkeeping in full. Long and Integer values are signed numbers,
// colours unsigned 32-bit numbers, Booleans true or false.
QJsonObject DumpControl(LedControl& control);

}  // namespace orv::tools
