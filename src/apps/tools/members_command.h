#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled members: the control's members in slot order (name, dispatch id,
// kinds, type), then its events with their ids and parameters.
int RunMembers(const std::vector<std::string>& args, std::ostream& out);

// The usage text printed for `orvled members --help`.
std::string MembersUsage();

}  // namespace orv::tools
