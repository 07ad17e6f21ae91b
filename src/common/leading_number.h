#pragma once

#include <string_view>

namespace orv {

// The numeric reading of text typed by a user:
//  - blanks (space, tab, line feed) are skipped wherever they stand;
//  - an optional sign, then decimal digits with at most one period (always a
//    period, whatever the locale) and an optional exponent "E" or "D" (either
//    case) with an optional sign and digits;
//  - or "&H" + hexadecimal / "&O" + octal digits, an integer; up to four hex or
//    six octal digits read as a signed 16-bit value ("&HFFFF" is -1);
//  - reading stops at the first character that fits none of these.
// A text with no leading number gives 0.
// Beyond that: a sign also applies to "&H" / "&O"; longer hex / octal forms, and
// six octal digits above 177777, are signed 32-bit ("&HFFFFFFFF" is -1,
// "&O777777" is 262143), and digits that would pass 32 bits are not read.
// A decimal too large for a double gives +/-infinity, one too small gives 0.
double LeadingNumber(std::u16string_view text);

}  // namespace orv
