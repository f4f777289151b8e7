#pragma once
// CRC-32 table of the reflected polynomial 0xEDB88320. The value starts at 0 and has no final
// inversion: for each byte b, value = (value >> 8) ^ _lut[(value ^ b) & 255].

#include <array>
#include <cstdint>

namespace basic {

class Crc32 {
public:
  virtual ~Crc32() = default;

  static std::uint32_t update(std::uint32_t val, std::uint8_t b) {
    return static_cast<std::uint32_t>((val >> 8) ^ _lut[(val ^ b) & 255]);
  }
  static std::uint32_t compute(const void* data_ptr, long len);

  static const std::array<unsigned long, 256> _lut;
};

}  // namespace basic
