#pragma once
// What part of a delay ring holds audio written since the ring was last cleared, so that a clear
// costs nothing however long the ring: positions 0 .. fresh - 1 were written after the clear (the
// writes start again at position 0), the others still hold what played before it. Before each
// read the stale part of the positions it will read is zeroed, and before each write the stale
// gap the write would leave behind it; what the ring's owner reads is then exactly what a ring
// zeroed at the clear would give, at the cost of the positions a block touches.
//
// Positions are ring indices (0 .. len - 1), windows may wrap. The owner calls reset_len when it
// sizes the ring (a new ring is zeros: all fresh) and clear in place of zeroing it.

#include <algorithm>
#include <cstdint>

namespace dsp {

class RingFreshness {
public:
  void reset_len(std::int64_t len) {
    _len = len;
    _fresh = len;
  }
  void clear() { _fresh = 0; }
  bool is_full() const { return _fresh >= _len; }
  std::int64_t get_fresh_len() const { return _fresh; }
  // Whether len elements from pos on lie in the fresh part without wrapping (every read once the
  // ring is full, most while it fills): before_read then has nothing to do. For an owner's hot
  // path, which tests it inline and leaves the rest of before_read out of line.
  bool is_fresh(std::int64_t pos, std::int64_t len) const { return pos + len <= _fresh; }

  // Before len elements are read from pos on.
  template <class T>
  void before_read(T* ring, std::int64_t pos, std::int64_t len) const {
    if (is_full() || len <= 0) return;
    if (len >= _len) {
      zero(ring, 0, _len);
      return;
    }
    const std::int64_t first = std::min(len, _len - pos);
    zero(ring, pos, pos + first);
    zero(ring, 0, len - first);
  }

  // Before len elements are written from pos on.
  template <class T>
  void before_write(T* ring, std::int64_t pos, std::int64_t len) {
    if (is_full() || len <= 0) return;
    if (pos > _fresh) zero(ring, _fresh, pos);
    _fresh = (pos + len >= _len) ? _len : std::max(_fresh, pos + len);
  }

private:
  // The stale elements of [beg, end).
  template <class T>
  void zero(T* ring, std::int64_t beg, std::int64_t end) const {
    beg = std::max(beg, _fresh);
    if (beg < end) std::fill(ring + beg, ring + end, T{});
  }

  std::int64_t _len = 0;
  std::int64_t _fresh = 0;
};

}  // namespace dsp
