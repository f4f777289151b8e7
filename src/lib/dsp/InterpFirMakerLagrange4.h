#pragma once

namespace dsp {

// Taps of the 4-point Lagrange interpolator. Nodes 0..3 lie one sample apart; the value is
// taken at position 1 + x (0 <= x < 1), between nodes 1 and 2.
template <class T>
class InterpFirMakerLagrange4 {
public:
  static constexpr int NBR_TAPS = 4;
  static void make_interpolator(T h[4], T x) {
    const T xm1 = x - T(1);
    const T xm2 = x - T(2);
    const T xp1 = x + T(1);
    h[0] = -x * xm1 * xm2 * T(1.0 / 6);
    h[1] = xp1 * xm1 * xm2 * T(0.5);
    h[2] = -x * xp1 * xm2 * T(0.5);
    h[3] = x * xp1 * xm1 * T(1.0 / 6);
  }
};

}  // namespace dsp
