#pragma once

#include <QString>

namespace orv::designer {

// The texts Designer shows for the LED control: Chinese, or English where the
// user interface language is English.
bool EnglishInterface();

QString EditActionText();   // the task-menu entry
QString EditCommandText();  // the Undo entry of an OK or Apply
QString ToolTipText();      // the widget box
QString WhatsThisText();

}  // namespace orv::designer
