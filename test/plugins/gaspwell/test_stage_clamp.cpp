// The stages' clamp of the values they read (clamp_nan_hi, a min and a max) against the LFO
// modifiers' clamp it stands for (rezi::FullLfoParamBase::clamp_mod, rounded to a float), bit
// for bit, at the bounds the stages give it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "gaspwell/GaspwellParams.h"
#include "gaspwell/StageClamp.h"
#include "rezi/LfoParamBase.h"

// Every kind of double (NaNs of either sign, the infinities, the zeros, denormals) and the
// doubles next to each bound and next to the floats round each bound, for each pair of bounds.
TEST(GaspwellStageClamp, TheMinAndMaxClampAsTheModifiersClamp) {
  struct Bounds {
    double lo, hi;
  };
  const Bounds bounds[] = {{ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ}, {0, 1}, {0, 0.75}, {0.1, 0.5}};
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  long nbr_checked = 0;
  for (const Bounds& b : bounds) {
    std::vector<double> xs = {nan, -nan, inf, -inf, 0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(), 1e300, -1e300, 0.3, 7, 1000};
    for (double e : {b.lo, b.hi, double(float(b.lo)), double(float(b.hi))}) {
      double up = e;
      double down = e;
      for (int k = 0; k < 40; ++k) {
        xs.push_back(up);
        xs.push_back(down);
        up = std::nextafter(up, inf);
        down = std::nextafter(down, -inf);
      }
      xs.push_back(double(std::nextafter(float(e), float(inf))));
      xs.push_back(double(std::nextafter(float(e), -float(inf))));
    }
    for (double x : xs) {
      const float want = float(rezi::FullLfoParamBase::clamp_mod(x, b.lo, b.hi));
      const float got = clamp_nan_hi(x, b.lo, b.hi);
      ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
          << "x " << x << " in " << b.lo << " .. " << b.hi;
      ++nbr_checked;
    }
  }
  EXPECT_GT(nbr_checked, 1000);
}
