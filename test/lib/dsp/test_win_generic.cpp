// The four-term cosine window made through the window interface.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/WinCoefGenBHMinLobe.h"
#include "dsp/WinGeneric.h"
#include "support/AllocCounter.h"

namespace {

// Builds windows through the dsp::WinInterface base and checks their values, symmetry and rise,
// then that a count below one writes nothing and that filling a ready buffer allocates nothing.
std::vector<double> make(long n) {
  dsp::WinGeneric<dsp::WinCoefGenBHMinLobe> win;
  dsp::WinInterface& w = win;
  std::vector<double> v(static_cast<size_t>(n));
  w.make_win(v.data(), n);
  return v;
}

}  // namespace

TEST(WinGeneric, ShortWindows) {
  EXPECT_EQ(make(1), std::vector<double>{1.0});
  const auto w3 = make(3);
  EXPECT_NEAR(w3[0], 0.211536, 1e-12);
  EXPECT_EQ(w3[1], 1.0);
  EXPECT_NEAR(w3[2], 0.211536, 1e-12);
  // The shape is zero at -1 and 1 while the three-point ends above are 0.211536, so the samples
  // lie inside that interval.
  const dsp::WinCoefGenBHMinLobe g;
  EXPECT_NEAR(g(1.0), 0.0, 1e-12);
  EXPECT_NEAR(g(-1.0), 0.0, 1e-12);
}

TEST(WinGeneric, SymmetricAndWithinZeroToOne) {
  for (long n : {2L, 4L, 5L, 16L, 17L, 255L, 4096L}) {
    const auto w = make(n);
    for (long i = 0; i < n; ++i) {
      ASSERT_GT(w[size_t(i)], 0.0) << n << " " << i;
      ASSERT_LE(w[size_t(i)], 1.0) << n << " " << i;
      ASSERT_NEAR(w[size_t(i)], w[size_t(n - 1 - i)], 1e-15) << n << " " << i;
    }
    // Rising to the middle.
    for (long i = 1; i <= (n - 1) / 2; ++i) {
      // An even length has two equal middle points, which the bound leaves out: n = 4 compares
      // only w[1] with w[0], n = 5 goes on to w[2].
      ASSERT_GT(w[size_t(i)], w[size_t(i - 1)]) << n << " " << i;
    }
  }
  // The 16-point window: about 0.002 at its ends, close to 1 in its middle.
  const auto w16 = make(16);
  EXPECT_NEAR(w16[0], 0.002, 0.001);
  EXPECT_GT(w16[7], 0.98);
}

TEST(WinGeneric, CountBelowOneWritesNothing) {
  dsp::WinGeneric<dsp::WinCoefGenBHMinLobe> win;
  double v[2] = {7.0, 7.0};
  for (long n : {0L, -1L, -100L}) {
    win.make_win(v, n);
    EXPECT_EQ(v[0], 7.0);
    EXPECT_EQ(v[1], 7.0);
  }
  zolt::test::AllocCounter count;
  std::vector<double> buf(1024);
  // Read after buf is made, so that buffer's own allocation stays out of the comparison.
  const auto before = count.count();
  win.make_win(buf.data(), 1024);
  EXPECT_EQ(count.count(), before);
}
