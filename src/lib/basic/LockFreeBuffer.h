#pragma once
// Hands the latest complete value of T from one writer thread to one reader thread. The reader
// gets the latest complete value or nothing, never a half-written one. Neither side blocks.
//
// Three slots: the writer fills its own back slot and publishes it by exchanging it with the
// shared middle slot; the reader takes the middle slot by exchanging it with its own front
// slot and copies from there. The writer therefore never touches a slot that the reader is
// copying, however the two interleave. Two writes without a read in between leave only the
// second value for the reader. A new buffer holds a pending default-constructed value.

#include <atomic>
#include <cstdint>

namespace basic {

template <class T>
class LockFreeBuffer {
public:
  LockFreeBuffer() : _slot_arr() {}
  LockFreeBuffer(const LockFreeBuffer&) = delete;
  LockFreeBuffer& operator=(const LockFreeBuffer&) = delete;
  virtual ~LockFreeBuffer() = default;

  // Writer side.
  void write(const T& val) {
    _busy_flag.store(true, std::memory_order_relaxed);
    _slot_arr[_back] = val;
    // Release publishes the slot's content; acquire takes over the slot the reader gave back.
    // Each write stamps the middle anew, so that a mark made before it never matches after it.
    _stamp += STAMP_STEP;
    const std::uint32_t old = _middle.exchange(_back | FRESH | _stamp, std::memory_order_acq_rel);
    _back = old & INDEX_MASK;
    _busy_flag.store(false, std::memory_order_release);
  }

  // Writer side: the slot the next write fills. What it holds is never read again (a value
  // written over before the reader took it, or one the reader gave back), so the writer may
  // empty it between writes.
  T& use_spare() { return _slot_arr[_back]; }

  // Reader side: true while a value is waiting.
  bool has_new_value() const { return (_middle.load(std::memory_order_acquire) & FRESH) != 0; }

  // Reader side: true when the waiting value was copied. A read while a write is under way
  // reports false and leaves the waiting value for the next read.
  bool read(T& val) {
    if (!take_middle()) {
      return false;
    }
    val = _slot_arr[_front];
    return true;
  }

  // Reader side: hands the waiting value to fnc (a T&) in place of a copy, so that the reader
  // can swap its content out; the slot then goes back to the writer, who overwrites it. False,
  // and fnc not called, when nothing waits or a write is under way.
  template <class F>
  bool read_with(F&& fnc) {
    if (!take_middle()) {
      return false;
    }
    fnc(_slot_arr[_front]);
    return true;
  }

  // Reader side: marks the waiting value as taken without copying it.
  void discard() { take_middle(); }

  // Reader side: what waits now, for discard_if_unchanged.
  std::uint32_t waiting_mark() const { return _middle.load(std::memory_order_acquire); }

  // Reader side: marks the value that waited at mark as taken, when it is still the one waiting.
  // A value written since (say while a read found the writer busy) stays for the next read.
  void discard_if_unchanged(std::uint32_t mark) {
    if ((mark & FRESH) == 0) {
      return;
    }
    std::uint32_t expected = mark;
    if (_middle.compare_exchange_strong(expected, _front, std::memory_order_acq_rel)) {
      _front = mark & INDEX_MASK;
    }
  }

private:
  static constexpr std::uint32_t INDEX_MASK = 3;
  static constexpr std::uint32_t FRESH = 4;
  static constexpr std::uint32_t STAMP_STEP = 8;  // the bits above FRESH count the writes

  bool take_middle() {
    if (_busy_flag.load(std::memory_order_acquire)) {
      return false;
    }
    // Only the writer sets FRESH and only the reader clears it, so it cannot vanish between
    // this test and the exchange.
    if ((_middle.load(std::memory_order_acquire) & FRESH) == 0) {
      return false;
    }
    const std::uint32_t old = _middle.exchange(_front, std::memory_order_acq_rel);
    _front = old & INDEX_MASK;
    return true;
  }

  T _slot_arr[3];
  std::atomic<std::uint32_t> _middle{0 | FRESH};  // shared
  std::uint32_t _back = 1;                         // writer only
  std::uint32_t _stamp = 0;                        // writer only
  std::uint32_t _front = 2;                        // reader only
  std::atomic<bool> _busy_flag{false};
};

}  // namespace basic
