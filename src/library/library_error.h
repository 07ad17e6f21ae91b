#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace orv {

// What kind of thing went wrong with a library file, so that a caller can
// choose its message; what() always says exactly what and where.
enum class LibraryErrorKind {
    FileSystem,    // the system refused an open, read, write, flush or rename
    NotALibrary,   // the file does not start with the library header
    Malformed,     // a record is cut short or holds an impossible count
    Unwritable,    // a record field cannot be stored (text too long or not in code page 936)
    NoSuchRecord,  // the record index lies past the last record
    Busy,          // another program held the folder's library lock for the whole wait
    Changed,       // the file no longer holds what the caller listed (LibraryStamp)
};

// The one exception of the library file operations. Nothing has been changed
// on disk when it is thrown, unless its text says otherwise.
class LibraryError : public std::runtime_error {
public:
    LibraryError(LibraryErrorKind kind, const std::string& what, std::error_code code = {})
        : std::runtime_error(what), kind_(kind), code_(code)
    {}

    LibraryErrorKind kind() const noexcept { return kind_; }
    // The system's error for FileSystem errors; empty otherwise.
    std::error_code code() const noexcept { return code_; }

private:
    LibraryErrorKind kind_;
    std::error_code code_;
};

// A file name or field as error texts show it: in double quotes.
inline std::string Quoted(std::string_view name)
{
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

}  // namespace orv
