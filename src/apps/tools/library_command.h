#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled library <operation> ...: the library page's operations for scripts.
//   list LIB.orv                  "K<tab>description" per record, in file order
//   show LIB.orv K                record K as JSON
//   add LIB.orv [--bag BAG] --description TEXT [--notes TEXT]
//   modify LIB.orv K [--bag BAG] --description TEXT [--notes TEXT]
//   delete LIB.orv K
//   apply LIB.orv K [--bag BAG] --save-bag OUT [--out FILE]
//   import LIB.orv FROM.orv
//   export OUT.orv [--bag BAG] --description TEXT [--notes TEXT] [--force]
// add and import create a missing library; export replaces an existing file
// only with --force. A mistaken command line throws UsageError; a file that
// is missing, damaged or cannot be written throws CommandError or the
// library's own error. Either leaves every file as it was.
int RunLibrary(const std::vector<std::string>& args, std::ostream& out);

// The usage text printed for `orvled library --help`: every operation.
std::string LibraryUsage();

}  // namespace orv::tools
