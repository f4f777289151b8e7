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
  void raise() { _count.fetch_add(1, std::memory_order_acq_rel); }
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

private:
  std::atomic<std::uint32_t> _count{0};
  std::uint32_t _seen = 0;
  std::uint64_t _awake = ~std::uint64_t(0);
};

}  // namespace rezi
