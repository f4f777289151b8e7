#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basic/SerializableInterface.h"

namespace rezi {

// One program: a name, the normalised values of all parameters in registration order, the
// product's extra bytes and a flags word. Serialised as a big-endian record:
//
//   0   4      flags (low 32 bits; read back sign-extended)
//   4   2      name field size (written as 64; values start at 12 + this)
//   6   2      value count n (read as signed 16-bit)
//   8   4      extra-byte count e
//   12  64     name, NUL-terminated
//   76  4n     values, IEEE single bit patterns
//   ..  e      extra bytes
class ProgramSlot : public basic::SerializableInterface {
public:
  static constexpr int NAME_LEN = 64;
  static constexpr int64_t HEADER_SIZE = 12;
  static constexpr int64_t FIXED_SIZE = HEADER_SIZE + NAME_LEN;  // 76

  ProgramSlot();
  ProgramSlot(const ProgramSlot& other);
  // Copies values, extra bytes and name; the target keeps its flags.
  ProgramSlot& operator=(const ProgramSlot& other);
  ~ProgramSlot() override = default;

  void set_name(const char* name);
  void set_name(const std::string& name) { set_name(name.c_str()); }
  const char* get_name() const { return _name; }

  void set_flags(long flags) { _flags = flags; }
  long get_flags() const { return _flags; }

  int get_nbr_param() const { return static_cast<int>(_values.size()); }
  void set_nbr_param(int n);
  void reserve_nbr_param(long n);
  float get_param(int index) const { return _values[index]; }
  void set_param(int index, float val) { _values[index] = val; }

  long get_extra_byte_size() const { return static_cast<long>(_extra.size()); }
  void set_extra_byte_size(long e);
  void reserve_extra_byte_size(long e);
  void set_extra_byte(long pos, unsigned char val) { _extra[pos] = val; }
  unsigned char get_extra_byte(long pos) const { return _extra[pos]; }
  unsigned char* use_extra_byte_buf() { return _extra.data(); }
  const unsigned char* use_extra_byte_buf() const { return _extra.empty() ? nullptr : _extra.data(); }

  static int64_t get_object_size_from_param(long nbr_param, long nbr_extra) {
    return FIXED_SIZE + 4 * int64_t(nbr_param) + int64_t(nbr_extra);
  }

  // Checks that a record fits in nbr_bytes; answers 0 and its parts' layout, or -1.
  struct RecordLayout {
    int64_t value_pos = 0;
    int nbr_values = 0;
    int64_t nbr_extra = 0;
  };
  static int check_record(const uint8_t* src, int64_t nbr_bytes, RecordLayout& layout);

  // basic::SerializableInterface
  int read_from_memory(const uint8_t* src, int64_t nbr_bytes) override;
  int write_to_memory(uint8_t* dst) const override;
  int64_t get_object_size() const override;

private:
  std::vector<float> _values;
  std::vector<unsigned char> _extra;
  char _name[NAME_LEN];
  long _flags = 0;
};

}  // namespace rezi
