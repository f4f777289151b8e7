// The voice's pitch and feedback gain (ModifierOct4::times_exp, whose exp comes from a table and
// a polynomial over most of its range) against libm's exp, each as the voice makes its argument
// and rounds its result to a float: the same float, bit for bit; and the squares of its points
// of the unit circle against std::complex's product.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>

#include "gaspwell/ComplexMath.h"
#include "gaspwell/GaspwellParams.h"

namespace {

constexpr double LN2 = 0.6931471805599453;

struct ExpCheck {
  long nbr_checked = 0;
  void operator()(double b, double z) {
    const float got = float(ModifierOct4::times_exp(b, z));
    const float want = float(b * std::exp(z));
    if (std::isnan(want)) {
      ASSERT_TRUE(std::isnan(got)) << "base " << b << " exponent " << z;
    } else {
      ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << "base " << b << " exponent " << z;
    }
    ++nbr_checked;
  }
};

}  // namespace

// The three forms: the feedback gain e^(ln a x 160 / f) (the exponent a float), the MIDI pitch
// 440 x 2^(x / 12) (x a float) and the comb frequency c x 2^o, over their ranges and past the
// table's reach (|z| > 3), the ends, and arguments whose table value lies near a point halfway
// between two floats, where libm's must be taken.
TEST(GaspwellVoicePitchExp, ThePitchAndTheFeedbackRoundAsLibmsExpGivesThem) {
  ExpCheck check;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> amount(1e-4f, 1.0f);
  std::uniform_real_distribution<float> freq(20.0f, 96000.0f);
  std::uniform_real_distribution<float> note(-60.0f, 140.0f);
  std::uniform_real_distribution<float> octaves(-5.0f, 5.0f);
  std::uniform_real_distribution<float> comb(20.0f, 20000.0f);
  for (int i = 0; i < 200000; ++i) {
    check(1, double(std::log(amount(rng)) * 160 / freq(rng)));
    check(440, double(note(rng)) * (LN2 / 12));
    check(double(comb(rng)), double(octaves(rng)) * LN2);
  }
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double z : {0.0, -0.0, 3.0, -3.0, 3.0000000000000004, -3.0000000000000004, 40.0, -40.0, inf, -inf, nan}) {
    for (double b : {1.0, 440.0, 20.0, 19999.0}) check(b, z);
  }
  // Near a point halfway between two floats: (ln a, f), x, (c, o).
  const float fdbk_near[][2] = {{-0.0921195373f, 2644.64917f},
                                {-1.8158282f, 5798.57178f},
                                {-0.383265018f, 10976.9033f},
                                {-0.859556258f, 5027.55176f}};
  for (const auto& c : fdbk_near) check(1, double(c[0] * 160 / c[1]));
  check(440, double(1.37782109f) * (LN2 / 12));
  const float comb_near[][2] = {{3614.87231f, -1.9142592f},
                                {2744.85132f, 2.08463383f},
                                {3381.58398f, 1.27256632f},
                                {982.684143f, 2.94753742f}};
  for (const auto& c : comb_near) check(double(c[0]), double(c[1]) * LN2);
  // Every note value in a stretch.
  const uint32_t x0 = std::bit_cast<uint32_t>(1.0f);
  for (uint32_t x = x0; x < x0 + 400000; ++x) {
    check(440, double(std::bit_cast<float>(x)) * (LN2 / 12));
    check(440, -double(std::bit_cast<float>(x)) * (LN2 / 12));
  }
  EXPECT_GT(check.nbr_checked, 1000000);
}

// The squares of the points of the unit circle at which the voice takes its feedback filters'
// responses (complex_math::square_finite) against std::complex's product, over the angles of
// every pitch at every rate and past them: the same parts, bit for bit.
TEST(GaspwellVoicePitchExp, TheCirclesSquaresAreStdComplexsProduct) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> angle(-7.0, 7.0);
  const auto check = [](double w) {
    const std::complex<double> z = complex_math::unit_phasor(-w);
    const std::complex<double> got = complex_math::square_finite(z);
    const std::complex<double> want = z * z;
    ASSERT_EQ(std::bit_cast<uint64_t>(got.real()), std::bit_cast<uint64_t>(want.real())) << "angle " << w;
    ASSERT_EQ(std::bit_cast<uint64_t>(got.imag()), std::bit_cast<uint64_t>(want.imag())) << "angle " << w;
  };
  for (int i = 0; i < 200000; ++i) check(angle(rng));
  for (double w : {0.0, -0.0, 1e-300, 3.141592653589793, 1.5707963267948966, 2 * 3.141592653589793 * 20 / 384000}) {
    check(w);
  }
}
