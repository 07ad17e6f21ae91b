#pragma once

#include "control/headless_control.h"
#include "platform/variant.h"

#include <QJsonArray>

#include <string>
#include <vector>

namespace orv::tools {

// The value of --set NAME=VALUE: True or False; an integer in decimal, 0x hex
// or &H hex (eight hex digits keep their 32 bits, so &H8000000F is a system
// colour); a decimal number with a period; @PATH, a picture file; "" for the
// empty text; anything else is text. Throws UsageError for a picture file that
// cannot be read.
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
// failing.
class ActionScript {
public:
    // True when args[i] starts an action; ParseAt then consumes it.
    static bool IsAction(const std::string& word);

    // Takes the action at args[i] (and its value) and advances i past it.
    void ParseAt(const std::vector<std::string>& args, std::size_t& i);

    void Run(HeadlessControl& led) const;

private:
    struct Action {
        std::string option;
        std::string value;
    };
    std::vector<Action> actions_;
};

}  // namespace orv::tools
