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

// Code page 936 bytes -> Unicode, as a reader's code page conversion does it:
// an invalid sequence becomes one U+FFFD and the text goes on. A lead byte
// with a valid trail byte that maps to nothing is replaced as a pair; a lead
// byte followed by a byte that cannot trail, or by the end, is replaced alone
// and the byte after it is read on its own. Throws CodecError only when the
// system has no code page 936 converter.
std::u16string FromCodePage936Replacing(std::string_view bytes);

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

}  // namespace orv
