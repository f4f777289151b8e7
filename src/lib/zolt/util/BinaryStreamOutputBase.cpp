#include "zolt/util/BinaryStreamOutputBase.h"

#include <cstring>

namespace zolt::util {

namespace {

void put_be(std::uint8_t* dst, std::uint64_t val, int len) {
  for (int i = len - 1; i >= 0; --i) {
    dst[i] = std::uint8_t(val & 0xFF);
    val >>= 8;
  }
}

std::uint32_t bits_of(float val) {
  std::uint32_t v;
  std::memcpy(&v, &val, sizeof(v));
  return v;
}

std::uint64_t bits_of(double val) {
  std::uint64_t v;
  std::memcpy(&v, &val, sizeof(v));
  return v;
}

}  // namespace

void BinaryStreamOutputBase::write(bool val) { put_be(do_use_for_write(1), val ? 1 : 0, 1); }
void BinaryStreamOutputBase::write(std::uint8_t val) { put_be(do_use_for_write(1), val, 1); }
void BinaryStreamOutputBase::write(std::int8_t val) { put_be(do_use_for_write(1), std::uint8_t(val), 1); }
void BinaryStreamOutputBase::write(std::uint16_t val) { put_be(do_use_for_write(2), val, 2); }
void BinaryStreamOutputBase::write(std::int16_t val) { put_be(do_use_for_write(2), std::uint16_t(val), 2); }
void BinaryStreamOutputBase::write(std::uint32_t val) { put_be(do_use_for_write(4), val, 4); }
void BinaryStreamOutputBase::write(std::int32_t val) { put_be(do_use_for_write(4), std::uint32_t(val), 4); }
void BinaryStreamOutputBase::write(std::uint64_t val) { put_be(do_use_for_write(8), val, 8); }
void BinaryStreamOutputBase::write(std::int64_t val) { put_be(do_use_for_write(8), std::uint64_t(val), 8); }
void BinaryStreamOutputBase::write(float val) { put_be(do_use_for_write(4), bits_of(val), 4); }
void BinaryStreamOutputBase::write(double val) { put_be(do_use_for_write(8), bits_of(val), 8); }
void BinaryStreamOutputBase::write(void* val) { write(static_cast<const void*>(val)); }
void BinaryStreamOutputBase::write(const void* val) {
  put_be(do_use_for_write(8), std::uint64_t(reinterpret_cast<std::uintptr_t>(val)), 8);
}

void BinaryStreamOutputBase::write(const std::string& val) {
  put_be(do_use_for_write(4), std::uint32_t(val.size()), 4);
  do_write(reinterpret_cast<const std::uint8_t*>(val.data()), val.size());
}

void BinaryStreamOutputBase::write(const std::uint8_t* ptr, std::uint64_t len) { do_write(ptr, len); }

void BinaryStreamOutputBase::write_front(const std::uint8_t* ptr, std::uint64_t len) { do_write_front(ptr, len); }

void BinaryStreamOutputBase::overwrite(bool val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 1), val ? 1 : 0, 1);
}
void BinaryStreamOutputBase::overwrite(std::uint8_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 1), val, 1);
}
void BinaryStreamOutputBase::overwrite(std::int8_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 1), std::uint8_t(val), 1);
}
void BinaryStreamOutputBase::overwrite(std::uint16_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 2), val, 2);
}
void BinaryStreamOutputBase::overwrite(std::int16_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 2), std::uint16_t(val), 2);
}
void BinaryStreamOutputBase::overwrite(std::uint32_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 4), val, 4);
}
void BinaryStreamOutputBase::overwrite(std::int32_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 4), std::uint32_t(val), 4);
}
void BinaryStreamOutputBase::overwrite(std::uint64_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 8), val, 8);
}
void BinaryStreamOutputBase::overwrite(std::int64_t val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 8), std::uint64_t(val), 8);
}
void BinaryStreamOutputBase::overwrite(float val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 4), bits_of(val), 4);
}
void BinaryStreamOutputBase::overwrite(double val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 8), bits_of(val), 8);
}

void BinaryStreamOutputBase::overwrite(const std::string& val, std::uint64_t pos) {
  put_be(do_use_for_overwrite(pos, 4), std::uint32_t(val.size()), 4);
  overwrite(reinterpret_cast<const std::uint8_t*>(val.data()), val.size(), pos + 4);
}

void BinaryStreamOutputBase::overwrite(const std::uint8_t* ptr, std::uint64_t len, std::uint64_t pos) {
  if (len > 0) {
    std::memcpy(do_use_for_overwrite(pos, len), ptr, len);
  }
}

}  // namespace zolt::util
