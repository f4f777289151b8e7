#pragma once
// Shaping function of the interpolated waveshaper tables: the hyperbolic tangent.

#include <cmath>

namespace dsp {

class WsInterFtorTanh {
public:
  double operator()(double x) const { return std::tanh(x); }
};

}  // namespace dsp
