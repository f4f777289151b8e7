#pragma once
// Asymmetric shaping function of the interpolated waveshaper tables: through 0 with slope 1,
// flat at 1.30132 from about 2.7886 up and at -0.80193 from about -1.1551 down. A NaN argument
// gives the lower level.

namespace dsp {

class WsInterFtorAsym1 {
public:
  double operator()(double x) const;
};

}  // namespace dsp
