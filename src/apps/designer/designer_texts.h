#pragma once

#include <QString>

namespace orv::designer {

// The texts Designer shows for the LED control, in the language the control's
// translator gives (Chinese, or English for an English user interface).
QString EditActionText();   // the task-menu entry
QString EditCommandText();  // the Undo entry of an OK or Apply
QString ToolTipText();      // the widget box
QString WhatsThisText();

}  // namespace orv::designer
