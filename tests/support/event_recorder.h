/*
 * A test helper given to an object as both event sink and property-change sink, turning each
 * callback into a string in arrival order. Events carry their arguments through Variant::ToString.
 * Notifications are resolved to member names through the Dispatch given at construction, which is
 * held by reference and must outlive the recorder. Clear empties both lists between steps of a
 * test.
 */
#pragma once

#include "platform/dispatch.h"

#include <string>
#include <vector>

namespace orv::test {

// Records what an object raises: events as "Name" or "Name(a,b,...)", and
// property-change notifications by member name ("*" for all properties).
class EventRecorder final : public EventSink, public PropertyNotifySink {
public:
    explicit EventRecorder(const Dispatch& object) : object_(object) {}

    std::vector<std::string> events;
    std::vector<std::string> notifications;

    void OnEvent(const EventInfo& event, std::span<Variant> args) override
    {
        std::string text(event.name);
        if (!args.empty()) {
            text += '(';
            for (std::size_t i = 0; i < args.size(); ++i) {
                text += (i ? "," : "") + args[i].ToString().toStdString();
            }
            text += ')';
        }
        events.push_back(text);
    }

    void OnChanged(DispId id) override
    {
        const MemberInfo* member = object_.FindMember(id);
        notifications.push_back(id == kDispIdUnknown ? "*"
                                : member             ? std::string(member->name)
                                                     : "?");
    }

    void Clear()
    {
        events.clear();
        notifications.clear();
    }

private:
    const Dispatch& object_;
};

}  // namespace orv::test
