#include "platform/dispatch.h"

#include "common/failure.h"

#include <algorithm>
#include <cctype>

namespace orv {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Dispatch::~Dispatch() = default;
EventSink::~EventSink() = default;
PropertyNotifySink::~PropertyNotifySink() = default;

const MemberInfo* Dispatch::FindMember(std::string_view name) const
{
    for (std::size_t slot = 0; slot < MemberCount(); ++slot) {
        if (EqualsIgnoringCase(MemberAt(slot).name, name)) {
            return &MemberAt(slot);
        }
    }
    return nullptr;
}

const MemberInfo* Dispatch::FindMember(DispId id) const
{
    for (std::size_t slot = 0; slot < MemberCount(); ++slot) {
        if (MemberAt(slot).id == id) {
            return &MemberAt(slot);
        }
    }
    return nullptr;
}

void ThrowNoSuchMember(DispId id)
{
    throw Failure(FailureCode::NotSupported, "no member with dispatch id " + std::to_string(id));
}

void ThrowUnsupportedKind(const MemberInfo& member, InvokeKind kind)
{
    if ((kind == InvokeKind::Put || kind == InvokeKind::PutRef) && member.Can(InvokeKind::Get) &&
        !member.Can(InvokeKind::Put) && !member.Can(InvokeKind::PutRef)) {
        throw Failure(FailureCode::ReadOnlyProperty, std::string(member.name));
    }
    const char* what = kind == InvokeKind::Get      ? "read"
                       : kind == InvokeKind::Method ? "called"
                       : kind == InvokeKind::Put    ? "assigned"
                                                    : "assigned by reference";
    throw Failure(FailureCode::NotSupported, std::string(member.name) + " cannot be " + what);
}

DispId Dispatch::IdOf(std::string_view name) const
{
    if (const MemberInfo* member = FindMember(name)) {
        return member->id;
    }
    throw Failure(FailureCode::NotSupported, "no member named '" + std::string(name) + "'");
}

Variant Dispatch::Get(std::string_view name) { return Invoke(IdOf(name), InvokeKind::Get); }

void Dispatch::Put(std::string_view name, const Variant& value)
{
    Invoke(IdOf(name), InvokeKind::Put, value);
}

void Dispatch::PutRef(std::string_view name, const Variant& value)
{
    Invoke(IdOf(name), InvokeKind::PutRef, value);
}

void Dispatch::Call(std::string_view name) { Invoke(IdOf(name), InvokeKind::Method); }

}  // namespace orv
