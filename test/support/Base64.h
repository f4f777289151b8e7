// Base64 as property lists hold their data: the state files the hosts write and read.
#pragma once

#include <cstdint>
#include <string>

namespace zolt::test {

// Gathers six bits per character and emits a byte once eight are waiting: "TWE=" gives "Ma" and
// drops the two bits left over.
inline std::string base64_decode(const std::string& txt) {
  std::string out;
  int bits = 0;
  unsigned acc = 0;
  for (char c : txt) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    // Skips line breaks, indentation and '=' alike, so wrapped text decodes.
    if (v < 0) continue;
    // acc is never cleared: spent bits move up and off the unsigned word, and the mask below hides
    // them.
    acc = (acc << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xFF));
    }
  }
  return out;
}

inline std::string base64_encode(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Without the uint8_t cast, a byte from 0x80 up could sign-extend over its neighbours in v.
    unsigned v = unsigned(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= unsigned(uint8_t(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= unsigned(uint8_t(bytes[i + 2]));
    out.push_back(digits[(v >> 18) & 63]);
    out.push_back(digits[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? digits[v & 63] : '=');
  }
  return out;
}

}  // namespace zolt::test
