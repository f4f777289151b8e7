#include "fourbrine/FilterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dsp/BiquadTpt.h"
#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::FilterStage;

constexpr long len = 512;

float noise(long i) {
  // A fixed broadband signal.
  uint32_t x = uint32_t(i) * 2654435761u + 12345u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return float(x & 0xffff) / 32768.0f - 1.0f;
}

struct Rig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  FilterStage stage;
  long pos = 0;
  // Sub-block length; each channel c reading the signal from c * channel_offset on; all four
  // bands through process_block_pairs, or the two pairs each through process_block_pair, rather
  // than band by band.
  long block = 64;
  long channel_offset = 0;
  bool all_bands_at_once = false;
  bool by_pairs = false;
  // In stereo, each band through process_block_or_hand_over, the sections handed over run as
  // the distortion's pass runs them (dsp::BiquadTpt::process_block_pair, then the finish).
  bool hand_over = false;
  // Before each sub-block, what the stage keeps of its lanes between blocks dropped.
  bool drop_lanes = false;

  Rig() {
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    mgr.update_if_needed();
    stage.init(mgr, ptrs);
    stage.set_sample_freq(44100);
    stage.set_default_state();
  }
  // The values taken by a tick, then the filters cleared so that their smoothed gains sit at
  // their targets, as a lone module's do after its clear.
  void settle() {
    run(64, [](long) { return 0.0f; });
    stage.clear_buffers();
  }
  // Renders n frames of the signal through the four bands (left channel; the right one too in
  // stereo); returns the outputs, band-major.
  std::array<std::vector<float>, 8> run(long n, float (*sig)(long)) {
    std::array<std::vector<float>, 8> out;
    for (long done = 0; done < n;) {
      const long m = std::min(block, n - done);
      mgr.update_if_needed();
      for (int b = 2; b < 10; ++b) {
        for (int i = 0; i < m; ++i) bufs[b][i] = sig(pos + i + (b - 2) * channel_offset);
      }
      stage.tick(m);
      stage.process_pre(m);
      if (drop_lanes) stage.drop_kept_lanes();
      if (all_bands_at_once) {
        stage.process_block_pairs(m, mgr.is_process_stereo());
      } else if (by_pairs) {
        for (int b = 0; b < 4; b += 2) stage.process_block_pair(m, b, mgr.is_process_stereo());
      } else if (hand_over && mgr.is_process_stereo()) {
        for (int b = 0; b < 4; ++b) {
          FilterStage::SinglePair p;
          if (!stage.process_block_or_hand_over(m, b, p)) continue;
          float* const buf[2] = {bufs[2 + 2 * b], bufs[3 + 2 * b]};
          dsp::BiquadTpt::process_block_pair(p.f, buf, m, p.gain[0], p.gain[1]);
          FilterStage::finish_hand_over(p);
        }
      } else {
        for (int b = 0; b < 4; ++b) stage.process_block(m, b, mgr.is_process_stereo());
      }
      stage.process_post(m);
      for (int c = 0; c < 8; ++c) out[size_t(c)].insert(out[size_t(c)].end(), bufs[2 + c], bufs[2 + c] + m);
      pos += m;
      done += m;
    }
    return out;
  }
};

// The response of a lone filter module of the given settings to the same signal.
std::vector<float> reference(int type, float freq, long n, float (*sig)(long), long from = 0) {
  fb_lib::FilterModule m;
  m.set_sample_freq(44100);
  m.set_type(type);
  m.set_freq(freq);
  m.set_reso(FilterStage::DEFAULT_RESO);
  m.set_fatness(FilterStage::DEFAULT_FAT);
  m.update_filter();
  m.clear_buffers();
  std::vector<float> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) in[size_t(i)] = sig(from + i);
  m.process_block(out.data(), in.data(), n);
  return out;
}

float max_diff(const std::vector<float>& a, const std::vector<float>& b, long from = 0) {
  float d = 0;
  for (size_t i = size_t(from); i < std::min(a.size(), b.size()); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

float peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

float rms(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += double(x) * x;
  return float(std::sqrt(s / double(v.size())));
}

// Each band's output matches a lone low-pass at the expected cutoff, and not one at half or
// twice it.
void expect_band_freqs(Rig& rig, const std::array<float, 4>& freqs, const char* what) {
  rig.settle();
  const long from = rig.pos;
  const auto out = rig.run(len, noise);
  for (int b = 0; b < 4; ++b) {
    const auto& y = out[size_t(b * 2)];
    const float scale = rms(y);
    EXPECT_LT(max_diff(y, reference(fb_lib::FilterType_LP_STD_12, freqs[b], len, noise, from)), 1e-4f * std::max(scale, 1.0f))
        << what << " band " << b << " at " << freqs[b];
    if (freqs[b] * 2 <= FilterStage::MAX_FREQ) {
      EXPECT_GT(max_diff(y, reference(fb_lib::FilterType_LP_STD_12, freqs[b] * 2, len, noise, from)), 0.05f * peak(y)) << what << " " << b;
    }
  }
}

TEST(FourbFilterStage, CutoffLinkOnTheMeasuredResponses) {
  struct Case {
    double mode;
    float ratio, base;
    std::array<float, 4> freqs;
  };
  const Case cases[] = {
      {0, 1, 1000, {1000, 2000, 4000, 8000}},
      {0, -1, 1000, {1000, 500, 250, 125}},
      {1, 1, 1000, {1000, 2000, 3000, 4000}},
      {1, -1, 1000, {1000, 750, 500, 250}},
      {1, -0.5f, 1000, {1000, 875, 750, 625}},
      {0, 1, 5000, {5000, 10000, 20000, 20480}},
      {0, -1, 100, {100, 50, 25, 20}},
      {0, 0, 3000, {3000, 3000, 3000, 3000}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.stage.set_band_values(0, fb_lib::FilterType_LP_STD_12, c.base, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
    for (int b = 1; b < 4; ++b) {  // their own cutoffs play no part while linked
      rig.stage.set_band_values(b, fb_lib::FilterType_LP_STD_12, 300.0f * float(b), FilterStage::DEFAULT_RESO,
                                FilterStage::DEFAULT_FAT);
    }
    rig.stage.set_link(1, c.mode, c.ratio);
    expect_band_freqs(rig, c.freqs, c.mode == 0 ? "harmonic" : "linear");
  }
}

TEST(FourbFilterStage, CutoffModulationOnTheMeasuredResponses) {
  const double lo = FilterStage::MIN_FREQ, hi = FilterStage::MAX_FREQ;
  const float sums[4] = {0.24f, 1.0f, -1.0f, 0.0f};
  const float want[4] = {2000.0f, 17959.0f, 55.68f, 1000.0f};
  Rig rig;
  std::array<float, 4> freqs{};
  for (int b = 0; b < 4; ++b) {
    const double f = FilterStage::FltCutoffModifier::apply(1000, sums[b], lo, hi);
    EXPECT_NEAR(f, want[b], want[b] * 1e-4) << b;
    freqs[size_t(b)] = float(f);
    rig.stage.set_band_values(b, fb_lib::FilterType_LP_STD_12, float(f), FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  }
  expect_band_freqs(rig, freqs, "modulated");
  EXPECT_EQ(FilterStage::FltCutoffModifier::apply(20000, 1, lo, hi), hi);
  EXPECT_EQ(FilterStage::FltCutoffModifier::apply(30, -1, lo, hi), lo);
}

TEST(FourbFilterStage, ModifiersAndLinkSendNanToTheLowEnd) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(FilterStage::FltCutoffModifier::apply(nan, 0, 20, 20480), 20.0);
  EXPECT_EQ(FilterStage::FltCutoffModifier::apply(1000, nan, 20, 20480), 20.0);
  EXPECT_EQ(FilterStage::FltResoModifier::apply(nan, 0, 0, 1), 0.0);
  EXPECT_EQ(FilterStage::FltFatnessModifier::apply(0.5f, nan, 0, 1), 0.0);
  EXPECT_EQ(FilterStage::FltCutoffLinkValModifier::apply(nan, 0, -1, 1), -1.0);
  EXPECT_NEAR(FilterStage::FltCutoffLinkValModifier::apply(0.5f, 0.25f, -1, 1), 0.75, 1e-7);
  EXPECT_EQ(FilterStage::FltResoModifier::apply(0.5f, 2, 0, 1), 1.0);
  Rig rig;
  rig.stage.set_link(1, 0, nan);
  rig.stage.update_params(false);
  float f = 0;
  rig.stage.compute_linked_freq(1000, 2, f);
  EXPECT_EQ(f, 20.0f);
}

// A type change is cross-faded over 128 frames: the output is the old filter's, moving linearly
// to a freshly cleared filter of the new type, which is alone afterwards.
TEST(FourbFilterStage, ATypeChangeCrossFadesOver128Frames) {
  Rig rig;
  rig.stage.set_band_values(0, fb_lib::FilterType_LP_STD_12, 1000, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  rig.settle();
  const auto before = rig.run(256, noise);
  rig.stage.set_band_values(0, fb_lib::FilterType_HP_STD_12, 1000, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  const auto after = rig.run(256, noise);
  const std::vector<float> old_f = reference(fb_lib::FilterType_LP_STD_12, 1000, 512, noise, 64);
  const std::vector<float> new_f = reference(fb_lib::FilterType_HP_STD_12, 1000, 256, noise, 64 + 256);
  EXPECT_LT(max_diff(before[0], old_f), 1e-5f);
  for (long k = 0; k < 256; ++k) {
    const float x = std::min(float(k) / 128.0f, 1.0f);
    const float o = old_f[size_t(256 + k)], n = new_f[size_t(k)];
    ASSERT_NEAR(after[0][size_t(k)], o + (n - o) * x, 1e-4f) << k;
  }
  // The same type again is no new change; a change during the fade waits for its end.
  EXPECT_FALSE(rig.stage.use_filter(0, 0).is_fading());
  rig.stage.set_band_values(0, fb_lib::FilterType_HP_STD_12, 1000, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  rig.run(64, noise);
  EXPECT_FALSE(rig.stage.use_filter(0, 0).is_fading());
  rig.stage.set_band_values(0, fb_lib::FilterType_BP_STD_12, 1000, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  rig.run(64, noise);
  rig.stage.set_band_values(0, fb_lib::FilterType_LP_MOOG, 1000, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
  rig.run(64, noise);
  EXPECT_TRUE(rig.stage.use_filter(0, 0).is_pending());
  rig.run(64, noise);
  EXPECT_TRUE(rig.stage.use_filter(0, 0).is_fading());
  rig.run(128, noise);
  const auto& f = rig.stage.use_filter(0, 0);
  EXPECT_EQ(f.use_module(f.get_active_index()).get_type(), fb_lib::FilterType_LP_MOOG);
}

// Bands that do not run are left alone: their buffers pass unfiltered.
TEST(FourbFilterStage, BandsThatDoNotRunAreNotFiltered) {
  Rig rig;
  rig.mgr.notify_mute(1, true);                  // state 1
  rig.mgr.notify_cnx_flag(BufMgr::CNX_3_4, true);
  rig.mgr.notify_mute(3, true);                  // state 2
  const auto out = rig.run(128, noise);
  for (long i = 0; i < 128; ++i) {
    ASSERT_EQ(out[2][size_t(i)], noise(i));
    ASSERT_EQ(out[6][size_t(i)], noise(i));
  }
  EXPECT_GT(max_diff(out[0], out[2]), 0.1f);
}

TEST(FourbFilterStage, SwitchingToStereoBringsTheRightChannelUpToDate) {
  Rig rig;
  rig.mgr.notify_process_mode(BufMgr::MODE_MONO);
  rig.run(64, noise);
  for (int b = 0; b < 4; ++b) {
    rig.stage.set_band_values(b, fb_lib::FilterType_LP_STD_12, 700.0f + float(b), 0.1f, 0.2f);
  }
  rig.run(64, noise);
  auto active = [&](int b, int c) -> const fb_lib::FilterModule& {
    const auto& f = rig.stage.use_filter(b, c);
    return f.use_module(f.get_active_index());
  };
  const float right_before = active(2, 1).get_freq();
  EXPECT_EQ(active(2, 0).get_freq(), 702.0f);
  EXPECT_NE(right_before, 702.0f);
  rig.mgr.notify_process_mode(BufMgr::MODE_STEREO);
  rig.settle();
  const auto out = rig.run(len, noise);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(active(b, 1).get_freq(), 700.0f + float(b));
    EXPECT_EQ(active(b, 1).get_reso(), 0.1f);
    EXPECT_LT(max_diff(out[size_t(2 * b)], out[size_t(2 * b + 1)]), 1e-6f);  // both channels alike
  }
  rig.stage.set_band_values(0, fb_lib::FilterType_LP_STD_12, 5000, 0.1f, 0.2f);
  rig.mgr.notify_process_mode(BufMgr::MODE_MONO);
  rig.run(64, noise);
  EXPECT_EQ(active(0, 0).get_freq(), 5000.0f);
  EXPECT_EQ(active(0, 1).get_freq(), 700.0f);
}

// A tick passes over the bands when none of them changed; a change of any one band's values,
// alone, still reaches both of that band's filters and no other's.
TEST(FourbFilterStage, OneBandsChangeAloneReachesItsFilters) {
  Rig rig;
  rig.settle();
  rig.run(64, noise);
  auto active_freq = [&](int b, int c) {
    const auto& f = rig.stage.use_filter(b, c);
    return f.use_module(f.get_active_index()).get_freq();
  };
  for (int band = 0; band < 4; ++band) {
    const float f = 900.0f + 100.0f * float(band);
    rig.stage.set_band_values(band, FilterStage::DEFAULT_TYPE, f, FilterStage::DEFAULT_RESO, FilterStage::DEFAULT_FAT);
    rig.run(64, noise);
    for (int b = 0; b < 4; ++b) {
      const float want = b <= band ? 900.0f + 100.0f * float(b) : FilterStage::DEFAULT_FREQ;
      for (int c = 0; c < 2; ++c) EXPECT_EQ(active_freq(b, c), want) << "band " << band << " set, band " << b;
    }
  }
}

// All four bands at once give each band's own render bit for bit, both channels of every band:
// four "SVF" bands of one type of two or three stages (as eight lanes), of one such type but
// differing counts of stages or shapes between the pairs (pair by pair), of a one-stage type,
// "STD" types of one section (as eight lanes) and of two, "STD" and "SVF" pairs, a band muted, and a type change in one band whose cross-fade takes the bands out
// of the lanes until the others follow; bands that go neither way (a pair of "STD" and "SVF"
// bands band by band, other breeds channel by channel, beside pairs that still go as lanes);
// cutoffs and resonances move between odd sub-blocks. The pairs each through
// process_block_pair match too.
TEST(FourbFilterStage, AllBandsAtOnceMatchBandByBandBitForBit) {
  using namespace fb_lib;
  struct Case {
    std::array<int, 4> types;
    int muted;       // band, or -1
    int type_later;  // band 2's type from the third round on, the others' from the sixth, or -1
  };
  const Case cases[] = {
      {{FilterType_BP_SVF_12, FilterType_BP_SVF_12, FilterType_BP_SVF_12, FilterType_BP_SVF_12}, -1, -1},
      {{FilterType_LP_SVF_36, FilterType_LP_SVF_36, FilterType_LP_SVF_36, FilterType_LP_SVF_36}, -1, -1},
      {{FilterType_HP_SVF_24, FilterType_HP_SVF_24, FilterType_HP_SVF_36, FilterType_HP_SVF_36}, -1, -1},
      {{FilterType_LP_SVF_24, FilterType_LP_SVF_24, FilterType_HP_SVF_24, FilterType_HP_SVF_24}, -1, -1},
      {{FilterType_LP_SVF_12, FilterType_LP_SVF_12, FilterType_LP_SVF_12, FilterType_LP_SVF_12}, -1, -1},
      {{FilterType_LP_STD_12, FilterType_BP_STD_12, FilterType_LP_STD_12, FilterType_BP_STD_12}, -1, -1},
      {{FilterType_LP_STD_24, FilterType_LP_STD_24, FilterType_LP_STD_24, FilterType_LP_STD_24}, -1, -1},
      {{FilterType_LP_STD_12, FilterType_LP_STD_12, FilterType_LP_SVF_24, FilterType_LP_SVF_24}, -1, -1},
      {{FilterType_PEAK_SVF_4P, FilterType_PEAK_SVF_4P, FilterType_PEAK_SVF_4P, FilterType_PEAK_SVF_4P}, 3, -1},
      {{FilterType_BP_SVF_18, FilterType_BP_SVF_18, FilterType_BP_SVF_18, FilterType_BP_SVF_18}, -1,
       FilterType_BP_SVF_12},
      {{FilterType_LP_STD_24, FilterType_RING_MOD, FilterType_LP_SVF_24, FilterType_HP_SVF_24}, -1, -1},
      {{FilterType_LP_STD_12, FilterType_HP_SVF_12, FilterType_LP_MOOG, FilterType_COMB_POS}, -1, -1},
      {{FilterType_LP_MOOG, FilterType_COMB_NEG, FilterType_BP_STD_18, FilterType_BP_STD_18}, -1, -1},
      {{FilterType_RING_MOD, FilterType_LP_SVF_36, FilterType_LP_STD_12, FilterType_LP_STD_12}, -1,
       FilterType_LP_STD_36},
  };
  const long blocks[] = {64, 7, 33, 1, 64, 19, 64, 64, 3, 64};
  for (const Case& c : cases) {
    Rig rig[3];
    std::array<std::vector<float>, 8> out[3];
    for (int r = 0; r < 3; ++r) {
      rig[r].all_bands_at_once = (r == 1);
      rig[r].by_pairs = (r == 2);
      rig[r].channel_offset = 1000;
      if (c.muted >= 0) rig[r].mgr.notify_mute(c.muted, true);
      int round = 0;
      for (long blk : blocks) {
        for (int b = 0; b < 4; ++b) {
          const bool later = c.type_later >= 0 && round >= ((b == 2) ? 2 : 5);
          const int type = later ? c.type_later : c.types[size_t(b)];
          rig[r].stage.set_band_values(b, type, 150.0f * float((b + 1) * (round % 5 + 1)), 0.2f * float((b + round) % 5),
                                       0.25f * float(b % 4));
        }
        rig[r].block = blk;
        const auto o = rig[r].run(blk * 4, noise);
        for (int k = 0; k < 8; ++k) out[r][size_t(k)].insert(out[r][size_t(k)].end(), o[size_t(k)].begin(), o[size_t(k)].end());
        ++round;
      }
    }
    for (int k = 0; k < 8; ++k) {
      const auto& a = out[0][size_t(k)];
      for (int r = 1; r < 3; ++r) {
        const auto& b = out[r][size_t(k)];
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)))
            << "types " << c.types[0] << " " << c.types[1] << " " << c.types[2] << " " << c.types[3] << ", channel " << k
            << (r == 1 ? ", all at once" : ", by pairs");
      }
      if (k / 2 != c.muted) {
        EXPECT_GT(rms(a), 1e-3f) << "channel " << k;
      }
    }
  }
}

// The changes a step of the kept-state tests brings between its blocks: a type for all bands or
// band 1's alone (-1 for none), a band muted (-1 for none), mono, a new rate (0 for none), a
// clear.
void apply_step(Rig& rig, int type[4], int all_type, int band1_type, int muted, bool mono, float rate, bool clear) {
  for (int b = 0; b < 4; ++b) {
    if (all_type >= 0) type[b] = all_type;
    if (b == 1 && band1_type >= 0) type[b] = band1_type;
  }
  for (int b = 0; b < 4; ++b) rig.mgr.notify_mute(b, b == muted);
  rig.mgr.notify_process_mode(mono ? BufMgr::MODE_MONO : BufMgr::MODE_STEREO);
  if (rate > 0) rig.stage.set_sample_freq(rate);
  if (clear) rig.stage.clear_buffers();
}

// A block of the kept-state tests: each band at its type with a cutoff moving on every
// sub-block, as a modulated band's does, three sub-blocks of blk rendered onto out.
void run_moving_block(Rig& rig, const int type[4], long blk, int round, float reso,
                      std::array<std::vector<float>, 8>& out) {
  rig.block = blk;
  for (int b = 0; b < 4; ++b) {
    const float f = 200.0f * float(b + 1) * float(round % 7 + 1);
    rig.stage.set_band_values(b, type[b], f, reso, 0.5f);
  }
  const auto o = rig.run(blk * 3, noise);
  for (int k = 0; k < 8; ++k) out[size_t(k)].insert(out[size_t(k)].end(), o[size_t(k)].begin(), o[size_t(k)].end());
}

// Three rigs' eight channels: the first heard, the other two equal to it bit for bit.
void expect_roads_equal(const std::array<std::vector<float>, 8> (&out)[3], const char* road_1, const char* road_2) {
  for (int k = 0; k < 8; ++k) {
    const auto& a = out[0][size_t(k)];
    EXPECT_GT(rms(a), 1e-3f) << "channel " << k;
    for (int r = 1; r < 3; ++r) {
      const auto& b = out[r][size_t(k)];
      ASSERT_EQ(a.size(), b.size());
      EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)))
          << "channel " << k << ", " << (r == 1 ? road_1 : road_2);
    }
  }
}

// The eight "SVF" lanes' list kept between blocks against the list made again on every block,
// and against band by band, through each change the list hangs on, between odd sub-blocks:
// the shape, the count of stages, the breed (and back), a type change in one band, each
// bringing its cross-fade onto the other module of a dual module; a type change while the
// bands run pair by pair or band by band (other routings), and back; a band muted; mono and
// back; a new rate; a clear. The eight "STD" lanes' breeds kept likewise, through a type
// change to another "STD" type of one section in one band and in all.
TEST(FourbFilterStage, KeptSvfLanesFollowEveryChange) {
  using namespace fb_lib;
  enum Road { ALL, PAIRS, BANDS };
  struct Step {
    int type;       // all bands' type, or -1
    int band1_type; // band 1's alone, or -1
    Road road;
    int muted;      // band muted during the step, or -1
    bool mono;
    float rate;     // or 0
    bool clear;
  };
  const Step steps[] = {
      {FilterType_BP_SVF_18, -1, ALL, -1, false, 0, false},
      {FilterType_LP_SVF_36, -1, ALL, -1, false, 0, false},
      {FilterType_LP_SVF_24, -1, ALL, -1, false, 0, false},
      {-1, FilterType_LP_SVF_36, ALL, -1, false, 0, false},
      {-1, FilterType_LP_SVF_24, ALL, -1, false, 0, false},
      {FilterType_LP_STD_12, -1, ALL, -1, false, 0, false},
      {-1, FilterType_HP_STD_12, ALL, -1, false, 0, false},
      {FilterType_BP_STD_12, -1, ALL, -1, false, 0, false},
      {FilterType_HP_SVF_24, -1, ALL, -1, false, 0, false},
      {FilterType_HP_SVF_36, -1, PAIRS, -1, false, 0, false},
      {-1, -1, ALL, -1, false, 0, false},
      {FilterType_NOTCH_SVF, -1, BANDS, -1, false, 0, false},
      {FilterType_BP_SVF_12, -1, BANDS, -1, false, 0, false},
      {-1, -1, ALL, -1, false, 0, false},
      {-1, -1, ALL, 2, false, 0, false},
      {FilterType_PEAK_SVF_4P, -1, ALL, 2, false, 0, false},
      {-1, -1, ALL, -1, false, 0, false},
      {-1, -1, ALL, -1, true, 0, false},
      {FilterType_LP_SVF_36, -1, ALL, -1, true, 0, false},
      {-1, -1, ALL, -1, false, 0, false},
      {-1, -1, ALL, -1, false, 48000, false},
      {-1, -1, ALL, -1, false, 44100, true},
      {-1, -1, ALL, -1, false, 0, false},
  };
  const long blocks[] = {64, 7, 33, 1, 64, 19};
  Rig rig[3];
  std::array<std::vector<float>, 8> out[3];
  for (int r = 0; r < 3; ++r) {
    rig[r].channel_offset = 1000;
    rig[r].drop_lanes = (r == 1);
    int round = 0;
    int type[4] = {};
    for (const Step& st : steps) {
      apply_step(rig[r], type, st.type, st.band1_type, st.muted, st.mono, st.rate, st.clear);
      for (long blk : blocks) {
        rig[r].all_bands_at_once = (r < 2 && st.road == ALL);
        rig[r].by_pairs = (st.road == PAIRS);
        run_moving_block(rig[r], type, blk, round, 0.3f, out[r]);
        ++round;
      }
    }
  }
  expect_roads_equal(out, "list made on every block", "band by band");
}

// The four "SVF" breeds of a pair of bands run side by side, kept from block to block with the
// way they run, against the breeds looked up and sorted out on every block and against band by
// band, through each change the kept breeds hang on, between odd sub-blocks: the pairs of one
// shape and count (channel cascades), of two shapes (stereo-pair cascades), of two counts
// (stage by stage); a type change in one band, to another shape, count and breed and back (the
// cross-fade on the other module); the type changed while all four bands run at once; a band
// muted; mono and back; a new rate; a clear. The cutoffs move on every sub-block.
TEST(FourbFilterStage, KeptSvfPairBreedsFollowEveryChange) {
  using namespace fb_lib;
  struct Step {
    std::array<int, 4> types;  // each band's, -1 for the one it had
    bool all_at_once;          // all four bands through process_block_pairs
    int muted;                 // band muted during the step, or -1
    bool mono;
    float rate;  // or 0
    bool clear;
  };
  constexpr int K = -1;
  const Step steps[] = {
      {{FilterType_LP_SVF_24, FilterType_HP_SVF_24, FilterType_LP_SVF_24, FilterType_LP_SVF_24},
       false, -1, false, 0, false},
      {{K, FilterType_LP_SVF_24, K, K}, false, -1, false, 0, false},
      {{K, FilterType_LP_SVF_36, K, K}, false, -1, false, 0, false},
      {{K, FilterType_LP_SVF_12, K, K}, false, -1, false, 0, false},
      {{K, FilterType_LP_STD_12, K, K}, false, -1, false, 0, false},
      {{K, FilterType_BP_SVF_18, K, K}, false, -1, false, 0, false},
      {{FilterType_BP_SVF_18, K, K, K}, false, -1, false, 0, false},
      {{K, K, FilterType_BP_SVF_18, FilterType_BP_SVF_18}, true, -1, false, 0, false},
      {{FilterType_NOTCH_SVF, FilterType_NOTCH_SVF, K, K}, true, -1, false, 0, false},
      {{K, K, K, K}, false, -1, false, 0, false},
      {{K, K, K, K}, false, 3, false, 0, false},
      {{K, K, FilterType_PEAK_SVF_4P, K}, false, 3, false, 0, false},
      {{K, K, K, K}, false, -1, false, 0, false},
      {{K, K, K, K}, false, -1, true, 0, false},
      {{FilterType_HP_SVF_36, K, K, K}, false, -1, true, 0, false},
      {{K, K, K, K}, false, -1, false, 0, false},
      {{K, K, K, K}, false, -1, false, 48000, false},
      {{K, K, K, K}, false, -1, false, 44100, true},
      {{K, K, K, K}, false, -1, false, 0, false},
  };
  const long blocks[] = {64, 7, 33, 1, 64, 19};
  Rig rig[3];
  std::array<std::vector<float>, 8> out[3];
  for (int r = 0; r < 3; ++r) {
    rig[r].channel_offset = 1000;
    rig[r].drop_lanes = (r == 1);
    int round = 0;
    int type[4] = {};
    for (const Step& st : steps) {
      for (int b = 0; b < 4; ++b) {
        if (st.types[size_t(b)] >= 0) type[b] = st.types[size_t(b)];
      }
      apply_step(rig[r], type, -1, -1, st.muted, st.mono, st.rate, st.clear);
      for (long blk : blocks) {
        rig[r].all_bands_at_once = (r < 2 && st.all_at_once);
        rig[r].by_pairs = (r < 2 && !st.all_at_once);
        run_moving_block(rig[r], type, blk, round, 0.3f, out[r]);
        ++round;
      }
    }
  }
  expect_roads_equal(out, "breeds looked up on every block", "band by band");
}

// Each band's pair of "STD" sections of one section handed over, the breeds kept from block to
// block, against the breeds looked up on every block and against band by band, through each
// change the kept breeds hang on, between odd sub-blocks: a type change to another type of one
// section in one band and in all (the cross-fade on the other module), to two sections and to
// an "SVF" type and back, a band muted, mono and back, a new rate, a clear; the cutoffs move on
// every sub-block, and a gain glides after each change of resonance.
TEST(FourbFilterStage, KeptHandOverBreedsFollowEveryChange) {
  using namespace fb_lib;
  struct Step {
    int type;        // all bands' type, or -1
    int band1_type;  // band 1's alone, or -1
    int muted;       // band muted during the step, or -1
    bool mono;
    float rate;  // or 0
    bool clear;
    float reso;
  };
  const Step steps[] = {
      {FilterType_LP_STD_12, -1, -1, false, 0, false, 0.3f},
      {-1, FilterType_HP_STD_12, -1, false, 0, false, 0.3f},
      {-1, -1, -1, false, 0, false, 0.6f},
      {FilterType_BP_STD_6, -1, -1, false, 0, false, 0.6f},
      {-1, FilterType_LP_STD_24, -1, false, 0, false, 0.6f},
      {-1, FilterType_BP_STD_6, -1, false, 0, false, 0.2f},
      {-1, FilterType_LP_SVF_24, -1, false, 0, false, 0.2f},
      {-1, FilterType_HP_STD_12, -1, false, 0, false, 0.2f},
      {-1, -1, 2, false, 0, false, 0.2f},
      {-1, -1, -1, false, 0, false, 0.4f},
      {-1, -1, -1, true, 0, false, 0.4f},
      {FilterType_LP_STD_12, -1, -1, true, 0, false, 0.4f},
      {-1, -1, -1, false, 0, false, 0.4f},
      {-1, -1, -1, false, 48000, false, 0.4f},
      {-1, -1, -1, false, 44100, true, 0.5f},
      {-1, -1, -1, false, 0, false, 0.5f},
  };
  const long blocks[] = {64, 7, 33, 1, 64, 19};
  Rig rig[3];
  std::array<std::vector<float>, 8> out[3];
  for (int r = 0; r < 3; ++r) {
    rig[r].channel_offset = 1000;
    rig[r].hand_over = (r < 2);
    rig[r].drop_lanes = (r == 1);
    int round = 0;
    int type[4] = {};
    for (const Step& st : steps) {
      apply_step(rig[r], type, st.type, st.band1_type, st.muted, st.mono, st.rate, st.clear);
      for (long blk : blocks) {
        run_moving_block(rig[r], type, blk, round, st.reso, out[r]);
        ++round;
      }
    }
  }
  expect_roads_equal(out, "breeds looked up on every block", "band by band");
}

TEST(FourbFilterStage, DefaultState) {
  Rig rig;
  rig.stage.set_link(1, 1, 0.5f);
  rig.stage.set_band_values(1, fb_lib::FilterType_HP_STD_12, 100, 0.9f, 0.9f);
  rig.run(256, noise);
  rig.stage.set_default_state();
  rig.run(64, noise);
  rig.run(256, noise);  // past any cross-fade back to the default type
  for (int b = 0; b < 4; ++b) {
    const auto& f = rig.stage.use_filter(b, 0);
    const auto& m = f.use_module(f.get_active_index());
    EXPECT_EQ(m.get_type(), FilterStage::DEFAULT_TYPE);
    EXPECT_EQ(m.get_freq(), FilterStage::DEFAULT_FREQ);
    EXPECT_EQ(m.get_reso(), FilterStage::DEFAULT_RESO);
    EXPECT_EQ(m.get_fatness(), FilterStage::DEFAULT_FAT);
  }
  float f = 0;
  rig.stage.compute_linked_freq(1000, 3, f);  // harmonic at ratio 0
  EXPECT_EQ(f, 1000.0f);
}

}  // namespace
