#pragma once
// Four-term cosine sum with a continuous first derivative: 1 at 0, 0 at -1 and 1.

namespace dsp {

class WinCoefGenBHMinLobe {
public:
  virtual ~WinCoefGenBHMinLobe() = default;
  virtual double operator()(double x) const;
};

}  // namespace dsp
