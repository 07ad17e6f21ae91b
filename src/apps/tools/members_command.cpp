#include "apps/tools/members_command.h"

#include "control/led_control.h"
#include "apps/tools/command_line.h"

#include <cstdio>
#include <iomanip>

namespace orv::tools {
namespace {

std::string IdText(DispId id)
{
    if (id < 0) {
        return std::to_string(id);
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(id));
    return text;
}

std::string KindsText(const MemberInfo& m)
{
    std::string kinds;
    const auto add = [&](InvokeKind kind, const char* word) {
        if (m.Can(kind)) {
            kinds += kinds.empty() ? word : std::string(",") + word;
        }
    };
    // Slot order: five style members put before they get.
    if (m.flags & kPutFirst) {
        add(InvokeKind::Put, "put");
        add(InvokeKind::PutRef, "putref");
        add(InvokeKind::Get, "get");
    } else {
        add(InvokeKind::Get, "get");
        add(InvokeKind::Put, "put");
        add(InvokeKind::PutRef, "putref");
    }
    add(InvokeKind::Method, "method");
    return kinds;
}

const std::string_view kUsage =
    "usage: orvled members\n"
    "  the control's members (name, dispatch id, kinds, type) and its events\n";

}  // namespace

std::string MembersUsage() { return std::string(kUsage); }

int RunMembers(const std::vector<std::string>& args, std::ostream& out)
{
    // Takes no arguments; still answers --help.
    [[maybe_unused]] const Options options(args, {kUsage, {}});
    out << "interface _LED\n";
    for (std::size_t slot = 0; slot < LedControl::MemberTableSize(); ++slot) {
        const MemberInfo& m = LedControl::MemberTableAt(slot);
        out << std::left << std::setw(16) << m.name << ' ' << std::setw(10) << IdText(m.id) << ' '
            << std::setw(15) << KindsText(m) << ' '
            << (m.type == VarType::Empty ? "-" : TypeName(m.type));
        if (m.flags & kDefaultBind) {
            out << " (bindable, default bound)";
        }
        out << '\n';
    }
    out << "events __LED\n";
    for (const EventInfo& e : LedControl::Events()) {
        out << std::left << std::setw(16) << e.name << ' ' << e.id << " (";
        for (std::size_t i = 0; i < e.params.size(); ++i) {
            out << (i ? ", " : "") << "ByRef " << e.params[i].name << " As "
                << TypeName(e.params[i].type);
        }
        out << ")\n";
    }
    return 0;
}

}  // namespace orv::tools
