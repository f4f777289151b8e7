// The tone pre-filter, measured on rendered blocks.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/PreFilter.h"
#include "dsp/Filter2p.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using driftling_test::FS;

struct Rig {
  rezi::test::StubDsp dsp;
  PreFilter pf;

  Rig() {
    EXPECT_EQ(pf.init(dsp), 0);
    pf.set_sample_freq(float(FS));
    pf.set_default_state();
    pf.clear_buffers();
  }
  rezi::NormalizedParamInterface& param(int i) { return dsp.use_param(i); }
  // Ticks and runs the stereo form over the whole input in blocks of blk.
  void run_2_2(std::vector<float>& voice, std::vector<float>& dl, std::vector<float>& dr, const std::vector<float>& l,
               const std::vector<float>& r, long blk = 256) {
    const long n = long(l.size());
    voice.resize(l.size());
    dl.resize(l.size());
    dr.resize(l.size());
    for (long pos = 0; pos < n; pos += blk) {
      const long m = std::min(blk, n - pos);
      pf.tick(m);
      pf.process_block_2_2(&voice[pos], &dl[pos], &dr[pos], &dl[pos], &dr[pos], &l[pos], &r[pos], m);
    }
  }
};

// Gain of one filter stage at freq, on a rendered sine.
double stage_gain(const dsp::Filter2p& stage, double freq) {
  dsp::Filter2p f = stage;
  f.use_filter().clear_buffers();
  const long len = 16384;
  std::vector<float> x = driftling_test::sine(freq, len, 0.01);
  f.use_filter().process_block(x.data(), len);
  return driftling_test::tone_amp(x.data() + len / 2, len / 2, freq) / 0.01;
}

TEST(PreFilter, RegistersColoredVolToneXAndToneYWithTheirLfos) {
  Rig rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 9);
  EXPECT_EQ(driftling_test::name_of(rig.param(0)), "Colored Vol");
  EXPECT_EQ(driftling_test::name_of(rig.param(1)), "Tone X");
  EXPECT_EQ(driftling_test::name_of(rig.param(2)), "Tone X LFO Per");
  EXPECT_EQ(driftling_test::name_of(rig.param(5)), "Tone Y");
  EXPECT_EQ(driftling_test::name_of(rig.param(8)), "Tone Y LFO WF");
  EXPECT_EQ(rig.dsp.get_nbr_full_lfo(), 2);
}

TEST(PreFilter, DefaultsAreTransparent) {
  Rig rig;
  const auto l = driftling_test::noise(1000, 1), r = driftling_test::noise(1000, 2);
  std::vector<float> v, dl, dr;
  rig.run_2_2(v, dl, dr, l, r);
  // Flat peaks in single precision: the difference stays below -60 dB of the signal.
  std::vector<float> e_l(l.size()), e_r(l.size()), e_v(l.size()), mid(l.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    e_l[i] = dl[i] - l[i];
    e_r[i] = dr[i] - r[i];
    mid[i] = 0.5f * (l[i] + r[i]);
    e_v[i] = v[i] - mid[i];
  }
  using driftling_test::rms;
  EXPECT_LT(rms(e_l.data(), 1000), 1e-3 * rms(l.data(), 1000));
  EXPECT_LT(rms(e_r.data(), 1000), 1e-3 * rms(r.data(), 1000));
  EXPECT_LT(rms(e_v.data(), 1000), 1e-3 * rms(mid.data(), 1000));
  // Mono in, and stereo in with mono out.
  std::vector<float> v1(l.size()), d1(l.size()), v2(l.size()), d2(l.size());
  for (long pos = 0; pos < 1000; pos += 200) {
    rig.pf.tick(200);
    rig.pf.process_block_1_1(&v1[pos], &d1[pos], &l[pos], 200);
    rig.pf.process_block_2_1(&v2[pos], &d2[pos], &l[pos], &r[pos], 200);
  }
  for (std::size_t i = 0; i < l.size(); ++i) {
    ASSERT_NEAR(d1[i], l[i], 1e-3f) << i;
    ASSERT_NEAR(v1[i], l[i], 1e-3f) << i;
    ASSERT_NEAR(v2[i], 0.5f * (l[i] + r[i]), 1e-3f) << i;
    ASSERT_EQ(d2[i], v2[i]) << i;
  }
}

// The stereo form runs both channels' four stages side by side, each frame through all of them
// in one pass, and keeps their memories from block to block: each channel comes out as the mono
// form's dry output on that channel alone, bit for bit, while Tone X swings, and through each
// change halfway, where the input falls to near silence: steps of Tone Y, Tone X and Colored
// Vol, a new rate (both redesign the stages), a clear, a look at the stages' memories, and a
// block of the mono form on the stereo pre-filter (its first channel runs alone, so the two
// channels' memory phases part).
// The block lengths take every remainder by four both alone (the frames one by one) and after
// whole groups of four, odd lengths moving the filters' memory phase between blocks.
TEST(PreFilter, StereoChannelsAreEachTheMonoFormAloneBitForBit) {
  const auto& blocks = driftling_test::GROUP_BLOCKS;
  ASSERT_TRUE(driftling_test::covers_group_remainders(blocks, std::size(blocks)));
  enum Change { STEPS, RATE, CLEAR, LOOK, MONO_BLOCK, NBR_CHANGES };
  const struct {
    const char* name;
    Change change;
  } cases[] = {{"parameter steps", STEPS},
               {"rate", RATE},
               {"clear", CLEAR},
               {"look at the memories", LOOK},
               {"a mono block", MONO_BLOCK}};
  std::set<Change> changes;
  for (const auto& c : cases) changes.insert(c.change);
  ASSERT_EQ(changes.size(), std::size_t(NBR_CHANGES));
  // The second half near silence, where the first stage's anti-denormal offset shows in the
  // output's bits.
  auto l = driftling_test::noise(3000, 7), r = driftling_test::noise(3000, 8);
  for (std::size_t i = l.size() / 2; i < l.size(); ++i) {
    l[i] *= 1e-18f;
    r[i] *= 1e-18f;
  }
  // The stages' states alike: the next block starts from the same memories.
  const auto expect_same_memories = [](Rig& st, Rig& mono_l, Rig& mono_r, const std::string& where) {
    for (int chn = 0; chn < 2; ++chn) {
      Rig& mono = chn == 0 ? mono_l : mono_r;
      for (int k = 0; k < PreFilter::NBR_STAGES; ++k) {
        const dsp::Biquad& a = st.pf.use_stage(chn, k).use_filter();
        const dsp::Biquad& b = mono.pf.use_stage(0, k).use_filter();
        EXPECT_EQ(a.get_mem_pos(), b.get_mem_pos()) << where << ", channel " << chn << ", stage " << k;
        for (int j = 0; j < 2; ++j) {
          EXPECT_EQ(a.get_mem_x()[j], b.get_mem_x()[j]) << where << ", channel " << chn << ", stage " << k;
          EXPECT_EQ(a.get_mem_y()[j], b.get_mem_y()[j]) << where << ", channel " << chn << ", stage " << k;
        }
      }
    }
  };
  for (const auto& c : cases) {
    for (long blk : blocks) {
      const std::string where = std::string(c.name) + ", block " + std::to_string(blk);
      Rig st, mono_l, mono_r;
      for (Rig* rig : {&st, &mono_l, &mono_r}) {
        rig->param(1).set_val(0.7);
        rig->param(5).set_val(0.2);
        rig->param(3).set_val(0.5);  // Tone X swings on its LFO
      }
      std::vector<float> v(l.size()), dl(l.size()), dr(l.size()), v1(l.size()), d1(l.size()), v2(l.size()),
          d2(l.size());
      bool changed = false;
      for (long pos = 0; pos < long(l.size()); pos += blk) {
        const bool now = !changed && pos >= long(l.size()) / 2;
        if (now) {
          changed = true;
          for (Rig* rig : {&st, &mono_l, &mono_r}) {
            if (c.change == STEPS) {
              rig->param(5).set_val(0.9);
              rig->param(1).set_val(0.1);
              rig->param(0).set_val(0.4);
            } else if (c.change == RATE) {
              rig->pf.set_sample_freq(48000);
            } else if (c.change == CLEAR) {
              rig->pf.clear_buffers();
            }
          }
          if (c.change == LOOK) expect_same_memories(st, mono_l, mono_r, where + ", halfway");
        }
        const long m = std::min(blk, long(l.size()) - pos);
        st.pf.tick(m);
        mono_l.pf.tick(m);
        mono_r.pf.tick(m);
        if (now && c.change == MONO_BLOCK) {
          // The right channel's stages rest through this block in both; its outputs stay 0.
          st.pf.process_block_1_1(&v[pos], &dl[pos], &l[pos], m);
        } else {
          st.pf.process_block_2_2(&v[pos], &dl[pos], &dr[pos], &dl[pos], &dr[pos], &l[pos], &r[pos], m);
          mono_r.pf.process_block_1_1(&v2[pos], &d2[pos], &r[pos], m);
        }
        mono_l.pf.process_block_1_1(&v1[pos], &d1[pos], &l[pos], m);
      }
      ASSERT_TRUE(changed) << where;
      for (std::size_t i = 0; i < l.size(); ++i) {
        ASSERT_EQ(dl[i], d1[i]) << where << ", frame " << i;
        ASSERT_EQ(dr[i], d2[i]) << where << ", frame " << i;
      }
      expect_same_memories(st, mono_l, mono_r, where + ", at the end");
    }
  }
}

// Tone X resting away from 0 (its LFO still): each block copies the input at one gain, the
// stereo form's copy its own. Each channel comes out as the mono form's (the library's copy and
// the stages one by one) bit for bit, at every remainder by four, with the outputs apart from
// the input and in its very place.
TEST(PreFilter, AStillInputGainCopiesAsTheMonoForm) {
  const auto& blocks = driftling_test::GROUP_BLOCKS;
  const auto l = driftling_test::noise(6000, 11), r = driftling_test::noise(6000, 12);
  for (bool in_place : {false, true}) {
    for (long blk : blocks) {
      const std::string where = std::string(in_place ? "in place" : "apart") + ", block " + std::to_string(blk);
      Rig st, mono_l, mono_r;
      for (Rig* rig : {&st, &mono_l, &mono_r}) rig->param(1).set_val(0.7);
      std::vector<float> v(l.size()), wl(l.size()), wr(l.size()), dl = l, dr = r, v1(l.size()), d1(l.size()),
          v2(l.size()), d2(l.size());
      for (long pos = 0; pos < long(l.size()); pos += blk) {
        const long m = std::min(blk, long(l.size()) - pos);
        st.pf.tick(m);
        mono_l.pf.tick(m);
        mono_r.pf.tick(m);
        if (in_place) {
          st.pf.process_block_2_2(&v[pos], &wl[pos], &wr[pos], &dl[pos], &dr[pos], &dl[pos], &dr[pos], m);
        } else {
          st.pf.process_block_2_2(&v[pos], &wl[pos], &wr[pos], &dl[pos], &dr[pos], &l[pos], &r[pos], m);
        }
        mono_l.pf.process_block_1_1(&v1[pos], &d1[pos], &l[pos], m);
        mono_r.pf.process_block_1_1(&v2[pos], &d2[pos], &r[pos], m);
      }
      ASSERT_NE(st.pf.get_input_gain(), 1.0f) << where;
      ASSERT_EQ(st.pf.get_output_gain(), 1.0f) << where;
      for (std::size_t i = 0; i < l.size(); ++i) {
        ASSERT_EQ(dl[i], d1[i]) << where << ", frame " << i;
        ASSERT_EQ(dr[i], d2[i]) << where << ", frame " << i;
      }
    }
  }
}

// Colored Vol resting away from 0 dB: each block after the first (which ramps to it) takes the
// output gain in the pass that gives the voices' input. Both dry channels come out as the mono
// forms' (the library's copies at each gain, the stages one by one) and the voices' input as the
// mean of the mono forms' voices, bit for bit, at every remainder by four and at both input
// gains, with the outputs apart from the working pair, in the input's place and in the working
// pair itself (the library's copy).
TEST(PreFilter, AStillOutputGainGoesOutAsTheMonoForm) {
  const auto& blocks = driftling_test::GROUP_BLOCKS;
  ASSERT_TRUE(driftling_test::covers_group_remainders(blocks, std::size(blocks)));
  const auto l = driftling_test::noise(3000, 13), r = driftling_test::noise(3000, 14);
  enum Layout { APART, IN_PLACE, WORK };
  for (double tone_x : {0.0, 0.7}) {
    for (Layout layout : {APART, IN_PLACE, WORK}) {
      for (long blk : blocks) {
        const std::string where = "tone X " + std::to_string(tone_x) + ", layout " + std::to_string(int(layout)) +
                                  ", block " + std::to_string(blk);
        Rig st, mono_l, mono_r;
        for (Rig* rig : {&st, &mono_l, &mono_r}) {
          rig->param(0).set_val(0.5);
          rig->param(1).set_val(tone_x);
        }
        std::vector<float> v(l.size()), wl(l.size()), wr(l.size()), dl = l, dr = r, v1(l.size()), d1(l.size()),
            v2(l.size()), d2(l.size());
        for (long pos = 0; pos < long(l.size()); pos += blk) {
          const long m = std::min(blk, long(l.size()) - pos);
          st.pf.tick(m);
          mono_l.pf.tick(m);
          mono_r.pf.tick(m);
          const float* const in_l = layout == IN_PLACE ? &dl[pos] : &l[pos];
          const float* const in_r = layout == IN_PLACE ? &dr[pos] : &r[pos];
          float* const out_l = layout == WORK ? &wl[pos] : &dl[pos];
          float* const out_r = layout == WORK ? &wr[pos] : &dr[pos];
          st.pf.process_block_2_2(&v[pos], &wl[pos], &wr[pos], out_l, out_r, in_l, in_r, m);
          mono_l.pf.process_block_1_1(&v1[pos], &d1[pos], &l[pos], m);
          mono_r.pf.process_block_1_1(&v2[pos], &d2[pos], &r[pos], m);
        }
        ASSERT_NE(st.pf.get_output_gain(), 1.0f) << where;
        ASSERT_EQ(st.pf.get_input_gain() == 1.0f, tone_x == 0.0) << where;
        const std::vector<float>& ol = layout == WORK ? wl : dl;
        const std::vector<float>& orr = layout == WORK ? wr : dr;
        for (std::size_t i = 0; i < l.size(); ++i) {
          ASSERT_EQ(ol[i], d1[i]) << where << ", frame " << i;
          ASSERT_EQ(orr[i], d2[i]) << where << ", frame " << i;
          ASSERT_EQ(v[i], (v1[i] + v2[i]) * 0.5f) << where << ", frame " << i;
        }
      }
    }
  }
}

TEST(PreFilter, ToneXSetsThePeakGainsAndTheInputGain) {
  const struct {
    double x;
    double a;
    double b;
  } cases[] = {{1.0, 6.8761, 0.1353}, {-1.0, 0.1454, 7.3891}, {0.5, 4.5868, 4.1133}, {-0.5, 0.2180, 0.2431}};
  for (const auto& c : cases) {
    Rig rig;
    rig.param(1).set_val(c.x);
    rig.pf.tick(64);
    rig.pf.tick(64);  // the 0.05 s smoothing of Tone X is not over yet
    rig.pf.clear_buffers();
    rig.pf.tick(64);
    EXPECT_NEAR(rig.pf.get_gain_a(), c.a, 1e-4) << c.x;
    EXPECT_NEAR(rig.pf.get_gain_b(), c.b, 1e-4) << c.x;
    EXPECT_NEAR(rig.pf.get_input_gain(), 3 / (c.a + c.b + 1), 1e-4) << c.x;
    // Measured at each stage's centre frequency (Tone Y 0.5: the peaks are as wide as they go).
    for (int k = 0; k < 4; ++k) {
      const dsp::Filter2p& st = rig.pf.use_stage(0, k);
      EXPECT_NEAR(stage_gain(st, st.use_filter().get_freq()), (k % 2) == 0 ? c.a : c.b, 2e-3 * ((k % 2) == 0 ? c.a : c.b))
          << c.x << " stage " << k;
    }
  }
  Rig rig;
  rig.param(1).set_val(1.0);
  for (int i = 0; i < 40; ++i) rig.pf.tick(64);
  EXPECT_NEAR(rig.pf.get_input_gain(), 0.3745, 1e-4);
}

TEST(PreFilter, ToneYMovesTheCentresInSubBlockStepsOver50Ms) {
  Rig rig;
  rig.param(5).set_val(0.0);
  rig.pf.tick(64);
  rig.pf.clear_buffers();
  rig.pf.tick(64);
  const float expect_0[4] = {116.8f, 72.7f, 63.2f, 60.8f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(rig.pf.use_stage(1, k).use_filter().get_freq(), expect_0[k], 0.1f) << k;
  rig.param(5).set_val(1.0);
  std::vector<float> f1;
  for (int b = 0; b < 40; ++b) {
    rig.pf.tick(64);
    f1.push_back(rig.pf.use_stage(0, 0).use_filter().get_freq());
  }
  // 0.05 s are 2205 samples: 35 blocks of 64, each a step up, the last one onto the target.
  int steps = 0;
  float prev = expect_0[0];
  for (float f : f1) {
    if (f != prev) ++steps;
    EXPECT_GE(f, prev);
    prev = f;
  }
  EXPECT_EQ(steps, 35);
  EXPECT_LT(f1[33], f1[34]);
  EXPECT_EQ(f1[34], f1.back());
  const float expect_1[4] = {15780.5f, 15188.7f, 13199.5f, 8221.2f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(rig.pf.use_stage(0, k).use_filter().get_freq(), expect_1[k], 0.1f) << k;
}

TEST(PreFilter, ColoredVolAndMasterActOnTheDryPathOnly) {
  Rig rig;
  rig.param(0).set_val(0.0);
  const auto x = driftling_test::noise(256, 4);
  std::vector<float> v(256), d(256);
  rig.pf.tick(256);
  rig.pf.process_block_1_1(v.data(), d.data(), x.data(), 256);  // the ramp to 0
  rig.pf.tick(256);
  rig.pf.process_block_1_1(v.data(), d.data(), x.data(), 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(d[std::size_t(i)], 0.0f);
    EXPECT_NEAR(v[std::size_t(i)], x[std::size_t(i)], 1e-4f);
  }
  // The master volume ramps the dry output over the next block, from the old gain.
  rig.param(0).set_val(1.0);
  rig.pf.tick(256);
  rig.pf.tick(256);
  rig.pf.set_master_vol(0.5f);
  const std::vector<float> one(256, 1.0f);
  rig.pf.tick(256);
  rig.pf.process_block_1_1(v.data(), d.data(), one.data(), 256);
  EXPECT_NEAR(d[0], 1.0f, 1e-4f);
  EXPECT_NEAR(d[128], 0.75f, 5e-3f);
  EXPECT_NEAR(d[255], 0.5f, 5e-3f);
  EXPECT_NEAR(v[255], 1.0f, 1e-3f);  // float rounding of the flat low peaks at DC
}

// The full ticks the comparisons below take as their reference look at every tick (kept so by the
// flag they raise again), the short ones only after a change: a master volume set raises it too.
TEST(PreFilter, FullTicksLookAtEveryTickAndShortOnesAfterAChange) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full ticks" : "short ticks");
    Rig rig;
    std::vector<float> v, dl, dr;
    const std::vector<float> quiet(8192, 0.0f);
    rig.run_2_2(v, dl, dr, quiet, quiet);  // Tone Y's ramp to its default ends
    rig.pf.set_full_ticks(full);
    const auto l = driftling_test::noise(64 * 40, 5), r = driftling_test::noise(64 * 40, 6);
    const long before = rig.pf.get_nbr_whole_ticks();
    rig.run_2_2(v, dl, dr, std::vector<float>(l.begin(), l.begin() + 64 * 20),
                std::vector<float>(r.begin(), r.begin() + 64 * 20), 64);
    rig.pf.set_master_vol(0.5f);
    rig.run_2_2(v, dl, dr, std::vector<float>(l.begin() + 64 * 20, l.end()), std::vector<float>(r.begin() + 64 * 20, r.end()),
                64);
    EXPECT_EQ(rig.pf.get_nbr_whole_ticks() - before, full ? 40 : 2);
  }
}

// A tick with nothing raised, both LFOs resting and Tone Y still skips its looks: each change
// the pre-filter hears of renders as with the tick that always looks.
TEST(PreFilter, ATickThatSkipsItsLooksRendersAsTheOneThatLooks) {
  enum { K_VOL = 0, K_X = 1, K_X_LFO_AMT = 3, K_X_LFO_WF = 4, K_Y = 5, K_Y_LFO_AMT = 7, K_X_LFO = 0 };
  using Case = driftling_test::TickCase<Rig>;
  using Action = std::function<void(Rig&)>;
  const auto set = [](int k, float norm) { return Action([=](Rig& r) { r.param(k).set_val_norm(norm); }); };
  const std::vector<Case> cases = {
      {"colored volume", {{9, set(K_VOL, 0.3f)}}},
      {"tone X", {{9, set(K_X, 0.8f)}}},
      {"tone Y", {{9, set(K_Y, 0.2f)}}},
      {"tone X LFO on, then off", {{9, set(K_X_LFO_AMT, 0.6f)}, {25, set(K_X_LFO_AMT, 0.0f)}}},
      {"tone Y LFO on", {{9, set(K_Y_LFO_AMT, 0.5f)}}},
      {"phase asked of a resting LFO, then its waveform and its depth",
       {{9, [](Rig& r) { r.dsp.use_full_lfo(K_X_LFO).set_phase(0.25f); }},
        {12, set(K_X_LFO_WF, 0.5f)},
        {14, set(K_X_LFO_AMT, 0.5f)}}},
      {"tempo under a running LFO",
       {{5, set(K_X_LFO_AMT, 0.5f)},
        {12,
         [](Rig& r) {
           r.dsp.set_tempo(90);
           r.pf.report_tempo_change();
           r.dsp.update_tempo_lfos();
         }}}},
      {"master volume", {{9, [](Rig& r) { r.pf.set_master_vol(0.5f); }}}},
      {"clear", {{9, [](Rig& r) { r.pf.clear_buffers(); }}}},
      {"rate", {{9, [](Rig& r) { r.pf.set_sample_freq(48000); }}}},
  };
  const auto in_l = driftling_test::noise(driftling_test::TICK_FRAMES, 3);
  const auto in_r = driftling_test::noise(driftling_test::TICK_FRAMES, 4);
  // The voices' input and both dry channels, one after the other.
  const auto render = [&](const std::vector<Case::Change>& events, bool full_ticks) {
    Rig rig;
    rig.pf.set_full_ticks(full_ticks);
    std::vector<float> v, dl, dr;
    const std::vector<float> quiet(8192, 0.0f);
    rig.run_2_2(v, dl, dr, quiet, quiet);  // Tone Y's ramp to its default ends
    v.assign(in_l.size(), 0.0f);
    dl.assign(in_l.size(), 0.0f);
    dr.assign(in_l.size(), 0.0f);
    const long len = driftling_test::run_ticks(rig, events, [&](long pos, long n) {
      const std::size_t p = std::size_t(pos);
      rig.pf.tick(n);
      rig.pf.process_block_2_2(&v[p], &dl[p], &dr[p], &dl[p], &dr[p], &in_l[p], &in_r[p], n);
    });
    v.resize(std::size_t(len));
    v.insert(v.end(), dl.begin(), dl.begin() + len);
    v.insert(v.end(), dr.begin(), dr.begin() + len);
    return v;
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

// At a gain of 1 at both ends of a block the stereo form leaves out the copy at that gain: the
// chain reads the input itself and, with the output gain 1 too, writes the output itself. Each
// change of the gains (to and from 1, ramping on the way) renders as the full ticks' path, which
// always copies, with the output in the working pair, in buffers of its own and in the input's
// place (the host's buffers worked in place), straight or crossed.
TEST(PreFilter, AUnitGainLeftOutRendersAsTheCopyAtThatGain) {
  enum { K_VOL = 0, K_X = 1 };
  const auto set = driftling_test::set_val<Rig>;
  const std::vector<driftling_test::TickCase<Rig>> cases = {
      {"colored volume down, then back to 0 dB", {{6, set(K_VOL, 0.5)}, {12, set(K_VOL, 1.0)}}},
      {"tone X, then back to 0", {{6, set(K_X, 0.3)}, {20, set(K_X, 0.0)}}},
      {"master volume down and back",
       {{6, [](Rig& r) { r.pf.set_master_vol(0.7f); }}, {9, [](Rig& r) { r.pf.set_master_vol(1.0f); }}}},
      {"tone X and colored volume together", {{6, set(K_X, -0.4)}, {6, set(K_VOL, 0.8)}, {14, set(K_X, 0.0)}}},
      {"clear at a unit gain", {{9, [](Rig& r) { r.pf.clear_buffers(); }}}},
  };
  enum Layout { WORK, OWN, IN_PLACE, CROSSED };
  const auto in_l = driftling_test::noise(driftling_test::TICK_FRAMES, 21);
  const auto in_r = driftling_test::noise(driftling_test::TICK_FRAMES, 22);
  for (Layout layout : {WORK, OWN, IN_PLACE, CROSSED}) {
    SCOPED_TRACE("layout " + std::to_string(int(layout)));
    // The voices' input and both dry channels, one after the other.
    const auto render = [&](const std::vector<driftling_test::TickCase<Rig>::Change>& events, bool full_ticks) {
      Rig rig;
      rig.pf.set_full_ticks(full_ticks);
      std::vector<float> v(in_l.size()), wl(in_l.size()), wr(in_l.size()), ol(in_l.size()), orr(in_l.size());
      std::vector<float> il = in_l, ir = in_r;
      std::vector<float>* const dst[][2] = {{&wl, &wr}, {&ol, &orr}, {&il, &ir}, {&ir, &il}};
      const long len = driftling_test::run_ticks(rig, events, [&](long pos, long n) {
        const std::size_t p = std::size_t(pos);
        float* const out_l = &(*dst[layout][0])[p];
        float* const out_r = &(*dst[layout][1])[p];
        rig.pf.tick(n);
        rig.pf.process_block_2_2(&v[p], &wl[p], &wr[p], out_l, out_r, &il[p], &ir[p], n);
      });
      const std::vector<float>& dl = *dst[layout][0];
      const std::vector<float>& dr = *dst[layout][1];
      v.resize(std::size_t(len));
      v.insert(v.end(), dl.begin(), dl.begin() + len);
      v.insert(v.end(), dr.begin(), dr.begin() + len);
      return v;
    };
    driftling_test::expect_short_ticks_render_as_full(cases, render);
  }
}

}  // namespace
