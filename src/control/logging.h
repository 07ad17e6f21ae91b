#pragma once

#include <QLoggingCategory>

namespace orv {

// "orvled.control": every step the control layer skips, with its reason, at debug
// level. Off unless enabled, e.g. QT_LOGGING_RULES="orvled.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(ControlLog)

}  // namespace orv
