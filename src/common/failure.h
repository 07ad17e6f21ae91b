#pragma once

#include "common/orvled_export.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv {

/// The run-time failures the control and its tools can meet. The numbers are the
/// classic automation error numbers, kept so that a message box can show the
/// failure's standard description.
enum class FailureCode : std::int32_t {
    InvalidCall = 5,          ///< "Invalid procedure call or argument"
    Overflow = 6,             ///< "Overflow"
    OutOfMemory = 7,          ///< "Out of memory"
    SubscriptOutOfRange = 9,  ///< "Subscript out of range"
    DivisionByZero = 11,      ///< "Division by zero"
    TypeMismatch = 13,        ///< "Type mismatch"
    ReadOnlyProperty = 383,   ///< "Property is read-only"
    NotSupported = 438,       ///< "Object doesn't support this property or method"
};

/// The standard one-line description of a failure, as a message box shows it.
ORVLED_EXPORT std::string_view StandardDescription(FailureCode code);

/// A failing step. Drawing and loading catch it and skip the step; the tools
/// and file operations report what() to the user.
class ORVLED_EXPORT Failure : public std::runtime_error {
public:
    /// A failure whose what() is the code's standard description.
    explicit Failure(FailureCode code);
    /// A failure whose what() is the standard description followed by `detail`.
    Failure(FailureCode code, const std::string& detail);

    /// The classic error number.
    FailureCode code() const noexcept { return code_; }

private:
    FailureCode code_;
};

}  // namespace orv
