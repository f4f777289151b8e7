#include "grindace/FreqShifter.h"

#include <vector>

#include "dsp/PolyphaseIir2Designer.h"

FreqShifter::FreqShifter() {
  // 40 dB, transition 0.001 of the rate: order 17, the splitter's eight coefficients.
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 40.0, 0.001);
  coefs.resize(NBR_COEFS, 0.0);
  _phase90.set_coefs(coefs);
  _filter.set_type(dsp::Filter2p::Type_HP);
  _filter.set_shape_a(0.70710677f);
  _filter.set_shape_b(1.0f);
}

void FreqShifter::set_shift(float freq, float cut_off) {
  _osc.set_freq(freq);
  _osc.normalize();
  _filter.set_freq(cut_off);
  _filter.update_eq();
}

void FreqShifter::set_sample_freq(float fs) {
  _filter.set_sample_freq(fs);
  _filter.use_filter().transform_s_to_z();
  _osc.set_sample_freq(fs);
}

void FreqShifter::kill_denormal() {
  _filter.use_filter().kill_denormal();
  _phase90.kill_denormal_out();
}

void FreqShifter::clear_buffers() {
  _filter.use_filter().clear_buffers();
  _phase90.clear_buffers();
  _osc._x = 1.0f;
  _osc._y = 0.0f;
}
