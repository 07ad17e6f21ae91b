#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled render [--bag FILE] [--size WxH] [--scale F] [ACTION ...] [--out FILE] [--dump]
// [--save-bag FILE] A new control, or one loaded from a saved property bag, with that client area
// (298x28 unless given) is laid out and drawn as a host does on its first resize; the actions run
// in order (see ActionScript); then its property bag goes to --save-bag, its backing image to --out
// (in the format the file's extension names; drawn at device pixel ratio --scale, 1 unless given,
// so F times the logical size) and, with --dump, one JSON object with every readable property, the
// state, the events raised and the change notifications to `out`. A --set the control refuses or
// changes is reported on `notices`. A mistaken argument throws UsageError, a file that cannot be
// read or written CommandError; nothing is written unless every action succeeded.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& notices);

// The usage text printed for `orvled render --help`.
std::string RenderUsage();

}  // namespace orv::tools
