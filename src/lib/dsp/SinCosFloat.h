#pragma once
// The cosine and sine of a double rounded to float, bit for bit what float(std::cos(x)) and
// float(std::sin(x)) give, at a fraction of the library's cost. x is brought into
// [-pi/64, pi/64] around the nearest multiple of pi/32 (pi/32 in three parts, the first two of
// 29 bits, so that their products with the count are exact for |x| < 2^20); the cosine and sine
// of the rest come from their series and are turned by the multiple's, from a table of the
// correctly rounded values, all within 2^-49 of the true values; the library's are within one
// unit of the double's last place. So when every double within MARGIN of the result rounds to
// one float, the library's value rounds to it too. The rest (a value near the middle between two
// floats, any value under about 2^-22, an x too large or not finite) goes to the library.

#include <cmath>
#include <cstdint>

namespace dsp {

class SinCosFloat {
public:
  // c and s set and true when the series settle both roundings; false, and neither set, when
  // the library has to decide.
  static bool try_series(double x, float& c, float& s) {
    if (!(std::fabs(x) < MAX_X)) return false;
    const double t = x * THIRTY_TWO_OVER_PI;
    const std::int64_t n = std::int64_t(t + (t < 0 ? -0.5 : 0.5));
    const double k = double(n);
    const double r = ((x - k * PIO32_1) - k * PIO32_2) - k * PIO32_3;
    const double z = r * r;
    // |r| <= pi/64: the terms left out are under 2^-57 (sine) and 2^-65 (cosine).
    const double sin_r = r + r * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040)));
    const double cos_r = 1 + z * (-0.5 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320))));
    const double* const turn = TURN[n & 63];
    const double cv = turn[0] * cos_r - turn[1] * sin_r;
    const double sv = turn[1] * cos_r + turn[0] * sin_r;
    const float c_lo = float(cv - MARGIN);
    const float s_lo = float(sv - MARGIN);
    if (c_lo != float(cv + MARGIN) || s_lo != float(sv + MARGIN)) return false;
    c = c_lo;
    s = s_lo;
    return true;
  }

  static void eval(double x, float& c, float& s) {
    if (!try_series(x, c, s)) {
      c = float(std::cos(x));
      s = float(std::sin(x));
    }
  }

private:
  static constexpr double MAX_X = 1048576.0;  // 2^20
  static constexpr double THIRTY_TWO_OVER_PI = 10.185916357881302;
  static constexpr double PIO32_1 = 0x1.921fb54p-4;
  static constexpr double PIO32_2 = 0x1.10b4611p-34;
  static constexpr double PIO32_3 = 0x1.4c4c6628b80dcp-63;
  // The series' error and the library's together stay below a quarter of it.
  static constexpr double MARGIN = 1.0 / 70368744177664;  // 2^-46
  // cos(j pi / 32) and sin(j pi / 32), j = 0 .. 63, correctly rounded.
  static constexpr double TURN[64][2] = {
      {1.0, 0.0},
      {0.9951847266721969, 0.0980171403295606},
      {0.9807852804032304, 0.19509032201612828},
      {0.9569403357322088, 0.2902846772544624},
      {0.9238795325112867, 0.3826834323650898},
      {0.881921264348355, 0.47139673682599764},
      {0.8314696123025452, 0.5555702330196022},
      {0.773010453362737, 0.6343932841636455},
      {0.7071067811865476, 0.7071067811865476},
      {0.6343932841636455, 0.773010453362737},
      {0.5555702330196022, 0.8314696123025452},
      {0.47139673682599764, 0.881921264348355},
      {0.3826834323650898, 0.9238795325112867},
      {0.2902846772544624, 0.9569403357322088},
      {0.19509032201612828, 0.9807852804032304},
      {0.0980171403295606, 0.9951847266721969},
      {0.0, 1.0},
      {-0.0980171403295606, 0.9951847266721969},
      {-0.19509032201612828, 0.9807852804032304},
      {-0.2902846772544624, 0.9569403357322088},
      {-0.3826834323650898, 0.9238795325112867},
      {-0.47139673682599764, 0.881921264348355},
      {-0.5555702330196022, 0.8314696123025452},
      {-0.6343932841636455, 0.773010453362737},
      {-0.7071067811865476, 0.7071067811865476},
      {-0.773010453362737, 0.6343932841636455},
      {-0.8314696123025452, 0.5555702330196022},
      {-0.881921264348355, 0.47139673682599764},
      {-0.9238795325112867, 0.3826834323650898},
      {-0.9569403357322088, 0.2902846772544624},
      {-0.9807852804032304, 0.19509032201612828},
      {-0.9951847266721969, 0.0980171403295606},
      {-1.0, 0.0},
      {-0.9951847266721969, -0.0980171403295606},
      {-0.9807852804032304, -0.19509032201612828},
      {-0.9569403357322088, -0.2902846772544624},
      {-0.9238795325112867, -0.3826834323650898},
      {-0.881921264348355, -0.47139673682599764},
      {-0.8314696123025452, -0.5555702330196022},
      {-0.773010453362737, -0.6343932841636455},
      {-0.7071067811865476, -0.7071067811865476},
      {-0.6343932841636455, -0.773010453362737},
      {-0.5555702330196022, -0.8314696123025452},
      {-0.47139673682599764, -0.881921264348355},
      {-0.3826834323650898, -0.9238795325112867},
      {-0.2902846772544624, -0.9569403357322088},
      {-0.19509032201612828, -0.9807852804032304},
      {-0.0980171403295606, -0.9951847266721969},
      {0.0, -1.0},
      {0.0980171403295606, -0.9951847266721969},
      {0.19509032201612828, -0.9807852804032304},
      {0.2902846772544624, -0.9569403357322088},
      {0.3826834323650898, -0.9238795325112867},
      {0.47139673682599764, -0.881921264348355},
      {0.5555702330196022, -0.8314696123025452},
      {0.6343932841636455, -0.773010453362737},
      {0.7071067811865476, -0.7071067811865476},
      {0.773010453362737, -0.6343932841636455},
      {0.8314696123025452, -0.5555702330196022},
      {0.881921264348355, -0.47139673682599764},
      {0.9238795325112867, -0.3826834323650898},
      {0.9569403357322088, -0.2902846772544624},
      {0.9807852804032304, -0.19509032201612828},
      {0.9951847266721969, -0.0980171403295606},
  };
};

}  // namespace dsp
