#pragma once
// Lets the audio thread pass over the resting parameters of a group (up to 64 members, each a
// bit of a mask).
//
// Whatever gives a resting parameter something to do (a change flag, a phase request, a probe)
// is raised first and the wake after it, on any thread. The audio thread begins each pass over
// the group by reading the count: when it is the count it read at the last pass, only the
// members that had something to do at the last pass are ticked; the others rest still. A raise
// that lands after the read is seen at the next pass; one the read sees comes with everything
// raised before it.
#include <atomic>
#include <cstdint>

namespace rezi {

class ParamWake {
public:
  void raise() {
    _count.fetch_add(1, std::memory_order_acq_rel);
    if (_parent != nullptr) _parent->raise();
  }
  // At set-up (a parent's first pass ticks every member, so a raise made before is not
  // missed): each raise raises parent after it, so that a group of
  // wakes can rest behind parent (a pass over the group begins with parent's begin_pass, and
  // ends with its end_pass of whether any member had something to do).
  void set_parent(ParamWake* parent) { _parent = parent; }
  // Audio thread: the members to tick in this pass, out of all (the mask of every member).
  // The pass ends with end_pass.
  std::uint64_t begin_pass(std::uint64_t all) {
    const std::uint32_t c = _count.load(std::memory_order_acquire);
    if (c == _seen) return _awake & all;
    _seen = c;
    return all;
  }
  // awake: the members that had something to do in the pass.
  void end_pass(std::uint64_t awake) { _awake = awake; }
  // Audio thread: a whole pass over a group of N members. tick(k) ticks member k and tells
  // whether it had something to do; it is called for the members of the pass only.
  template <int N, class Tick>
  void tick_pass(Tick&& tick) {
    static_assert(N >= 1 && N <= 64, "a wake's mask holds 1 to 64 members");
    const std::uint64_t mask = begin_pass(~std::uint64_t(0) >> (64 - N));
    if (mask == 0) return;
    std::uint64_t awake = 0;
    for (int k = 0; k < N; ++k) {
      if ((mask >> k & 1) != 0 && tick(k)) awake |= std::uint64_t(1) << k;
    }
    end_pass(awake);
  }

private:
  std::atomic<std::uint32_t> _count{0};
  std::uint32_t _seen = 0;
  std::uint64_t _awake = ~std::uint64_t(0);
  ParamWake* _parent = nullptr;
};

}  // namespace rezi
