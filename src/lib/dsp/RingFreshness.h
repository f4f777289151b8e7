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
//
// A reader that walks through the stale part block by block (a delay read behind the write while
// the ring fills) may zero ahead of itself instead (is_ready, before_read_ahead): it keeps the
// stale span it zeroed last (a Zeroed of its own), and a read inside that span, or in the fresh
// part, has nothing to do. A clear or a new length drops every reader's span; an owner that
// writes into the ring other than just after before_write calls forget_zeroed.

#include <algorithm>
#include <cstdint>

namespace dsp {

class RingFreshness {
public:
  // A reader's stale span that it zeroed, [beg, end), valid while gen is the ring's.
  struct Zeroed {
    std::int64_t beg = 0;
    std::int64_t end = 0;
    std::uint64_t gen = 0;
  };

  void reset_len(std::int64_t len) {
    _len = len;
    _fresh = len;
    forget_zeroed();
  }
  void clear() {
    _fresh = 0;
    forget_zeroed();
  }
  void forget_zeroed() { ++_gen; }
  bool is_full() const { return _fresh >= _len; }
  std::int64_t get_fresh_len() const { return _fresh; }
  // Whether len elements from pos on lie in the fresh part without wrapping (every read once the
  // ring is full, most while it fills): before_read then has nothing to do. For an owner's hot
  // path, which tests it inline and leaves the rest of before_read out of line.
  bool is_fresh(std::int64_t pos, std::int64_t len) const { return pos + len <= _fresh; }

  // Whether len elements from pos on (without wrapping) read as they are: in the fresh part, or
  // in the stale span that the reader's before_read_ahead zeroed last. For its hot path, inline.
  bool is_ready(const Zeroed& z, std::int64_t pos, std::int64_t len) const {
    return pos + len <= _fresh || (z.gen == _gen && pos >= z.beg && pos + len <= z.end);
  }

  // before_read for the reader z, the stale part zeroed on up to ahead elements past the window
  // (not past the ring's end) and kept as z.
  template <class T>
  void before_read_ahead(T* ring, Zeroed& z, std::int64_t pos, std::int64_t len, std::int64_t ahead) const {
    if (is_full() || len <= 0) return;
    if (len >= _len || pos + len > _len) {
      // A window that wraps (once a round): zeroed as it stands.
      before_read(ring, pos, len);
      return;
    }
    const std::int64_t beg = std::max(pos, _fresh);
    const std::int64_t end = std::min(pos + len + std::max(ahead, std::int64_t(0)), _len);
    if (beg >= end) return;
    if (z.gen == _gen && beg >= z.beg && beg <= z.end) {
      // On from the span zeroed last.
      if (end > z.end) {
        zero_in_pieces(ring, z.end, end);
        z.end = end;
      }
      return;
    }
    zero_in_pieces(ring, beg, end);
    z = {beg, end, _gen};
  }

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
  // zero in fills of at most 1 KiB: the C library does a larger one with a string store, which
  // the instruction-count benchmarks count once a byte.
  template <class T>
  void zero_in_pieces(T* ring, std::int64_t beg, std::int64_t end) const {
    constexpr std::int64_t PIECE = std::max(std::int64_t(1024 / sizeof(T)), std::int64_t(1));
    for (beg = std::max(beg, _fresh); beg < end; beg += PIECE) {
      std::fill(ring + beg, ring + std::min(beg + PIECE, end), T{});
    }
  }

  std::int64_t _len = 0;
  std::int64_t _fresh = 0;
  // Raised by every clear, new length and forget_zeroed: the readers' spans before it are void.
  std::uint64_t _gen = 1;
};

}  // namespace dsp
