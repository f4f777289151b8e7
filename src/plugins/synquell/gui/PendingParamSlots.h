#pragma once
// Values posted from any thread for the main thread to apply: one slot per index (the latest
// value and priority win), a flag per slot and one for the whole set. Posting neither locks nor
// allocates; the slots are allocated once, on the main thread.

#include <atomic>
#include <cstdint>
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
    slot._val.store(val, std::memory_order_relaxed);
    slot._priority.store(priority, std::memory_order_relaxed);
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
        fnc(i, slot._val.load(std::memory_order_relaxed), slot._priority.load(std::memory_order_relaxed));
      }
    }
  }

private:
  struct Slot {
    std::atomic<float> _val{0};
    std::atomic<int> _priority{0};
    std::atomic<bool> _dirty{false};
  };

  int _nbr_slots;
  std::unique_ptr<Slot[]> _slot_arr;
  std::atomic<bool> _any{false};
};
