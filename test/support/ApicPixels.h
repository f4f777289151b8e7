#pragma once
// The pixels of a built apic picture, read straight from its file: width, height and the
// 0xAARRGGBB words row by row (empty, with width and height 0, when the file cannot be read).
// A picture in the 8-bit palette form gives its palette's words, with the pixel's own alpha for
// the alpha kind.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zolt_test {

inline std::vector<std::uint32_t> apic_pixels(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> px;
  w = h = 0;
  if (b.size() < 36) return px;
  auto word = [&b](std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
  };
  const int pw = int(word(16));
  const int ph = int(word(20));
  const std::size_t off = word(28);
  const std::size_t n = std::size_t(pw) * std::size_t(ph);
  if (word(12) == 8) {
    const std::size_t bpp = word(8) == 1 ? 2 : 1;
    const std::size_t pal = word(32);
    const std::size_t nbr_pal = word(24);
    if (off + bpp * n > b.size() || pal + 4 * nbr_pal > b.size()) return px;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = b[off + bpp * i];
      std::uint32_t v = k < nbr_pal ? word(pal + 4 * k) : 0;
      if (bpp == 2) v = (v & 0xFFFFFFu) | std::uint32_t(b[off + 2 * i + 1]) << 24;
      px.push_back(v);
    }
  } else {
    if (off + 4 * n > b.size()) return px;
    for (std::size_t i = 0; i < n; ++i) px.push_back(word(off + 4 * i));
  }
  w = pw;
  h = ph;
  return px;
}

}  // namespace zolt_test
