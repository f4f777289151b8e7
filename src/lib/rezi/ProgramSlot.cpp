/*
 * Keeps a program in memory and converts it to and from its big-endian record. Reading first
 * passes through check_record, which turns the header counts into positions and refuses a record
 * that does not fit before a member is changed. write_to_memory gets no length, so the caller must
 * supply get_object_size() bytes. The name must stay NUL-terminated inside its array, because
 * writing measures it with strlen.
 */
#include "rezi/ProgramSlot.h"

#include <algorithm>
#include <cstring>

#include "rezi/BigEndian.h"

namespace rezi {

ProgramSlot::ProgramSlot() {
  // set_name writes only the text and its NUL, while the copy constructor copies the whole array,
  // so the rest must be set here.
  std::memset(_name, 0, sizeof(_name));
  set_name("Default");
}

ProgramSlot::ProgramSlot(const ProgramSlot& other)
    : basic::SerializableInterface(), _values(other._values), _extra(other._extra), _flags(other._flags) {
  std::memcpy(_name, other._name, sizeof(_name));
}

ProgramSlot& ProgramSlot::operator=(const ProgramSlot& other) {
  // Assigning a vector from its own iterators is undefined, hence the test.
  if (this != &other) {
    // assign() reuses the reserved storage when it is large enough.
    _values.assign(other._values.begin(), other._values.end());
    _extra.assign(other._extra.begin(), other._extra.end());
    set_name(other._name);
  }
  return *this;
}

void ProgramSlot::set_name(const char* name) {
  if (name == nullptr) name = "";
  std::size_t len = ::strnlen(name, NAME_LEN - 1);
  // memmove, because name may point into _name itself. A 70-character name keeps its first 63.
  std::memmove(_name, name, len);
  _name[len] = '\0';
}

// Growing keeps the present values and adds zeros; a negative count empties the list.
void ProgramSlot::set_nbr_param(int n) { _values.resize(n < 0 ? 0 : std::size_t(n), 0.0f); }

void ProgramSlot::reserve_nbr_param(long n) {
  if (n > 0) _values.reserve(std::size_t(n));
}

void ProgramSlot::set_extra_byte_size(long e) { _extra.resize(e < 0 ? 0 : std::size_t(e), 0); }

void ProgramSlot::reserve_extra_byte_size(long e) {
  if (e > 0) _extra.reserve(std::size_t(e));
}

int64_t ProgramSlot::get_object_size() const {
  return get_object_size_from_param(long(_values.size()), long(_extra.size()));
}

int ProgramSlot::check_record(const uint8_t* src, int64_t nbr_bytes, RecordLayout& layout) {
  if (src == nullptr || nbr_bytes < HEADER_SIZE) return -1;
  const int name_size = be::read_s16(src + 4);
  const int nbr_values = be::read_s16(src + 6);
  const int64_t nbr_extra = be::read_s32(src + 8);
  if (name_size < 0 || nbr_values < 0 || nbr_extra < 0) return -1;
  // With a name field of 64, 10 values and 5 extra bytes, values start at 76 and the end is 121:
  // 120 bytes are refused, 130 accepted. The 64-bit sum cannot overflow.
  const int64_t value_pos = HEADER_SIZE + name_size;
  const int64_t end = value_pos + 4 * int64_t(nbr_values) + nbr_extra;
  if (end > nbr_bytes) return -1;
  layout.value_pos = value_pos;
  layout.nbr_values = nbr_values;
  layout.nbr_extra = nbr_extra;
  return 0;
}

int ProgramSlot::read_from_memory(const uint8_t* src, int64_t nbr_bytes) {
  RecordLayout lay;
  if (check_record(src, nbr_bytes, lay) != 0) return -1;

  _flags = long(be::read_s32(src));

  // The name: at most 63 characters up to the first NUL, inside the bytes available.
  const int64_t name_room = std::min<int64_t>(NAME_LEN - 1, nbr_bytes - HEADER_SIZE);
  std::size_t len = ::strnlen(reinterpret_cast<const char*>(src + HEADER_SIZE), std::size_t(name_room));
  std::memcpy(_name, src + HEADER_SIZE, len);
  _name[len] = '\0';

  _values.resize(std::size_t(lay.nbr_values));
  // The position comes from the record's own name field size, not from FIXED_SIZE. After the loop
  // p stands on the first extra byte.
  const uint8_t* p = src + lay.value_pos;
  for (int i = 0; i < lay.nbr_values; ++i, p += 4) {
    _values[std::size_t(i)] = be::read_f32_bits(p);
  }
  _extra.resize(std::size_t(lay.nbr_extra));
  if (lay.nbr_extra > 0) std::memcpy(_extra.data(), p, std::size_t(lay.nbr_extra));
  return 0;
}

int ProgramSlot::write_to_memory(uint8_t* dst) const {
  be::write_s32(dst, int32_t(uint32_t(uint64_t(_flags) & 0xFFFFFFFFu)));
  be::write_s16(dst + 4, NAME_LEN);
  be::write_s16(dst + 6, int16_t(uint16_t(_values.size() & 0xFFFFu)));
  be::write_s32(dst + 8, int32_t(_extra.size()));
  std::size_t len = std::strlen(_name);
  std::memcpy(dst + HEADER_SIZE, _name, len + 1);
  uint8_t* p = dst + FIXED_SIZE;
  for (float v : _values) {
    be::write_f32_bits(p, v);
    p += 4;
  }
  if (!_extra.empty()) std::memcpy(p, _extra.data(), _extra.size());
  return 0;
}

}  // namespace rezi
