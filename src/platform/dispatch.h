#pragma once

#include "common/orvled_export.h"
#include "platform/variant.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orv {

/// A member's dispatch id.
using DispId = std::int32_t;

/// The id a property-change notification carries when every property may have changed.
inline constexpr DispId kDispIdUnknown = -1;

/// What an invocation does with a member.
enum class InvokeKind : std::uint8_t {
    Get = 1,
    Put = 2,
    PutRef = 4,  ///< assigns an object by reference
    Method = 8,
};

/// Flags of a member in the type description.
enum MemberFlag : std::uint8_t {
    kBindable = 1,     ///< the container may bind it to a data field
    kDefaultBind = 2,  ///< the property bound by default
    kPutFirst = 4,     ///< the put or putref slot comes before the get slot
};

/// One member of a dispatch interface, as its type description lists it.
struct MemberInfo {
    std::string_view name;  ///< as clients spell it
    DispId id;              ///< the dispatch id
    std::uint8_t kinds;     ///< InvokeKind bits
    VarType type;           ///< property type; Empty for a method without result
    std::uint8_t flags;     ///< MemberFlag bits

    /// True when the member can be invoked as `kind`.
    bool Can(InvokeKind kind) const noexcept { return (kinds & std::uint8_t(kind)) != 0; }
};

/// One parameter of an event.
struct ParamInfo {
    std::string_view name;  ///< as the type description spells it
    VarType type;           ///< its type
};

/// One event of a source interface. Every parameter is passed by reference.
struct EventInfo {
    std::string_view name;              ///< as clients spell it
    DispId id;                          ///< the dispatch id
    std::span<const ParamInfo> params;  ///< in order
    std::string_view help;              ///< UTF-8; empty when the event has none
};

/// An automation object: members found by name (ignoring letter case) or by
/// dispatch id, and invoked by id. Failures come back as Failure exceptions:
/// NotSupported for an unknown member or a kind the member lacks,
/// ReadOnlyProperty for a put on a get-only property, and whatever the member
/// itself raises.
class ORVLED_EXPORT Dispatch {
public:
    virtual ~Dispatch();

    ///@{
    /// The members in slot order.
    virtual std::size_t MemberCount() const = 0;
    virtual const MemberInfo& MemberAt(std::size_t slot) const = 0;
    ///@}

    /// Get returns the value; Put and PutRef take `value` and return Empty;
    /// Method takes no argument here and returns Empty.
    virtual Variant Invoke(DispId id, InvokeKind kind, const Variant& value = {}) = 0;

    ///@{
    /// The member of that name (any letter case) or id; nullptr when there is none.
    const MemberInfo* FindMember(std::string_view name) const;
    const MemberInfo* FindMember(DispId id) const;
    ///@}

    ///@{
    /// Late-bound calls by name, as property pages make them.
    Variant Get(std::string_view name);
    void Put(std::string_view name, const Variant& value);
    void PutRef(std::string_view name, const Variant& value);
    void Call(std::string_view name);
    ///@}

private:
    DispId IdOf(std::string_view name) const;
};

/// Receives the events an object raises. Arguments are by reference: a sink may
/// change them.
class ORVLED_EXPORT EventSink {
public:
    virtual ~EventSink();
    /// `event` was raised with `args` (in parameter order).
    virtual void OnEvent(const EventInfo& event, std::span<Variant> args) = 0;
};

/// Receives property-change notifications: the member's id, or kDispIdUnknown
/// when every property may have changed.
class ORVLED_EXPORT PropertyNotifySink {
public:
    virtual ~PropertyNotifySink();
    /// Property `id` changed (kDispIdUnknown: any of them).
    virtual void OnChanged(DispId id) = 0;
};

/// One row of an object's member table: the description and what get, put
/// (or putref) and a method call do. The whole interface of an object is one
/// static array of these, in slot order.
template <typename Object>
struct Member {
    MemberInfo info;                                 ///< the description
    Variant (*get)(Object&) = nullptr;               ///< the getter, for Get
    void (*put)(Object&, const Variant&) = nullptr;  ///< the setter, for Put and PutRef
    void (*call)(Object&) = nullptr;                 ///< the method
};

/// Invokes member `id` of `object` through its table. The value is converted to
/// the member's type before the put sees it.
template <typename Object>
Variant InvokeMember(std::span<const Member<Object>> table, Object& object, DispId id,
                     InvokeKind kind, const Variant& value);

/// Throws Failure(NotSupported) for an id no member has.
[[noreturn]] ORVLED_EXPORT void ThrowNoSuchMember(DispId id);
/// Throws Failure(NotSupported), or Failure(ReadOnlyProperty) for a put on a
/// get-only property.
[[noreturn]] ORVLED_EXPORT void ThrowUnsupportedKind(const MemberInfo& member, InvokeKind kind);

template <typename Object>
Variant InvokeMember(std::span<const Member<Object>> table, Object& object, DispId id,
                     InvokeKind kind, const Variant& value)
{
    for (const Member<Object>& member : table) {
        if (member.info.id != id) {
            continue;
        }
        if (!member.info.Can(kind)) {
            ThrowUnsupportedKind(member.info, kind);
        }
        switch (kind) {
        case InvokeKind::Get: return member.get(object);
        case InvokeKind::Put:
        case InvokeKind::PutRef: member.put(object, value.ConvertTo(member.info.type)); return {};
        case InvokeKind::Method: member.call(object); return {};
        }
    }
    ThrowNoSuchMember(id);
}

/// The sinks connected to one object. Raising goes to a copy of the list, so a
/// sink may disconnect itself while it is being called.
template <typename Sink>
class SinkList {
public:
    /// Adds `sink` (nullptr is ignored); a sink connected twice is called twice.
    void Connect(Sink* sink)
    {
        if (sink) {
            sinks_.push_back(sink);
        }
    }
    /// Removes every connection of `sink`.
    void Disconnect(Sink* sink) { std::erase(sinks_, sink); }

    /// Calls `fn(sink)` for each sink connected when the call began.
    template <typename Fn>
    void ForEach(Fn&& fn) const
    {
        const std::vector<Sink*> copy = sinks_;
        for (Sink* sink : copy) {
            fn(*sink);
        }
    }

private:
    std::vector<Sink*> sinks_;
};

}  // namespace orv
