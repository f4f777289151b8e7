#pragma once

#include "zolt/dsp/wnd/WndInterface.h"

namespace zolt::dsp::wnd {

// Dolph-Chebyshev window: every side lobe at ripple_ratio (linear, 0 < r < 1) below the main lobe.
// An even length gives a leading 0 followed by the window of one point less.
class DolphCheby : public WndInterface {
public:
  explicit DolphCheby(double ripple_ratio) : _ripple_ratio(ripple_ratio) {}

  void set_ripple_ratio(double ripple_ratio) { _ripple_ratio = ripple_ratio; }
  double get_ripple_ratio() const { return _ripple_ratio; }

  // Chebyshev polynomial of the first kind, T_n(x).
  static double cheby_poly(double x, int n);

protected:
  void do_make_win(double* data, long nbr_spl) override;

private:
  double _ripple_ratio;
};

}  // namespace zolt::dsp::wnd
