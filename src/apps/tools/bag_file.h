#pragma once

#include "platform/property_bag.h"

#include <string>

namespace orv::tools {

// The bag a command line names: a regular file or a pipe (`--bag <(...)`),
// at most PropertyBag::kMaxFileBytes long, the name's bytes as given. Throws
// CommandError naming the file and the reason.
PropertyBag LoadBagArgument(const std::string& path);

// Saves `bag` as PropertyBag::Save does; throws CommandError.
void SaveBagArgument(const PropertyBag& bag, const std::string& path);

}  // namespace orv::tools
