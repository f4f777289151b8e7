/*
 * Samples whose magnitude exceeds 1.0 set a latch that stays set until it is cleared; exactly 1.0
 * does not count, and nothing is examined while detection is off.
 */
#include "dsp/ClipDetector.h"

#include <cmath>

namespace dsp {

void ClipDetector::activate_detection(bool flag) {
  _detect_flag.store(flag, std::memory_order_relaxed);
  if (!flag) {
    clear_state();
  }
}

void ClipDetector::process_sample(float x) {
  if (_detect_flag.load(std::memory_order_relaxed) && std::fabs(x) > 1.0f) {
    _clip_flag.store(true, std::memory_order_relaxed);
  }
}

void ClipDetector::process_block(const float* src, long nbr_spl) {
  if (!_detect_flag.load(std::memory_order_relaxed)) {
    return;
  }
  for (long i = 0; i < nbr_spl; ++i) {
    if (std::fabs(src[i]) > 1.0f) {
      _clip_flag.store(true, std::memory_order_relaxed);
      return;
    }
    // With the latch already set, another clip would change nothing, so the scan ends.
    if (_clip_flag.load(std::memory_order_relaxed)) {
      return;
    }
  }
}

}  // namespace dsp
