#pragma once
// Values posted from any thread for the main thread to apply: one slot per index (the latest
// value and its priority win, read together), a flag per slot and one for the whole set.
// Posting neither locks nor allocates; the slots are allocated once, on the main thread.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

class PendingParamSlots {
public:
  explicit PendingParamSlots(int nbr_slots)
      : _nbr_slots(nbr_slots > 0 ? nbr_slots : 0), _slot_arr(new Slot[std::size_t(_nbr_slots)]) {}

  int get_nbr_slots() const { return _nbr_slots; }

  // False for an index outside the slots.
  bool post(int index, float val, int priority) {
    if (index < 0 || index >= _nbr_slots) return false;
    Slot& slot = _slot_arr[std::size_t(index)];
    std::uint32_t bits = 0;
    std::memcpy(&bits, &val, sizeof(bits));
    slot._packed.store((std::uint64_t(std::uint32_t(priority)) << 32) | bits, std::memory_order_relaxed);
    slot._dirty.store(true, std::memory_order_release);
    _any.store(true, std::memory_order_release);
    return true;
  }

  bool has_pending() const { return _any.load(std::memory_order_acquire); }

  // Calls fnc(index, val, priority) for each posted slot, lowest index first.
  template <class F>
  void drain(F&& fnc) {
    if (!_any.exchange(false, std::memory_order_acq_rel)) return;
    for (int i = 0; i < _nbr_slots; ++i) {
      Slot& slot = _slot_arr[std::size_t(i)];
      if (slot._dirty.exchange(false, std::memory_order_acq_rel)) {
        const std::uint64_t packed = slot._packed.load(std::memory_order_relaxed);
        const std::uint32_t bits = std::uint32_t(packed);
        float val = 0;
        std::memcpy(&val, &bits, sizeof(val));
        fnc(i, val, int(std::int32_t(std::uint32_t(packed >> 32))));
      }
    }
  }

private:
  struct Slot {
    std::atomic<std::uint64_t> _packed{0};  // priority in the high half, the value's bits low
    std::atomic<bool> _dirty{false};
  };

  int _nbr_slots;
  std::unique_ptr<Slot[]> _slot_arr;
  std::atomic<bool> _any{false};
};
