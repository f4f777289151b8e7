#pragma once

#include "zolt/dsp/wnd/WndInterface.h"

namespace zolt::dsp::wnd {

// Kaiser-Bessel-derived window: for an even length, data[i]^2 + data[i + len/2]^2 = 1.
class Kaiser : public WndInterface {
public:
  explicit Kaiser(double alpha) : _alpha(alpha) {}

  void set_alpha(double alpha) { _alpha = alpha; }
  double get_alpha() const { return _alpha; }

  // Modified Bessel function of the first kind, order 0, by its power series.
  static double compute_i0(double x);
  // Kaiser kernel at pos over the half length len/2.
  static double compute_wp(long pos, long len, float alpha);

protected:
  void do_make_win(double* data, long nbr_spl) override;

private:
  double _alpha;
};

}  // namespace zolt::dsp::wnd
