#pragma once

#include "platform/dispatch.h"

#include <QString>

#include <string>
#include <vector>

namespace orv::test {

// One call that reached the wrapped object.
struct RecordedCall {
    std::string member;
    InvokeKind kind;
    Variant value;
};

// Wraps a real object and records every put, putref and method call before
// passing it on, so a test can tell "written once" from "written twice" and
// "never written". Gets pass through unrecorded.
class RecordingDispatch final : public Dispatch {
public:
    explicit RecordingDispatch(Dispatch& target) : target_(target) {}

    std::size_t MemberCount() const override { return target_.MemberCount(); }
    const MemberInfo& MemberAt(std::size_t slot) const override { return target_.MemberAt(slot); }
    Variant Invoke(DispId id, InvokeKind kind, const Variant& value) override;

    // The writes and calls, in order.
    std::vector<RecordedCall> calls;
    // How many writes went to `member`.
    int WritesTo(const std::string& member) const;
    // The members written or called, in order ("LedNum", "Refresh", ...).
    std::vector<std::string> Members() const;

private:
    Dispatch& target_;
};

}  // namespace orv::test
