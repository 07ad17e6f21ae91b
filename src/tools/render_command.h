#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled render [--size WxH] [ACTION ...] [--out FILE.png] [--dump]
// A new control with that client area (298x28 unless given) is laid out and
// drawn as a host does on its first resize; the actions run in order (see
// ActionScript); then the backing image goes to --out and, with --dump, one
// JSON object with every readable property, the state, the events raised and
// the change notifications goes to `out`. Any failing argument throws
// UsageError and nothing is written.
int RunRender(const std::vector<std::string>& args, std::ostream& out);

}  // namespace orv::tools
