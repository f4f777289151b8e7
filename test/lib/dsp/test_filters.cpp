// Biquad, one-pole and s-plane designers, measured on rendered sines.

#include "dsp/Biquad.h"
#include "dsp/BiquadChainPair.h"
#include "dsp/BiquadLanes.h"
#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/Filter2p.h"
#include "dsp/FilterSTransform.h"
#include "dsp/OnePole.h"
#include "dsp/OnePoleS.h"
#include "dsp/Shelf.h"
#include "dsp/WaveshaperPreGainPoly2.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

constexpr double fs = 44100.0;

using cplx = std::complex<double>;

// Gain in dB of a steady sine at f through a biquad or a one-pole (the filter is cleared
// first).
template <class F>
double measure_db(F& f, double freq) {
  const long settle = 8192;
  const long len = 16384;
  auto x = dsptest::make_sine(freq, fs, settle + len);
  std::vector<float> y(x.size());
  f.clear_buffers();
  f.process_block(y.data(), x.data(), long(x.size()));
  return dsptest::to_db(dsptest::tone_amp(y.data() + settle, len, freq, fs));
}

// Analogue prototype (constant term first) evaluated where the bilinear mapping sends f.
double analogue_db(const float* b, const float* a, int order, double f, double f0) {
  const double w = std::tan(std::numbers::pi * f / fs) / std::tan(std::numbers::pi * f0 / fs);
  const cplx s(0, w);
  cplx num = 0, den = 0, sp = 1;
  for (int i = 0; i <= order; ++i) {
    num += double(b[i]) * sp;
    den += double(a[i]) * sp;
    sp *= s;
  }
  return dsptest::to_db(std::abs(num / den));
}

using dsptest::noise;

TEST(Biquad, DefaultFiltersPassTheSignalUnchanged) {
  const auto x = noise(301);
  std::vector<float> y(x.size());

  dsp::Biquad bq;
  bq.process_block(y.data(), x.data(), long(x.size()));
  EXPECT_EQ(x, y);

  dsp::OnePole op;
  op.process_block(y.data(), x.data(), long(x.size()));
  EXPECT_EQ(x, y);

  dsp::BiquadS bs;
  bs.process_block(y.data(), x.data(), long(x.size()));
  EXPECT_EQ(x, y);

  dsp::Filter2p f2;
  f2.use_filter().process_block(y.data(), x.data(), long(x.size()));
  for (size_t i = 0; i < x.size(); ++i) {
    ASSERT_NEAR(y[i], x[i], 1e-5f) << i;
  }
}

TEST(Biquad, SplitBlocksGiveBitIdenticalOutput) {
  dsp::Filter2p design;
  design.set_type(dsp::Filter2p::Type_LP);
  design.set_shape_a(4.0f);
  design.set_freq(3000.0f);
  design.update_eq();
  const auto x = noise(1000, 7);
  const long splits[] = {1, 3, 2, 7, 64, 5, 1, 128, 33};

  enum Variant { PLAIN, MIX, CLIP, LIMIT };
  for (Variant v : {PLAIN, MIX, CLIP, LIMIT}) {
    auto run = [&](bool split) {
      dsp::Biquad bq = design.use_filter();
      bq.clear_buffers();
      dsp::EnvFollowerBase env;
      env.attack_coef = 0.3f;
      env.release_coef = 0.01f;
      std::vector<float> y(x.size(), 0.25f);
      long pos = 0;
      int k = 0;
      while (pos < long(x.size())) {
        long n = split ? std::min(splits[k++ % 9], long(x.size()) - pos) : long(x.size());
        switch (v) {
          case PLAIN: bq.process_block(&y[pos], &x[pos], n); break;
          case MIX: bq.process_block_mix(&y[pos], &x[pos], n); break;
          case CLIP: bq.process_block_clip(&y[pos], &x[pos], n, 2.0f); break;
          case LIMIT: bq.process_block_limit(&y[pos], &x[pos], n, env, 3.0f); break;
        }
        pos += n;
      }
      return y;
    };
    const auto whole = run(false);
    const auto parts = run(true);
    EXPECT_EQ(0, std::memcmp(whole.data(), parts.data(), whole.size() * sizeof(float)))
        << "variant " << v;
  }
}

// A biquad of the two-pole designer's response.
dsp::Biquad design(dsp::Filter2p::Type type, float reso, float freq) {
  dsp::Filter2p d;
  d.set_type(type);
  d.set_shape_a(reso);
  d.set_shape_b(reso);
  d.set_freq(freq);
  d.update_eq();
  return dsp::Biquad(d.use_filter());
}

// Two filters run as a pair give each filter's own output and state bit for bit: different
// designs on the two lanes, blocks of odd and even sizes, each filter's memory index where
// earlier blocks left it.
TEST(Biquad, PairGivesEachFiltersOwnOutputExactly) {
  struct Case {
    dsp::Biquad f0, f1;
    long lead_0, lead_1;  // samples filtered alone first, so the memory indices differ
  };
  const Case cases[] = {
      {design(dsp::Filter2p::Type_LP, 0.7f, 5000), design(dsp::Filter2p::Type_LP, 0.7f, 5000), 0, 0},
      {design(dsp::Filter2p::Type_LP, 8.0f, 300), design(dsp::Filter2p::Type_HP, 2.0f, 9000), 1, 0},
      {design(dsp::Filter2p::Type_BP, 30.0f, 1200), design(dsp::Filter2p::Type_LP, 0.5f, 18000), 3, 5},
  };
  const auto x0 = noise(2000, 3);
  const auto x1 = noise(2000, 4);
  const long splits[] = {64, 1, 7, 128, 2, 33};
  for (const Case& c : cases) {
    dsp::Biquad a0 = c.f0, a1 = c.f1, p0 = c.f0, p1 = c.f1;
    std::vector<float> want_0 = x0, want_1 = x1, got_0 = x0, got_1 = x1;
    a0.process_block(want_0.data(), c.lead_0);
    a1.process_block(want_1.data(), c.lead_1);
    p0.process_block(got_0.data(), c.lead_0);
    p1.process_block(got_1.data(), c.lead_1);
    long pos = 8;
    for (int k = 0; pos < long(x0.size()); ++k) {
      const long n = std::min(splits[k % 6], long(x0.size()) - pos);
      a0.process_block(&want_0[pos], n);
      a1.process_block(&want_1[pos], n);
      dsp::Biquad::process_block_2(p0, &got_0[pos], p1, &got_1[pos], n);
      pos += n;
    }
    EXPECT_EQ(0, std::memcmp(want_0.data(), got_0.data(), want_0.size() * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(want_1.data(), got_1.data(), want_1.size() * sizeof(float)));
    for (const auto& [a, p] : {std::pair{&a0, &p0}, std::pair{&a1, &p1}}) {
      EXPECT_EQ(a->get_mem_pos(), p->get_mem_pos());
      EXPECT_EQ(0, std::memcmp(a->get_mem_x(), p->get_mem_x(), 2 * sizeof(float)));
      EXPECT_EQ(0, std::memcmp(a->get_mem_y(), p->get_mem_y(), 2 * sizeof(float)));
    }
  }
}

// Four filters as lanes, each run of samples taken in two passes (every feed-forward term,
// then every recursion step) give each filter's process_sample_nd and state bit for bit:
// a design of its own on each lane, memory indices that differ between lanes, runs of odd and
// even lengths, and a near-silent stretch where the anti-denormal offset shows.
TEST(BiquadLanes, FeedForwardThenFeedBackGiveEachFiltersNdOutputExactly) {
  dsp::Biquad ref[4] = {design(dsp::Filter2p::Type_HP, 0.7f, 40), design(dsp::Filter2p::Type_LP, 8.0f, 300),
                        design(dsp::Filter2p::Type_BP, 30.0f, 1200), design(dsp::Filter2p::Type_LP, 0.5f, 18000)};
  std::vector<float> x[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = noise(1500, 11 + unsigned(k));
    for (long i = 600; i < 900; ++i) x[k][std::size_t(i)] *= 1e-22f;
    // Memory indices apart: filter k runs k samples alone first.
    for (int i = 0; i < k; ++i) ref[k].process_sample_nd(0.25f);
  }
  dsp::Biquad lanes_of[4] = {ref[0], ref[1], ref[2], ref[3]};
  dsp::Biquad* const f[4] = {&lanes_of[0], &lanes_of[1], &lanes_of[2], &lanes_of[3]};
  dsp::BiquadLanes lanes;
  lanes.load(f, 4);
  const __m128 off = _mm_set1_ps(dsp::Biquad::ANTI_DENORMAL);
  const long runs[] = {1, 4, 7, 128, 2, 33, 250};
  long pos = 0;
  for (int r = 0; pos < long(x[0].size()); ++r) {
    const long n = std::min(runs[r % 7], long(x[0].size()) - pos);
    __m128 ff[256];
    for (long i = 0; i < n; ++i) {
      const auto j = std::size_t(pos + i);
      ff[i] = lanes.feed_forward_nd(_mm_setr_ps(x[0][j], x[1][j], x[2][j], x[3][j]), off);
    }
    for (long i = 0; i < n; ++i) {
      alignas(16) float got[4];
      _mm_store_ps(got, lanes.feed_back(ff[i]));
      for (int k = 0; k < 4; ++k) {
        const float want = ref[k].process_sample_nd(x[k][std::size_t(pos + i)]);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(want), std::bit_cast<std::uint32_t>(got[k]))
            << "lane " << k << ", sample " << pos + i;
      }
    }
    pos += n;
  }
  lanes.store(f, 4, pos);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ref[k].get_mem_pos(), lanes_of[k].get_mem_pos()) << "lane " << k;
    EXPECT_EQ(0, std::memcmp(ref[k].get_mem_x(), lanes_of[k].get_mem_x(), 2 * sizeof(float))) << "lane " << k;
    EXPECT_EQ(0, std::memcmp(ref[k].get_mem_y(), lanes_of[k].get_mem_y(), 2 * sizeof(float))) << "lane " << k;
  }
}

// A chain of S stages on two channels, those of ND_MASK with the anti-denormal offset, gives
// each channel's stages run one after the other over the block, bit for bit: a design of its
// own on every stage of both channels, memory indices that differ between channels and stages,
// blocks of every remainder by four (alone and after whole groups), and near-silent stretches
// where the offset shows: at the start, where every stage's input is near silent (the states
// the stages start from are too), so that a later stage's offset shows as well as the first's,
// and after the signal. As a chain kept from block to block (BiquadChainPair), which takes a
// redesign of every stage as its coefficients alone and hands back its memories when asked,
// then runs on, and for four stages also as a block at a time (process_chain_pair). As a
// crossover (process_split), the same outputs and memories, and each input less the output
// beside them: channel 0's in place on its input, channel 1's in a buffer of its own or, every
// other block, on the output itself, which then ends with the output.
template <int S, unsigned ND_MASK>
void expect_chain_pair_gives_each_channels_stages_in_turn() {
  const dsp::Biquad designs[2][4] = {
      {design(dsp::Filter2p::Type_LP, 0.7f, 5000), design(dsp::Filter2p::Type_HP, 2.0f, 900),
       design(dsp::Filter2p::Type_BP, 30.0f, 1200), design(dsp::Filter2p::Type_LP, 8.0f, 300)},
      {design(dsp::Filter2p::Type_BP, 4.0f, 7000), design(dsp::Filter2p::Type_LP, 0.5f, 18000),
       design(dsp::Filter2p::Type_HP, 1.0f, 80), design(dsp::Filter2p::Type_BP, 12.0f, 2500)}};
  const dsp::Biquad redesigns[2][4] = {
      {design(dsp::Filter2p::Type_HP, 3.0f, 2000), design(dsp::Filter2p::Type_BP, 9.0f, 400),
       design(dsp::Filter2p::Type_LP, 1.5f, 11000), design(dsp::Filter2p::Type_HP, 0.6f, 150)},
      {design(dsp::Filter2p::Type_LP, 20.0f, 600), design(dsp::Filter2p::Type_HP, 0.8f, 3000),
       design(dsp::Filter2p::Type_BP, 2.0f, 16000), design(dsp::Filter2p::Type_LP, 5.0f, 90)}};
  const auto redesign = [](dsp::Biquad& f, const dsp::Biquad& d) {
    std::copy_n(d.use_z_eq_b(), 3, f.use_z_eq_b());
    std::copy_n(d.use_z_eq_a(), 3, f.use_z_eq_a());
  };
  const long lead[2][4] = {{0, 1, 0, 3}, {1, 0, 2, 0}};  // samples each stage filters alone first
  constexpr bool blocking_built = S == 4;  // the forms of process_chain_pair built
  std::vector<float> x[2] = {noise(3000, 11), noise(3000, 12)};
  for (auto& v : x) {
    for (std::size_t i = 0; i < 300; ++i) v[i] *= 1e-18f;
    for (std::size_t i = 2000; i < v.size(); ++i) v[i] *= 1e-18f;
  }
  enum { BLOCKING, KEPT, SPLIT, NBR_FORMS };
  dsp::Biquad want[2][S], got[NBR_FORMS][2][S];
  for (int c = 0; c < 2; ++c) {
    for (int s = 0; s < S; ++s) {
      std::vector<float> pre(8, 0.25e-18f);
      want[c][s] = designs[c][s];
      want[c][s].process_block(pre.data(), lead[c][s]);
      for (auto& form : got) form[c][s] = want[c][s];
    }
  }
  dsp::Biquad* f[NBR_FORMS][S][2];
  for (int form = 0; form < NBR_FORMS; ++form) {
    for (int s = 0; s < S; ++s) {
      for (int c = 0; c < 2; ++c) f[form][s][c] = &got[form][c][s];
    }
  }
  const auto expect_same_memories = [&](int form, const char* where) {
    for (int c = 0; c < 2; ++c) {
      for (int s = 0; s < S; ++s) {
        const dsp::Biquad& g = got[form][c][s];
        EXPECT_EQ(want[c][s].get_mem_pos(), g.get_mem_pos()) << where << form << " " << c << " " << s;
        EXPECT_EQ(0, std::memcmp(want[c][s].get_mem_x(), g.get_mem_x(), 2 * sizeof(float))) << where << form << " " << c << " " << s;
        EXPECT_EQ(0, std::memcmp(want[c][s].get_mem_y(), g.get_mem_y(), 2 * sizeof(float))) << where << form << " " << c << " " << s;
      }
    }
  };
  dsp::BiquadChainPair<S, ND_MASK> kept, split;
  kept.load(f[KEPT]);
  split.load(f[SPLIT]);
  std::vector<float> w[2] = {x[0], x[1]}, g[NBR_FORMS][2] = {{x[0], x[1]}, {x[0], x[1]}, {x[0], x[1]}};
  // The crossover's inputs, channel 0's taking its high side, and channel 1's high side where
  // it has a buffer of its own.
  std::vector<float> split_in[2] = {x[0], x[1]}, high_1(x[1].size(), 0.0f);
  std::vector<bool> high_1_apart(x[1].size(), false);
  const long splits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 64, 255};
  const int redesign_at = 14, look_at = 27;  // blocks: after a first pass over the splits
  long pos = 0;
  int k = 0;
  for (; pos < long(x[0].size()); ++k) {
    if (k == redesign_at) {
      for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < S; ++s) {
          redesign(want[c][s], redesigns[c][s]);
          for (auto& form : got) redesign(form[c][s], redesigns[c][s]);
        }
      }
      kept.load_coefs(f[KEPT]);
      split.load_coefs(f[SPLIT]);
    }
    if (k == look_at) {
      kept.store(f[KEPT]);
      expect_same_memories(KEPT, "halfway: ");
      split.store(f[SPLIT]);
      expect_same_memories(SPLIT, "halfway: ");
    }
    const long n = std::min(splits[k % 12], long(x[0].size()) - pos);
    for (int c = 0; c < 2; ++c) {
      for (int s = 0; s < S; ++s) {
        if (((ND_MASK >> s) & 1u) != 0) {
          want[c][s].process_block_nd(&w[c][pos], &w[c][pos], n);
        } else {
          want[c][s].process_block(&w[c][pos], n);
        }
      }
    }
    for (int form = blocking_built ? 0 : int(KEPT); form < NBR_FORMS; ++form) {
      float* const buf[2] = {&g[form][0][pos], &g[form][1][pos]};
      if constexpr (blocking_built) {
        if (form == BLOCKING) dsp::Biquad::process_chain_pair<S, ND_MASK>(f[form], buf, buf, n);
      }
      if (form == KEPT) {
        kept.process(buf, buf, n);
      }
      if (form == SPLIT) {
        const bool apart = k % 2 == 0;
        float* const hi[2] = {&split_in[0][pos], apart ? &high_1[pos] : buf[1]};
        const float* const in[2] = {&split_in[0][pos], &split_in[1][pos]};
        split.process_split(buf, hi, in, n);
        std::fill_n(high_1_apart.begin() + pos, n, apart);
      }
    }
    pos += n;
  }
  ASSERT_GT(k, look_at);
  kept.store(f[KEPT]);
  split.store(f[SPLIT]);
  for (std::size_t i = 0; i < x[0].size(); ++i) {
    const float high_0 = x[0][i] - w[0][i];
    ASSERT_EQ(0, std::memcmp(&high_0, &split_in[0][i], sizeof(float))) << i;
    const float high_1_want = x[1][i] - w[1][i];
    if (high_1_apart[i]) {
      ASSERT_EQ(0, std::memcmp(&high_1_want, &high_1[i], sizeof(float))) << i;
    }
  }
  for (int form = blocking_built ? 0 : int(KEPT); form < NBR_FORMS; ++form) {
    for (int c = 0; c < 2; ++c) EXPECT_EQ(0, std::memcmp(w[c].data(), g[form][c].data(), w[c].size() * sizeof(float))) << form << " " << c;
    expect_same_memories(form, "at the end: ");
  }
}

TEST(Biquad, ChainPairGivesEachChannelsStagesOneAfterTheOther) {
  // Four stages, the first with the offset (the phaser's pre-filter, and process_chain_pair);
  // four without it (the four-band distortion's tone filter); two, both with it (its splits).
  expect_chain_pair_gives_each_channels_stages_in_turn<4, 1>();
  expect_chain_pair_gives_each_channels_stages_in_turn<4, 0>();
  expect_chain_pair_gives_each_channels_stages_in_turn<2, 3>();
}

// One to four, six or eight filters reading one source (as the voices' noise filters read the
// shared noise) as lanes give each filter's own output and state bit for bit, with designs and
// memory indices that differ from lane to lane.
// N filters run as lanes over blocks of many lengths against each filter run alone, with or
// without the anti-denormal offset (ND): outputs and memories bit for bit.
template <int N, bool ND>
void expect_lanes_give_each_filters_output() {
  const dsp::Biquad designs[8] = {design(dsp::Filter2p::Type_LP, 0.7f, 5000), design(dsp::Filter2p::Type_HP, 2.0f, 9000),
                                  design(dsp::Filter2p::Type_BP, 30.0f, 1200), design(dsp::Filter2p::Type_LP, 8.0f, 300),
                                  design(dsp::Filter2p::Type_HP, 0.5f, 60),    design(dsp::Filter2p::Type_BP, 4.0f, 15000),
                                  design(dsp::Filter2p::Type_LP, 1.2f, 20000), design(dsp::Filter2p::Type_HP, 12.0f, 2500)};
  auto x = noise(1500, 7);
  // The offset shows only where the signal is far below it: the ND run starts from silence.
  if constexpr (ND) std::fill(x.begin(), x.begin() + 400, 0.0f);
  dsp::Biquad alone[N], together[N];
  std::vector<float> want[N], got[N];
  for (int k = 0; k < N; ++k) {
    alone[k] = together[k] = designs[k];
    // k samples filtered first, so the memory indices differ from lane to lane.
    std::vector<float> lead_a(x.begin(), x.begin() + k), lead_b = lead_a;
    alone[k].process_block(lead_a.data(), k);
    together[k].process_block(lead_b.data(), k);
    want[k].resize(x.size());
    got[k].resize(x.size());
  }
  long pos = 0;
  for (long n : {64L, 1L, 7L, 128L, 2L, 33L, 1000L, 265L}) {
    dsp::Biquad* f[N];
    float* dst[N];
    const float* src[N];
    for (int k = 0; k < N; ++k) {
      if constexpr (ND) {
        alone[k].process_block_nd(&want[k][size_t(pos)], &x[size_t(pos)], n);
      } else {
        alone[k].process_block(&want[k][size_t(pos)], &x[size_t(pos)], n);
      }
      f[k] = &together[k];
      dst[k] = &got[k][size_t(pos)];
      src[k] = &x[size_t(pos)];
    }
    if constexpr (ND) {
      dsp::Biquad::process_block_nd_lanes<N>(f, dst, src, n);
    } else {
      dsp::Biquad::process_block_lanes<N>(f, dst, src, n);
    }
    pos += n;
  }
  ASSERT_EQ(pos, long(x.size()));
  for (int k = 0; k < N; ++k) {
    EXPECT_EQ(0, std::memcmp(want[k].data(), got[k].data(), x.size() * sizeof(float))) << N << " lanes, lane " << k;
    EXPECT_EQ(alone[k].get_mem_pos(), together[k].get_mem_pos());
    EXPECT_EQ(0, std::memcmp(alone[k].get_mem_x(), together[k].get_mem_x(), 2 * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(alone[k].get_mem_y(), together[k].get_mem_y(), 2 * sizeof(float)));
  }
}

TEST(Biquad, LanesOnASharedSourceGiveEachFiltersOwnOutputExactly) {
  expect_lanes_give_each_filters_output<1, false>();
  expect_lanes_give_each_filters_output<2, false>();
  expect_lanes_give_each_filters_output<3, false>();
  expect_lanes_give_each_filters_output<4, false>();
  expect_lanes_give_each_filters_output<6, false>();
  expect_lanes_give_each_filters_output<8, false>();
}

// Each lane carries the offset on the samples its own filter would, whatever its phase.
TEST(Biquad, LanesWithTheOffsetGiveEachFiltersOwnOutputExactly) {
  expect_lanes_give_each_filters_output<2, true>();
  expect_lanes_give_each_filters_output<4, true>();
}

// A one-pole with the coefficients given.
dsp::OnePole one_pole(float b0, float b1, float a1) {
  dsp::OnePole f;
  f.use_z_eq_b()[0] = b0;
  f.use_z_eq_b()[1] = b1;
  f.use_z_eq_a()[1] = a1;
  return f;
}

// Two one-poles run as a pair give each filter's own output and memories bit for bit, in the
// plain form and in the one that keeps the memory out of the subnormal range: pieces of no
// frame, of whole groups of four (4, 8, 64, 128) and with a tail (1, 3, 5, 7, 499), the
// memories carried from piece to piece.
TEST(OnePole, PairGivesEachFiltersOwnOutputExactly) {
  for (bool nd : {false, true}) {
    dsp::OnePole f0 = one_pole(0.31f, -0.27f, -0.96f), f1 = one_pole(1.02f, 0.4f, 0.5f);
    // Silence after the noise: the memories decay to where the offset of the nd form counts.
    auto x0 = noise(720, 5);
    auto x1 = noise(720, 6);
    std::fill(x0.begin() + 150, x0.end(), 0.0f);
    std::fill(x1.begin() + 150, x1.end(), 0.0f);
    dsp::OnePole a0 = f0, a1 = f1;
    std::vector<float> want_0 = x0, want_1 = x1, got_0 = x0, got_1 = x1;
    long pos = 0;
    for (long n : {1L, 5L, 4L, 0L, 64L, 3L, 8L, 7L, 128L, 499L}) {
      if (nd) {
        a0.process_block_nd(&want_0[pos], &want_0[pos], n);
        a1.process_block_nd(&want_1[pos], &want_1[pos], n);
        dsp::OnePole::process_block_2_nd(f0, &got_0[pos], f1, &got_1[pos], n);
      } else {
        a0.process_block(&want_0[pos], &want_0[pos], n);
        a1.process_block(&want_1[pos], &want_1[pos], n);
        dsp::OnePole::process_block_2(f0, &got_0[pos], f1, &got_1[pos], n);
      }
      pos += n;
    }
    EXPECT_EQ(0, std::memcmp(want_0.data(), got_0.data(), want_0.size() * sizeof(float))) << nd;
    EXPECT_EQ(0, std::memcmp(want_1.data(), got_1.data(), want_1.size() * sizeof(float))) << nd;
    EXPECT_EQ(a0.get_mem_x(), f0.get_mem_x());
    EXPECT_EQ(a0.get_mem_y(), f0.get_mem_y());
    EXPECT_EQ(a1.get_mem_x(), f1.get_mem_x());
    EXPECT_EQ(a1.get_mem_y(), f1.get_mem_y());
  }
}

// The pair kept packed from piece to piece gives what process_block_2 gives, output and
// memories, bit for bit: over the same pieces, handed back to the filters and taken again
// between two of them (the memories carried through the filters), and after new coefficients
// for one filter while handed back.
TEST(OnePole, KeptPairIsThePairAtEachCallExactly) {
  dsp::OnePole f0 = one_pole(0.31f, -0.27f, -0.96f), f1 = one_pole(1.02f, 0.4f, 0.5f);
  const auto x0 = noise(1000, 7);
  const auto x1 = noise(1000, 8);
  dsp::OnePole k0 = f0, k1 = f1;
  std::vector<float> want_0 = x0, want_1 = x1, got_0 = x0, got_1 = x1;
  dsp::OnePole::Pair pair;
  pair.take(k0, k1);
  long pos = 0;
  int piece = 0;
  for (long n : {1L, 5L, 4L, 0L, 64L, 3L, 8L, 7L, 128L, 499L, 2L, 9L}) {
    if (piece == 4 || piece == 8) {
      pair.give_back(k0, k1);
      if (piece == 8) {
        f1.use_z_eq_a()[1] = k1.use_z_eq_a()[1] = -0.7f;
      }
      pair.take(k0, k1);
    }
    dsp::OnePole::process_block_2(f0, &want_0[pos], f1, &want_1[pos], n);
    pair.process(&got_0[pos], &got_1[pos], n);
    pos += n;
    ++piece;
  }
  pair.give_back(k0, k1);
  EXPECT_EQ(0, std::memcmp(want_0.data(), got_0.data(), want_0.size() * sizeof(float)));
  EXPECT_EQ(0, std::memcmp(want_1.data(), got_1.data(), want_1.size() * sizeof(float)));
  EXPECT_EQ(f0.get_mem_x(), k0.get_mem_x());
  EXPECT_EQ(f0.get_mem_y(), k0.get_mem_y());
  EXPECT_EQ(f1.get_mem_x(), k1.get_mem_x());
  EXPECT_EQ(f1.get_mem_y(), k1.get_mem_y());
}

// Two chains of two one-poles in one pass give what the two pairs in turn give, output and
// memories, bit for bit: pieces of every length from 1 to 9 (the first and last samples of a
// piece, a tail of 0 to 3 after the four-sample steps), long pieces, a silent stretch, a
// chain whose filters differ on each side, and new coefficients for the second filter of one
// chain between two pieces, the memories carried over.
TEST(OnePole, ChainOfPairsIsThePairsInTurnExactly) {
  const float coef_arr[4][3] = {
      {0.98f, -0.98f, -0.96f}, {0.1f, 0.1f, -0.8f}, {0.31f, -0.27f, -0.96f}, {1.02f, 0.4f, 0.5f}};
  dsp::OnePole chain[4];  // f0, g0, f1, g1
  for (int k = 0; k < 4; ++k) {
    chain[k].use_z_eq_b()[0] = coef_arr[k][0];
    chain[k].use_z_eq_b()[1] = coef_arr[k][1];
    chain[k].use_z_eq_a()[1] = coef_arr[k][2];
  }
  dsp::OnePole pairs[4] = {chain[0], chain[1], chain[2], chain[3]};
  auto x0 = noise(2000, 11);
  auto x1 = noise(2000, 12);
  std::fill(x0.begin() + 900, x0.begin() + 1100, 0.0f);
  std::fill(x1.begin() + 900, x1.begin() + 1100, 0.0f);
  std::vector<float> want_0 = x0, want_1 = x1, got_0 = x0, got_1 = x1;
  std::vector<long> piece_arr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 512, 13, 257, 1};
  long pos = 0;
  bool retuned = false;
  while (pos < long(x0.size())) {
    for (long n : piece_arr) {
      n = std::min(n, long(x0.size()) - pos);
      if (!retuned && pos >= 1300) {
        for (dsp::OnePole* f : {&pairs[3], &chain[3]}) {
          f->use_z_eq_b()[0] = 0.45f;
          f->use_z_eq_b()[1] = 0.45f;
          f->use_z_eq_a()[1] = -0.1f;
        }
        retuned = true;
      }
      dsp::OnePole::process_block_2(pairs[0], &want_0[size_t(pos)], pairs[2], &want_1[size_t(pos)], n);
      dsp::OnePole::process_block_2(pairs[1], &want_0[size_t(pos)], pairs[3], &want_1[size_t(pos)], n);
      dsp::OnePole::process_block_2_chain(chain[0], chain[1], &got_0[size_t(pos)], chain[2], chain[3],
                                          &got_1[size_t(pos)], n);
      ASSERT_EQ(0, std::memcmp(&want_0[size_t(pos)], &got_0[size_t(pos)], size_t(n) * sizeof(float))) << pos << " " << n;
      ASSERT_EQ(0, std::memcmp(&want_1[size_t(pos)], &got_1[size_t(pos)], size_t(n) * sizeof(float))) << pos << " " << n;
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(pairs[k].get_mem_x(), chain[k].get_mem_x()) << pos << " " << n << " filter " << k;
        ASSERT_EQ(pairs[k].get_mem_y(), chain[k].get_mem_y()) << pos << " " << n << " filter " << k;
      }
      pos += n;
    }
  }
  EXPECT_TRUE(retuned);
  // The chain really filtered: the output is neither the input nor silent.
  EXPECT_NE(0, std::memcmp(x0.data(), got_0.data(), x0.size() * sizeof(float)));
  EXPECT_GT(dsptest::rms(got_1.data(), long(got_1.size())), 1e-3);
}

// One to eight one-poles side by side (past four, two vectors, the second full or not) give
// each filter's own output and memories bit for bit, with block lengths that leave a tail of
// 1 to 3.
TEST(OnePole, LanesGiveEachFiltersOwnOutputExactly) {
  const float coef_arr[8][3] = {{0.31f, -0.27f, -0.96f}, {1.02f, 0.4f, 0.5f},    {0.5f, -0.5f, -0.999f},
                                {0.02f, 0.02f, -0.96f},  {0.7f, 0.1f, -0.3f},    {0.12f, 0.12f, -0.76f},
                                {0.9f, -0.9f, -0.8f},    {0.05f, 0.04f, -0.99f}};
  int lanes_checked = 0;
  for (int nbr = 1; nbr <= 8; ++nbr) {
    dsp::OnePole lane[8];
    dsp::OnePole single[8];
    std::vector<float> got[8];
    std::vector<float> want[8];
    for (int k = 0; k < nbr; ++k) {
      lane[k].use_z_eq_b()[0] = coef_arr[k][0];
      lane[k].use_z_eq_b()[1] = coef_arr[k][1];
      lane[k].use_z_eq_a()[1] = coef_arr[k][2];
      single[k] = lane[k];
      got[k] = noise(700, unsigned(20 + k));
      want[k] = got[k];
    }
    long pos = 0;
    for (long n : {1L, 5L, 64L, 3L, 128L, 499L}) {
      dsp::OnePole* f[8] = {&lane[0], &lane[1], &lane[2], &lane[3], &lane[4], &lane[5], &lane[6], &lane[7]};
      float* buf[8] = {};
      for (int k = 0; k < nbr; ++k) {
        single[k].process_block(&want[k][size_t(pos)], &want[k][size_t(pos)], n);
        buf[k] = &got[k][size_t(pos)];
      }
      dsp::OnePole::process_block_lanes(f, nbr, buf, n);
      pos += n;
    }
    for (int k = 0; k < nbr; ++k) {
      EXPECT_EQ(0, std::memcmp(want[k].data(), got[k].data(), want[k].size() * sizeof(float))) << nbr << " lanes, lane " << k;
      EXPECT_EQ(single[k].get_mem_x(), lane[k].get_mem_x());
      EXPECT_EQ(single[k].get_mem_y(), lane[k].get_mem_y());
      ++lanes_checked;
    }
  }
  EXPECT_EQ(lanes_checked, 36);
}

TEST(Biquad, VariantsOnKnownSignals) {
  // In-place mix of a pass-through doubles the signal.
  const auto x = noise(64, 3);
  auto buf = x;
  dsp::Biquad pass;
  pass.process_block_mix(buf.data(), long(buf.size()));
  for (size_t i = 0; i < x.size(); ++i) {
    ASSERT_EQ(buf[i], 2.0f * x[i]);
  }

  // Soft clip with limit 1: 0.5 becomes 0.5 - 0.125 / 6.
  float half = 0.5f;
  float out = 0;
  dsp::Biquad clip;
  clip.process_block_clip(&out, &half, 1, 1.0f);
  EXPECT_NEAR(out, 0.5f - 0.125f / 6.0f, 1e-7f);

  // A limiter whose level stays at or below 1 gives the plain output.
  auto quiet = dsptest::make_sine(440, fs, 500, 0.2);
  std::vector<float> plain(quiet.size()), lim(quiet.size());
  dsp::Biquad a, b;
  a.use_z_eq_b()[0] = 0.5f;
  a.use_z_eq_a()[1] = -0.4f;
  b = a;
  dsp::EnvFollowerBase env;
  a.process_block(plain.data(), quiet.data(), long(quiet.size()));
  b.process_block_limit(lim.data(), quiet.data(), long(quiet.size()), env, 1.0f);
  EXPECT_EQ(plain, lim);
  EXPECT_LE(env.envelope, 1.0f);

  // A loud signal through the limiter is held near the follower's level of 1.
  auto loud = dsptest::make_sine(440, fs, 4000, 10.0);
  dsp::Biquad c;
  dsp::EnvFollowerBase env2;
  env2.release_coef = 0.001f;
  std::vector<float> y(loud.size());
  c.process_block_limit(y.data(), loud.data(), long(loud.size()), env2, 1.0f);
  EXPECT_LT(dsptest::rms(y.data() + 2000, 2000), 1.0);
  EXPECT_GT(env2.envelope, 5.0f);
}

TEST(Biquad, NoDenormalOffsetGoesIntoTheFirstSampleOfEachPair) {
  dsp::Biquad bq;  // pass-through, so the output shows the offset itself
  const float zeros[5] = {};
  float y[5];
  bq.process_block_nd(y, zeros, 5);
  EXPECT_EQ(y[0], 1e-20f);
  EXPECT_EQ(y[1], 0.0f);
  EXPECT_EQ(y[2], 1e-20f);
  EXPECT_EQ(y[3], 0.0f);
  EXPECT_EQ(y[4], 0.0f);  // odd trailing sample alone
  // Odd count left the index at 1: the next block's first sample is alone.
  bq.process_block_nd(y, zeros, 3);
  EXPECT_EQ(y[0], 0.0f);
  EXPECT_EQ(y[1], 1e-20f);
  EXPECT_EQ(y[2], 0.0f);

  // One-pole adds the offset on every sample.
  dsp::OnePole op;
  float yo[4];
  op.process_block_nd(yo, zeros, 4);
  for (float v : yo) {
    EXPECT_EQ(v, 1e-20f);
  }
}

TEST(Biquad, MemoryHelpers) {
  // One-sample delay: set_mem_dc makes the next first output equal the value.
  dsp::Biquad delay;
  delay.use_z_eq_b()[0] = 0.0f;
  delay.use_z_eq_b()[1] = 1.0f;
  delay.set_mem_dc(0.75f);
  float in[3] = {1, 2, 3}, out[3];
  delay.process_block(out, in, 3);
  EXPECT_EQ(out[0], 0.75f);
  EXPECT_EQ(out[1], 1.0f);

  dsp::OnePole op1;
  op1.use_z_eq_b()[0] = 0.0f;
  op1.use_z_eq_b()[1] = 1.0f;
  op1.set_mem_dc(-0.5f);
  op1.process_block(out, in, 1);
  EXPECT_EQ(out[0], -0.5f);

  // Denormals in the output memory.
  const float tiny = std::numeric_limits<float>::denorm_min() * 3;
  for (float bad : {tiny, -tiny}) {
    dsp::Biquad bq;
    float o;
    bq.process_block(&o, &bad, 1);
    EXPECT_FALSE(bq.check_denormal());
    bq.kill_denormal();
    EXPECT_TRUE(bq.check_denormal());

    dsp::OnePole op;
    op.process_block(&o, &bad, 1);
    EXPECT_FALSE(op.check_denormal());
    op.kill_denormal();
    EXPECT_TRUE(op.check_denormal());
  }

  dsp::Biquad big;
  float v[2] = {5.0f, -7.0f}, o2[2];
  big.process_block(o2, v, 2);
  big.clip_memory(1.0f);
  const float* my = big.get_mem_y();
  EXPECT_EQ(std::min(my[0], my[1]), -1.0f);
  EXPECT_EQ(std::max(my[0], my[1]), 1.0f);

  // Zero-length blocks keep the state.
  dsp::Biquad z = big;
  z.process_block(o2, v, 0);
  z.process_block_mix(o2, v, 0);
  z.process_block_nd(o2, v, 0);
  z.process_block_clip(o2, v, 0, 1.0f);
  EXPECT_EQ(z.get_mem_pos(), big.get_mem_pos());
  EXPECT_EQ(z.get_mem_y()[0], big.get_mem_y()[0]);
  EXPECT_EQ(z.get_mem_y()[1], big.get_mem_y()[1]);
}

// The soft clippers of the recursive filters rise to their top and hold it beyond: a value
// past the top never comes out smaller, nor of the other sign.
TEST(Biquad, SoftClipHoldsItsTopBeyondIt) {
  const float top = 2.0f * std::sqrt(2.0f) / 3.0f * 64.0f;  // at sqrt(2) * 64
  const struct {
    float _in;
    float _out;
  } case_arr[] = {{0.5f, 0.5f - 0.125f / (6 * 64 * 64)}, {90.0f, 90.0f - 90.0f * 90.0f * 90.0f / (6 * 64 * 64)},
                  {91.0f, top}, {160.0f, top}, {1e6f, top}, {-1e30f, -top}};
  for (const auto& c : case_arr) {
    dsp::Biquad pass;  // b0 = 1: the output is the clipped input
    float y = 0;
    pass.process_block_clip(&y, &c._in, 1, 64.0f);
    EXPECT_NEAR(y, c._out, 1e-4f * std::fabs(c._out)) << c._in;
  }
  typedef dsp::WaveshaperPreGainPoly2<1, 64> Ws;
  const float g = 1.0078125f;
  const float ws_top = 16 * g * g;  // at 32 g
  for (const auto& [x, y] : {std::pair{1.0f, g - 1.0f / 64}, {-20.0f, -20 * (g - 20.0f / 64)}, {32 * g, ws_top},
                             {64.0f, ws_top}, {200.0f, ws_top}, {-1e20f, -ws_top}}) {
    EXPECT_NEAR(Ws::process_sample(x, g), y, 1e-5f * std::fabs(y)) << x;
  }
}

// Prototypes as the filter breeds design them: Butterworth, a resonant low-pass, band-passes,
// a peak, a notch, a ladder section whose constant terms are not 1.
struct Proto {
  float _b[3];
  float _a[3];
};
const Proto PROTO_ARR[] = {
  {{1, 0, 0}, {1, 1.4142135f, 1}},        {{0, 0, 1}, {1, 0.76536686f, 1}},
  {{1, 0, 0}, {1, 0.014142f, 1}},         {{0, 0.05f, 0}, {1, 0.05f, 1}},
  {{0, 1.2f, 0}, {1, 0.9f, 2.5f}},        {{1, 1, 1}, {1, 0.1f, 1}},
  {{1, 0, 1}, {1, 0.3f, 1}},              {{5.05f, 0, 0}, {3.1f, 4.0f, 1}},
};

TEST(BiquadTpt, SameResponseAsTheDesignersDirectForm) {
  for (const Proto& p : PROTO_ARR) {
    for (float f : {100.0f, 1000.0f, 12000.0f}) {
      dsp::BiquadS df;
      df.set_s_eq(p._b, p._a);
      df.set_sample_freq(float(fs));
      df.set_freq(f);
      df.transform_s_to_z();
      dsp::BiquadTpt tpt;
      tpt.update(df);
      for (double tone : {0.3 * f, 0.9 * f, 1.0 * f, 2.5 * f}) {
        if (tone > 0.45 * fs) continue;
        const double ref = measure_db(df, tone);
        if (ref < -60) continue;  // below the measure's floor
        EXPECT_NEAR(measure_db(tpt, tone), ref, 0.05) << p._a[1] << " at " << f << ", tone " << tone;
      }
    }
  }
}

// A resonant section ringing at 200 Hz, then a jump to 15 kHz and back, then a band-pass that
// widens from Q 100 to Q 0.5 at its ringing frequency: the output stays in the scale it had.
// The direct form's memories, read with the new coefficients, ring the low-pass up by two
// thirds here, and by hundreds of times at lower cutoffs and higher resonances; the loop's
// states, left alone, would carry the narrow band's hundredfold ring into the wide one.
TEST(BiquadTpt, CoefficientJumpsKeepTheRingInScale) {
  struct Step {
    const float* _b;
    const float* _a;
    float _freq;
  };
  const float lp_b[3] = {1, 0, 0};
  const float lp_a[3] = {1, 0.02f, 1};
  const float bp_narrow_b[3] = {0, 0.01f, 0};
  const float bp_narrow_a[3] = {1, 0.01f, 1};
  const float bp_wide_b[3] = {0, 2, 0};
  const float bp_wide_a[3] = {1, 2, 1};
  const Step run_arr[][3] = {
    {{lp_b, lp_a, 200}, {lp_b, lp_a, 15000}, {lp_b, lp_a, 200}},
    {{bp_narrow_b, bp_narrow_a, 200}, {bp_wide_b, bp_wide_a, 200}, {bp_narrow_b, bp_narrow_a, 200}},
  };
  const long seg = 32768;
  const auto in = dsptest::make_sine(200, fs, 3 * seg, 0.5);
  for (const auto& steps : run_arr) {
    dsp::BiquadS design;
    design.set_sample_freq(float(fs));
    dsp::BiquadTpt tpt;
    std::vector<float> out(in.size());
    for (int k = 0; k < 3; ++k) {
      design.set_s_eq(steps[k]._b, steps[k]._a);
      design.set_freq(steps[k]._freq);
      tpt.update(design);
      tpt.process_block(out.data() + k * seg, in.data() + k * seg, seg);
    }
    float before = 0;
    for (long i = seg - 4096; i < seg; ++i) before = std::max(before, std::fabs(out[size_t(i)]));
    float after = 0;
    for (long i = seg; i < 3 * seg; ++i) {
      ASSERT_TRUE(std::isfinite(out[size_t(i)]));
      after = std::max(after, std::fabs(out[size_t(i)]));
    }
    EXPECT_GT(before, 0.1f);
    EXPECT_LT(after, 1.5f * before);
  }
}

// One to eight sections side by side (past four, in two vectors) give, lane by lane, the single
// section's output bit for bit, on noise, with block lengths that leave a tail of 1 to 3 and a
// coefficient jump between blocks; with a gain per lane (one of them 1), that output times the
// lane's gain, and so does a stereo pair's own run with its two gains.
TEST(BiquadTpt, LanesGiveEachSectionsOwnOutput) {
  const std::vector<float> in = dsptest::noise(4096, 5);
  const float gain[8] = {0.5f, 1.0f, 1.75f, -0.3f, 2.5f, 0.125f, -1.0f, 0.7f};
  for (int nbr_lanes = 1; nbr_lanes <= 8; ++nbr_lanes) {
    dsp::BiquadTpt lane[8];
    dsp::BiquadTpt single[8];
    dsp::BiquadTpt gained[8];
    dsp::BiquadTpt paired[2];  // two lanes: the stereo pair's own run with its two gains
    std::vector<float> lane_out[8];
    std::vector<float> single_out[8];
    std::vector<float> gained_out[8];
    std::vector<float> paired_out[2];
    auto design = [&](int round) {
      for (int k = 0; k < nbr_lanes; ++k) {
        const Proto& p = PROTO_ARR[(k + 3 * round) % std::size(PROTO_ARR)];
        dsp::BiquadS df;
        df.set_s_eq(p._b, p._a);
        df.set_sample_freq(float(fs));
        df.set_freq(float(300 * (k + 1) * (round + 1)));
        df.transform_s_to_z();
        lane[k].update(df);
        single[k].update(df);
        gained[k].update(df);
        if (nbr_lanes == 2) paired[k].update(df);
      }
    };
    for (int k = 0; k < nbr_lanes; ++k) {
      lane_out[k].assign(in.begin() + 7 * k, in.begin() + 7 * k + 2048);
      single_out[k] = lane_out[k];
      gained_out[k] = lane_out[k];
      if (nbr_lanes == 2) paired_out[k] = lane_out[k];
    }
    long pos = 0;
    int round = 0;
    for (long len : {64L, 67L, 1L, 2L, 3L, 128L, 61L}) {
      design(round++);
      dsp::BiquadTpt* f[8];
      dsp::BiquadTpt* fg[8];
      float* buf[8];
      float* gbuf[8];
      for (int k = 0; k < nbr_lanes; ++k) {
        f[k] = &lane[k];
        fg[k] = &gained[k];
        buf[k] = lane_out[k].data() + pos;
        gbuf[k] = gained_out[k].data() + pos;
        single[k].process_block(single_out[k].data() + pos, single_out[k].data() + pos, len);
      }
      dsp::BiquadTpt::process_block_lanes(f, nbr_lanes, buf, len);
      dsp::BiquadTpt::process_block_lanes_gain(fg, nbr_lanes, gbuf, len, gain);
      if (nbr_lanes == 2) {
        dsp::BiquadTpt* const fp[2] = {&paired[0], &paired[1]};
        float* const pbuf[2] = {paired_out[0].data() + pos, paired_out[1].data() + pos};
        dsp::BiquadTpt::process_block_pair(fp, pbuf, len, gain[0], gain[1]);
      }
      pos += len;
    }
    for (int k = 0; k < nbr_lanes; ++k) {
      for (long i = 0; i < pos; ++i) {
        ASSERT_EQ(lane_out[k][size_t(i)], single_out[k][size_t(i)]) << nbr_lanes << " lanes, lane " << k << " at " << i;
        ASSERT_EQ(gained_out[k][size_t(i)], single_out[k][size_t(i)] * gain[k])
            << nbr_lanes << " lanes with gains, lane " << k << " at " << i;
      }
      EXPECT_EQ(lane[k].get_state(0), single[k].get_state(0));
      EXPECT_EQ(lane[k].get_state(1), single[k].get_state(1));
      EXPECT_EQ(gained[k].get_state(0), single[k].get_state(0));
      EXPECT_EQ(gained[k].get_state(1), single[k].get_state(1));
      EXPECT_GT(dsptest::rms(lane_out[k].data(), pos), 1e-3);
      if (nbr_lanes != 2) continue;
      for (long i = 0; i < pos; ++i) {
        ASSERT_EQ(paired_out[k][size_t(i)], single_out[k][size_t(i)] * gain[k]) << "pair, lane " << k << " at " << i;
      }
      EXPECT_EQ(paired[k].get_state(0), single[k].get_state(0));
      EXPECT_EQ(paired[k].get_state(1), single[k].get_state(1));
    }
  }
}

// The pair kept in lanes against the two sections run by process_block_lanes and flushed one
// by one: the same samples and states bit for bit, at odd block lengths and ones around the
// four-frame steps, through updates between blocks (stored, updated, loaded again) that switch
// prototypes, one of which rescales the states, and through a tiny input whose states are
// denormal until flushed. Some blocks run the first section alone (process_block_nd_first,
// against its process_block and flush): the second keeps its state for the blocks after them.
TEST(BiquadTptPair, SameSamplesAndStatesAsTheSectionsAsLanes) {
  struct Block {
    long _len;
    int _proto_l;  // PROTO_ARR indices (-1 keeps the design), at these frequencies
    int _proto_r;
    float _freq;
    float _level;  // of the input noise
    bool _first_only = false;
  };
  const Block block_arr[] = {
      {67, 0, 1, 300, 1e-39f}, {1, -1, -1, 0, 1e-39f}, {2, -1, -1, 0, 1e-39f, true}, {7, 3, 0, 200, 0.5f},
      {3, 4, 2, 200, 0.5f},    {66, -1, -1, 0, 0.5f, true}, {256, -1, -1, 0, 0.5f},   {5, 1, 3, 9000, 0.5f},
      {7, 2, 1, 500, 0.5f, true}, {255, -1, -1, 0, 0.5f}, {9, 0, 0, 40, 0.5f},
  };
  const std::vector<float> noise_l = dsptest::noise(1024, 11);
  const std::vector<float> noise_r = dsptest::noise(1024, 12);
  dsp::BiquadTpt ref[2];
  dsp::BiquadTpt held[2];  // the pair's own sections
  dsp::BiquadTptPair pair;
  bool rescaled = false;
  bool denormal = false;
  bool denormal_first = false;  // in a block of the first section alone
  long pos = 0;
  for (const Block& b : block_arr) {
    if (b._proto_l >= 0) {
      pair.store(held[0], held[1]);
      for (int c = 0; c < 2; ++c) {
        const Proto& p = PROTO_ARR[c == 0 ? b._proto_l : b._proto_r];
        dsp::BiquadS df;
        df.set_s_eq(p._b, p._a);
        df.set_sample_freq(float(fs));
        df.set_freq(b._freq);
        const float s1 = ref[c].get_state(0);
        ref[c].update(df);
        held[c].update(df);
        rescaled = rescaled || (s1 != 0 && ref[c].get_state(0) != s1);
      }
      pair.load(held[0], held[1]);
    }
    std::vector<float> ref_buf[2], pair_buf[2];
    for (int c = 0; c < 2; ++c) {
      const std::vector<float>& n = (c == 0) ? noise_l : noise_r;
      for (long i = 0; i < b._len; ++i) ref_buf[c].push_back(n[size_t(pos + i)] * b._level);
      pair_buf[c] = ref_buf[c];
    }
    dsp::BiquadTpt* f[2] = {&ref[0], &ref[1]};
    float* rb[2] = {ref_buf[0].data(), ref_buf[1].data()};
    if (b._first_only) {
      ref[0].process_block(rb[0], rb[0], b._len);
    } else {
      dsp::BiquadTpt::process_block_lanes(f, 2, rb, b._len);
    }
    for (int c = 0; c < (b._first_only ? 1 : 2); ++c) {
      for (int i = 0; i < 2; ++i) {
        const float s = ref[c].get_state(i);
        const bool d = s != 0 && std::fabs(s) < std::numeric_limits<float>::min();
        denormal = denormal || d;
        denormal_first = denormal_first || (d && b._first_only);
      }
      ref[c].kill_denormal_state();
    }
    float* pb[2] = {pair_buf[0].data(), pair_buf[1].data()};
    if (b._first_only) {
      pair.process_block_nd_first(pb[0], b._len);
    } else {
      pair.process_block_nd(pb, b._len);
    }
    pair.store(held[0], held[1]);
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < b._len; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(pair_buf[c][size_t(i)]), std::bit_cast<std::uint32_t>(ref_buf[c][size_t(i)]))
            << "channel " << c << " at " << pos + i;
      }
      for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(held[c].get_state(i)), std::bit_cast<std::uint32_t>(ref[c].get_state(i)))
            << "channel " << c << " state " << i << " after " << pos + b._len;
      }
    }
    pos += b._len;
  }
  // What the table is there to reach.
  EXPECT_TRUE(rescaled);
  EXPECT_TRUE(denormal);
  EXPECT_TRUE(denormal_first);
  pair.clear_buffers();
  pair.store(held[0], held[1]);
  EXPECT_EQ(held[1].get_state(0), 0.0f);
  EXPECT_EQ(held[1].get_state(1), 0.0f);
}

TEST(BiquadS, ButterworthAtQuarterRate) {
  dsp::BiquadS bq;
  const float b[3] = {1.0f, 0.0f, 0.0f};
  const float a[3] = {1.0f, float(std::sqrt(2.0)), 1.0f};
  bq.set_s_eq(b, a);
  bq.set_freq(float(fs / 4));
  bq.transform_s_to_z();
  const double b0 = 1.0 / (2.0 + std::sqrt(2.0));
  EXPECT_NEAR(bq.use_z_eq_b()[0], b0, 1e-7);
  EXPECT_NEAR(bq.use_z_eq_b()[1], 2 * b0, 1e-7);
  EXPECT_NEAR(bq.use_z_eq_b()[2], b0, 1e-7);
  EXPECT_NEAR(bq.use_z_eq_a()[1], 0.0, 1e-7);
  EXPECT_NEAR(bq.use_z_eq_a()[2], (2 - std::sqrt(2.0)) / (2 + std::sqrt(2.0)), 1e-7);
  EXPECT_NEAR(bq.wrap_freq_blt(float(fs / 4)), 1.0f, 1e-6f);
  EXPECT_NEAR(measure_db(bq, fs / 4), -3.0103, 0.02);
}

struct ResponseCase {
  dsp::Filter2p::Type type;
  float shape_a, shape_b, f0;
};

TEST(Filter2p, ResponseFollowsTheAnalogueDesign) {
  const ResponseCase cases[] = {
      {dsp::Filter2p::Type_LP, 0.7071f, 1.0f, 1000.0f},
      {dsp::Filter2p::Type_LP, 8.0f, 1.0f, 5000.0f},
      {dsp::Filter2p::Type_HP, 0.7071f, 1.0f, 2000.0f},
      {dsp::Filter2p::Type_HP, 3.0f, 1.0f, 300.0f},
      {dsp::Filter2p::Type_PEAK, 4.0f, 2.0f, 1500.0f},
      {dsp::Filter2p::Type_PEAK, 0.25f, 0.5f, 8000.0f},
      {dsp::Filter2p::Type_BP, 2.0f, 5.0f, 700.0f},
      {dsp::Filter2p::Type_BP, 1.0f, 0.7f, 12000.0f},
  };
  const double probes[] = {0.25, 0.7, 1.0, 1.4, 3.0};
  for (const auto& c : cases) {
    dsp::Filter2p f;
    f.set_type(c.type);
    f.set_shape_a(c.shape_a);
    f.set_shape_b(c.shape_b);
    f.set_sample_freq(float(fs));
    f.set_freq(c.f0);
    f.update_eq();
    for (double p : probes) {
      const double freq = c.f0 * p;
      if (freq >= fs * 0.45) {
        continue;
      }
      const double expect = analogue_db(f.use_filter().use_s_eq_b(), f.use_filter().use_s_eq_a(),
                                        2, freq, c.f0);
      EXPECT_NEAR(measure_db(f.use_filter(), freq), expect, 0.05)
          << "type " << c.type << " f0 " << c.f0 << " at " << freq;
    }
  }
}

TEST(Filter2p, BandPassGainAtCentreIsShapeA) {
  for (float q : {0.3f, 1.0f, 10.0f}) {
    dsp::Filter2p f;
    f.set_type(dsp::Filter2p::Type_BP);
    f.set_shape_a(2.0f);
    f.set_shape_b(q);
    f.set_freq(2500.0f);
    f.update_eq();
    EXPECT_NEAR(measure_db(f.use_filter(), 2500.0), dsptest::to_db(2.0), 0.02) << q;
  }
}

TEST(Filter2p, FrequenciesOutsideTheBandStayStable) {
  // 1 Hz lies inside the band but is too low for single-precision coefficients: the design
  // there would diverge like the ones at or below 0.
  const float bad[] = {float(fs / 2), float(fs), 1e9f, 0.0f, -100.0f,
                       std::numeric_limits<float>::quiet_NaN(), 1.0f};
  std::vector<float> x(200000, 0.0f), y(x.size());
  x[0] = 1.0f;
  for (float f0 : bad) {
    for (auto type : {dsp::Filter2p::Type_LP, dsp::Filter2p::Type_HP, dsp::Filter2p::Type_BP}) {
      for (float q : {0.5f, 0.7071f, 2.0f}) {
        dsp::Filter2p f;
        f.set_type(type);
        f.set_shape_a((type == dsp::Filter2p::Type_BP) ? 2.0f : q);
        f.set_shape_b(q);
        f.set_freq(f0);
        f.update_eq();
        // Impulse response must be finite and die away.
        f.use_filter().process_block(y.data(), x.data(), long(x.size()));
        for (float v : y) {
          ASSERT_TRUE(std::isfinite(v)) << "f0 " << f0 << " type " << type << " q " << q;
        }
        EXPECT_LT(std::fabs(y.back()), 1e-3f) << "f0 " << f0 << " type " << type << " q " << q;
      }
    }
    dsp::BiquadS fast;
    const float b[3] = {1, 0, 0}, a[3] = {1, 1.4f, 1};
    fast.set_s_eq(b, a);
    fast.set_freq(f0);
    fast.transform_s_to_z_fast();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(std::isfinite(fast.use_z_eq_b()[i]));
    }
    EXPECT_LT(std::fabs(fast.use_z_eq_a()[2]), 1.0f);

    dsp::Shelf sh;
    sh.set_freq(f0);
    sh.set_gain(0.5f);
    sh.make_low_shelf();
    EXPECT_LT(std::fabs(sh.use_filter().use_z_eq_a()[1]), 1.0f) << f0;
  }
}

TEST(BiquadS, FastMappingIsCloseAtLowFrequencies) {
  const float b[3] = {1, 0, 0}, a[3] = {1, 1.4142f, 1};
  for (float f0 : {100.0f, 1000.0f, 4000.0f}) {
    dsp::BiquadS exact, fast;
    exact.set_s_eq(b, a);
    fast.set_s_eq(b, a);
    exact.set_freq(f0);
    fast.set_freq(f0);
    exact.transform_s_to_z();
    fast.transform_s_to_z_fast();
    EXPECT_NEAR(measure_db(fast, f0), measure_db(exact, f0), 0.05) << f0;
    EXPECT_NEAR(fast.wrap_freq_blt_fast(f0), 1.0f, 1e-6f);
  }
}

TEST(Shelf, LowAndHighShelfGains) {
  dsp::Shelf lo;
  lo.set_freq(500.0f);
  lo.set_gain(0.5f);
  lo.make_low_shelf();
  EXPECT_NEAR(measure_db(lo.use_filter(), 10.0), dsptest::to_db(0.5), 0.05);
  EXPECT_NEAR(measure_db(lo.use_filter(), 20000.0), 0.0, 0.05);
  EXPECT_NEAR(measure_db(lo.use_filter(), 500.0),
              analogue_db(lo.use_filter().use_s_eq_b(), lo.use_filter().use_s_eq_a(), 1, 500, 500),
              0.02);

  dsp::Shelf hi;
  hi.set_freq(500.0f);
  hi.set_gain(2.0f);
  hi.make_high_shelf();
  EXPECT_NEAR(measure_db(hi.use_filter(), 10.0), 0.0, 0.05);
  EXPECT_NEAR(measure_db(hi.use_filter(), 20000.0), dsptest::to_db(2.0), 0.05);

  // A new shelf is a first-order low-pass at f0.
  dsp::Shelf lp;
  EXPECT_NEAR(measure_db(lp.use_filter(), 1000.0), -3.0103, 0.02);
}

// A shelf taking the prewarp factor of a second-order design (same rate and frequency where
// both clamps agree, another rate, a frequency under the second-order floor, clamped at the
// top, NaN) filters exactly as one working out its own.
TEST(Shelf, HighShelfOnAnotherDesignsPrewarpIsItsOwnExactly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float bq_fs, sh_fs, f0;
  } cases[] = {{44100, 44100, 1000}, {44100, 44100, 21000}, {44100, 44100, 30000},
               {44100, 44100, 2},    {44100, 44100, 0},     {44100, 44100, nan},
               {48000, 44100, 1000}, {96000, 96000, 15}};
  const auto x = noise(512, 11);
  for (const Case& c : cases) {
    dsp::BiquadS bq;
    const float b[3] = {0.7f, 0.7f, 0.7f}, a[3] = {1, 0.5f, 1};
    bq.set_s_eq(b, a);
    bq.set_sample_freq(c.bq_fs);
    bq.set_freq(c.f0);
    dsp::Shelf taken, own;
    for (dsp::Shelf* s : {&taken, &own}) {
      s->set_sample_freq(c.sh_fs);
      s->set_freq(c.f0);
      s->set_gain(0.25f);
    }
    taken.make_high_shelf(bq.transform_s_to_z());
    own.make_high_shelf();
    std::vector<float> yt(x.size()), yo(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      yt[i] = taken.process_sample(x[i]);
      yo[i] = own.process_sample(x[i]);
    }
    EXPECT_EQ(0, std::memcmp(yt.data(), yo.data(), yt.size() * sizeof(float)))
        << c.bq_fs << " " << c.sh_fs << " " << c.f0;
  }
}

// A first-order high-pass (the low shelf of gain 0, as DC blockers use it) keeps a corner far
// below the rate where it was asked for: 3 dB down there, half an octave above and below on the
// first-order slope, at every rate.
TEST(Shelf, LowCornersKeepTheirPlaceAtHighRates) {
  const struct {
    double rate, f0;
  } cases[] = {{384000, 10}, {192000, 10}, {96000, 5}, {44100, 2}};
  for (const auto& c : cases) {
    dsp::Shelf hp;
    hp.set_sample_freq(float(c.rate));
    hp.set_freq(float(c.f0));
    hp.set_gain(0);
    hp.make_low_shelf();
    for (const double ratio : {0.5, 1.0, 2.0}) {
      const double f = c.f0 * ratio;
      const long period = long(c.rate / f);
      const long settle = 20 * long(c.rate / (2 * std::numbers::pi * c.f0));
      const long len = 4 * period;
      auto x = dsptest::make_sine(f, c.rate, settle + len);
      std::vector<float> y(x.size());
      hp.clear_buffers();
      hp.use_filter().process_block(y.data(), x.data(), long(x.size()));
      const double expect = dsptest::to_db(ratio / std::sqrt(1 + ratio * ratio));
      EXPECT_NEAR(dsptest::to_db(dsptest::tone_amp(y.data() + settle, len, f, c.rate)), expect, 0.1)
          << c.rate << " Hz, corner " << c.f0 << ", at " << f;
    }
  }
}

TEST(FilterSTransform, PolynomialsAndPrewarp) {
  double p2[2], p3[3];
  dsp::FilterSTransform::real_roots_2_eq1(p2, 2.0, 3.0);
  EXPECT_DOUBLE_EQ(p2[0], -6.0);
  EXPECT_DOUBLE_EQ(p2[1], 3.0);
  dsp::FilterSTransform::real_roots_2_eq2(p3, 1.0, 2.0, 3.0);
  EXPECT_DOUBLE_EQ(p3[0], 6.0);
  EXPECT_DOUBLE_EQ(p3[1], -9.0);
  EXPECT_DOUBLE_EQ(p3[2], 3.0);
  dsp::FilterSTransform::cplx_roots_2_eq2(p3, cplx(-1.0, 2.0), 2.0);
  EXPECT_DOUBLE_EQ(p3[0], 10.0);
  EXPECT_DOUBLE_EQ(p3[1], 4.0);
  EXPECT_DOUBLE_EQ(p3[2], 2.0);

  EXPECT_NEAR(dsp::FilterSTransform::bilinear_prewarp_freq(44100.0f, 11025.0f), 1.0, 1e-12);
  EXPECT_NEAR(dsp::FilterSTransform::bilinear_prewarp_mul(44100.0f, 1000.0f, 1000.0), 1.0, 1e-12);

  // A prototype whose s^2 and constant terms are equal is left alone; otherwise the s and s^2
  // terms are scaled by the prewarp ratio between f0 and sqrt(a2 / a0) * f0, and its square.
  double b[3] = {1, 0.5, 2}, a[3] = {1, 0.4, 1};
  dsp::FilterSTransform::bilinear_prewarp_biquad(44100.0f, 5000.0f, b, a);
  EXPECT_DOUBLE_EQ(a[1], 0.4);
  EXPECT_DOUBLE_EQ(b[2], 2.0);
  double b2[3] = {1, 0.5, 2}, a2[3] = {1, 0.4, 4};
  dsp::FilterSTransform::bilinear_prewarp_biquad(44100.0f, 5000.0f, b2, a2);
  const double m = dsp::FilterSTransform::bilinear_prewarp_mul(44100.0f, 5000.0f, 10000.0);
  EXPECT_GT(m, 1.0);  // tan grows faster than linearly
  EXPECT_NEAR(b2[1], 0.5 * m, 1e-6);
  EXPECT_NEAR(a2[1], 0.4 * m, 1e-6);
  EXPECT_NEAR(b2[2], 2 * m * m, 1e-6);
  EXPECT_NEAR(a2[2], 4 * m * m, 1e-6);
}

TEST(FilterSTransform, LowPassToBandPass) {
  cplx p1, p2;
  dsp::FilterSTransform::lp_2_pb_polezero(p1, p2, cplx(-1.0, 0.0), 1.0f);
  EXPECT_NEAR(std::abs(p1 * p2 - 1.0), 0.0, 1e-12);
  EXPECT_NEAR(std::abs(p1 + p2 + 1.0), 0.0, 1e-12);
  EXPECT_NEAR(p1.real(), -0.5, 1e-12);
  EXPECT_NEAR(std::fabs(p1.imag()), std::sqrt(3.0) / 2, 1e-12);

  for (cplx p : {cplx(-0.3, 0.9), cplx(-2.0, 0.0), cplx(-0.1, -1.0)}) {
    dsp::FilterSTransform::lp_2_pb_polezero(p1, p2, p, 0.7f);
    EXPECT_NEAR(std::abs(p1 * p2 - 1.0), 0.0, 1e-9) << p;
    EXPECT_NEAR(std::abs(p1 + p2 - 0.7 * p), 0.0, 1e-6) << p;
  }

  // A Butterworth low-pass pole pair turned into a band-pass cascade around 1 kHz.
  const cplx pole = std::polar(1.0, 3 * std::numbers::pi / 4);
  const float bw = 0.5f;
  const float fc = 1000.0f;
  dsp::Filter2p s1, s2;
  const float before = s1.use_filter().use_z_eq_b()[0];
  dsp::FilterSTransform::lp_2_pb_all_pole_biq(s1, s2, pole, bw, fc);
  EXPECT_EQ(s1.use_filter().use_z_eq_b()[0], before);  // not mapped yet
  EXPECT_FLOAT_EQ(s1.get_shape_b(), s2.get_shape_b());
  EXPECT_NEAR(double(s1.get_shape_a() / s1.get_shape_b()) * (s2.get_shape_a() / s2.get_shape_b()),
              double(bw) * bw, 1e-5);
  s1.update_eq();
  s2.update_eq();

  auto cascade_db = [&](double freq) {
    const long settle = 16384, len = 16384;
    auto x = dsptest::make_sine(freq, fs, settle + len);
    std::vector<float> y(x.size());
    dsp::BiquadS a = s1.use_filter(), b = s2.use_filter();
    a.clear_buffers();
    b.clear_buffers();
    a.process_block(y.data(), x.data(), long(x.size()));
    b.process_block(y.data(), long(y.size()));
    return dsptest::to_db(dsptest::tone_amp(y.data() + settle, len, freq, fs));
  };
  EXPECT_NEAR(cascade_db(fc), 0.0, 0.1);
  // Band edges: s_lp = ±j, where the Butterworth prototype is 3 dB down.
  const double up = (bw + std::sqrt(bw * bw + 4.0)) / 2.0;
  EXPECT_NEAR(cascade_db(fc * up), -3.0103, 0.3);
  EXPECT_NEAR(cascade_db(fc / up), -3.0103, 0.3);
  EXPECT_LT(cascade_db(fc * 3), -15.0);
}

TEST(Filters, ProcessingAllocatesNothing) {
  std::vector<float> x = noise(256), y(256);
  dsp::Filter2p f;
  f.set_type(dsp::Filter2p::Type_LP);
  dsp::Shelf sh;
  dsp::EnvFollowerBase env;
  zolt::test::AllocCounter c;
  f.update_eq();
  sh.make_high_shelf();
  dsp::BiquadS& bq = f.use_filter();
  bq.process_block(y.data(), x.data(), 256);
  bq.process_block_mix(y.data(), x.data(), 256);
  bq.process_block_nd(y.data(), 256);
  bq.process_block_clip(y.data(), 256, 4.0f);
  bq.process_block_limit(y.data(), 256, env, 1.0f);
  sh.use_filter().process_block(y.data(), x.data(), 256);
  sh.use_filter().process_block_nd(y.data(), y.data(), 256);
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
