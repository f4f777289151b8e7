/*
 * Computes each sample of a sine sweep from its absolute position, without stored phase, so a
 * sweep written in several blocks joins up.
 */
#include "zolt/dsp/SweepingSin.h"

#include <cmath>
#include <numbers>

namespace zolt::dsp {

SweepingSin::SweepingSin(double sample_freq, double freq_beg, double freq_end)
    : _sample_freq(sample_freq), _freq_beg(freq_beg), _freq_end(freq_end) {}

void SweepingSin::generate(float* data, long len, long pos, long nbr_spl) const {
  if (len <= 0) {
    return;
  }
  const double w = 2 * std::numbers::pi * _freq_beg / _sample_freq;
  // Equal frequencies would make c zero and scale a division by zero, hence the separate branch.
  if (_freq_beg != _freq_end) {
    const double c = std::log(_freq_end / _freq_beg) / double(len);
    const double scale = w / c;
    for (long i = 0; i < nbr_spl; ++i) {
      const double n = double(pos + i);
      data[i] = float(std::sin(scale * (std::exp(c * n) - 1)));
    }
  } else {
    for (long i = 0; i < nbr_spl; ++i) {
      data[i] = float(std::sin(double(pos + i) * w));
    }
  }
}

}  // namespace zolt::dsp
