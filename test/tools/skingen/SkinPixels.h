#pragma once
// The pixels of a built apic picture, read straight from its file: width, height and the
// 0xAARRGGBB words row by row (empty when the file cannot be read).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skintest {

inline std::vector<std::uint32_t> apic_pixels(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> px;
  w = h = 0;
  if (b.size() < 36) return px;
  auto word = [&b](std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
  };
  w = int(word(16));
  h = int(word(20));
  const std::size_t off = word(28);
  if (off + 4 * std::size_t(w) * std::size_t(h) > b.size()) {
    w = h = 0;
    return px;
  }
  for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) px.push_back(word(off + 4 * i));
  return px;
}

}  // namespace skintest
