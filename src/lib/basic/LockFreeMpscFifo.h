#pragma once
// A ring of fixed capacity from any number of producer threads to exactly one consumer thread.
// It holds at most capacity values and drops a value pushed into a full ring. Push and pop
// never block, never take a lock and never allocate; a producer that loses the race for a slot
// takes the next one.
//
// Each slot carries a sequence number: equal to the write position when the slot is free for
// it, one more once the value is stored, and the position plus the capacity once the consumer
// has taken the value.

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace basic {

template <class T>
class LockFreeMpscFifo {
public:
  explicit LockFreeMpscFifo(std::int64_t capacity) { set_capacity(capacity); }
  LockFreeMpscFifo(const LockFreeMpscFifo&) = delete;
  LockFreeMpscFifo& operator=(const LockFreeMpscFifo&) = delete;
  virtual ~LockFreeMpscFifo() = default;

  // Empties the ring and gives it a new capacity. Allocates: only while no other thread uses
  // the ring.
  void set_capacity(std::int64_t capacity) {
    if (capacity < 1) {
      throw std::logic_error("basic::LockFreeMpscFifo::set_capacity () : capacity must be at least 1.");
    }
    std::unique_ptr<Slot[]> slot_arr(new Slot[std::size_t(capacity)]);
    for (std::int64_t i = 0; i < capacity; ++i) {
      slot_arr[std::size_t(i)].seq.store(std::uint64_t(i), std::memory_order_relaxed);
    }
    _slot_arr.swap(slot_arr);
    _capacity = std::uint64_t(capacity);
    _write_pos.store(0, std::memory_order_relaxed);
    _read_pos = 0;
  }

  // Producer side, any thread. False when the ring is full; the value is then lost.
  bool push(const T& val) {
    std::uint64_t pos = _write_pos.load(std::memory_order_relaxed);
    Slot* slot = nullptr;
    for (;;) {
      slot = &_slot_arr[std::size_t(pos % _capacity)];
      const std::uint64_t seq = slot->seq.load(std::memory_order_acquire);
      const std::int64_t diff = std::int64_t(seq - pos);
      if (diff == 0) {
        // Relaxed: the slot's sequence number orders the value, not the position.
        if (_write_pos.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) break;
      } else if (diff < 0) {
        return false;  // the slot still holds a value the consumer has not taken
      } else {
        pos = _write_pos.load(std::memory_order_relaxed);
      }
    }
    slot->val = val;
    slot->seq.store(pos + 1, std::memory_order_release);
    return true;
  }

  // Consumer side. False when the ring is empty, or when the oldest value is still being
  // stored (it is taken at a later call).
  bool pop(T& val) {
    Slot& slot = _slot_arr[std::size_t(_read_pos % _capacity)];
    const std::uint64_t seq = slot.seq.load(std::memory_order_acquire);
    if (seq != _read_pos + 1) return false;
    val = slot.val;
    slot.seq.store(_read_pos + _capacity, std::memory_order_release);
    ++_read_pos;
    return true;
  }

  // Consumer side. Hands fnc the values in order, at most one ring's worth: every value queued
  // when the call began is taken, and producers that go on pushing meanwhile cannot keep the
  // consumer in here (what they push past that waits for the next call).
  template <class Fnc>
  void pop_queued(Fnc&& fnc) {
    T val;
    for (std::uint64_t n = _capacity; n > 0 && pop(val); --n) fnc(val);
  }

  std::int64_t get_capacity() const { return std::int64_t(_capacity); }

private:
  struct Slot {
    std::atomic<std::uint64_t> seq{0};
    T val{};
  };

  std::unique_ptr<Slot[]> _slot_arr;
  std::uint64_t _capacity = 0;
  alignas(64) std::atomic<std::uint64_t> _write_pos{0};
  alignas(64) std::uint64_t _read_pos = 0;  // the consumer's alone
};

}  // namespace basic
