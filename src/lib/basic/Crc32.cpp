#include "basic/Crc32.h"

namespace basic {

namespace {

constexpr std::array<unsigned long, 256> make_table() {
  std::array<unsigned long, 256> t{};
  for (unsigned long n = 0; n < 256; ++n) {
    unsigned long c = n;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1) ? (0xEDB88320UL ^ (c >> 1)) : (c >> 1);
    }
    t[n] = c;
  }
  return t;
}

}  // namespace

const std::array<unsigned long, 256> Crc32::_lut = make_table();

std::uint32_t Crc32::compute(const void* data_ptr, long len) {
  const std::uint8_t* p = static_cast<const std::uint8_t*>(data_ptr);
  std::uint32_t val = 0;
  for (long i = 0; i < len; ++i) {
    val = update(val, p[i]);
  }
  return val;
}

}  // namespace basic
