#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orv {

// A text that code page 936 cannot carry, or bytes that are not valid code
// page 936. what() says which character or byte offset.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Unicode -> code page 936 bytes. Throws CodecError for a character that code
// page 936 cannot represent; nothing is replaced or dropped.
std::string ToCodePage936(std::u16string_view text);

// Code page 936 bytes -> Unicode. Throws CodecError for an invalid or
// truncated byte sequence.
std::u16string FromCodePage936(std::string_view bytes);

}  // namespace orv
