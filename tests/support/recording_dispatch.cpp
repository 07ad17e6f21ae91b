/*
 * Forwards every call to the wrapped Dispatch, first logging member name, kind and value in calls
 * for everything except property gets; WritesTo and Members then query that log.
 */
#include "support/recording_dispatch.h"

namespace orv::test {

Variant RecordingDispatch::Invoke(DispId id, InvokeKind kind, const Variant& value)
{
    if (kind != InvokeKind::Get) {
        const MemberInfo* member = target_.FindMember(id);
        // An id the target does not know is logged as its number.
        calls.push_back({member ? std::string(member->name) : std::to_string(id), kind, value});
    }
    return target_.Invoke(id, kind, value);
}

int RecordingDispatch::WritesTo(const std::string& member) const
{
    int count = 0;
    for (const RecordedCall& call : calls) {
        // Method calls are logged but not counted as writes.
        if (call.member == member && call.kind != InvokeKind::Method) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> RecordingDispatch::Members() const
{
    std::vector<std::string> members;
    for (const RecordedCall& call : calls) {
        members.push_back(call.member);
    }
    return members;
}

}  // namespace orv::test
