/*
 * A random generator advances once per sample and, when its state falls below _click_threshold,
 * draws a new level and cutoff. The filtered level is added to the signal ahead of the table, and
 * the threshold is recomputed whenever the parameter or the sample rate changes.
 */
#include "grindace/DistoDspClick.h"

#include "dsp/LcgNext.h"

DistoDspClick::DistoDspClick() {
  Table::init_coef();
  const float b[3] = {1, 0, 0};
  const float a[3] = {1, float(M_SQRT2), 1};
  _filter.set_s_eq(b, a);
  _filter.set_freq(1000);
  _filter.set_sample_freq(_sample_freq);
  do_clear_buffers();
  update_click_proba();
}

float DistoDspClick::transfer(float v) {
  _trigger_state = dsp::min_std_next(_trigger_state);
  if (_trigger_state < _click_threshold) {
    _gauss.gen_val();  // the click's length deviate; the level holds until the next click
    const float q = _gauss.gen_val();
    _click_level = q * std::fabs(q) * 0.0625f;
    // The state that triggered is small by definition, so the cutoff needs a fresh draw; u = 0.5
    // then gives 0.07125 of the rate.
    _trigger_state = dsp::min_std_next(_trigger_state);
    const float u = float(double(_trigger_state) * (1.0 / 2147483648.0));
    _filter.set_freq((0.01f + 0.49f * u * u * u) * _sample_freq);
    _filter.transform_s_to_z();
  }
  const float f = _filter.process_sample(_click_level);
  return Table::eval(v + _pre_gain * f);
}

void DistoDspClick::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _filter.set_sample_freq(fs);
  _filter.transform_s_to_z();
  update_click_proba();
}

void DistoDspClick::do_set_additional_parameter(float param) {
  _param = param;
  update_click_proba();
}

void DistoDspClick::update_click_proba() {
  constexpr double ln10000 = 9.210340371976184;
  // At _param 0 and 44100 Hz this is 4869, about one click in 441000 samples.
  _click_threshold = std::int64_t(std::exp(double(_param) * ln10000) * 0.1 / double(_sample_freq) * 2147483647.0);
}
