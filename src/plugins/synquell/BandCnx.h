#pragma once

#include <cstdint>

// The buffers of one band: its own input, the serial input added to it (-1 for none), the
// work buffer its result is built in and the buffer its result is added to (-1 for none).
struct BandCnx {
  std::int32_t _in;
  std::int32_t _serial_in;
  std::int32_t _work;
  std::int32_t _fwd;
};
