/*
 * Defines the control category; info and above are logged by default, debug is not.
 */
#include "control/logging.h"

namespace orv {

Q_LOGGING_CATEGORY(ControlLog, "orvled.control", QtInfoMsg)

}  // namespace orv
