#include "zolt/util/BinaryStreamOutput.h"

#include <cstring>

namespace zolt::util {

std::uint8_t* BinaryStreamOutput::do_use_for_write(std::uint64_t len) {
  const std::size_t old = _bytes.size();
  _bytes.resize(old + len);
  return _bytes.data() + old;
}

std::uint8_t* BinaryStreamOutput::do_use_for_overwrite(std::uint64_t pos, std::uint64_t len) {
  if (pos + len > _bytes.size()) {
    _bytes.resize(pos + len);
  }
  return _bytes.data() + pos;
}

void BinaryStreamOutput::do_write(const std::uint8_t* ptr, std::uint64_t len) {
  if (len > 0) {
    _bytes.insert(_bytes.end(), ptr, ptr + len);
  }
}

void BinaryStreamOutput::do_write_front(const std::uint8_t* ptr, std::uint64_t len) {
  if (len > 0) {
    _bytes.insert(_bytes.begin(), ptr, ptr + len);
  }
}

}  // namespace zolt::util
