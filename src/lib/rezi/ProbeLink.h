#pragma once
// The link from a ticked modulation value to the probe that the editor's scope reads. The
// editor attaches and removes the probe on the main thread while the audio thread ticks;
// remove returns once no tick can still be feeding the old probe, so the probe may go then.

#include <atomic>
#include <thread>

#include "rezi/ModProbeInterface.h"
#include "rezi/ParamWake.h"

namespace rezi {

class ProbeLink {
public:
  void set(ModProbeInterface& probe) {
    _probe_ptr.store(&probe, std::memory_order_seq_cst);
    if (ParamWake* w = _wake_ptr.load(std::memory_order_acquire)) w->raise();
  }
  // The wake of the group whose ticks feed the probe: an attached probe raises it.
  void set_wake(ParamWake* wake) { _wake_ptr.store(wake, std::memory_order_release); }
  void remove() {
    _probe_ptr.store(nullptr, std::memory_order_seq_cst);
    while (_in_use.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  }
  // Audio thread: feeds the probe, if any. The pointer is read again once the use is counted,
  // so a removal either sees the use or leaves nothing to feed.
  void tick(int nbr_spl, float val, float amount) {
    if (_probe_ptr.load(std::memory_order_relaxed) == nullptr) return;
    _in_use.fetch_add(1, std::memory_order_seq_cst);
    if (ModProbeInterface* p = _probe_ptr.load(std::memory_order_seq_cst)) p->tick(nbr_spl, val, amount);
    _in_use.fetch_sub(1, std::memory_order_seq_cst);
  }
  ModProbeInterface* get() const { return _probe_ptr.load(std::memory_order_acquire); }

private:
  std::atomic<ModProbeInterface*> _probe_ptr{nullptr};
  std::atomic<int> _in_use{0};
  std::atomic<ParamWake*> _wake_ptr{nullptr};
};

}  // namespace rezi
