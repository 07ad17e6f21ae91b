/*
 * Maps each failure code to its standard message and builds the Failure exception from it, so
 * what() starts with that message and code() keeps the number.
 */
#include "common/failure.h"

namespace orv {

std::string_view StandardDescription(FailureCode code)
{
    // With no default label, a code outside the listed set falls through to the generic message
    // after the switch.
    switch (code) {
    case FailureCode::InvalidCall: return "Invalid procedure call or argument";
    case FailureCode::Overflow: return "Overflow";
    case FailureCode::OutOfMemory: return "Out of memory";
    case FailureCode::SubscriptOutOfRange: return "Subscript out of range";
    case FailureCode::DivisionByZero: return "Division by zero";
    case FailureCode::TypeMismatch: return "Type mismatch";
    case FailureCode::ReadOnlyProperty: return "Property is read-only";
    case FailureCode::NotSupported: return "Object doesn't support this property or method";
    }
    // A number cast into the enum from outside the known set.
    return "Application-defined or object-defined error";
}

Failure::Failure(FailureCode code)
    : std::runtime_error(std::string(StandardDescription(code))), code_(code)
{}

// For example, Overflow with detail "row 3" gives what() of "Overflow: row 3".
Failure::Failure(FailureCode code, const std::string& detail)
    : std::runtime_error(std::string(StandardDescription(code)) + ": " + detail), code_(code)
{}

}  // namespace orv
