#pragma once

#include <string>

namespace zolt::archi {
typedef unsigned char UByte;
}

namespace zolt::sys {

// A 128-bit globally unique identifier, byte 0 first, with its hexadecimal text forms of 32
// digits or 36 characters in the 8-4-4-4-12 grouping.
class Guid {
public:
  static constexpr int NBR_BYTES = 16;

  Guid();
  explicit Guid(const archi::UByte bytes[NBR_BYTES]);
  Guid(const Guid& other);
  Guid& operator=(const Guid& other);
  virtual ~Guid() = default;

  void get_bytes(archi::UByte bytes[NBR_BYTES]) const;
  void set_bytes(const archi::UByte bytes[NBR_BYTES]);
  const archi::UByte* use_bytes() const { return _bytes; }

  bool operator==(const Guid& other) const;
  bool operator!=(const Guid& other) const { return !(*this == other); }
  // Bytes compared in order as unsigned values, byte 0 most significant.
  bool operator<(const Guid& other) const;

  // A new platform UUID, its bytes in the order of the platform's text form.
  void generate();

  std::string to_string(bool upper_flag, bool dash_flag) const;
  // Reads exactly 32 hexadecimal digits (either case); "-" may stand before any pair. Any
  // other text is refused with false and the bytes stay unchanged.
  bool from_string(const std::string& txt);

private:
  archi::UByte _bytes[NBR_BYTES];
};

}  // namespace zolt::sys
