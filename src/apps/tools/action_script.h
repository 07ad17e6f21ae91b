#pragma once

#include "control/headless_control.h"
#include "platform/variant.h"
#include "apps/tools/command_line.h"

#include <QJsonArray>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orv::tools {

// The value of --set NAME=VALUE: True or False; an integer in decimal, 0x hex
// or &H hex (eight hex digits keep their 32 bits, so &H8000000F is a system
// colour); a decimal number with a period; @PATH, a picture file; "" for the
// empty text; anything else is text. Throws CommandError for a picture file
// that cannot be read.
Variant ParseSetValue(const std::string& text);

// Records what a control raises while a script runs.
class ScriptRecorder final : public EventSink, public PropertyNotifySink {
public:
    explicit ScriptRecorder(const Dispatch& object) : object_(object) {}

    void OnEvent(const EventInfo& event, std::span<Variant> args) override;
    void OnChanged(DispId id) override;

    QJsonArray events;         // {"name": ..., "args": [...]}
    QJsonArray notifications;  // member names; "*" for all

private:
    const Dispatch& object_;
};

// Runs the actions of `orvled render` on a control, in the order given:
//   --set NAME=VALUE   --call NAME   --press X,Y[,BUTTON[,SHIFT]]
//   --move X,Y,BUTTON[,SHIFT]   --release X,Y[,BUTTON[,SHIFT]]
//   --dblclick   --key CODE   --resize WxH
// Throws UsageError naming the argument for anything malformed, unknown or
// refused with an error by the control.
class ActionScript {
public:
    // The actions as options of a command: each repeats, in order.
    static std::vector<OptionSpec> ActionOptions();

    // The actions among the repeating options of `options`, in order.
    explicit ActionScript(const std::vector<std::pair<std::string, std::string>>& actions);

    // A --set that the control refuses without an error, or stores as
    // another value, is reported on `notices` in one line, after `prefix`:
    // the property, the value asked for and the value kept.
    void Run(HeadlessControl& led, std::ostream& notices, const std::string& prefix) const;

private:
    std::vector<std::pair<std::string, std::string>> actions_;
};

}  // namespace orv::tools
