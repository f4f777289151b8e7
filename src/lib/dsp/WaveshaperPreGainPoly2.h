#pragma once

#include <cmath>

namespace dsp {

// Soft saturation of an integrator state: x * (pre_gain - |x| * NUM / DEN). Below the knee it
// is a gain slightly above 1, large values are pulled back, so a resonant loop stays bounded.
template <int NUM, int DEN>
class WaveshaperPreGainPoly2 {
public:
  static constexpr float SHAPE = float(NUM) / float(DEN);

  void set_pre_gain(float g) { _pre_gain = g; }
  float get_pre_gain() const { return _pre_gain; }
  static float process_sample(float x, float pre_gain) {
    return x * (pre_gain - std::fabs(x) * SHAPE);
  }
  float process_sample(float x) const { return process_sample(x, _pre_gain); }

private:
  float _pre_gain = 1.0f;
};

}  // namespace dsp
