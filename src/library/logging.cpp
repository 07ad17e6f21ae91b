/*
 * Info and above are on by default; debug is off.
 */
#include "library/logging.h"

namespace orv {

Q_LOGGING_CATEGORY(LibraryLog, "orvled.library", QtInfoMsg)

}  // namespace orv
