/*
 * Ties the gain parameter to the flag process_in_line tests before reusing a held gain, and wraps
 * the shaping loop in callable functions.
 */
#include "gaspwell/DistoStage.h"

int DistoStage::init(rezi::PluginInternal& plugin) {
  auto* gain = new ParamDistoGain;
  rezi::PluginInternal::ParamSPtr gain_sp(gain);
  static_cast<rezi::NormalizedParamInterface*>(gain)->init(1.0, 0);
  _gain.init(gain_sp, plugin, 100);
  _gain.set_notified(&_flag);
  _gain.set_wake(&_flag);
  _gain.set_inertia_time(0.005f);
  return 0;
}

void DistoStage::set_sample_freq(float fs) {
  // Makes the next sub-block tick the gain again instead of reusing _held.
  _settled = false;
  _sample_freq = fs;
  _gain.set_sample_freq(fs);
}

void DistoStage::process_distortion(float* buf, long nbr_spl) {
  // Only the curve acts: 0.5 leaves near tanh(0.5), about 0.46.
  gain_mixing::HeldGain unity{_mm_set1_ps(1.0f), 1.0f};
  float* const b[1] = {buf};
  shape<1>(b, nbr_spl, unity);
}

void DistoStage::process(float** buf_arr, long nbr_spl) { process_in_line(buf_arr, _nbr_chn, nbr_spl); }
