#pragma once

#include "platform/services.h"

#include <ostream>
#include <string>

namespace orv::tools {

// The message boxes of a tool that has no window: each is one line on a
// stream (standard error), after `prefix`, and is answered as a box
// dismissed without a button would be, so nothing waits for a user.
class StreamMessages final : public MessageBoxService {
public:
    StreamMessages(std::ostream& stream, std::string prefix)
        : stream_(stream), prefix_(std::move(prefix))
    {}

    MessageResult Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override;

private:
    std::ostream& stream_;
    std::string prefix_;
};

}  // namespace orv::tools
