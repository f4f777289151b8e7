#pragma once

#include <cstdint>

#include "dsp/InterpFncPeriodic.h"

namespace dsp {

// Table LFO: ten waveform kinds over a position counted in 16 segments per period, the
// sines read from a spline table. The owner writes _type, _amp, _sample_freq and _period
// and then calls update_param; the value is not scaled by _amp here.
class Lfo {
public:
  struct SinFnc {
    double operator()(double x) const;  // sin(2 pi x), x in periods
  };
  using SinTable = InterpFncPeriodic<4, SinFnc>;

  // "Sine", "Triangle", "Square", "Ramp Up", "Cos Up", "Ramp Down", "Cos Down", "Random",
  // "Brown Noise", "Red Noise", then a null pointer.
  static const char* const WF_TYPE_NAME_0[11];

  Lfo();

  void update_param();
  void clear_buffers();
  void tick(long nbr_spl);
  float get_val() const;

  int _type = 0;
  float _amp = 1.0f;
  float _sample_freq = 44100;
  double _period = 0.5;
  double _pos = 0;
  double _step = 0;
  float _rnd = 0;
  std::int64_t _spl_count = 0;
  float _noise_scale = 0;
  std::int64_t _rnd_state = 1;
  float _val_1 = 0;
  float _val_2 = 0;
  float _lpf_coef = 0;

private:
  void draw();
};

}  // namespace dsp
