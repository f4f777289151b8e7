#pragma once
// BiquadS::transform_s_to_z_band_pass for a band-pass whose frequency moves by a little from one
// design to the next (a frequency LFO's sweep): the tangent of the prewarp from the tangent of
// a point near it, libm's, kept, and a series for the tangent of the distance to it, rather than
// a libm call at each design.
//
// With x0 and t0 = tan(x0) (libm's, within 1 ulp of the tangent) and h = x - x0 (exact, h at
// most x0 / 2 and 1 / 64, x0 at most 1), tan(x) = (t0 + tan h) / (1 - t0 tan h), tan h a series
// to h^9: the prewarp k = 1 / tan(x) comes out within 2^-49 of the one the mapping takes (its
// libm tangent within 1 ulp too), and each coefficient, worked out from it in the mapping's own
// steps, within 2^-45 of the mapping's (b0 relative, the other two, below 2, absolute). Where a
// margin of 2^-42 around the double still rounds to one float, that float is the mapping's;
// elsewhere (about once in 2^16 designs) the mapping itself is taken.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

#include "dsp/BiquadS.h"

class BandPassPrewarp {
public:
  // The z equations transform_s_to_z_band_pass writes into filt, a band-pass prototype as
  // Filter2p writes it (b = 0, b1, 0 and a = 1, a1, 1), bit for bit; false where it wrote them.
  bool map(dsp::BiquadS& filt) {
    const double fs = double(filt.get_sample_freq());
    const double f0 = double(filt.get_freq());
    const float sb = filt.use_s_eq_b()[1];
    const float sa = filt.use_s_eq_a()[1];
    // The frequency inside the clamp's range (FilterSTransform::clamp_freq, which then leaves
    // it as it is) and both terms finite and positive: the mapping's own short form.
    if (f0 > fs * 1e-4 && f0 <= fs * 0.4999 && sb > 0 && sa > 0 && sb <= FLT_MAX && sa <= FLT_MAX) {
      const double x = std::numbers::pi * f0 / fs;
      double h = x - _x0;
      if (!(std::fabs(h) <= _h_max)) {
        if (!(x <= 1)) {
          filt.transform_s_to_z_band_pass();
          return false;
        }
        // A new point at x: its own design takes k = 1 / t0, as the mapping does.
        _x0 = x;
        _t0 = std::tan(x);
        _h_max = std::min(1.0 / 64, 0.5 * x);
        h = 0;
      }
      const double h2 = h * h;
      const double th = h + h * (h2 * (1.0 / 3 + h2 * (2.0 / 15 + h2 * (17.0 / 315 + h2 * (62.0 / 2835)))));
      const double k = (1.0 - _t0 * th) / (_t0 + th);
      const double k2 = k * k;
      const double b1k = double(sb) * k;
      const double a1k = double(sa) * k;
      const double den = 1.0 + a1k + k2;
      const double n = 1.0 / den;
      const double r0 = b1k * n;
      const double r1 = 2.0 * (1.0 - k2) * n;
      const double r2 = (1.0 - a1k + k2) * n;
      constexpr double E = 0x1p-42;
      const double e0 = r0 * E;
      const float b0 = float(r0 - e0);
      const float a1 = float(r1 - E);
      const float a2 = float(r2 - E);
      if (b0 == float(r0 + e0) && a1 == float(r1 + E) && a2 == float(r2 + E)) {
        float* zb = filt.use_z_eq_b();
        float* za = filt.use_z_eq_a();
        zb[0] = b0;
        zb[1] = 0.0f;
        zb[2] = -b0;
        za[0] = 1.0f;
        za[1] = a1;
        za[2] = a2;
        return true;
      }
    }
    filt.transform_s_to_z_band_pass();
    return false;
  }

private:
  double _x0 = std::numeric_limits<double>::quiet_NaN();
  double _t0 = 0;
  double _h_max = -1;
};
