#pragma once

// The panel that hosts many LED controls without a widget each
// (orv::LedPanel), and the controls it hosts (orv::LedControl).
#include <faces/widgets/led_panel.h>
