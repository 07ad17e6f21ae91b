#pragma once

#include <string>
#include <vector>

namespace orv::tools {

// orvled render --size WxH --out FILE.png
// Writes the backing image of a new control with that client size.
int RunRender(const std::vector<std::string>& args);

}  // namespace orv::tools
