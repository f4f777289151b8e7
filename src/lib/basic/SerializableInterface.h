#pragma once

#include <cstdint>

namespace basic {

// An object that writes itself into a byte image and reads itself back.
//
// The caller sizes the buffer from get_object_size() before write_to_memory().
// read_from_memory() is given the number of bytes available: a reader checks every count it
// finds against what remains, answers non-zero for data it cannot use and then leaves the
// object as it was.
class SerializableInterface {
public:
  virtual ~SerializableInterface() = default;

  virtual int read_from_memory(const uint8_t* data, int64_t nbr_bytes) = 0;
  virtual int write_to_memory(uint8_t* data) const = 0;
  virtual int64_t get_object_size() const = 0;
};

}  // namespace basic
