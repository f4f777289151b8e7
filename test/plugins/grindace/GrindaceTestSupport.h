#pragma once
// Stubs and measurements shared by the processor tests.

#include <cmath>
#include <algorithm>
#include <complex>
#include <numbers>
#include <vector>

#include "dsp/FFTReal.h"
#include "grindace/DistoDspInterface.h"
#include "lib/dsp/SignalMeasure.h"

namespace grtest {

// An algorithm whose transfer is a function of the input alone; it counts its updates and
// remembers the last rate and additional parameter it was given.
template <class F>
class StubAlgo : public DistoDspInterface {
public:
  int _nbr_update = 0;
  int _nbr_clear = 0;
  float _fs = 0;
  float _param = -1;
  float _pre_gain = 1;
  float _bias = 0;
  bool _has_param = true;

protected:
  void do_set_sample_freq(float fs) override { _fs = fs; }
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = do_process_sample(in_ptr[i]);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }
  float do_process_sample(float x) override { return F{}((x + _bias) * _pre_gain); }
  float do_process_sample_tube(float x) override { return F{}(x); }
  void do_clear_buffers() override { ++_nbr_clear; }
  void do_set_pre_gain(float g) override { _pre_gain = g; }
  void do_set_bias(float b) override { _bias = b; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float p) override { _param = p; }
  bool do_has_additional_parameter() const override { return _has_param; }
  void do_update() override { ++_nbr_update; }
};

struct Identity {
  float operator()(float x) const { return x; }
};
struct Tanh {
  float operator()(float x) const { return std::tanh(x); }
};
struct NanOut {
  float operator()(float) const { return std::nanf(""); }
};

using IdentityAlgo = StubAlgo<Identity>;
using TanhAlgo = StubAlgo<Tanh>;

// The calls an owner makes right after construction; param is the additional parameter.
inline void start(DistoDspInterface& d, float fs = 44100, float param = 0) {
  d.set_additional_parameter(param);
  d.set_bias(0);
  d.set_pre_gain(0.5f);
  d.set_sample_freq(fs);
  d.update();
}

inline std::vector<float> render(DistoDspInterface& d, const std::vector<float>& in) {
  std::vector<float> out(in.size());
  d.process_block(out.data(), in.data(), long(in.size()));
  return out;
}

// The strongest component in [f_lo, f_hi]: the largest bin of a Hann-windowed FFT over the
// signal's longest power-of-two stretch, then refined by projection around it, finally in steps of df.
struct Peak {
  double freq = 0;
  double amp = 0;
};
inline Peak find_peak(const std::vector<float>& x, double fs, double f_lo, double f_hi, double df) {
  long n = 1;
  while (n * 2 <= long(x.size())) {
    n *= 2;
  }
  std::vector<float> w(static_cast<size_t>(n)), f(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    w[size_t(i)] = float(x[size_t(i)] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n))));
  }
  dsp::FFTReal<float> fft(n);
  fft.do_fft(f.data(), w.data());
  const double bin_hz = fs / double(n);
  long best = -1;
  double best_mag = -1;
  for (long m = std::max(1L, long(f_lo / bin_hz)); m < n / 2 && double(m) * bin_hz <= f_hi; ++m) {
    const double mag = std::hypot(double(f[size_t(m)]), double(f[size_t(n / 2 + m)]));
    if (double(m) * bin_hz >= f_lo && mag > best_mag) {
      best_mag = mag;
      best = m;
    }
  }
  // Around the bin in tenths of a bin, then in steps of df around the best tenth.
  auto scan = [&](double centre, double half, double step) {
    Peak p;
    for (double fr = std::max(f_lo, centre - half); fr <= std::min(f_hi, centre + half); fr += step) {
      const double a = dsptest::tone_amp(x.data(), long(x.size()), fr, fs);
      if (a > p.amp) {
        p = {fr, a};
      }
    }
    return p;
  };
  const Peak coarse = scan(double(best) * bin_hz, bin_hz, bin_hz / 10);
  const Peak p = scan(coarse.freq, bin_hz / 10, df);
  return p;
}

}  // namespace grtest
