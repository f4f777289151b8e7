// Two-times decimator with the instrument's coefficient set, measured on sines.

#include "dsp/Downsampler2x.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

const float coefs[8] = {0.0465053543f, 0.170184255f, 0.334187388f, 0.501777649f,
                        0.650221646f,  0.772369027f, 0.871810198f, 0.957973897f};

constexpr double fs_in = 88200.0;

// Gain in dB of a sine at the given fraction of the input rate.
double gain_db(double rel_freq) {
  dsp::Downsampler2x<8> ds;
  ds.set_coefs(coefs);
  const long out_len = 32768;
  const long settle = 4096;
  const auto x = dsptest::make_sine(rel_freq * fs_in, fs_in, 2 * (out_len + settle), 1.0, 0.3);
  std::vector<float> y(size_t(out_len + settle));
  ds.process_block(y.data(), x.data(), out_len + settle);
  // The tone appears at its frequency or at its alias below half the output rate.
  double f_out = rel_freq * fs_in;
  if (f_out > fs_in / 4) {
    f_out = fs_in / 2 - f_out;
  }
  return dsptest::to_db(dsptest::tone_amp(y.data() + settle, out_len, f_out, fs_in / 2));
}

TEST(Downsampler2x, PassBandAndStopBand) {
  for (double f : {0.01, 0.1, 0.2, 0.23}) {
    EXPECT_NEAR(gain_db(f), 0.0, 0.001) << f;
  }
  for (double f : {0.27, 0.3, 0.35, 0.4, 0.45, 0.49}) {
    EXPECT_LT(gain_db(f), -91.0) << f;
  }
}

TEST(Downsampler2x, DcAndInPlace) {
  dsp::Downsampler2x<8> ds;
  ds.set_coefs(coefs);
  std::vector<float> ones(4000, 1.0f), y(2000);
  ds.process_block(y.data(), ones.data(), 2000);
  EXPECT_NEAR(y.back(), 1.0f, 1e-6f);

  // In-place decimation matches a separate output buffer.
  const auto x = dsptest::make_sine(5000, fs_in, 128);
  dsp::Downsampler2x<8> a, b;
  std::vector<double> dcoefs(coefs, coefs + 8);
  a.set_coefs(dcoefs);
  b.set_coefs(coefs);
  std::vector<float> sep(64), inplace = x;
  a.process_block(sep.data(), x.data(), 64);
  b.process_block(inplace.data(), inplace.data(), 64);
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(sep[size_t(i)], inplace[size_t(i)]) << i;
  }

  // A short coefficient vector sets what it holds and reads nothing beyond it.
  dsp::Downsampler2x<8> c;
  c.set_coefs(std::vector<double>(dcoefs.begin(), dcoefs.begin() + 3));
  std::vector<float> yc(64);
  c.process_block(yc.data(), x.data(), 64);
  for (float v : yc) {
    ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(Downsampler2x, ZeroCoefficientsDelayThePairAverage) {
  dsp::Downsampler2x<8> ds;
  std::vector<float> x(20);
  for (int i = 0; i < 20; ++i) {
    x[size_t(i)] = float(i + 1);
  }
  std::vector<float> y(10);
  ds.process_block(y.data(), x.data(), 10);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(y[size_t(i)], 0.0f);
  }
  for (int i = 4; i < 10; ++i) {
    EXPECT_EQ(y[size_t(i)], 2.0f * float(i - 4) + 1.5f) << i;
  }

  dsp::Downsampler2xInterface& itf = ds;
  EXPECT_TRUE(itf.check_denormal());
  itf.clear_buffers();
  const float tiny = std::numeric_limits<float>::denorm_min();
  // With zero coefficients the first section's output becomes its previous input.
  const float pair1[2] = {0.0f, tiny};
  const float pair2[2] = {0.0f, 0.0f};
  itf.process_sample(pair1);
  EXPECT_TRUE(itf.check_denormal());
  itf.process_sample(pair2);
  EXPECT_FALSE(itf.check_denormal());
  itf.clear_buffers();
  const float neg0[2] = {-0.0f, -0.0f};
  itf.process_sample(neg0);
  itf.process_sample(neg0);
  EXPECT_FALSE(itf.check_denormal());
  itf.clear_buffers();
  EXPECT_TRUE(itf.check_denormal());
}

}  // namespace

namespace {

// The block form runs the two chains as lanes: pair by pair it gives process_sample's bits and
// memories, for even and odd section counts, at every block length, in place too.
template <int NC>
void expect_block_is_sample_form() {
  SCOPED_TRACE(NC);
  const auto x = dsptest::make_sine(7000, fs_in, 2 * 1000, 0.9, 0.1);
  dsp::Downsampler2x<NC> blk;
  dsp::Downsampler2x<NC> spl;
  blk.set_coefs(coefs);
  spl.set_coefs(coefs);
  std::vector<float> ref(1000);
  for (size_t i = 0; i < ref.size(); ++i) ref[i] = spl.process_sample(&x[2 * i]);
  std::vector<float> y = x;
  const long lens[] = {1, 2, 3, 7, 64, 5, 300};
  long pos = 0;
  for (int k = 0; pos < 1000; ++k) {
    const long n = std::min(lens[k % 7], 1000 - pos);
    blk.process_block(y.data() + pos, y.data() + 2 * pos, n);
    pos += n;
  }
  for (size_t i = 0; i < ref.size(); ++i) ASSERT_EQ(std::bit_cast<std::uint32_t>(y[i]), std::bit_cast<std::uint32_t>(ref[i])) << i;
  // The memories carry on alike.
  const float next[2] = {0.25f, -0.5f};
  EXPECT_EQ(blk.process_sample(next), spl.process_sample(next));
}

TEST(Downsampler2x, BlocksAreTheSampleFormBitForBit) {
  expect_block_is_sample_form<3>();
  expect_block_is_sample_form<4>();
  expect_block_is_sample_form<5>();
  expect_block_is_sample_form<8>();
}

// The block forms take a section's last input from the memories of the section before it in
// its chain: each form carries on from where any other left off, with the sample form's bits
// (the block form's pieces, the sample form's and the paired one's for three sections, in
// turn at odd lengths, on a sine with a jump).
template <int NC>
void expect_forms_carry_on() {
  SCOPED_TRACE(NC);
  auto x = dsptest::make_sine(5000, fs_in, 2 * 600, 0.8, 0.2);
  for (size_t i = 500; i < 520; ++i) x[i] += 3.0f;
  dsp::Downsampler2x<NC> mixed;
  dsp::Downsampler2x<NC> spl;
  mixed.set_coefs(coefs);
  spl.set_coefs(coefs);
  const long lens[] = {5, 3, 1, 7, 2, 9};
  long pos = 0;
  for (int k = 0; pos < 600; ++k) {
    const long n = std::min(lens[k % 6], 600 - pos);
    std::vector<float> y(static_cast<size_t>(n)), ref(y.size());
    for (long i = 0; i < n; ++i) ref[size_t(i)] = spl.process_sample(&x[size_t(2 * (pos + i))]);
    if (k % 3 == 1) {
      for (long i = 0; i < n; ++i) y[size_t(i)] = mixed.process_sample(&x[size_t(2 * (pos + i))]);
    } else if constexpr (NC == 3) {
      if (k % 3 == 2) {
        mixed.process_block_paired(y.data(), &x[size_t(2 * pos)], n);
      } else {
        mixed.process_block(y.data(), &x[size_t(2 * pos)], n);
      }
    } else {
      mixed.process_block(y.data(), &x[size_t(2 * pos)], n);
    }
    for (long i = 0; i < n; ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(y[size_t(i)]), std::bit_cast<std::uint32_t>(ref[size_t(i)]))
          << pos + i;
    }
    pos += n;
  }
}

TEST(Downsampler2x, FormsCarryOnFromEachOther) {
  expect_forms_carry_on<3>();
  expect_forms_carry_on<5>();
  expect_forms_carry_on<8>();
}

}  // namespace
