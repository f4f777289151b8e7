// The band distortion stage on its own, with the DSP object's work buffers: type selection and
// its limits, the 256-sample crossfade over sub-blocks and with oversampling, requests during a
// fade, clearing, resumed state, control glides and an allocation-free switch through every type.
#include "grindace/BandDistoModule.h"
#include "grindace/DistType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "GrindaceTestSupport.h"
#include "support/AllocCounter.h"

namespace {

constexpr int STRONGER = 4;
constexpr int PORRIDGE = 1;
constexpr int SMARTE = 9;
constexpr int FREEZER = 28;
constexpr int THREE_X_SOFT_CLIP = 39;
constexpr int THREE_X_HARDER = 40;
constexpr int THREE_X_VALVE = 74;

struct Stage {
  std::unique_ptr<WorkBufArray> buf = std::make_unique<WorkBufArray>();
  BandDistoModule mod;

  explicit Stage(float fs = 44100) {
    EXPECT_EQ(mod.init(buf.get()), 0);
    mod.set_sample_freq(fs);
    // The empty fade that follows construction.
    std::vector<float> x(BandDistoModule::FADE_LEN, 0);
    mod.process_block_mono(x.data(), long(x.size()));
  }
  void select(int type) {
    mod.set_dist_type(type);
    mod.tick(1);
  }
  // Stereo blocks of len samples of l and r, a tick before each.
  void run(std::vector<float>& l, std::vector<float>& r, long len) {
    for (long pos = 0; pos < long(l.size()); pos += len) {
      const long n = std::min(len, long(l.size()) - pos);
      mod.tick(n);
      mod.process_block_stereo(l.data() + pos, r.data() + pos, n);
    }
  }
};

// What a processor receives when the stage selects it, with the controls at rest.
void select_calls(DistoDspInterface& d, float fs = 44100) {
  d.set_sample_freq(fs);
  d.set_bias(0);
  d.set_additional_parameter(0);
  d.set_pre_gain(1);
  d.update();
}

// A pair of the type built apart, set up as the stage sets up a pair it selects.
DistoPair fresh_pair(int type, float fs = 44100) {
  DistoPair pair;
  DistoFactory::use_instance().create_gain_mapped_disto(pair, type);
  for (int chn = 0; chn < 2; ++chn) {
    select_calls(*pair[chn], fs);
  }
  return pair;
}

TEST(BandDistoModule, TypesOutsideTheRangeSelectTheNearestEnd) {
  for (const auto& [asked, got] : std::vector<std::pair<int, int>>{{112, 111}, {500, 111}, {-1, 0}, {-500, 0}, {40, 40}}) {
    Stage s;
    s.select(7);
    std::vector<float> l(300, 0.1f), r(300, 0.1f);
    s.run(l, r, 100);
    s.select(asked);
    EXPECT_EQ(s.mod.get_dist_type(), got);
    s.run(l, r, 100);
    EXPECT_EQ(s.mod.use_cur(0), s.mod.use_type(got, 0)) << asked;
    EXPECT_EQ(s.mod.use_cur(1), s.mod.use_type(got, 1)) << asked;
  }
}

TEST(BandDistoModule, SelectingTheCurrentTypeDoesNothing) {
  Stage s;
  s.select(STRONGER);
  std::vector<float> l(300, 0.1f), r(300, 0.1f);
  s.run(l, r, 100);
  ASSERT_EQ(s.mod.get_fade_count(), 0);
  s.select(STRONGER);
  EXPECT_EQ(s.mod.get_fade_count(), 0);
}

// The first selected type fades in from the dry signal: 100, 100 and 56 samples of the fade over
// 100-sample blocks, then the new pair alone.
TEST(BandDistoModule, CrossfadeOf256SamplesOverHundredSampleBlocks) {
  Stage s;
  const auto dry = dsptest::make_sine(700, 44100, 300, 0.8);
  auto l = dry;
  auto r = dry;
  s.select(STRONGER);
  std::vector<std::int64_t> counts;
  for (long pos = 0; pos < 300; pos += 100) {
    s.mod.tick(100);
    s.mod.process_block_stereo(l.data() + pos, r.data() + pos, 100);
    counts.push_back(s.mod.get_fade_count());
  }
  EXPECT_EQ(counts, (std::vector<std::int64_t>{156, 56, 0}));
  DistoPair ref = fresh_pair(STRONGER);
  const auto wet = grtest::render(*ref[0], dry);
  for (long j = 0; j < 300; ++j) {
    const double k = std::min(1.0, double(j) / 256);
    const double expected = double(dry[size_t(j)]) * (1 - k) + double(wet[size_t(j)]) * k;
    ASSERT_NEAR(l[size_t(j)], expected, 1e-5) << j;
    ASSERT_EQ(l[size_t(j)], r[size_t(j)]) << j;
  }
  for (long j = 256; j < 300; ++j) {
    ASSERT_EQ(l[size_t(j)], wet[size_t(j)]) << j;
  }
}

TEST(BandDistoModule, RequestsDuringAFadeEndInOneMoreFadeToTheLast) {
  constexpr int A = 2, B = 3, C = 5;
  Stage s;
  std::vector<float> l(100, 0.3f), r(100, 0.3f);
  std::vector<DistoDspInterface*> seen;
  s.select(A);
  s.run(l, r, 100);
  seen.push_back(s.mod.use_cur(0));
  s.select(B);
  s.select(C);
  for (int i = 0; i < 6; ++i) {
    s.run(l, r, 100);
    seen.push_back(s.mod.use_cur(0));
    seen.push_back(s.mod.use_prev(0));
  }
  EXPECT_EQ(s.mod.use_cur(0), s.mod.use_type(C, 0));
  EXPECT_EQ(s.mod.get_fade_count(), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), s.mod.use_type(B, 0)), 0);
  // The fade to C started right after the one to A ended, from A.
  EXPECT_EQ(seen[5], s.mod.use_type(C, 0));
  EXPECT_EQ(seen[6], s.mod.use_type(A, 0));
}

TEST(BandDistoModule, OversampledFadeLastsSixtyFourBaseRateSamples) {
  Stage s(4 * 44100);
  std::vector<float> l(4 * 16, 0.2f), r(4 * 16, 0.2f);
  s.select(STRONGER);
  int blocks = 0;
  do {
    s.run(l, r, long(l.size()));  // 16 base-rate samples
    ++blocks;
  } while (s.mod.get_fade_count() > 0 && blocks < 100);
  EXPECT_EQ(blocks * 16, 64);
}

TEST(BandDistoModule, ClearingDuringAFadeEndsItOnTheNewPair) {
  Stage s;
  std::vector<float> l(100, 0.3f), r(100, 0.3f);
  s.select(STRONGER);
  s.run(l, r, 100);
  s.select(PORRIDGE);
  s.mod.tick(1);  // waits for the fade to end
  s.run(l, r, 100);
  s.run(l, r, 100);
  s.mod.tick(1);
  ASSERT_GT(s.mod.get_fade_count(), 0);
  s.mod.clear_buffers();
  EXPECT_EQ(s.mod.get_fade_count(), 0);
  EXPECT_EQ(s.mod.use_prev(0), nullptr);
  EXPECT_EQ(s.mod.use_cur(0), s.mod.use_type(PORRIDGE, 0));
  // The next block is the cleared new pair alone.
  DistoPair ref = fresh_pair(PORRIDGE);
  const auto in = dsptest::make_sine(300, 44100, 100, 0.5);
  auto out_l = in;
  auto out_r = in;
  s.mod.process_block_stereo(out_l.data(), out_r.data(), 100);
  EXPECT_EQ(out_l, grtest::render(*ref[0], in));
}

// "Freezer" keeps a recording and its play position: a return to it continues from there, unlike
// a fresh object.
TEST(BandDistoModule, ATypeUsedBeforeResumesItsState) {
  Stage s;
  const auto loud = dsptest::make_sine(200, 44100, 2000, 0.9);
  const auto quiet = dsptest::make_sine(330, 44100, 1000, 0.2);
  DistoPair ref = fresh_pair(FREEZER);
  auto l = loud;
  auto r = loud;
  s.select(FREEZER);
  s.run(l, r, 100);
  grtest::render(*ref[0], loud);  // the same history as the stage's left processor
  s.select(STRONGER);
  l = quiet;
  r = quiet;
  s.run(l, r, 100);  // Freezer fades out on the first 256 samples
  grtest::render(*ref[0], std::vector<float>(quiet.begin(), quiet.begin() + BandDistoModule::FADE_LEN));
  s.select(FREEZER);
  l = quiet;
  r = quiet;
  s.run(l, r, 100);
  select_calls(*ref[0]);
  const auto resumed = grtest::render(*ref[0], quiet);
  const auto from_new = grtest::render(*fresh_pair(FREEZER)[0], quiet);
  double diff_new = 0;
  for (size_t j = BandDistoModule::FADE_LEN; j < quiet.size(); ++j) {
    ASSERT_EQ(l[j], resumed[j]) << j;
    diff_new = std::max(diff_new, double(std::fabs(l[j] - from_new[j])));
  }
  EXPECT_GT(diff_new, 0.01);
}

// A quiet sine through "Stronger" (nearly linear there, so the level follows the compensated
// pre-gain and the bias) and a loud one through "SmartE" (whose shape follows the parameter): after a step of the pre-gain the block level moves for 0.1 s and then stays.
TEST(BandDistoModule, ControlsGlideOverATenthOfASecond) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    Stage s;
    s.select(which == 1 ? SMARTE : STRONGER);  // "Stronger" has no additional parameter
    std::vector<float> l = dsptest::make_sine(1000, 44100, 44100 / 5, (which == 1) ? 0.5 : 0.01);
    std::vector<float> r = l;
    auto warm_l = l, warm_r = r;
    s.run(warm_l, warm_r, 64);
    if (which == 0) {
      s.mod.set_pre_gain(8);
    } else if (which == 1) {
      s.mod.set_additional_param(1);
    } else {
      s.mod.set_bias(0.5f);
    }
    s.run(l, r, 64);
    // Level of each 441-sample stretch (ten sine periods).
    std::vector<double> lev;
    for (long pos = 0; pos + 441 <= long(l.size()); pos += 441) {
      lev.push_back(dsptest::rms(l.data() + pos, 441));
    }
    long last_move = 0;
    for (size_t i = 1; i < lev.size(); ++i) {
      if (std::fabs(lev[i] - lev.back()) > 1e-4 * lev.back()) {
        last_move = long(i);
      }
    }
    EXPECT_GE(last_move, 8);
    EXPECT_LE(last_move, 10);
    EXPECT_GT(std::fabs(lev[0] - lev.back()), 0.01 * lev.back());
  }
}

// A stereo stage, its pair and DC blockers run side by side once a fade is over, against two
// mono stages on its channels, bit for bit: types with and without a pair form of their own,
// biased off centre so that the blockers have an offset to remove, over blocks of many lengths
// through a fade and after it.
TEST(BandDistoModule, AStereoStageIsTwoMonoStagesBitForBit) {
  for (int type : {STRONGER, 76, 74}) {
    Stage st, mono_l, mono_r;
    for (Stage* s : {&st, &mono_l, &mono_r}) {
      s->mod.set_dc_removal(true);
      s->mod.set_bias(0.6f);
      s->select(type);
    }
    std::vector<float> l = dsptest::noise(6000, 11);
    std::vector<float> r = dsptest::make_sine(300, 44100, 6000, 0.4);
    std::vector<float> ml = l, mr = r;
    long pos = 0;
    for (int round = 0; pos < long(l.size()); ++round) {
      const long lens[] = {1, 3, 64, 100, 7, 512, 2};
      const long n = std::min(lens[round % 7], long(l.size()) - pos);
      for (Stage* s : {&st, &mono_l, &mono_r}) s->mod.tick(n);
      st.mod.process_block_stereo(l.data() + pos, r.data() + pos, n);
      mono_l.mod.process_block_mono(ml.data() + pos, n);
      mono_r.mod.process_block_mono(mr.data() + pos, n);
      pos += n;
    }
    EXPECT_EQ(std::memcmp(l.data(), ml.data(), sizeof(float) * l.size()), 0) << type;
    EXPECT_EQ(std::memcmp(r.data(), mr.data(), sizeof(float) * r.size()), 0) << type;
    EXPECT_GT(dsptest::rms(l.data() + 3000, 3000), 1e-3);
  }
}

// Two stereo stages through process_block_stereo_pair against each stage alone, bit for bit:
// shifter types of two algorithms, a shifter beside another family, 3x types of two table
// algorithms (their four channels as the lanes of one vector), DC removal on both or on one, and
// a type change on the second stage partway, whose crossfade runs each stage alone.
TEST(BandDistoModule, APairOfStereoStagesIsEachStageAloneBitForBit) {
  struct Case {
    int type_a;
    int type_b;
    bool dc_b;
  };
  for (const Case& c : {Case{76, 80, true}, Case{76, STRONGER, true}, Case{79, 91, false},
                        Case{THREE_X_VALVE, THREE_X_HARDER, true}, Case{THREE_X_HARDER, THREE_X_SOFT_CLIP, false}}) {
    Stage a, b, ra, rb;
    for (Stage* s : {&a, &b, &ra, &rb}) {
      s->mod.set_dc_removal(s == &a || s == &ra || c.dc_b);
      s->mod.set_bias((s == &a || s == &ra) ? 0.6f : -0.3f);
      s->select((s == &a || s == &ra) ? c.type_a : c.type_b);
    }
    std::vector<float> x[4] = {dsptest::noise(8000, 11), dsptest::noise(8000, 12), dsptest::noise(8000, 13),
                               dsptest::make_sine(300, 44100, 8000, 0.4)};
    std::vector<float> r[4] = {x[0], x[1], x[2], x[3]};
    long pos = 0;
    for (int round = 0; pos < long(x[0].size()); ++round) {
      const long lens[] = {1, 3, 64, 100, 7, 128, 2, 25};
      const long n = std::min(lens[round % 8], long(x[0].size()) - pos);
      if (round == 20) {
        b.mod.set_dist_type(c.type_a);
        rb.mod.set_dist_type(c.type_a);
      }
      for (Stage* s : {&a, &b, &ra, &rb}) s->mod.tick(n);
      BandDistoModule::process_block_stereo_pair(a.mod, x[0].data() + pos, x[1].data() + pos, b.mod,
                                                 x[2].data() + pos, x[3].data() + pos, n);
      ra.mod.process_block_stereo(r[0].data() + pos, r[1].data() + pos, n);
      rb.mod.process_block_stereo(r[2].data() + pos, r[3].data() + pos, n);
      pos += n;
    }
    for (int chn = 0; chn < 4; ++chn) {
      EXPECT_EQ(std::memcmp(x[chn].data(), r[chn].data(), sizeof(float) * x[chn].size()), 0)
          << c.type_a << " " << c.type_b << " channel " << chn;
      EXPECT_GT(dsptest::rms(x[chn].data() + 4000, 4000), 1e-3);
    }
  }
}

// NB stereo stages through their block form (process_block_stereo_triple for three,
// process_block_stereo_quad for four) against each stage alone, bit for bit, for each case's
// types, with DC removal off on the case's stage dc_off (-1: none) and a type change on the last
// stage partway, whose crossfade runs the stages apart; with rates_apart each stage runs at a rate
// of its own (its DC blocker's coefficients its own).
template <int NB>
struct StagesCase {
  int type[NB];
  int dc_off;
  bool rates_apart = false;
};

template <int NB>
void expect_stages_are_each_alone(std::initializer_list<StagesCase<NB>> cases) {
  for (const StagesCase<NB>& c : cases) {
    Stage st[NB], ref[NB];
    for (int k = 0; k < NB; ++k) {
      for (Stage* s : {&st[k], &ref[k]}) {
        if (c.rates_apart) s->mod.set_sample_freq(44100.0f + 2000.0f * float(k));
        s->mod.set_dc_removal(k != c.dc_off);
        s->mod.set_bias(0.6f - 0.4f * float(k));
        s->select(c.type[k]);
      }
    }
    std::vector<float> x[2 * NB];
    for (int chn = 0; chn < 2 * NB; ++chn) {
      x[chn] = (chn == 3) ? dsptest::make_sine(300, 44100, 8000, 0.4) : dsptest::noise(8000, 11 + unsigned(chn));
    }
    std::vector<float> r[2 * NB];
    for (int chn = 0; chn < 2 * NB; ++chn) r[chn] = x[chn];
    long pos = 0;
    for (int round = 0; pos < long(x[0].size()); ++round) {
      const long lens[] = {1, 3, 64, 100, 7, 128, 2, 25};
      const long n = std::min(lens[round % 8], long(x[0].size()) - pos);
      if (round == 20) {
        st[NB - 1].mod.set_dist_type(c.type[0]);
        ref[NB - 1].mod.set_dist_type(c.type[0]);
      }
      for (int k = 0; k < NB; ++k) {
        st[k].mod.tick(n);
        ref[k].mod.tick(n);
      }
      float* p[2 * NB];
      for (int chn = 0; chn < 2 * NB; ++chn) p[chn] = x[chn].data() + pos;
      if constexpr (NB == 3) {
        BandDistoModule::process_block_stereo_triple(st[0].mod, p[0], p[1], st[1].mod, p[2], p[3], st[2].mod, p[4],
                                                     p[5], n);
      } else {
        BandDistoModule* const m[4] = {&st[0].mod, &st[1].mod, &st[2].mod, &st[3].mod};
        BandDistoModule::process_block_stereo_quad(m, p, n);
      }
      for (int k = 0; k < NB; ++k) ref[k].mod.process_block_stereo(r[2 * k].data() + pos, r[2 * k + 1].data() + pos, n);
      pos += n;
    }
    for (int chn = 0; chn < 2 * NB; ++chn) {
      EXPECT_EQ(std::memcmp(x[chn].data(), r[chn].data(), sizeof(float) * x[chn].size()), 0)
          << "case " << (&c - cases.begin()) << " channel " << chn;
      EXPECT_GT(dsptest::rms(x[chn].data() + 4000, 4000), 1e-3);
    }
  }
}

// The 3x types of Three Band Tube (six channels run as the quad's lanes and a pair beside them,
// the DC removals as the lanes of two vectors), and a third stage of another family.
TEST(BandDistoModule, ThreeStereoStagesAreEachStageAloneBitForBit) {
  expect_stages_are_each_alone<3>({{{THREE_X_VALVE, THREE_X_HARDER, THREE_X_SOFT_CLIP}, -1},
                                   {{THREE_X_HARDER, THREE_X_SOFT_CLIP, THREE_X_VALVE}, 2},
                                   {{THREE_X_VALVE, THREE_X_HARDER, THREE_X_SOFT_CLIP}, 0},
                                   {{THREE_X_VALVE, THREE_X_HARDER, STRONGER}, -1},
                                   {{THREE_X_VALVE, THREE_X_HARDER, THREE_X_SOFT_CLIP}, -1, true}});
}

// Frequency-shifter types as in Four Band Odd (eight channels as the octet's lanes, the DC
// removals as the lanes of two vectors), and a stage of another family among them.
TEST(BandDistoModule, FourStereoStagesAreEachStageAloneBitForBit) {
  expect_stages_are_each_alone<4>({{{76, 80, 79, 91}, -1},
                                   {{80, 76, 91, 79}, 3},
                                   {{76, 80, 79, 91}, 0},
                                   {{76, STRONGER, 80, 79}, -1},
                                   {{76, 80, 79, 91}, -1, true}});
}

// Every type becomes current once, at the 4x rate, then at the base rate: no allocation.
TEST(BandDistoModule, SwitchingThroughEveryTypeAllocatesNothing) {
  Stage s;
  const std::vector<float> in = dsptest::make_sine(1000, 4 * 44100, 512, 0.5);
  std::vector<float> l = in;
  std::vector<float> r = in;
  bool finite = true;
  s.mod.make_room(4 * 384000.0f);  // the host's thread, for the largest rate
  zolt::test::AllocCounter c;
  for (float fs : {4 * 44100.0f, 44100.0f, 4 * 384000.0f}) {
    s.mod.set_sample_freq(fs);
    for (int t = 1; t <= DistType::NBR_TYPES; ++t) {
      s.select(t % DistType::NBR_TYPES);
      std::copy(in.begin(), in.end(), l.begin());
      std::copy(in.begin(), in.end(), r.begin());
      s.run(l, r, 128);
      for (float y : l) {
        finite = finite && std::isfinite(y);
      }
    }
  }
  EXPECT_EQ(c.count(), 0);
  EXPECT_TRUE(finite);
}

// A ready stage that has selected no pair yet (type 0 since init, its empty fade over) leaves
// stereo and mono blocks of any length as they are, non-finite samples included; a type chosen
// then still fades in over the next blocks.
TEST(BandDistoModule, AStageWithNoPairSelectedPassesItsBlocksUntilATypeIsChosen) {
  {
    // The empty fade after init still runs its course, a block at a time.
    std::unique_ptr<WorkBufArray> buf = std::make_unique<WorkBufArray>();
    BandDistoModule fresh;
    ASSERT_EQ(fresh.init(buf.get()), 0);
    auto l = dsptest::noise(100, 3), r = l;
    fresh.process_block_stereo(l.data(), r.data(), 100);
    EXPECT_EQ(fresh.get_fade_count(), BandDistoModule::FADE_LEN - 100);
  }
  Stage s;
  ASSERT_EQ(s.mod.use_cur(0), nullptr);
  ASSERT_EQ(s.mod.get_fade_count(), 0);
  std::vector<float> in_l = dsptest::noise(700, 5);
  std::vector<float> in_r = dsptest::noise(700, 6);
  in_l[3] = std::nanf("");
  in_r[10] = INFINITY;
  in_l[200] = -INFINITY;
  auto l = in_l, r = in_r, m = in_l;
  for (long len : {1L, 7L, 8L, 64L, 128L, 512L}) {
    s.run(l, r, len);
    for (long pos = 0; pos < long(m.size()); pos += len) {
      s.mod.process_block_mono(m.data() + pos, std::min(len, long(m.size()) - pos));
    }
    ASSERT_EQ(std::memcmp(l.data(), in_l.data(), sizeof(float) * l.size()), 0) << len;
    ASSERT_EQ(std::memcmp(r.data(), in_r.data(), sizeof(float) * r.size()), 0) << len;
    ASSERT_EQ(std::memcmp(m.data(), in_l.data(), sizeof(float) * m.size()), 0) << len;
  }
  s.select(STRONGER);
  const auto dry = dsptest::make_sine(700, 44100, 64, 0.8);
  auto x = dry, y = dry;
  s.mod.process_block_stereo(x.data(), y.data(), 64);
  EXPECT_EQ(s.mod.get_fade_count(), BandDistoModule::FADE_LEN - 64);
  EXPECT_NE(x, dry);
  EXPECT_EQ(x, y);
}

TEST(BandDistoModule, WithoutInitTheStagePassesTheSignal) {
  BandDistoModule mod;
  EXPECT_EQ(mod.init(nullptr), -1);
  mod.set_dist_type(STRONGER);
  mod.tick(100);
  const auto in = dsptest::make_sine(700, 44100, 300, 0.8);
  auto l = in, r = in;
  mod.process_block_stereo(l.data(), r.data(), 300);
  EXPECT_EQ(l, in);
  EXPECT_EQ(mod.use_cur(0), nullptr);
}

TEST(BandDistoModule, ARestoredStageSelectsItsTypeAgainAfterInit) {
  Stage s;
  std::vector<float> l(300, 0.3f), r(300, 0.3f);
  s.select(STRONGER);
  s.run(l, r, 100);
  s.mod.restore();
  EXPECT_EQ(s.mod.use_cur(0), nullptr);
  ASSERT_EQ(s.mod.init(s.buf.get()), 0);
  s.run(l, r, 100);
  EXPECT_EQ(s.mod.use_cur(0), s.mod.use_type(STRONGER, 0));
}

// The stage's answer to whether a stereo block runs its current pair as a pair follows its
// readiness, its fade and its pair through every change of them: selections and their fades over
// blocks ending inside and at the fade's end, a clear during a fade, a restore, inits that work
// and one that fails on a running pair.
TEST(BandDistoModule, ThePairRoadFollowsTheReadinessTheFadeAndThePair) {
  Stage s;
  BandDistoModule& m = s.mod;
  const auto expect_road = [&m](bool road, int step) {
    const bool defined =
        m.is_ready() && m.get_fade_count() == 0 && m.use_cur(0) != nullptr && m.use_cur(1) != nullptr;
    EXPECT_EQ(defined, road) << "step " << step;
    EXPECT_EQ(m.runs_current_pair(), road) << "step " << step;
  };
  std::vector<float> l(BandDistoModule::FADE_LEN, 0.3f), r(BandDistoModule::FADE_LEN, 0.3f);
  expect_road(false, 0);  // no type chosen since init
  s.select(STRONGER);
  expect_road(false, 1);
  m.process_block_stereo(l.data(), r.data(), BandDistoModule::FADE_LEN - 1);
  expect_road(false, 2);
  m.process_block_stereo(l.data(), r.data(), 7);  // ends the fade inside the block
  expect_road(true, 3);
  s.select(PORRIDGE);
  expect_road(false, 4);
  m.process_block_stereo(l.data(), r.data(), 100);
  m.clear_buffers();
  expect_road(true, 5);
  s.select(SMARTE);
  m.process_block_stereo(l.data(), r.data(), BandDistoModule::FADE_LEN);  // ends it at its end
  expect_road(true, 6);
  m.restore();
  expect_road(false, 7);
  ASSERT_EQ(m.init(s.buf.get()), 0);
  expect_road(false, 8);
  m.process_block_stereo(l.data(), r.data(), 10);
  m.tick(1);
  expect_road(false, 9);
  m.process_block_stereo(l.data(), r.data(), BandDistoModule::FADE_LEN);
  expect_road(true, 10);
  EXPECT_EQ(m.init(nullptr), -1);
  expect_road(false, 11);
}

// A construction that fails part way through init (out of memory at the nth allocation) leaves a
// stage that reports the failure, never runs a pair and passes its input; a later init works.
TEST(BandDistoModule, AnInitThatThrowsLeavesAStageThatPassesItsInput) {
  const auto in = dsptest::make_sine(700, 44100, 600, 0.8);
  Stage warm;  // the process-wide set-up of the first init is not what fails here
  for (std::int64_t nth : {1, 2, 57, 224, 400}) {
    SCOPED_TRACE(nth);
    auto buf = std::make_unique<WorkBufArray>();
    BandDistoModule mod;
    int ret = 0;
    {
      zolt::test::AllocFailer fail(nth);
      ret = mod.init(buf.get());
    }
    EXPECT_EQ(ret, -1);
    EXPECT_FALSE(mod.is_ready());
    mod.set_dist_type(STRONGER);
    mod.tick(100);
    auto l = in, r = in;
    mod.process_block_stereo(l.data(), r.data(), 300);
    mod.process_block_stereo(l.data() + 300, r.data() + 300, 300);
    EXPECT_EQ(l, in);
    EXPECT_EQ(mod.use_cur(0), nullptr);
    ASSERT_EQ(mod.init(buf.get()), 0);
    mod.process_block_stereo(l.data(), r.data(), BandDistoModule::FADE_LEN);  // the empty fade
    mod.tick(100);
    EXPECT_EQ(mod.use_cur(0), mod.use_type(STRONGER, 0));
  }
}

}  // namespace
