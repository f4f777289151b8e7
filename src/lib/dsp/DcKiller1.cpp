/*
 * A high-pass usable at 44100 Hz from construction; the digital coefficients depend on the rate,
 * so each change repeats the transform.
 */
#include "dsp/DcKiller1.h"

namespace dsp {

DcKiller1::DcKiller1() {
  static constexpr float b[2] = {0.0f, 1.0f};
  static constexpr float a[2] = {1.0f, 1.0f};
  _filter.set_s_eq(b, a);
  _filter.set_freq(5.0f);
  _filter.set_sample_freq(44100.0f);
  _filter.transform_s_to_z();
}

void DcKiller1::set_sample_freq(float fs) {
  _filter.set_sample_freq(fs);
  _filter.transform_s_to_z();
}

}  // namespace dsp
