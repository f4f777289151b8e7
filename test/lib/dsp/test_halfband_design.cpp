// Half-band polyphase IIR designer: coefficient sets, orders and counts, and designs measured
// through the two-times decimator on rendered sines.

#include "dsp/Downsampler2x.h"
#include "dsp/PolyphaseIir2Designer.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

typedef dsp::PolyphaseIir2Designer Designer;

struct Target {
  double attenuation;
  double transition;
};

const Target targets[] = {{20.0, 0.3}, {40.0, 0.1}, {69.0, 0.2}, {40.0, 0.01}, {60.0, 0.05},
                      {120.0, 0.1}, {69.0, 0.01}, {90.0, 0.02}, {120.0, 0.05}, {40.0, 0.001},
                      {130.0, 0.00005}};

TEST(PolyphaseIir2Designer, KnownDesigns) {
  std::vector<double> c;
  Designer::compute_coefs(c, 40.0, 0.001);
  const double expected[8] = {0.1579215, 0.4711366, 0.7251032, 0.8708226,
                              0.9422417, 0.9749765, 0.9898478, 0.9972827};
  ASSERT_EQ(c.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(c[size_t(i)], expected[i], 1e-7) << i;
  }
  double k, q;
  Designer::compute_transition_param(k, q, 0.001);
  EXPECT_EQ(Designer::compute_order(40.0, q), 17);

  Designer::compute_coefs(c, 69.0, 0.2);
  EXPECT_EQ(c.size(), 3u);
  Designer::compute_coefs(c, 69.0, 0.01);
  EXPECT_EQ(c.size(), 8u);
}

TEST(PolyphaseIir2Designer, CoefficientsInsideZeroOneAndIncreasing) {
  std::vector<double> c;
  for (const Target& s : targets) {
    Designer::compute_coefs(c, s.attenuation, s.transition);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(int(c.size()), Designer::compute_nbr_coefs_from_proto(s.attenuation, s.transition));
    for (size_t i = 0; i < c.size(); ++i) {
      EXPECT_GT(c[i], 0.0) << s.attenuation << " " << s.transition << " " << i;
      EXPECT_LT(c[i], 1.0) << s.attenuation << " " << s.transition << " " << i;
      if (i > 0) {
        EXPECT_GT(c[i], c[i - 1]) << s.attenuation << " " << s.transition << " " << i;
      }
    }
  }
}

TEST(PolyphaseIir2Designer, CountsMonotonic) {
  const double attns[] = {3.0, 10.0, 20.0, 40.0, 69.0, 90.0, 120.0, 150.0};
  const double trans[] = {0.0001, 0.001, 0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.45};
  for (double a : attns) {
    int prev = std::numeric_limits<int>::max();
    for (double t : trans) {  // wider transition: never more coefficients
      const int n = Designer::compute_nbr_coefs_from_proto(a, t);
      EXPECT_LE(n, prev) << a << " " << t;
      EXPECT_GE(n, 1);
      prev = n;
    }
  }
  for (double t : trans) {
    int prev = 0;
    for (double a : attns) {  // higher attenuation: never fewer
      const int n = Designer::compute_nbr_coefs_from_proto(a, t);
      EXPECT_GE(n, prev) << a << " " << t;
      prev = n;
    }
  }
}

TEST(PolyphaseIir2Designer, OrdersOddAndAtLeastThree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double t : {0.0001, 0.01, 0.1, 0.3, 0.49}) {
    double k, q;
    Designer::compute_transition_param(k, q, t);
    for (double a = 1.0; a <= 200.0; a += 1.0) {
      const int order = Designer::compute_order(a, q);
      EXPECT_EQ(order % 2, 1) << a << " " << t;
      EXPECT_GE(order, 3) << a << " " << t;
    }
    // Formulas without a usable value: attenuation 0 (an infinite ratio), NaN or infinite
    // arguments, and attenuations below 1 dB whose ratio comes out negative.
    for (double a : {0.0, -0.0, nan, inf, -inf, 0.5, -0.5}) {
      EXPECT_EQ(Designer::compute_order(a, q), 3) << a << " " << t;
    }
  }
  for (double q : {0.0, -0.0, 1.0, 2.0, nan, inf, -0.5}) {
    EXPECT_EQ(Designer::compute_order(40.0, q), 3) << q;
  }
  // The same through the whole design: one coefficient, finite.
  std::vector<double> c(5, 9.0);
  for (double a : {0.0, nan, 0.5}) {
    Designer::compute_coefs(c, a, 0.1);
    ASSERT_EQ(c.size(), 1u) << a;
    EXPECT_TRUE(std::isfinite(c[0])) << a;
  }
  c.assign(5, 9.0);
  Designer::compute_coefs(c, 40.0, nan);
  EXPECT_EQ(c.size(), 1u);
}

TEST(PolyphaseIir2Designer, VectorResizedToTheCount) {
  std::vector<double> c(40, 9.0);
  Designer::compute_coefs(c, 69.0, 0.2);
  EXPECT_EQ(c.size(), 3u);  // shrunk
  c.clear();
  Designer::compute_coefs(c, 69.0, 0.01);
  EXPECT_EQ(c.size(), 8u);  // grown

  // A given count: the same as the design of that count's order.
  std::vector<double> d(3, 9.0);
  Designer::compute_coefs_spec_order_tbw(d, 8, 0.01);
  EXPECT_EQ(d, c);
  for (int n : {0, -1, -100}) {
    d.assign(4, 9.0);
    Designer::compute_coefs_spec_order_tbw(d, n, 0.1);
    EXPECT_TRUE(d.empty()) << n;
  }
  Designer::compute_coefs_spec_order_tbw(d, 12, 0.05);
  ASSERT_EQ(d.size(), 12u);
  for (size_t i = 1; i < d.size(); ++i) {
    EXPECT_GT(d[i], d[i - 1]);
    EXPECT_LT(d[i], 1.0);
  }
}

// Gain in dB of the design through a decimator for a sine at rel_freq of the input rate.
template <int NC>
double decimated_gain_db(const std::vector<double>& coefs, double rel_freq) {
  dsp::Downsampler2x<NC> ds;
  ds.set_coefs(coefs);
  const long settle = 8192;
  const long len = 16384;
  const auto x = dsptest::make_sine(rel_freq, 1.0, 2 * (settle + len), 1.0, 0.3);
  std::vector<float> y(size_t(settle + len));
  ds.process_block(y.data(), x.data(), settle + len);
  // The tone comes out at its frequency or, from the stop band, at its alias.
  const double f_out = (rel_freq > 0.25) ? 0.5 - rel_freq : rel_freq;
  return dsptest::to_db(dsptest::tone_amp(y.data() + settle, len, f_out, 0.5));
}

template <int... NC>
double gain_db_for(const std::vector<double>& coefs, double rel_freq,
                   std::integer_sequence<int, NC...>) {
  double g = std::numeric_limits<double>::quiet_NaN();
  ((int(coefs.size()) == NC + 1 ? (g = decimated_gain_db<NC + 1>(coefs, rel_freq), true) : false) ||
   ...);
  return g;
}

TEST(PolyphaseIir2Designer, DesignsMeetTheirTargets) {
  std::vector<double> c;
  for (const Target& s : targets) {
    if (s.transition < 0.005) {
      continue;  // edges too narrow for a measurement of this length
    }
    Designer::compute_coefs(c, s.attenuation, s.transition);
    ASSERT_LE(c.size(), 16u);
    const double pass_end = 0.25 - s.transition / 2;
    const double stop_beg = 0.25 + s.transition / 2;
    // Power complementarity: the pass band droops at most by what the stop band lets through.
    const double ripple_db = 10.0 * std::log10(1.0 - std::pow(10.0, -s.attenuation / 10.0));
    for (double f : {0.003, 0.3 * pass_end, 0.7 * pass_end, pass_end - 0.001}) {
      const double g = gain_db_for(c, f, std::make_integer_sequence<int, 16>());
      EXPECT_GE(g, ripple_db - 2e-4) << s.attenuation << " " << s.transition << " " << f;
      EXPECT_LE(g, 2e-4) << s.attenuation << " " << s.transition << " " << f;
    }
    for (double f : {stop_beg + 0.001, stop_beg + 0.3 * (0.5 - stop_beg), 0.47, 0.497}) {
      const double g = gain_db_for(c, f, std::make_integer_sequence<int, 16>());
      EXPECT_LE(g, -s.attenuation) << s.attenuation << " " << s.transition << " " << f;
    }
  }
}

}  // namespace
