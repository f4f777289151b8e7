// The 90-degree phase networks of 8, 16 and 32 coefficients behind their run-time interface,
// measured on rendered sines.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "PhaseMeasure.h"
#include "SignalMeasure.h"
#include "dsp/Phase90Iir.h"
#include "dsp/Phase90IirOptNorm.h"
#include "dsp/PolyphaseIir2Designer.h"

namespace {

constexpr double fs = 44100;

struct Design {
  int size;
  double attenuation;
  double transition;
  double f_lo;
  double max_dev_deg;
};

std::unique_ptr<dsp::Phase90IirInterface> make_net(int size) {
  switch (size) {
    case 8: return std::make_unique<dsp::Phase90IirOptNorm<8>>();
    case 16: return std::make_unique<dsp::Phase90IirOptNorm<16>>();
    default: return std::make_unique<dsp::Phase90IirOptNorm<32>>();
  }
}

// Amplitude and phase of the sine at freq in x, by a least-squares fit of cos and sin (exact
// for a steady sine, whatever the number of periods in the window).
std::complex<double> fit_sine(const float* x, long len, double freq) {
  double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;
  for (long n = 0; n < len; ++n) {
    const double ph = 2.0 * std::numbers::pi * freq * double(n) / fs;
    const double c = std::cos(ph), s = std::sin(ph);
    cc += c * c;
    ss += s * s;
    cs += c * s;
    xc += double(x[n]) * c;
    xs += double(x[n]) * s;
  }
  const double det = cc * ss - cs * cs;
  const double a = (xc * ss - xs * cs) / det;  // x = a cos + b sin = Re((a - jb) e^{j ph})
  const double b = (xs * cc - xc * cs) / det;
  return {a, -b};
}

class Phase90Networks : public ::testing::TestWithParam<Design> {};

TEST_P(Phase90Networks, FirstOutputLagsTheSecondByAQuarterTurnKeepingTheAmplitude) {
  const Design d = GetParam();
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, d.attenuation, d.transition);
  ASSERT_EQ(int(coefs.size()), d.size);
  auto net = make_net(d.size);
  net->set_coefs(coefs);
  // A slow fade-in hardly excites the long-lived poles near 0 and Nyquist.
  const long fade = 16384, settle = 8192, len = 8192, total = fade + settle + len;
  std::vector<float> in(static_cast<std::size_t>(total)), o1(in.size()), o2(in.size());
  double worst_dev = 0, worst_amp = 0;
  for (double f : dsptest::log_freqs(d.f_lo, 20000.0, 24)) {
    net->clear_buffers();
    for (long n = 0; n < total; ++n) {
      const double env = n < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * double(n) / double(fade)) : 1.0;
      in[std::size_t(n)] = float(0.5 * env * std::sin(2.0 * std::numbers::pi * f * double(n) / fs));
    }
    net->process_block(o1.data(), o2.data(), in.data(), total);
    const long start = fade + settle;
    const auto p_in = fit_sine(in.data() + start, len, f);
    const auto p1 = fit_sine(o1.data() + start, len, f);
    const auto p2 = fit_sine(o2.data() + start, len, f);
    const double dev = std::abs(dsptest::phase_deg(p1, p2) + 90.0);
    worst_dev = std::max(worst_dev, dev);
    EXPECT_LT(dev, d.max_dev_deg) << f;
    for (const auto& p : {p1, p2}) worst_amp = std::max(worst_amp, std::abs(std::abs(p) / std::abs(p_in) - 1));
  }
  EXPECT_LT(worst_amp, 1e-4);
  std::printf("%d coefficients, %.0f Hz to 20 kHz: worst deviation from 90 degrees %.4f\n", d.size, d.f_lo,
              worst_dev);
}

INSTANTIATE_TEST_SUITE_P(Designs, Phase90Networks,
                         ::testing::Values(Design{8, 40, 0.001, 100, 0.65}, Design{16, 60, 0.00005, 20, 0.11},
                                           Design{32, 130, 0.00005, 100, 0.013}));

TEST(Phase90IirOptNorm, WithoutCoefficientsTheSecondPassesAndTheFirstDelays) {
  for (int size : {8, 16, 32}) {
    auto net = make_net(size);
    const auto x = dsptest::noise(16, 5);
    for (std::size_t n = 0; n < x.size(); ++n) {
      float o1, o2;
      net->process_sample(o1, o2, x[n]);
      EXPECT_NEAR(o2, x[n], 1e-6f) << size << " " << n;
      EXPECT_NEAR(o1, n >= 1 ? x[n - 1] : 0.0f, 1e-6f) << size << " " << n;
    }
  }
}

TEST(Phase90IirOptNorm, BlockEqualsSamplesClearRestartsAndCoefsActAtOnce) {
  std::vector<double> c16, c32;
  dsp::PolyphaseIir2Designer::compute_coefs(c16, 60, 0.00005);
  dsp::PolyphaseIir2Designer::compute_coefs(c32, 130, 0.00005);
  std::vector<float> c16f(c16.begin(), c16.end());
  const auto x = dsptest::noise(256, 9);
  dsp::Phase90IirOptNorm<16> a, b, fresh;
  a.set_coefs(c16f.data());
  b.set_coefs(c16);
  fresh.set_coefs(c16);
  std::vector<float> a1(x.size()), a2(x.size());
  a.process_block(a1.data(), a2.data(), x.data(), long(x.size()));
  for (std::size_t n = 0; n < x.size(); ++n) {
    float b1, b2;
    b.process_sample(b1, b2, x[n]);
    EXPECT_EQ(a1[n], b1) << n;
    EXPECT_EQ(a2[n], b2) << n;
  }
  // After a clear the network behaves as a fresh one.
  a.clear_buffers();
  for (std::size_t n = 0; n < 64; ++n) {
    float p1, p2, q1, q2;
    a.process_sample(p1, p2, x[n]);
    fresh.process_sample(q1, q2, x[n]);
    EXPECT_EQ(p1, q1) << n;
    EXPECT_EQ(p2, q2) << n;
  }
  // New coefficients between two samples: the next output differs, the memories are kept
  // (the same step on a cleared copy gives another output).
  dsp::Phase90IirOptNorm<16> c = fresh;
  float f1, f2, c1, c2;
  fresh.process_sample(f1, f2, 0.3f);
  std::vector<double> other(c32.begin(), c32.begin() + 16);
  c.set_coefs(other);
  c.process_sample(c1, c2, 0.3f);
  EXPECT_NE(f2, c2);
  dsp::Phase90IirOptNorm<16> cleared;
  cleared.set_coefs(other);
  float z1, z2;
  cleared.process_sample(z1, z2, 0.3f);
  EXPECT_NE(c2, z2);
}

// The block path against the sample path, bit for bit, over noise cut into blocks of lengths
// around the vector path's shortest and longer, odd and even, with the input in either output
// or apart, and single samples between blocks.
template <int NC>
void expect_block_path_is_sample_path(double attenuation) {
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, attenuation, 0.00005);
  dsp::Phase90Iir<NC> vec, ref;
  vec.set_coefs(coefs);
  ref.set_coefs(coefs);
  const auto x = dsptest::noise(6000, 17);
  // Block length; 0 is one process_sample call on the vector network.
  constexpr long v = dsp::Phase90Iir<NC>::MIN_VEC_LEN;
  const long len_arr[] = {1, 2, 3, 4, 5, v, 7, v + 1, 0, v + 2, v - 1, 0, 0, 16, 31, 64, 65, 1, v + 3, 0, 2, 128, 255};
  std::vector<float> o0(512), o1(512);
  std::size_t pos = 0;
  for (int round = 0; pos < x.size(); ++round) {
    const long len = std::min(len_arr[round % std::size(len_arr)], long(x.size() - pos));
    const int alias = round % 3;  // 0: apart, 1: input in out_0, 2: input in out_1
    if (len == 0) {
      vec.process_sample(o0[0], o1[0], x[pos]);
    } else {
      std::vector<float>& in_buf = (alias == 2) ? o1 : o0;
      std::vector<float> apart(x.begin() + long(pos), x.begin() + long(pos) + len);
      std::copy(apart.begin(), apart.end(), in_buf.begin());
      vec.process_block(o0.data(), o1.data(), (alias == 0) ? apart.data() : in_buf.data(), len);
    }
    for (long n = 0; n < std::max(len, 1L); ++n) {
      float r0, r1;
      ref.process_sample(r0, r1, x[pos + std::size_t(n)]);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(o0[std::size_t(n)]), std::bit_cast<std::uint32_t>(r0))
        << NC << " round " << round << " sample " << pos + std::size_t(n);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(o1[std::size_t(n)]), std::bit_cast<std::uint32_t>(r1))
        << NC << " round " << round << " sample " << pos + std::size_t(n);
    }
    pos += std::size_t(std::max(len, 1L));
  }
}

TEST(Phase90Iir, VectorBlockPathIsTheSamplePathBitForBit) {
  expect_block_path_is_sample_path<8>(40);
  expect_block_path_is_sample_path<16>(60);
  expect_block_path_is_sample_path<32>(130);
}

// Two networks through the pair path against two references through the sample path, bit for
// bit: blocks below and above the vector path's shortest, the inputs in an output or apart, and
// now and then one sample on one network alone, so that the two are at different parities.
// The path: two networks through process_block_pair or process_block_lanes, or the two held
// as lanes by Phase90IirPair.
enum class PairPath { PAIR, LANES, KEPT_IN_LANES };
template <int NC, PairPath PATH = PairPath::PAIR>
void expect_pair_path_is_sample_path(double attenuation) {
  using Net = dsp::Phase90Iir<NC>;
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, attenuation, 0.00005);
  Net net[2], ref[2];
  dsp::Phase90IirPair<NC> kept;
  kept.set_coefs(coefs);
  for (Net* n : {&net[0], &net[1], &ref[0], &ref[1]}) n->set_coefs(coefs);
  const std::vector<float> x[2] = {dsptest::noise(5000, 23), dsptest::noise(5000, 29)};
  constexpr long v = Net::MIN_VEC_LEN;
  // Block length; 0 is one sample on the second network alone.
  const long len_arr[] = {1, 8, 2, 7, v - 1, 0, 3, 8, v, 16, 0, 5, v + 1, 0, 64, 1, 8};
  std::vector<float> o[2][2] = {{std::vector<float>(512), std::vector<float>(512)},
                                {std::vector<float>(512), std::vector<float>(512)}};
  std::size_t pos[2] = {0, 0};
  for (int round = 0; pos[0] + 128 < x[0].size() && pos[1] + 128 < x[1].size(); ++round) {
    const long len = len_arr[round % std::size(len_arr)];
    if (len == 0) {
      if constexpr (PATH == PairPath::KEPT_IN_LANES) {
        kept.process_block_one(1, o[1][0].data(), o[1][1].data(), &x[1][pos[1]], 1);
      } else {
        net[1].process_sample(o[1][0][0], o[1][1][0], x[1][pos[1]]);
      }
      float r0, r1;
      ref[1].process_sample(r0, r1, x[1][pos[1]]);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(o[1][0][0]), std::bit_cast<std::uint32_t>(r0)) << NC << " " << round;
      ++pos[1];
      continue;
    }
    const int alias = round % 3;  // 0: apart, 1: input in out_0, 2: input in out_1
    std::vector<float> apart[2];
    const float* in[2];
    for (int c = 0; c < 2; ++c) {
      apart[c].assign(x[c].begin() + long(pos[c]), x[c].begin() + long(pos[c]) + len);
      std::vector<float>& in_buf = (alias == 2) ? o[c][1] : o[c][0];
      std::copy(apart[c].begin(), apart[c].end(), in_buf.begin());
      in[c] = (alias == 0) ? apart[c].data() : in_buf.data();
    }
    if constexpr (PATH == PairPath::KEPT_IN_LANES) {
      kept.process_block(o[0][0].data(), o[0][1].data(), in[0], o[1][0].data(), o[1][1].data(), in[1], len);
    } else if constexpr (PATH == PairPath::LANES) {
      Net::process_block_lanes(net[0], o[0][0].data(), o[0][1].data(), in[0], net[1], o[1][0].data(),
                               o[1][1].data(), in[1], len);
    } else {
      Net::process_block_pair(net[0], o[0][0].data(), o[0][1].data(), in[0], net[1], o[1][0].data(),
                              o[1][1].data(), in[1], len);
    }
    for (int c = 0; c < 2; ++c) {
      for (long n = 0; n < len; ++n) {
        float r0, r1;
        ref[c].process_sample(r0, r1, x[c][pos[c] + std::size_t(n)]);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(o[c][0][std::size_t(n)]), std::bit_cast<std::uint32_t>(r0))
            << NC << " network " << c << " round " << round << " sample " << n;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(o[c][1][std::size_t(n)]), std::bit_cast<std::uint32_t>(r1))
            << NC << " network " << c << " round " << round << " sample " << n;
      }
      pos[c] += std::size_t(len);
    }
  }
}

TEST(Phase90Iir, PairPathIsTheSamplePathBitForBit) {
  expect_pair_path_is_sample_path<8>(40);
  expect_pair_path_is_sample_path<16>(60);
  expect_pair_path_is_sample_path<32>(130);
}

TEST(Phase90Iir, LanePathIsTheSamplePathAtEveryLength) {
  expect_pair_path_is_sample_path<8, PairPath::LANES>(40);
  expect_pair_path_is_sample_path<16, PairPath::LANES>(60);
}

TEST(Phase90Iir, NetworksKeptInLanesGiveTheSamplePathAtEveryLength) {
  expect_pair_path_is_sample_path<8, PairPath::KEPT_IN_LANES>(40);
  expect_pair_path_is_sample_path<16, PairPath::KEPT_IN_LANES>(60);
}

// The lane path from a state whose input memories are not the outputs of the section before
// (as a denormal flush of the outputs leaves them), against the sample path from the same
// state, bit for bit: short blocks from either sample parity, each followed by a longer block
// that shows the memories the first one stored.
TEST(Phase90Iir, LanePathFromFlushedMemoriesIsTheSamplePath) {
  using Net = dsp::Phase90Iir<16>;
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 60, 0.00005);
  const auto x = dsptest::noise(4000, 41);
  const auto seed = dsptest::noise(2 * 4 * 16, 43);
  std::size_t pos = 0;
  for (const int parity : {0, 1}) {
    for (const long len : {1L, 2L, 3L, 4L, 7L}) {
      Net net[2], ref[2];
      for (int c = 0; c < 2; ++c) {
        for (Net* n : {&net[c], &ref[c]}) {
          n->set_coefs(coefs);
          float d0, d1;
          if (parity == 1) n->process_sample(d0, d1, 0.25f);
          for (int k = 0; k < 16; ++k) {
            for (int q = 0; q < 2; ++q) {
              n->use_mem_x(k)[q] = seed[std::size_t(c * 64 + k * 4 + q)];
              n->use_mem_y(k)[q] = seed[std::size_t(c * 64 + k * 4 + 2 + q)];
            }
          }
        }
      }
      for (const long n : {len, 40L}) {
        std::vector<float> o[2][2];
        for (auto& oc : o) oc[0].assign(std::size_t(n), 0.0f), oc[1].assign(std::size_t(n), 0.0f);
        Net::process_block_lanes(net[0], o[0][0].data(), o[0][1].data(), &x[pos], net[1], o[1][0].data(),
                                 o[1][1].data(), &x[pos + 2000], n);
        for (long i = 0; i < n; ++i) {
          for (int c = 0; c < 2; ++c) {
            float r0, r1;
            ref[c].process_sample(r0, r1, x[pos + std::size_t(c * 2000 + i)]);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(o[c][0][std::size_t(i)]), std::bit_cast<std::uint32_t>(r0))
                << "parity " << parity << " length " << len << " block of " << n << " network " << c << " sample " << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(o[c][1][std::size_t(i)]), std::bit_cast<std::uint32_t>(r1))
                << "parity " << parity << " length " << len << " block of " << n << " network " << c << " sample " << i;
          }
        }
        pos += std::size_t(n);
      }
    }
  }
}

// Phase90Lanes::run_sections_in_place, which steps the memories where they are kept, against
// run_sections, which holds them in registers for the block, bit for bit in outputs and in
// every memory; and its FLUSH_BEFORE form against kill_denormal_out then the block. Two sets,
// blocks one after another from either parity: none, one sample (a parity left unstepped), two,
// three, four and longer; before each, output memories seeded with denormals and -0 and input
// memories apart from the outputs of the sections before (as a flush leaves them), on input near
// the smallest normal float, so that the flush changes what follows (a set never flushed shows
// it does).
TEST(Phase90Lanes, InPlaceStepsAreTheRegisterStepsAndFlushBeforeIsTheFlushThenTheBlock) {
  using Lanes = dsp::Phase90Lanes<4>;
  constexpr int M = 2;
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 40, 0.001);
  enum Form { FUSED, FLUSH_THEN_IN_PLACE, FLUSH_THEN_REGISTERS, RAW, NBR_FORMS };
  Lanes sets[NBR_FORMS][M]{};
  for (auto& f : sets) {
    for (int m = 0; m < M; ++m) {
      for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 4; ++j) f[m]._coef[k][j] = float(coefs[std::size_t(2 * k + (j & 1))]);
      }
    }
  }
  const auto x = dsptest::noise(4096, 61);
  const auto seed = dsptest::noise(4096, 67);
  std::size_t pos = 0, seed_pos = 0;
  bool flush_showed = false;
  auto same_bits = [](const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
  };
  const long len_arr[] = {1, 0, 2, 3, 1, 4, 5, 1, 8, 9, 1, 1, 7, 40, 3};
  for (std::size_t b = 0; b < std::size(len_arr); ++b) {
    const long n = len_arr[b];
    SCOPED_TRACE(testing::Message() << "block " << b << ", " << n << " samples, from parity " << sets[0][0]._phase);
    // The same seeds in every form: tiny input memories, and output memories of which some are
    // denormals or -0.
    for (int m = 0; m < M; ++m) {
      for (int k = 0; k < 4; ++k) {
        for (int q = 0; q < 2; ++q) {
          for (int j = 0; j < 4; ++j, seed_pos += 2) {
            const float mx = seed[seed_pos % seed.size()] * 4e-38f;
            const int kind = int(seed_pos / 2) % 3;
            const float my = kind == 0 ? seed[(seed_pos + 1) % seed.size()] * 1e-39f
                                       : (kind == 1 ? -0.0f : seed[(seed_pos + 1) % seed.size()] * 4e-38f);
            for (auto& f : sets) {
              f[m]._mem_x[k][q][j] = mx;
              f[m]._mem_y[k][q][j] = my;
            }
          }
        }
      }
    }
    std::vector<float> out[NBR_FORMS];
    for (int f = 0; f < NBR_FORMS; ++f) {
      out[f].assign(std::size_t(n) * M * 4, 0.0f);
      Lanes* const nets[M] = {&sets[f][0], &sets[f][1]};
      auto in = [&](long i, __m128(&v)[M]) {
        for (int m = 0; m < M; ++m) {
          const float* const s = &x[(pos + std::size_t(i) * 8 + std::size_t(m) * 4) % (x.size() - 4)];
          v[m] = _mm_mul_ps(_mm_loadu_ps(s), _mm_set1_ps(2e-38f));
        }
      };
      auto put = [&](long i, const __m128(&y)[M]) {
        for (int m = 0; m < M; ++m) _mm_storeu_ps(&out[f][std::size_t((i * M + m) * 4)], y[m]);
      };
      if (f == FLUSH_THEN_IN_PLACE || f == FLUSH_THEN_REGISTERS) {
        for (Lanes* l : nets) l->kill_denormal_out();
      }
      if (f == FUSED) {
        Lanes::run_sections_in_place<M, false, true>(nets, n, in, put);
      } else if (f == FLUSH_THEN_IN_PLACE) {
        Lanes::run_sections_in_place<M>(nets, n, in, put);
      } else {
        Lanes::run_sections<M>(nets, n, in, put);
      }
    }
    pos += std::size_t(n) * 8;
    for (int f = FLUSH_THEN_IN_PLACE; f <= FLUSH_THEN_REGISTERS; ++f) {
      SCOPED_TRACE(testing::Message() << "form " << f);
      ASSERT_TRUE(same_bits(out[f], out[FUSED]));
      for (int m = 0; m < M; ++m) {
        ASSERT_EQ(std::memcmp(sets[f][m]._mem_x, sets[FUSED][m]._mem_x, sizeof(Lanes::_mem_x)), 0) << "set " << m;
        ASSERT_EQ(std::memcmp(sets[f][m]._mem_y, sets[FUSED][m]._mem_y, sizeof(Lanes::_mem_y)), 0) << "set " << m;
        ASSERT_EQ(sets[f][m]._phase, sets[FUSED][m]._phase) << "set " << m;
      }
    }
    flush_showed = flush_showed || !same_bits(out[RAW], out[FUSED]);
  }
  EXPECT_TRUE(flush_showed) << "the flush never changed an output";
}

// Phase90IirPair::process_block_nd, which flushes the output memories as it stores them,
// against process_block then kill_denormal_out, bit for bit (short blocks step the memories in
// place, long ones in registers): odd and even blocks, and an empty one, on input near
// and below the smallest normal float (so that the flush changes what follows: a third pair,
// never flushed, shows it does), single samples on one network that leave the two at different
// parities, and clears. Each kind of block must have run.
TEST(Phase90IirPair, FlushAsStoredIsTheBlockThenTheFlushBitForBit) {
  enum Op { BLOCK, ONE_ON_B, CLEAR };
  const struct {
    Op op;
    long len;
    float level;  // of the input noise
  } step_arr[] = {
      {BLOCK, 7, 0.5f},    {BLOCK, 1, 1e-38f}, {BLOCK, 8, 1e-38f}, {BLOCK, 3, 0.0f},   {BLOCK, 64, 0.0f},
      {ONE_ON_B, 1, 1e-38f}, {BLOCK, 5, 1e-38f}, {BLOCK, 2, 0.0f}, {ONE_ON_B, 1, 0.0f}, {BLOCK, 9, 1e-38f},
      {BLOCK, 40, 0.0f},   {CLEAR, 0, 0},      {BLOCK, 1, 0.5f},   {BLOCK, 6, 1e-38f}, {ONE_ON_B, 1, 0.5f},
      {CLEAR, 0, 0},       {BLOCK, 13, 1e-38f}, {BLOCK, 255, 0.0f}, {BLOCK, 4, 0.25f},
      // Either side of the length from which the memories go into registers for the block.
      {BLOCK, dsp::Phase90IirPair<8>::MIN_LANES_LEN - 1, 1e-38f}, {BLOCK, dsp::Phase90IirPair<8>::MIN_LANES_LEN, 1e-38f},
      {BLOCK, 0, 0.0f},    {BLOCK, 2, 1e-38f},
  };
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 40, 0.001);
  dsp::Phase90IirPair<8> nd, ref, raw;  // raw: never flushed
  for (auto* p : {&nd, &ref, &raw}) p->set_coefs(coefs);
  const std::vector<float> x[2] = {dsptest::noise(2048, 51), dsptest::noise(2048, 53)};
  std::size_t pos = 0;
  bool apart = false;
  bool ran_apart = false, ran_after_clear = false, ran_odd = false, flush_showed = false, cleared = false;
  for (std::size_t s = 0; s < std::size(step_arr); ++s) {
    const auto& st = step_arr[s];
    if (st.op == CLEAR) {
      for (auto* p : {&nd, &ref, &raw}) p->clear_buffers();
      apart = false;
      cleared = true;
      continue;
    }
    std::vector<float> in[2], out[3][4];
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < st.len; ++i) in[c].push_back(x[c][pos + std::size_t(i)] * st.level);
    }
    pos += std::size_t(st.len);
    for (auto& o : out) {
      for (auto& v : o) v.assign(std::size_t(st.len), 0.0f);
    }
    auto run = [&](dsp::Phase90IirPair<8>& p, std::vector<float>(&o)[4], bool fused, bool flush) {
      if (st.op == ONE_ON_B) {
        p.process_block_one(1, o[2].data(), o[3].data(), in[1].data(), st.len);
      } else if (fused) {
        p.process_block_nd(o[0].data(), o[1].data(), in[0].data(), o[2].data(), o[3].data(), in[1].data(), st.len);
      } else {
        p.process_block(o[0].data(), o[1].data(), in[0].data(), o[2].data(), o[3].data(), in[1].data(), st.len);
      }
      if (flush && !fused) p.kill_denormal_out();
    };
    run(nd, out[0], true, true);
    run(ref, out[1], false, true);
    run(raw, out[2], false, false);
    for (int v = 0; v < 4; ++v) {
      for (long i = 0; i < st.len; ++i) {
        const std::size_t n = std::size_t(i);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(out[0][v][n]), std::bit_cast<std::uint32_t>(out[1][v][n]))
            << "step " << s << " output " << v << " sample " << i;
        flush_showed = flush_showed || std::bit_cast<std::uint32_t>(out[2][v][n]) != std::bit_cast<std::uint32_t>(out[1][v][n]);
      }
    }
    if (st.op == ONE_ON_B) {
      apart = !apart;
    } else {
      ran_apart = ran_apart || apart;
      ran_after_clear = ran_after_clear || cleared;
      ran_odd = ran_odd || (st.len & 1) != 0;
    }
  }
  EXPECT_TRUE(ran_apart) << "no block with the networks at different parities";
  EXPECT_TRUE(ran_after_clear) << "no block after a clear";
  EXPECT_TRUE(ran_odd) << "no odd block";
  EXPECT_TRUE(flush_showed) << "the flush never changed an output: the input never reached denormals";
}

}  // namespace
