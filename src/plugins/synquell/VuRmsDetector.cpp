/*
 * Feeds each block's RMS value to the peak follower and publishes the result in a relaxed atomic,
 * which the editor can read without a lock.
 */
#include "VuRmsDetector.h"

void VuRmsDetector::set_sample_freq(float fs) {
  _rms.set_sample_freq(fs);
  _peak.set_sample_freq(fs);
}

void VuRmsDetector::set_analysis_time(float ms) {
  _peak.set_attack_time(0);
  _peak.set_hold_time(0);
  _peak.set_release_time(ms * 0.001f);
  _peak.update_param();
}

void VuRmsDetector::process(const float* buf, int nbr_spl) {
  if (is_active()) {
    if (nbr_spl > 0) {
      const float rms = _rms.analyse_block(buf, nbr_spl);
      _val.store(_peak.process_block(rms, nbr_spl), std::memory_order_relaxed);
    }
  } else {
    // While switched off the meter reads 0, but both detectors keep their state until they run
    // again or are cleared.
    _val.store(0.0f, std::memory_order_relaxed);
  }
}

void VuRmsDetector::clear_buffers() {
  _val.store(0.0f, std::memory_order_relaxed);
  _rms.clear_buffers();
  _peak.clear_buffers();
}
