// Half-band resamplers (decimator with an odd coefficient count, two- and four-times
// interpolators) and the 90-degree phase pair, on rendered sines, constants and noise.

#include "dsp/Downsampler2x.h"
#include "dsp/FFTReal.h"
#include "dsp/Phase90Iir.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/Upsampler2x.h"
#include "dsp/Upsampler4x.h"

#include "PhaseMeasure.h"
#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double fs = 44100.0;
constexpr double attenuation = 69.0;

// The distortion effect's oversampling designs: a wide stage next to the 4x rate and a narrow
// one next to the base rate.
std::vector<double> design(double transition) {
  std::vector<double> c;
  dsp::PolyphaseIir2Designer::compute_coefs(c, attenuation, transition);
  return c;
}

const std::vector<double> coefs_wide = design(0.2);    // 3 coefficients
const std::vector<double> coefs_narrow = design(0.01);  // 8 coefficients

TEST(Downsampler2xOdd, ZeroCoefficientsDelayEachChain) {
  // Chain of in[1]: two sections, two calls late; chain of in[0]: one section, one call late.
  dsp::Downsampler2x<3> ds;
  std::vector<float> in(40);
  for (size_t i = 0; i < in.size(); ++i) {
    in[i] = float(i * i % 17) - 3.0f;
  }
  for (int call = 0; call < 20; ++call) {
    const float out = ds.process_sample(in.data() + 2 * call);
    const float a = (call >= 2) ? in[size_t(2 * (call - 2) + 1)] : 0.0f;
    const float b = (call >= 1) ? in[size_t(2 * (call - 1))] : 0.0f;
    ASSERT_EQ(out, 0.5f * (a + b)) << call;
  }
}

TEST(Downsampler2xOdd, ClearedDecimatorGivesZeros) {
  dsp::Downsampler2x<3> ds;
  ds.set_coefs(coefs_wide);
  const auto x = dsptest::noise(512, 3);
  std::vector<float> y(256);
  ds.process_block(y.data(), x.data(), 256);
  ds.clear_buffers();
  EXPECT_TRUE(ds.check_denormal());
  const std::vector<float> zeros(512, 0.0f);
  ds.process_block(y.data(), zeros.data(), 256);
  for (float v : y) {
    ASSERT_EQ(v, 0.0f);
  }
  EXPECT_TRUE(ds.check_denormal());

  // A denormal in the last section of the later sample's chain is seen.
  dsp::Downsampler2x<3> dz;
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float p0[2] = {0.0f, tiny};
  const float p1[2] = {-1.0f, -1.0f};
  dz.process_sample(p0);
  EXPECT_TRUE(dz.check_denormal());
  dz.process_sample(p1);
  EXPECT_FALSE(dz.check_denormal());
}

// The block loop takes four outputs a turn after a lead-in; every length, also in place, gives
// the pair-by-pair result.
// PAIRED: the three sections' block with its pair as lanes (process_block_paired).
template <int NC, bool PAIRED = false>
void check_block_equals_samples(const std::vector<double>& coefs) {
  const auto x = dsptest::noise(64, 17);
  for (long n = 0; n <= 13; ++n) {
    dsp::Downsampler2x<NC> by_block, by_sample, in_place;
    by_block.set_coefs(coefs);
    by_sample.set_coefs(coefs);
    in_place.set_coefs(coefs);
    // Warm the memories first, with an odd-length block.
    std::vector<float> warm(5), warm2(5), warm3(5);
    const auto block = [](dsp::Downsampler2x<NC>& ds, float* out, const float* in, long len) {
      if constexpr (PAIRED) {
        ds.process_block_paired(out, in, len);
      } else {
        ds.process_block(out, in, len);
      }
    };
    block(by_block, warm.data(), x.data(), 5);
    block(in_place, warm3.data(), x.data(), 5);
    for (int i = 0; i < 5; ++i) {
      warm2[size_t(i)] = by_sample.process_sample(x.data() + 2 * i);
    }
    std::vector<float> y(size_t(n) + 1, 5.0f), y_ref(size_t(n) + 1, 5.0f);
    std::vector<float> buf(x.begin() + 10, x.begin() + 10 + 2 * n);
    block(by_block, y.data(), x.data() + 10, n);
    block(in_place, buf.data(), buf.data(), n);
    for (long i = 0; i < n; ++i) {
      y_ref[size_t(i)] = by_sample.process_sample(x.data() + 10 + 2 * i);
      ASSERT_EQ(y[size_t(i)], y_ref[size_t(i)]) << NC << " " << n << " " << i;
      ASSERT_EQ(buf[size_t(i)], y_ref[size_t(i)]) << NC << " " << n << " " << i;
    }
    EXPECT_EQ(y[size_t(n)], 5.0f) << "wrote past the block";
    // The memories agree too: one more pair gives the same output.
    const float pair[2] = {0.25f, -0.5f};
    const float next = by_sample.process_sample(pair);
    EXPECT_EQ(by_block.process_sample(pair), next) << NC << " " << n;
    EXPECT_EQ(in_place.process_sample(pair), next) << NC << " " << n;
  }
}

TEST(Downsampler2xOdd, BlockEqualsSampleBySample) {
  check_block_equals_samples<3>(coefs_wide);
  check_block_equals_samples<3, true>(coefs_wide);
  check_block_equals_samples<8>(coefs_narrow);
  check_block_equals_samples<1>({0.4});
}

// A count of 0 or less writes nothing and moves no memory: afterwards the resampler runs on as
// its untouched twin does. out_per_count: output samples per unit of the count.
template <class R>
void check_non_positive_counts(R r, long out_per_count) {
  R twin = r;
  const auto x = dsptest::noise(64, 2);
  std::vector<float> y(size_t(4 * out_per_count), 9.0f);
  for (long n : {0L, -1L, -3L}) {
    r.process_block(y.data(), x.data(), n);
  }
  EXPECT_EQ(y, std::vector<float>(y.size(), 9.0f));
  std::vector<float> a(size_t(16 * out_per_count)), b(a.size());
  r.process_block(a.data(), x.data(), 16);
  twin.process_block(b.data(), x.data(), 16);
  EXPECT_EQ(a, b);
}

TEST(Downsampler2xOdd, NonPositiveCountsTouchNothing) {
  dsp::Downsampler2x<3> ds;
  ds.set_coefs(coefs_wide);
  check_non_positive_counts(ds, 1);
}

// Two objects with a per-sample step giving two outputs agree on every sample of x.
template <class P>
void expect_same_pairs(P& p, P& ref, const std::vector<float>& x) {
  for (size_t n = 0; n < x.size(); ++n) {
    float a0, a1, b0, b1;
    p.process_sample(a0, a1, x[n]);
    ref.process_sample(b0, b1, x[n]);
    ASSERT_EQ(a0, b0) << n;
    ASSERT_EQ(a1, b1) << n;
  }
}

TEST(HalfBandResamplers, ShortCoefficientVectorSetsWhatItHolds) {
  const std::vector<double> other = design(0.05);  // 6 coefficients
  ASSERT_EQ(other.size(), 6u);
  const auto x = dsptest::noise(256, 5);

  // Decimator: the first two of three replaced, the third kept.
  {
    dsp::Downsampler2x<3> ds, ref;
    ds.set_coefs(coefs_wide);
    ds.set_coefs(std::vector<double>(other.begin(), other.begin() + 2));
    ref.set_coefs({other[0], other[1], coefs_wide[2]});
    std::vector<float> a(128), b(128);
    ds.process_block(a.data(), x.data(), 128);
    ref.process_block(b.data(), x.data(), 128);
    EXPECT_EQ(a, b);
  }
  // Interpolator of eight: three replaced, five kept.
  {
    dsp::Upsampler2x<8> up, ref;
    up.set_coefs(coefs_narrow);
    up.set_coefs(std::vector<double>(other.begin(), other.begin() + 3));
    std::vector<double> mixed = coefs_narrow;
    std::copy(other.begin(), other.begin() + 3, mixed.begin());
    ref.set_coefs(mixed);
    expect_same_pairs(up, ref, x);
  }
  // Phase pair: the coefficients not given stay at their construction value, 1.
  {
    std::vector<double> design_8;
    dsp::PolyphaseIir2Designer::compute_coefs(design_8, 40.0, 0.001);
    dsp::Phase90Iir<8> ph, ref;
    ph.set_coefs(std::vector<double>(design_8.begin(), design_8.begin() + 5));
    std::vector<double> mixed(8, 1.0);
    std::copy(design_8.begin(), design_8.begin() + 5, mixed.begin());
    ref.set_coefs(mixed);
    expect_same_pairs(ph, ref, x);
  }
  // An empty vector changes nothing.
  {
    dsp::Upsampler2x<3> up, ref;
    up.set_coefs(coefs_wide);
    ref.set_coefs(coefs_wide);
    up.set_coefs({});
    expect_same_pairs(up, ref, x);
  }
}

TEST(HalfBandResamplers, ZeroCoefficientInterpolatorDelaysEachChain) {
  // Three coefficients: chain 0 has two sections (c0, c2), chain 1 one (c1).
  dsp::Upsampler2x<3> up;
  const auto x = dsptest::noise(32, 9);
  for (size_t n = 0; n < x.size(); ++n) {
    float o0, o1;
    up.process_sample(o0, o1, x[n]);
    EXPECT_EQ(o0, (n >= 2) ? x[n - 2] : 0.0f) << n;
    EXPECT_EQ(o1, (n >= 1) ? x[n - 1] : 0.0f) << n;
  }
}

dsp::Upsampler4x<3, 8> make_up4() {
  dsp::Upsampler4x<3, 8> up;
  up.use_stage_2x_4x().set_coefs(coefs_wide);
  up.use_stage_1x_2x().set_coefs(coefs_narrow);
  return up;
}

TEST(HalfBandResamplers, Upsampler4xOfAConstant) {
  for (float c : {1.0f, -0.3f, 0.0f}) {
    auto up = make_up4();
    const std::vector<float> x(1000, c);
    std::vector<float> y(4000);
    up.process_block(y.data(), x.data(), 1000);
    for (size_t i = 3600; i < 4000; ++i) {
      ASSERT_NEAR(y[i], c, 2e-6f) << c << " " << i;
    }
  }
}

TEST(HalfBandResamplers, Upsampler4xNonPositiveCountsTouchNothing) {
  check_non_positive_counts(make_up4(), 4);
}

// Largest spectral line outside +-guard Hz around the given tone, and the tone's own level,
// both as amplitudes, from a Hann-windowed transform.
struct Spectrum {
  double tone;
  double rest;
};

Spectrum measure_spectrum(const float* x, long len, double rate, double tone, double guard) {
  dsp::FFTReal<float> fft(len);
  std::vector<float> w(static_cast<size_t>(len)), f(static_cast<size_t>(len));
  double wsum = 0;
  for (long i = 0; i < len; ++i) {
    const double h = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(len));
    w[size_t(i)] = float(h * x[i]);
    wsum += h;
  }
  fft.do_fft(f.data(), w.data());
  double rest = 0;
  for (long m = 1; m < len / 2; ++m) {
    const double mag = std::hypot(double(f[size_t(m)]), double(f[size_t(len / 2 + m)])) * 2.0 / wsum;
    const double freq = double(m) * rate / double(len);
    if (std::abs(freq - tone) > guard) {
      rest = std::max(rest, mag);
    }
  }
  return {dsptest::tone_amp(x, len, tone, rate), rest};
}

TEST(HalfBandResamplers, FourTimesUpAndTwiceDown) {
  for (double tone : {1000.0, 7000.0, 15000.0}) {
    auto up = make_up4();
    dsp::Downsampler2x<3> down_4x_2x;
    dsp::Downsampler2x<8> down_2x_1x;
    down_4x_2x.set_coefs(coefs_wide);
    down_2x_1x.set_coefs(coefs_narrow);

    const long len = 16384;
    const long settle = 4096;
    const long total = settle + len;
    const auto x = dsptest::make_sine(tone, fs, total, 0.5);
    std::vector<float> y4(size_t(total * 4)), y2(size_t(total * 2)), y1(static_cast<size_t>(total));
    // In blocks, as an owner runs them.
    for (long pos = 0; pos < total; pos += 256) {
      up.process_block(y4.data() + pos * 4, x.data() + pos, 256);
      down_4x_2x.process_block(y2.data() + pos * 2, y4.data() + pos * 4, 512);
      down_2x_1x.process_block(y1.data() + pos, y2.data() + pos * 2, 256);
    }

    // At four times the rate: the tone at its level, images below the design attenuation.
    const auto s4 = measure_spectrum(y4.data() + settle * 4, len * 4, fs * 4, tone, 200.0);
    EXPECT_NEAR(dsptest::to_db(s4.tone / 0.5), 0.0, 0.01) << tone;
    EXPECT_LT(dsptest::to_db(s4.rest / 0.5), -attenuation) << tone;

    // Back at the base rate.
    const auto s1 = measure_spectrum(y1.data() + settle, len, fs, tone, 200.0);
    EXPECT_NEAR(dsptest::to_db(s1.tone / 0.5), 0.0, 0.01) << tone;
    EXPECT_LT(dsptest::to_db(s1.rest / 0.5), -attenuation) << tone;
  }
}

TEST(Phase90Iir, EqualLevelsNinetyDegreesApart) {
  std::vector<double> c;
  dsp::PolyphaseIir2Designer::compute_coefs(c, 40.0, 0.001);
  ASSERT_EQ(c.size(), 8u);
  double worst_phase = 0;
  double worst_level = 0;
  for (double f : dsptest::log_freqs(30.0, 22000.0, 48)) {
    dsp::Phase90Iir<8> ph;
    ph.set_coefs(c);
    const long settle = 22050;
    const long len = 16384;
    const auto x = dsptest::make_sine(f, fs, settle + len, 0.5);
    std::vector<float> a(x.size()), b(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      ph.process_sample(a[i], b[i], x[i]);
    }
    const auto pa = dsptest::tone_phasor(a.data() + settle, len, f, fs);
    const auto pb = dsptest::tone_phasor(b.data() + settle, len, f, fs);
    // Chain 0 leads chain 1 by a quarter turn.
    worst_phase = std::max(worst_phase, std::abs(dsptest::phase_deg(pa, pb) - 90.0));
    worst_level = std::max(worst_level, std::abs(dsptest::to_db(std::abs(pa) / std::abs(pb))));
    EXPECT_NEAR(std::abs(pa), 0.5, 1e-4) << f;
    // Two sines a quarter turn apart: their product averages to nothing.
    double corr = 0;
    for (long i = settle; i < settle + len; ++i) {
      corr += double(a[size_t(i)]) * double(b[size_t(i)]);
    }
    EXPECT_LT(std::abs(corr / double(len)) / 0.125, 0.02) << f;
  }
  EXPECT_LT(worst_phase, 0.7);
  EXPECT_LT(worst_level, 0.001);
  std::printf("Phase90Iir<8>, 40 dB / 0.001, 30 Hz to 22 kHz at 44.1 kHz: worst phase error %.3f degrees, "
              "worst level difference %.5f dB\n", worst_phase, worst_level);
}

TEST(Phase90Iir, FreshPairPassesAndDelays) {
  // Coefficient 1 everywhere: chain 0 gives the input, chain 1 the input one sample late (to
  // the float rounding of y = s + y[n-2] - s[n-2]).
  dsp::Phase90Iir<8> ph;
  const auto x = dsptest::noise(32, 13);
  for (size_t n = 0; n < x.size(); ++n) {
    float a, b;
    ph.process_sample(a, b, x[n]);
    EXPECT_NEAR(a, x[n], 1e-6f) << n;
    EXPECT_NEAR(b, (n >= 1) ? x[n - 1] : 0.0f, 1e-6f) << n;
  }
}

}  // namespace
