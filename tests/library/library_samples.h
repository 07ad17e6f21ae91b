#pragma once

#include "library/library_record.h"

#include <string>
#include <string_view>

namespace orv::test {

// The bytes of a hand-written golden file tests/library/data/<name>.hex:
// hex byte pairs, with "#" starting a comment.
std::string Golden(std::string_view name);

// header + record_a + record_b + record_c: a library of three records.
std::string GoldenLibrary();

// The records the golden files hold, written out field by field.
LibraryRecord RecordA();
LibraryRecord RecordB();
LibraryRecord RecordC();

}  // namespace orv::test
