#pragma once
// Window from a coefficient generator G, which maps a position in (-1, 1) to a weight. The
// positions are spaced 2 / (n + 1) apart around 0, so the zero end points at -1 and 1 fall just
// outside the n values.

#include "dsp/WinInterface.h"

namespace dsp {

template <class G>
class WinGeneric : public WinInterface {
public:
  G& use_gen() { return _gen; }
  const G& use_gen() const { return _gen; }

protected:
  // Nothing for a count below 1.
  void do_make_win(double* data, long nbr_spl) override {
    const double c = double(nbr_spl - 1) * 0.5;
    const double step = 2.0 / double(nbr_spl + 1);
    for (long i = 0; i < nbr_spl; ++i) {
      data[i] = _gen((double(i) - c) * step);
    }
  }

private:
  G _gen;
};

}  // namespace dsp
