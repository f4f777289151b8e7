#pragma once
// Latch for samples beyond full scale. The audio thread sets the latch; the editor reads and
// clears it and switches detection, so both flags are relaxed atomics (the reader takes the latch
// with one exchange, so no clip is lost between reading and clearing).

#include <atomic>

namespace dsp {

class ClipDetector {
public:
  ClipDetector() = default;
  virtual ~ClipDetector() = default;

  // Switching detection off also clears the latch.
  void activate_detection(bool flag);
  void process_sample(float x);
  // nbr_spl >= 1.
  void process_block(const float* src, long nbr_spl);
  bool is_detecting() const { return _detect_flag.load(std::memory_order_relaxed); }
  bool is_clipping() const { return _clip_flag.load(std::memory_order_relaxed); }
  void clear_state() { _clip_flag.store(false, std::memory_order_relaxed); }
  // Reads and clears the latch in one step, so a clip that lands in between is kept for the
  // next reading.
  bool fetch_and_clear() { return _clip_flag.exchange(false, std::memory_order_relaxed); }

private:
  std::atomic<bool> _detect_flag{false};
  std::atomic<bool> _clip_flag{false};
};

}  // namespace dsp
