#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// orvled library <operation> ...: the library page's operations for scripts.
//   list LIB.orv                  one description per line, in file order
//   show LIB.orv K                record K as JSON
//   add LIB.orv --bag BAG --description TEXT [--notes TEXT]
//   modify LIB.orv K --bag BAG --description TEXT [--notes TEXT]
//   delete LIB.orv K
//   apply LIB.orv K [--bag BAG] --save-bag OUT [--out FILE.png]
//   import LIB.orv FROM.orv
//   export OUT.orv --bag BAG --description TEXT [--notes TEXT]
// add and import create a missing library. Every failure throws UsageError
// naming the file and the reason, and leaves every file as it was.
int RunLibrary(const std::vector<std::string>& args, std::ostream& out);

}  // namespace orv::tools
