#pragma once

#include "zolt/dsp/wnd/WndInterface.h"

namespace zolt::dsp::wnd {

// Periodic Hann window times a Poisson decay e^(-alpha |x|), x running from -1 at the first point.
class HannPoisson : public WndInterface {
public:
  explicit HannPoisson(double alpha) : _alpha(alpha) {}

  void set_alpha(double alpha) { _alpha = alpha; }
  double get_alpha() const { return _alpha; }

protected:
  void do_make_win(double* data, long nbr_spl) override;

private:
  double _alpha;
};

}  // namespace zolt::dsp::wnd
