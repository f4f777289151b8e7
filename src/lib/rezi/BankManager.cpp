#include "rezi/BankManager.h"

#include <algorithm>

#include "rezi/BigEndian.h"

namespace rezi {

BankManager::BankManager(int nbr_prog) : _prog_list(std::size_t(std::max(nbr_prog, 0))) {}

void BankManager::set_nbr_prog(int n) { _prog_list.resize(std::size_t(std::max(n, 0))); }

void BankManager::reserve_memory(long nbr_param, long nbr_extra, long /*unused*/) {
  for (ProgramSlot& slot : _prog_list) {
    slot.reserve_nbr_param(nbr_param);
    slot.reserve_extra_byte_size(nbr_extra);
  }
}

// Records are written at one stride. It is the record size of the first program; should a
// later program be larger (the products never make such banks), the stride grows to the
// largest record so that no record overlaps the next or runs past the image.
int64_t BankManager::get_slot_stride() const {
  int64_t stride = 0;
  for (const ProgramSlot& slot : _prog_list) {
    stride = std::max(stride, slot.get_object_size());
  }
  return stride;
}

int64_t BankManager::get_object_size() const {
  return HEADER_SIZE + int64_t(_prog_list.size()) * get_slot_stride();
}

int BankManager::write_to_memory(uint8_t* dst) const {
  const int64_t stride = get_slot_stride();
  be::write_s32(dst, int32_t(_prog_list.size()));
  be::write_s32(dst + 4, int32_t(stride));
  for (std::size_t i = 0; i < _prog_list.size(); ++i) {
    _prog_list[i].write_to_memory(dst + HEADER_SIZE + int64_t(i) * stride);
  }
  return 0;
}

int BankManager::read_from_memory(const uint8_t* src, int64_t nbr_bytes) {
  if (src == nullptr || nbr_bytes < HEADER_SIZE) return -1;
  const int64_t nbr_prog = be::read_s32(src);
  const int64_t stride = be::read_s32(src + 4);
  if (nbr_prog < 0 || stride < 0) return -1;
  if (nbr_prog > 0 && stride < ProgramSlot::HEADER_SIZE) return -1;
  if (nbr_prog > (nbr_bytes - HEADER_SIZE) / std::max<int64_t>(stride, 1)) return -1;

  // Every record is checked before the bank changes, so a bad image leaves it as it was.
  for (int64_t i = 0; i < nbr_prog; ++i) {
    ProgramSlot::RecordLayout lay;
    if (ProgramSlot::check_record(src + HEADER_SIZE + i * stride, stride, lay) != 0) return -1;
  }

  set_nbr_prog(int(nbr_prog));
  for (int64_t i = 0; i < nbr_prog; ++i) {
    _prog_list[std::size_t(i)].read_from_memory(src + HEADER_SIZE + i * stride, stride);
  }
  return 0;
}

}  // namespace rezi
