#include "pages/logging.h"

namespace orv {

Q_LOGGING_CATEGORY(PagesLog, "orvled.pages", QtInfoMsg)

}  // namespace orv
