// A four-character code held in a 64-bit word, as text, most significant character first.
#pragma once

#include <cstdint>
#include <string>

namespace zolt::test {

inline std::string fcc_text(int64_t v) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
  return s;
}

}  // namespace zolt::test
