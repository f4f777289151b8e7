/*
 * Packs the set into bytes, element p at bit p & 7 of byte p >> 3, so a range operation masks its
 * two edge bytes and fills the whole bytes between them. Iteration rests on find_from: start and
 * next store its result in _cur_pos, where -1 marks the end. Unused bits of the last byte may be
 * set, and find_from filters them out.
 */
#include "basic/Subset.h"

#include <algorithm>

namespace basic {

namespace {

// Bits lo to hi (0..7, inclusive) of one byte.
inline std::uint8_t bit_mask(int lo, int hi) { return std::uint8_t((0xFFu << lo) & (0xFFu >> (7 - hi))); }

// Undefined for 0, so find_from calls it only once its loop has found a non-zero byte.
inline int lowest_bit(std::uint8_t b) { return __builtin_ctz(b); }

}  // namespace

void Subset::set_nbr_elt(std::int64_t nbr_elt) {
  _nbr_elt = nbr_elt;
  _bit_arr.assign(static_cast<size_t>((nbr_elt + 7) / 8), 0);
}

void Subset::activate_range(std::int64_t first, std::int64_t count) {
  const std::int64_t last = first + count - 1;
  const std::int64_t a = first >> 3;
  const std::int64_t b = last >> 3;
  // Within one byte both ends must limit the same mask: first 2, count 3 gives bits 2 to 4, 0x1C.
  if (a == b) {
    _bit_arr[a] |= bit_mask(int(first & 7), int(last & 7));
    return;
  }
  _bit_arr[a] |= bit_mask(int(first & 7), 7);
  std::fill(_bit_arr.begin() + a + 1, _bit_arr.begin() + b, std::uint8_t(0xFF));
  _bit_arr[b] |= bit_mask(0, int(last & 7));
}

void Subset::deactivate_range(std::int64_t first, std::int64_t count) {
  const std::int64_t last = first + count - 1;
  const std::int64_t a = first >> 3;
  const std::int64_t b = last >> 3;
  if (a == b) {
    _bit_arr[a] &= std::uint8_t(~bit_mask(int(first & 7), int(last & 7)));
    return;
  }
  _bit_arr[a] &= std::uint8_t(~bit_mask(int(first & 7), 7));
  std::fill(_bit_arr.begin() + a + 1, _bit_arr.begin() + b, std::uint8_t(0));
  _bit_arr[b] &= std::uint8_t(~bit_mask(0, int(last & 7)));
}

void Subset::activate_all() { std::fill(_bit_arr.begin(), _bit_arr.end(), std::uint8_t(0xFF)); }

void Subset::deactivate_all() { std::fill(_bit_arr.begin(), _bit_arr.end(), std::uint8_t(0)); }

void Subset::start() { _cur_pos = find_from(0); }

void Subset::next() { _cur_pos = find_from(_cur_pos + 1); }

std::int64_t Subset::find_from(std::int64_t pos) const {
  if (pos < 0 || pos >= _nbr_elt) {
    return -1;
  }
  std::int64_t byte_idx = pos >> 3;
  // Hides members below pos in the first byte only: pos 5 keeps bits 5 to 7.
  std::uint8_t b = std::uint8_t(_bit_arr[byte_idx] & (0xFFu << (pos & 7)));
  const std::int64_t nbr_bytes = static_cast<std::int64_t>(_bit_arr.size());
  while (b == 0) {
    ++byte_idx;
    if (byte_idx >= nbr_bytes) {
      return -1;
    }
    b = _bit_arr[byte_idx];
  }
  const std::int64_t found = (byte_idx << 3) + lowest_bit(b);
  return (found < _nbr_elt) ? found : -1;
}

}  // namespace basic
