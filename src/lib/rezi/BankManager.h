#pragma once

#include <cstdint>
#include <vector>

#include "basic/SerializableInterface.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

// The ordered programs of a bank. Image (big-endian):
//   0  4  program count N
//   4  4  slot size S (the stride of the records)
//   8  .. record of program i at 8 + i * S
class BankManager : public basic::SerializableInterface {
public:
  static constexpr int64_t HEADER_SIZE = 8;

  BankManager() : BankManager(1) {}
  explicit BankManager(int nbr_prog);
  ~BankManager() override = default;

  int get_nbr_prog() const { return static_cast<int>(_prog_list.size()); }
  void set_nbr_prog(int n);

  ProgramSlot& operator[](int index) { return _prog_list[std::size_t(index)]; }
  const ProgramSlot& operator[](int index) const { return _prog_list[std::size_t(index)]; }

  void store(int index, const ProgramSlot& slot) { _prog_list[std::size_t(index)] = slot; }
  void load(int index, ProgramSlot& slot) const { slot = _prog_list[std::size_t(index)]; }

  // Reserves room in every program held now; the third argument has no effect.
  void reserve_memory(long nbr_param, long nbr_extra, long unused = 0);

  static int64_t get_header_size() { return HEADER_SIZE; }

  // The whole program list, copied between banks as one value.
  std::vector<ProgramSlot>& use_prog_list() { return _prog_list; }
  const std::vector<ProgramSlot>& use_prog_list() const { return _prog_list; }

  // basic::SerializableInterface
  int read_from_memory(const uint8_t* src, int64_t nbr_bytes) override;
  int write_to_memory(uint8_t* dst) const override;
  int64_t get_object_size() const override;

private:
  int64_t get_slot_stride() const;

  std::vector<ProgramSlot> _prog_list;
};

}  // namespace rezi
