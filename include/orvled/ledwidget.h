#pragma once

// The LED row widget, with its Qt properties, signals and slots, and the
// automation interface behind it (orv::LedWidget::Control()).
#include <faces/widgets/led_widget.h>
