// Four-character codes written as text: fcc("abcd") is the value of the multi-character
// constant 'abcd' (the first character in the most significant byte), without the compiler's
// report on such a constant.
#pragma once

#include "platform/corefoundation/MacTypes.h"

constexpr FourCharCode fcc(const char (&c)[5]) {
  return FourCharCode(UInt8(c[0])) << 24 | FourCharCode(UInt8(c[1])) << 16 | FourCharCode(UInt8(c[2])) << 8 |
         FourCharCode(UInt8(c[3]));
}
static_assert(fcc("keyb") == 0x6B657962);
