#pragma once
// A ring of fixed capacity from exactly one producer thread to exactly one consumer thread.
// It holds at most capacity - 1 values and drops a value pushed into a full ring. Push and pop
// never block and never allocate.

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace basic {

template <class T>
class LockFreeRingFifo {
public:
  explicit LockFreeRingFifo(std::int64_t capacity) : _capacity(capacity) {
    if (capacity < 1) {
      throw std::logic_error("basic::LockFreeRingFifo::LockFreeRingFifo () : capacity must be at least 1.");
    }
    _slot_arr = new T[capacity]();
  }
  LockFreeRingFifo(const LockFreeRingFifo&) = delete;
  LockFreeRingFifo& operator=(const LockFreeRingFifo&) = delete;
  virtual ~LockFreeRingFifo() { delete[] _slot_arr; }

  // Producer side. False when the ring is full; the value is then lost.
  bool push(const T& val) {
    const std::int64_t w = _write_pos.load(std::memory_order_relaxed);
    const std::int64_t next = (w + 1) % _capacity;
    if (next == _read_pos.load(std::memory_order_acquire)) {
      return false;
    }
    _slot_arr[w] = val;
    _write_pos.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side. False when the ring is empty.
  bool pop(T& val) {
    const std::int64_t r = _read_pos.load(std::memory_order_relaxed);
    if (r == _write_pos.load(std::memory_order_acquire)) {
      return false;
    }
    val = _slot_arr[r];
    _read_pos.store((r + 1) % _capacity, std::memory_order_release);
    return true;
  }

  // Consumer side: the values held now (more may arrive meanwhile).
  std::int64_t get_nbr_elt() const {
    const std::int64_t r = _read_pos.load(std::memory_order_relaxed);
    const std::int64_t w = _write_pos.load(std::memory_order_acquire);
    return (w - r + _capacity) % _capacity;
  }

  // Consumer side: the oldest nbr values into dst in at most two runs, then frees their slots
  // at once. False, and nothing taken, when fewer are held.
  bool pop_block(T* dst, std::int64_t nbr) {
    if (nbr < 0 || get_nbr_elt() < nbr) {
      return false;
    }
    const std::int64_t r = _read_pos.load(std::memory_order_relaxed);
    const std::int64_t run_1 = (nbr < _capacity - r) ? nbr : _capacity - r;
    for (std::int64_t i = 0; i < run_1; ++i) {
      dst[i] = _slot_arr[r + i];
    }
    for (std::int64_t i = run_1; i < nbr; ++i) {
      dst[i] = _slot_arr[i - run_1];
    }
    _read_pos.store((r + nbr) % _capacity, std::memory_order_release);
    return true;
  }

  bool is_empty() const {
    return _read_pos.load(std::memory_order_acquire) == _write_pos.load(std::memory_order_acquire);
  }
  bool is_full() const {
    return _read_pos.load(std::memory_order_acquire) ==
           (_write_pos.load(std::memory_order_acquire) + 1) % _capacity;
  }
  std::int64_t get_capacity() const { return _capacity; }

private:
  const std::int64_t _capacity;
  std::atomic<std::int64_t> _write_pos{0};  // stored by the producer only
  std::atomic<std::int64_t> _read_pos{0};   // stored by the consumer only
  T* _slot_arr = nullptr;
};

}  // namespace basic
