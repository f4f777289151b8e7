#include "grindace/FreqShifter.h"

#include <algorithm>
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

void FreqShifter::process_block(float out_ptr[], const float in_ptr[], long nbr_spl) {
  float a[MAX_CHUNK];
  float b[MAX_CHUNK];
  for (long pos = 0; pos < nbr_spl; pos += MAX_CHUNK) {
    const long n = std::min(MAX_CHUNK, nbr_spl - pos);
    for (long i = 0; i < n; ++i) {
      b[i] = _filter.use_filter().process_sample_nd(in_ptr[pos + i]);
    }
    _phase90.process_block(a, b, b, n);
    for (long i = 0; i < n; ++i) {
      const float c = _osc._x;
      const float s = _osc._y;
      _osc.step();
      out_ptr[pos + i] = b[i] * c + a[i] * s;
    }
  }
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
