#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled render [--bag FILE] [--size WxH] [ACTION ...] [--out FILE.png] [--dump] [--save-bag FILE]
// A new control, or one loaded from a saved property bag, with that client
// area (298x28 unless given) is laid out and drawn as a host does on its first
// resize; the actions run in order (see ActionScript); then its property bag
// goes to --save-bag, its backing image to --out and, with --dump, one JSON
// object with every readable property, the state, the events raised and the
// change notifications to `out`. Any failing argument throws UsageError and
// nothing is written.
int RunRender(const std::vector<std::string>& args, std::ostream& out);

}  // namespace orv::tools
