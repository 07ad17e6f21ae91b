#pragma once

#include <QLoggingCategory>

namespace orv {

// "orvled.library": every step the library layer skips, with its reason, at debug
// level. Off unless enabled, e.g. QT_LOGGING_RULES="orvled.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(LibraryLog)

}  // namespace orv
