#pragma once
// Names such as "P3" made of a text and a number, for the tests' programs, slots and messages.

#include <string>

namespace zolt::test {

// The text, then the number in decimal. Built by appending to the text: GCC 12 at -O3 reports a
// false overlap (-Wrestrict, inside char_traits.h) in the insert that `"P" + std::to_string(p)`
// does into the number's string.
template <typename Int>
std::string numbered(const char* text, Int n) {
  std::string s = text;
  s += std::to_string(n);
  return s;
}

}  // namespace zolt::test
