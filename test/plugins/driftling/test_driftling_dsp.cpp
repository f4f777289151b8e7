// The phaser's DSP object through rezi::DspInterface, as the host adapter drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriftlingHost.h"
#include "support/EffectDspRig.h"
#include "support/AllocCounter.h"
#include "support/NonFiniteState.h"
#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "rezi/BigEndian.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"

namespace {

using driftling_test::FS;

// The DSP object deletes its host bridge.
using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;

TEST(DriftlingDsp, IdentityPinsAndProperties) {
  const rezi::PluginInfo::Values& info = rezi::ProductDescriptor::use_instance().info;
  EXPECT_EQ(info.company_fcc_id, rezi::PluginInfo::make_fcc("ZoWe"));
  EXPECT_EQ(info.plugin_fcc_id, rezi::PluginInfo::make_fcc("ZDrf"));
  EXPECT_EQ(info.plugin_fcc_id, 0x5A447266);
  EXPECT_EQ(info.version_au, 0x10302);
  EXPECT_EQ(info.version_int, 132);
  EXPECT_EQ(info.version_float, 1.32f);
  EXPECT_TRUE(info.is_nrpn_erroneous);
  EXPECT_EQ(info.plugin_type, 0);
  Rig rig;
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 44000);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  EXPECT_EQ(rig.dsp.get_property("can_mono"), 1.0);
  EXPECT_EQ(rig.dsp.get_property("can_scaled_val"), 0.0);
  EXPECT_EQ(rig.dsp.get_property("plugin_version"), double(1.32f));
  EXPECT_EQ(rig.dsp.get_property("other"), 0.0);
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Driftling");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_input_pin_prop(7).get_chn_name(1), "Right input");
  EXPECT_EQ(rig.dsp.get_output_pin_prop(0).get_name(), "Output");
  EXPECT_EQ(rig.dsp.get_program_name(), "Driftling default");
  EXPECT_EQ(rig.host.nbr_init, 1);
}

TEST(DriftlingDsp, ParameterLayoutNamesAndDefaults) {
  Rig rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 123);
  EXPECT_EQ(rig.owner->get_nbr_full_lfo(), 26);
  const struct {
    int index;
    const char* name;
    float norm;
  } cases[] = {{0, "Tempo", 0.33333f},          {1, "Master Vol", 0.66796f},      {2, "Colored Vol", 0.66796f},
               {3, "Tone X", 0.5f},             {4, "Tone X LFO Per", 0.42857f},  {5, "Tone X LFO Amt", 0},
               {7, "Tone Y", 0.5f},             {10, "Tone Y LFO WF", 0},          {11, "V 1 Gain", 0.56905f},
               {12, "V 1 Pan", 0.5f},           {13, "V 1 Pan LFO Per", 0.42857f}, {14, "V 1 Pan LFO Amt", 0},
               {15, "V 1 Pan LFO WF", 0},       {16, "V 1 Depth", 0},              {17, "V 1 Osc Hold", 0},
               {18, "V 1 Period", 0.54238f},    {22, "V 1 Manual Phase", 0.5f},    {26, "V 1 Fdbk Lvl", 0},
               {30, "V 1 Fdbk Col", 0},         {34, "V 1 BPF Freq", 0.5f},        {38, "V 1 BPF Q", 0},
               {39, "V 2 Gain", 0},             {67, "V 3 Gain", 0},               {95, "V 4 Gain", 0},
               {121, "V 4 BPF Freq LFO WF", 0}, {122, "V 4 BPF Q", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(driftling_test::name_of(rig.param(c.index)), c.name) << c.index;
    EXPECT_NEAR(rig.param(c.index).get_val_norm(), c.norm, 1e-5f) << c.index;
  }
  EXPECT_EQ(driftling_test::print(rig.param(1), rig.param(1).get_val()), "0.0");
  EXPECT_EQ(driftling_test::print(rig.param(0), 120), "120.000");
  EXPECT_THROW(rig.dsp.get_param_ref(123), std::out_of_range);
  EXPECT_THROW(rig.dsp.get_param_ref(-1), std::out_of_range);
}

TEST(DriftlingDsp, HostBlocksAreCutIntoSubBlocksOf256) {
  Rig rig;
  std::vector<float> in(600, 0.0f), l, r;
  const long before = rig.owner->get_nbr_sub_blocks();
  rig.render(l, r, in, in, 600);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks() - before, 3);
  EXPECT_EQ(rig.owner->get_last_sub_block_len(), 88);
}

// A call of more than 256 frames renders as its sub-blocks would in calls of their own (a call
// of one sub-block takes another road): stereo and mono on either side, replacing and mixing,
// the channels a side lacks passed as none, two voices sounding and the first's pan on its LFO.
TEST(DriftlingDsp, ALongCallRendersAsItsSubBlocksInCallsOfTheirOwn) {
  const long len = 3000;
  const auto in_l = driftling_test::noise(len, 41), in_r = driftling_test::noise(len, 42);
  for (const bool right_in : {true, false}) {
    for (const bool right_out : {true, false}) {
      for (const bool mix : {false, true}) {
        SCOPED_TRACE(std::string(right_in ? "stereo" : "mono") + " in, " + (right_out ? "stereo" : "mono") +
                     " out" + (mix ? ", mixing" : ""));
        std::vector<float> out[2][2];
        for (int way = 0; way < 2; ++way) {
          Rig rig(right_in, right_out);
          rig.param(11 + 28).set_val_norm(0.7f);  // V2 Gain
          rig.param(14).set_val_norm(0.6f);       // V1 Pan LFO Amt
          rig.param(13).set_val_norm(0.1f);
          std::vector<float>& l = out[way][0];
          std::vector<float>& r = out[way][1];
          l.assign(std::size_t(len), 0.25f);
          r.assign(std::size_t(len), -0.5f);
          for (long pos = 0; pos < len;) {
            // Calls of 700 (256, 256 and 188) and of 1 one way, the same cut call by call the other.
            const long call = std::min(pos % 701 == 0 ? 700L : 1L, len - pos);
            for (long sub = 0; sub < call; sub += way == 0 ? call : 256) {
              const long m = way == 0 ? call : std::min(256L, call - sub);
              const std::size_t at = std::size_t(pos + sub);
              float* dst[2] = {&l[at], right_out ? &r[at] : nullptr};
              const float* src[2] = {&in_l[at], right_in ? &in_r[at] : nullptr};
              if (mix) {
                rig.dsp.do_process_mix(dst, src, m, false);
              } else {
                rig.dsp.do_process_replacing(dst, src, m, false);
              }
            }
            pos += call;
          }
        }
        EXPECT_GT(driftling_test::rms(&out[0][0][std::size_t(len / 2)], len / 2), 0.05);
        EXPECT_EQ(out[0][0], out[1][0]);
        EXPECT_EQ(out[0][1], out[1][1]);
      }
    }
  }
}

TEST(DriftlingDsp, AnEmptyRenderOnlyHonoursAPendingClear) {
  Rig rig, ref;
  const auto in = driftling_test::noise(1024, 2);
  std::vector<float> l, r, rl, rr;
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  rig.dsp.clear_buffers();
  ref.dsp.clear_buffers();
  const long before = rig.owner->get_nbr_sub_blocks();
  float sentinel[2] = {7, 7};
  float* dst[2] = {&sentinel[0], &sentinel[1]};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(dst, src, 0, false);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks(), before);
  EXPECT_EQ(sentinel[0], 7.0f);
  // The clear was taken by the empty call: the next render equals one cleared just before.
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  EXPECT_EQ(l, rl);
  EXPECT_EQ(r, rr);
}

TEST(DriftlingDsp, HostTempoIsFoldedIntoTheParameterRange) {
  const struct {
    float bpm;
    double expect;
  } cases[] = {{30, 60}, {45, 90}, {500, 125}, {100, 100}, {240, 240}, {60, 60}, {0, 100}, {-20, 100},
               {std::numeric_limits<float>::quiet_NaN(), 100}, {std::numeric_limits<float>::infinity(), 100}};
  Rig rig;
  for (const auto& c : cases) {
    rig.dsp.set_tempo(100);
    rig.dsp.set_tempo(c.bpm);
    EXPECT_NEAR(rig.param(0).get_val(), c.expect, 1e-3) << c.bpm;
    EXPECT_NEAR(rig.owner->get_time_unit().get_tempo(), c.expect, 1e-3) << c.bpm;
  }
}

// A host tempo and the master volume are taken at the first sub-block after their change, with
// nothing else raised: in blocks of 8, a render that changes one at block 200 (the opening Tone Y
// glide over) is the render that keeps it up to there and leaves it from the next block on; the
// master volume's then settles at its level (the voices' share as well, all of it linear in the
// volume).
TEST(DriftlingDsp, TempoAndMasterVolumeAreTakenAtTheNextSubBlock) {
  const struct {
    const char* name;
    std::function<void(Rig&)> change;
    double level;  // the output's level after the change against the render without it (0: not looked at)
  } cases[] = {
      {"host tempo", [](Rig& r) { r.dsp.set_tempo(77); }, 0},
      {"master volume", [](Rig& r) { r.param(1).set_val(0.25); }, 0.25},
  };
  const long blocks = 600, at = 200;
  const auto in = driftling_test::noise(blocks * 8, 12);
  for (const auto& c : cases) {
    Rig changed, kept;
    std::vector<float> out[2][2];
    for (long b = 0; b < blocks; ++b) {
      if (b == at) c.change(changed);
      Rig* const rigs[2] = {&changed, &kept};
      for (int k = 0; k < 2; ++k) {
        float l[8], r[8];
        float* dst[2] = {l, r};
        const float* src[2] = {&in[std::size_t(b * 8)], &in[std::size_t(b * 8)]};
        rigs[k]->dsp.do_process_replacing(dst, src, 8, false);
        out[k][0].insert(out[k][0].end(), l, l + 8);
        out[k][1].insert(out[k][1].end(), r, r + 8);
      }
    }
    for (int ch = 0; ch < 2; ++ch) {
      const auto& a = out[0][ch];
      const auto& b = out[1][ch];
      EXPECT_TRUE(std::equal(a.begin(), a.begin() + at * 8, b.begin())) << c.name << ", channel " << ch;
      EXPECT_FALSE(std::equal(a.begin() + at * 8, a.begin() + (at + 1) * 8, b.begin() + at * 8))
          << c.name << ", channel " << ch;
      if (c.level > 0) {
        const long from = 400 * 8, n = blocks * 8 - from;
        const double ratio = driftling_test::rms(a.data() + from, n) / driftling_test::rms(b.data() + from, n);
        EXPECT_NEAR(ratio, c.level, 0.01 * c.level) << c.name << ", channel " << ch;
      }
    }
  }
}

// While nothing is raised, a sub-block neither looks at the tempo and the master volume nor
// ticks the pre-filter: renders in blocks of odd sizes with changes of the tone, the volumes, the
// tempo, the Tone LFOs, a clear and a new rate between them (from block 20 on: the opening Tone Y
// glide, which raises the flag at every tick, over) equal those that do both at every sub-block.
TEST(DriftlingDsp, SubBlocksLeavingOutTheParameterLookRenderAsFullTicks) {
  using driftling_test::set_norm;
  using driftling_test::set_val;
  using Case = driftling_test::TickCase<Rig>;
  const auto on_rig = [](std::function<void(Rig&)> f) { return f; };
  const std::vector<Case> cases = {
      {"a Tone X step", {{25, set_norm<Rig>(3, 0.8f)}}},
      {"Tone X on its LFO", {{21, set_norm<Rig>(5, 0.6f)}, {21, set_norm<Rig>(4, 0.3f)}}},
      {"a Tone Y step and its glide", {{22, set_norm<Rig>(7, 0.9f)}}},
      {"Tone Y on its LFO", {{20, set_norm<Rig>(9, 0.7f)}, {20, set_norm<Rig>(8, 0.1f)}}},
      {"Colored Vol", {{26, set_norm<Rig>(2, 0.4f)}}},
      {"the master volume", {{26, set_val<Rig>(1, 0.25)}}},
      {"a host tempo under the Tone X LFO",
       {{20, set_norm<Rig>(5, 0.6f)}, {30, on_rig([](Rig& r) { r.dsp.set_tempo(77); })}}},
      {"a clear", {{20, set_norm<Rig>(3, 0.7f)}, {28, on_rig([](Rig& r) { r.dsp.clear_buffers(); })}}},
      {"a new rate", {{29, on_rig([](Rig& r) { r.dsp.set_sample_freq(48000); })}}},
  };
  const auto in = driftling_test::noise(driftling_test::TICK_FRAMES, 17);
  const auto render = [&](const std::vector<Case::Change>& events, bool full) {
    Rig rig;
    rig.owner->set_full_ticks(full);
    std::vector<float> l(in.size()), r(in.size());
    const long len = driftling_test::run_ticks(rig, events, [&](long pos, long n) {
      float* dst[2] = {&l[std::size_t(pos)], &r[std::size_t(pos)]};
      const float* src[2] = {&in[std::size_t(pos)], &in[std::size_t(pos)]};
      rig.dsp.do_process_replacing(dst, src, n, false);
    });
    l.resize(std::size_t(len));
    l.insert(l.end(), r.begin(), r.begin() + len);
    return l;
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

TEST(DriftlingDsp, ScalarMessagesSetLfoPhases) {
  Rig rig, ref;
  for (Rig* r : {&rig, &ref}) r->param(5).set_val_norm(1.0f);  // Tone X LFO Amt
  const auto in = driftling_test::noise(4096, 5);
  std::vector<float> l, r, rl, rr;
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  using ToneX = rezi::FullLfoParam<PreFilter::ToneXModifier>;
  auto& lfo = dynamic_cast<ToneX&>(rig.owner->use_full_lfo(0));
  EXPECT_GT(lfo.use_lfo()._pos, 1.0);
  // Outside 123..148: nothing changes.
  rig.dsp.send_scalar_msg(122, 0.5f);
  rig.dsp.send_scalar_msg(149, 0.5f);
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  EXPECT_EQ(l, rl);
  // 1.0 is phase 0: after the next block the phase is one block's advance.
  rig.dsp.send_scalar_msg(123, 1.0f);
  std::vector<float> one(256, 0.0f);
  rig.render(l, r, one, one, 256);
  EXPECT_NEAR(lfo.use_lfo()._pos, 256 * 16.0 / 22050, 1e-9);
  // A voice LFO: V 2 Period is LFO 3 + 6.
  rig.dsp.send_scalar_msg(123 + 9, 0.25f);
  rig.render(l, r, one, one, 256);
  using Period = rezi::FullLfoParam<PhasedVoice::OscRateModifier>;
  EXPECT_NEAR(dynamic_cast<Period&>(rig.owner->use_full_lfo(9)).use_lfo()._pos, 4.0, 1e-9);  // depth 0: not advanced
}

TEST(DriftlingDsp, DcLeavesThroughTheOutputFilters) {
  Rig rig;
  rig.param(17).set_val_norm(1.0f);  // V 1 Osc Hold: no shifted tone beside the constant
  const std::vector<float> dc(44100, 0.5f);
  std::vector<float> l, r;
  rig.render(l, r, dc, dc);
  EXPECT_GT(std::fabs(l[10]), 0.3f);  // passes at first
  double sum_l = 0, sum_r = 0;
  for (std::size_t i = dc.size() - 2000; i < dc.size(); ++i) {
    sum_l += l[i];
    sum_r += r[i];
  }
  EXPECT_LT(std::fabs(sum_l / 2000), 1e-3);
  EXPECT_LT(std::fabs(sum_r / 2000), 1e-3);
}

TEST(DriftlingDsp, ClipLatchesOnlyWithDetectionOn) {
  const auto loud = driftling_test::sine(1000, 4096, 1.3);
  for (bool on : {false, true}) {
    Rig rig;
    rig.owner->use_clip_detector().activate_detection(on);
    std::vector<float> l, r;
    rig.render(l, r, loud, loud);
    EXPECT_EQ(rig.owner->use_clip_detector().is_clipping(), on);
  }
  Rig quiet;
  quiet.owner->use_clip_detector().activate_detection(true);
  const auto soft = driftling_test::sine(1000, 4096, 0.2);
  std::vector<float> l, r;
  quiet.render(l, r, soft, soft);
  EXPECT_FALSE(quiet.owner->use_clip_detector().is_clipping());
}

TEST(DriftlingDsp, ChannelRoadsAndMixMode) {
  const auto in_l = driftling_test::sine(440, 2048, 0.3), in_r = driftling_test::sine(660, 2048, 0.3);
  // A mono output: only channel 0 is written, carrying both channels of every voice.
  Rig mono(true, false), stereo;
  std::vector<float> ml, mr(2048, 9.0f), sl, sr;
  std::vector<float> untouched = mr;
  {
    std::vector<float> dummy;
    ml.resize(2048);
    for (long pos = 0; pos < 2048; pos += 512) {
      float* dst[2] = {&ml[std::size_t(pos)], &mr[std::size_t(pos)]};
      const float* src[2] = {&in_l[std::size_t(pos)], &in_r[std::size_t(pos)]};
      mono.dsp.do_process_replacing(dst, src, 512, false);
    }
  }
  EXPECT_EQ(mr, untouched);
  EXPECT_GT(driftling_test::rms(ml.data(), 2048), 0.1);
  // Left input only, stereo output: the dry left input reaches both channels.
  Rig left_only(false, true);
  left_only.param(11).set_val_norm(0.0f);  // V 1 Gain off: the dry path alone
  std::vector<float> ll, lr;
  left_only.render(ll, lr, in_l, in_r);
  for (std::size_t i = 1024; i < 2048; ++i) ASSERT_EQ(ll[i], lr[i]) << i;
  EXPECT_NEAR(driftling_test::tone_amp(&ll[1024], 1024, 440), 0.3, 0.01);
  // Mix mode adds to what the destination holds.
  Rig a, b;
  std::vector<float> al, ar, bl(2048, 0.25f), br(2048, -0.25f);
  a.render(al, ar, in_l, in_r);
  b.render(bl, br, in_l, in_r, 512, true);
  for (std::size_t i = 0; i < 2048; ++i) {
    ASSERT_NEAR(bl[i], al[i] + 0.25f, 1e-6f) << i;
    ASSERT_NEAR(br[i], ar[i] - 0.25f, 1e-6f) << i;
  }
}

// Wherever the host's output buffers lie, the render is the one into buffers of their own,
// copied there left then right, sub-block by sub-block (256 frames at most): apart from the input, over it in place (straight
// or crossed), both channels in one buffer, overlapping by a few frames, one channel right after
// the other and overlapping it by one frame (in blocks of 7; either way round), and a mono output
// in place. The DSP works in the destination itself only where that gives the same; in blocks of
// 300 (sub-blocks of 256 and 44) and of 7, with two voices sounding.
TEST(DriftlingDsp, AnyLayoutOfTheOutputBuffersRendersAsBuffersOfTheirOwn) {
  const long len = 2100;
  const std::size_t n = std::size_t(len);
  const auto in_l = driftling_test::noise(len, 31), in_r = driftling_test::noise(len, 32);
  constexpr int V2_GAIN = 11 + 28;
  struct Layout {
    const char* name;
    bool stereo_out;
    long out_l, out_r;  // offsets in the arena, whose first two lengths hold the input
  };
  const Layout layouts[] = {{"apart", true, 2 * len, 3 * len},       {"in place", true, 0, len},
                            {"crossed in place", true, len, 0},      {"one buffer", true, 2 * len, 2 * len},
                            {"overlapping", true, 2 * len, 2 * len + 5}, {"mono apart", false, 2 * len, 3 * len},
                            {"one block after the other", true, 2 * len, 2 * len + 7},
                            {"one block before the other", true, 2 * len + 7, 2 * len},
                            {"overlapping by a frame", true, 2 * len, 2 * len + 6},
                            {"overlapped by a frame", true, 2 * len + 6, 2 * len},
                            {"mono in place", false, 0, 3 * len}};
  for (long blk : {300L, 7L}) {
    for (const Layout& lay : layouts) {
      SCOPED_TRACE(std::string(lay.name) + ", blocks of " + std::to_string(blk));
      Rig ref(true, lay.stereo_out), rig(true, lay.stereo_out);
      ref.param(V2_GAIN).set_val_norm(0.7f);
      rig.param(V2_GAIN).set_val_norm(0.7f);
      std::vector<float> rl, rr;
      ref.render(rl, rr, in_l, in_r, blk);
      std::vector<float> arena(4 * n + 8, 0.0f);
      std::copy(in_l.begin(), in_l.end(), arena.begin());
      std::copy(in_r.begin(), in_r.end(), arena.begin() + len);
      std::vector<float> expected = arena;
      for (long pos = 0; pos < len; pos += blk) {
        const long m = std::min(blk, len - pos);
        float* dst[2] = {&arena[std::size_t(lay.out_l + pos)], &arena[std::size_t(lay.out_r + pos)]};
        const float* src[2] = {&arena[std::size_t(pos)], &arena[std::size_t(len + pos)]};
        rig.dsp.do_process_replacing(dst, src, m, false);
        for (long sub = pos; sub < pos + m; sub += 256) {
          const long k = std::min(256L, pos + m - sub);
          std::copy_n(&rl[std::size_t(sub)], k, &expected[std::size_t(lay.out_l + sub)]);
          if (lay.stereo_out) std::copy_n(&rr[std::size_t(sub)], k, &expected[std::size_t(lay.out_r + sub)]);
        }
      }
      EXPECT_GT(driftling_test::rms(&rl[n / 2], len / 2), 0.05);
      for (std::size_t i = 0; i < arena.size(); ++i) ASSERT_EQ(arena[i], expected[i]) << "at " << i;
    }
  }
}

// With the voices silent the output is the coloured dry signal through the output shelves. The
// stereo road runs both channels' pre-filter stages and both shelves side by side; each of its
// channels comes out as the mono road (one channel's stages and shelf, one by one) fed that
// channel, bit for bit: in blocks of every remainder by four, alone and after whole groups,
// through steps of the tone, Colored Vol and the master volume, and on near silence.
TEST(DriftlingDsp, StereoRoadIsEachChannelOnItsOwnBitForBit) {
  const auto& blocks = driftling_test::GROUP_BLOCKS;
  ASSERT_TRUE(driftling_test::covers_group_remainders(blocks, std::size(blocks)));
  const long len = 4000, step_at = 2000;
  auto in_l = driftling_test::noise(len, 21), in_r = driftling_test::noise(len, 22);
  for (long i = 3 * len / 4; i < len; ++i) {
    in_l[std::size_t(i)] *= 1e-18f;
    in_r[std::size_t(i)] *= 1e-18f;
  }
  for (long blk : blocks) {
    Rig st, alone_l(false, false), alone_r(false, false);
    Rig* const rigs[] = {&st, &alone_l, &alone_r};
    for (Rig* rig : rigs) {
      rig->param(11).set_val_norm(0.0f);  // V 1 Gain off: the others are off by default
      rig->param(3).set_val_norm(0.8f);   // Tone X
      rig->param(7).set_val_norm(0.3f);   // Tone Y
      rig->param(5).set_val_norm(0.6f);   // Tone X swings on its LFO
    }
    const std::size_t n = std::size_t(len);
    std::vector<float> sl(n), sr(n), ll(n), lr(n), rl(n), rr(n);
    bool stepped = false;
    for (long pos = 0; pos < len; pos += blk) {
      if (!stepped && pos >= step_at) {
        stepped = true;
        for (Rig* rig : rigs) {
          rig->param(7).set_val_norm(0.9f);
          rig->param(2).set_val_norm(0.4f);  // Colored Vol
          rig->param(1).set_val_norm(0.5f);  // Master Vol
        }
      }
      const long m = std::min(blk, len - pos);
      const auto run = [pos, m](Rig& rig, float* l, float* r, const float* a, const float* b) {
        float* dst[2] = {l + pos, r + pos};
        const float* src[2] = {a + pos, b + pos};
        rig.dsp.do_process_replacing(dst, src, m, false);
      };
      run(st, sl.data(), sr.data(), in_l.data(), in_r.data());
      run(alone_l, ll.data(), lr.data(), in_l.data(), in_r.data());
      run(alone_r, rl.data(), rr.data(), in_r.data(), in_l.data());
    }
    EXPECT_GT(driftling_test::rms(sl.data(), step_at), 0.05) << blk;
    for (long i = 0; i < len; ++i) {
      ASSERT_EQ(sl[std::size_t(i)], ll[std::size_t(i)]) << "block " << blk << ", frame " << i;
      ASSERT_EQ(sr[std::size_t(i)], rl[std::size_t(i)]) << "block " << blk << ", frame " << i;
    }
  }
}

// The voices at rest are left out of the sub-blocks while no voice's flag is raised, their
// phases' turns counted and made before anything reaches them again. Renders in blocks of 8
// (more turns in a row than the count holds), with blocks of other lengths between, equal those
// that visit every voice at every block: a voice woken after a long rest starts its rotator
// from the phase it would have turned to (one held at its phase, from that phase), and so does
// one woken by what raises no voice flag (the master volume, a new rate) or after a clear.
TEST(DriftlingDsp, VoicesLeftOutAtRestRenderAsVisitedAtEveryBlock) {
  using driftling_test::set_norm;
  using Case = driftling_test::TickCase<Rig>;
  constexpr int V1_GAIN = 11, V2_GAIN = 11 + 28, V2_HOLD = V2_GAIN + 6, V2_PERIOD = V2_GAIN + 7, V3_GAIN = 11 + 2 * 28;
  const long blocks = 700;
  const auto in = driftling_test::noise(blocks * 8 + 4 * 256, 41);  // room for the longer blocks
  const auto on_rig = [](std::function<void(Rig&)> f) { return f; };
  const std::vector<Case> cases = {
      {"a voice woken after a long rest", {{300, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"two voices woken apart", {{150, set_norm<Rig>(V3_GAIN, 0.6f)}, {520, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"the sounding voice at rest and back",
       {{100, set_norm<Rig>(V1_GAIN, 0.0f)}, {420, set_norm<Rig>(V1_GAIN, 0.6f)}}},
      {"a held voice woken beside one that turns",
       {{0, set_norm<Rig>(V2_HOLD, 1.0f)}, {380, set_norm<Rig>(V3_GAIN, 0.6f)}, {450, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"a voice at its own rate woken",
       {{0, set_norm<Rig>(V2_PERIOD, 0.2f)}, {460, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"the master volume while at rest",
       {{200, set_norm<Rig>(1, 0.5f)}, {330, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"a new rate while at rest",
       {{180, on_rig([](Rig& r) { r.dsp.set_sample_freq(48000); })}, {390, set_norm<Rig>(V2_GAIN, 0.7f)}}},
      {"a clear while at rest",
       {{240, on_rig([](Rig& r) { r.dsp.clear_buffers(); })}, {310, set_norm<Rig>(V2_GAIN, 0.7f)}}},
  };
  const auto render = [&](const std::vector<Case::Change>& events, bool full) {
    return driftling_test::render_blocks_of_8<Rig>(in, blocks, events, full);
  };
  driftling_test::expect_short_ticks_render_as_full(cases, render);
}

TEST(DriftlingDsp, ProgramLayoutAndRoundTripWithVoicePhases) {
  Rig rig;
  // Hold the voices at loaded phases, so the stored phases are exact.
  rezi::ProgramSlot p;
  rig.dsp.do_get_program(p);
  ASSERT_EQ(p.get_nbr_param(), 123);
  ASSERT_EQ(p.get_extra_byte_size(), 16);
  for (int v = 0; v < 4; ++v) p.set_param(11 + 28 * v + 6, 1.0f);  // Osc Hold on
  const float phases[4] = {1.0f, 0.5f, 2.25f, 6.0f};
  for (int v = 0; v < 4; ++v) rezi::be::write_f32_bits(p.use_extra_byte_buf() + 4 * v, phases[v]);
  p.set_param(3, 0.8f);
  p.set_param(39, 0.6f);
  rig.dsp.do_set_program(p);
  const auto in = driftling_test::noise(2048, 6);
  std::vector<float> l, r;
  rig.render(l, r, in, in);
  rezi::ProgramSlot saved;
  rig.dsp.do_get_program(saved);
  const unsigned char one[4] = {0x3F, 0x80, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(saved.use_extra_byte_buf(), one, 4), 0);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(rezi::be::read_f32_bits(saved.use_extra_byte_buf() + 4 * v), phases[v]) << v;
  // Into a fresh instance: the same program, and the same sound from the same start.
  Rig other, again;
  other.dsp.do_set_program(saved);
  again.dsp.do_set_program(saved);
  rezi::ProgramSlot back;
  other.dsp.do_get_program(back);
  for (int i = 0; i < 123; ++i) EXPECT_EQ(back.get_param(i), saved.get_param(i)) << i;
  EXPECT_EQ(std::memcmp(back.use_extra_byte_buf(), saved.use_extra_byte_buf(), 16), 0);
  std::vector<float> ol, orr, al, ar;
  other.render(ol, orr, in, in);
  again.render(al, ar, in, in);
  EXPECT_EQ(ol, al);
}

// Counts the notifications of every parameter while installed.
class Counter : public rezi::NotifiedInterface {
public:
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

TEST(DriftlingDsp, AnEqualProgramNotifiesNothing) {
  Rig rig;
  rezi::ProgramSlot p;
  rig.dsp.do_get_program(p);
  Counter counter;
  std::vector<rezi::NotifiedInterface*> saved;
  for (int i = 0; i < 123; ++i) {
    saved.push_back(rig.param(i).get_notified());
    rig.param(i).set_notified(&counter);
  }
  rig.dsp.do_set_program(p);
  EXPECT_EQ(counter.count, 0);
  p.set_param(50, 0.7f);
  rig.dsp.do_set_program(p);
  EXPECT_EQ(counter.count, 1);
  for (int i = 0; i < 123; ++i) rig.param(i).set_notified(saved[std::size_t(i)]);
}

TEST(DriftlingDsp, OutsideProgramsAreReadWithinWhatTheyHold) {
  Rig rig;
  rezi::ProgramSlot full;
  rig.dsp.do_get_program(full);
  const struct {
    int nbr_param;
    long nbr_extra;
  } shapes[] = {{0, 0}, {5, 3}, {122, 15}, {200, 40}};
  for (const auto& s : shapes) {
    rezi::ProgramSlot p;
    p.set_nbr_param(s.nbr_param);
    for (int i = 0; i < s.nbr_param; ++i) p.set_param(i, i < 123 ? full.get_param(i) : 0.9f);
    p.set_extra_byte_size(s.nbr_extra);
    for (long b = 0; b < s.nbr_extra; ++b) p.set_extra_byte(b, 0);
    rig.dsp.do_set_program(p);
    rezi::ProgramSlot after;
    rig.dsp.do_get_program(after);
    EXPECT_EQ(after.get_nbr_param(), 123);
  }
  // NaN is skipped, values beyond 0..1 are clamped; a non-finite phase is ignored, others come
  // back within one turn.
  rezi::ProgramSlot p = full;
  const float before_1 = rig.param(1).get_val_norm();
  p.set_param(1, std::numeric_limits<float>::quiet_NaN());
  p.set_param(2, 1.5f);
  p.set_param(3, -0.5f);
  rezi::be::write_f32_bits(p.use_extra_byte_buf() + 0, std::numeric_limits<float>::infinity());
  rezi::be::write_f32_bits(p.use_extra_byte_buf() + 4, 7.0f);
  rezi::be::write_f32_bits(p.use_extra_byte_buf() + 8, -1.0f);
  const float phase_0 = rezi::be::read_f32_bits(full.use_extra_byte_buf());
  rig.dsp.do_set_program(p);
  EXPECT_EQ(rig.param(1).get_val_norm(), before_1);
  EXPECT_EQ(rig.param(2).get_val_norm(), 1.0f);
  EXPECT_EQ(rig.param(3).get_val_norm(), 0.0f);
  rezi::ProgramSlot after;
  rig.dsp.do_get_program(after);
  EXPECT_EQ(rezi::be::read_f32_bits(after.use_extra_byte_buf() + 0), phase_0);
  EXPECT_NEAR(rezi::be::read_f32_bits(after.use_extra_byte_buf() + 4), 7.0 - 2 * M_PI, 1e-5);
  EXPECT_NEAR(rezi::be::read_f32_bits(after.use_extra_byte_buf() + 8), 2 * M_PI - 1.0, 1e-5);
}

}  // namespace

namespace {

TEST(DriftlingDsp, RenderingAllocatesNothing) {
  Rig rig;
  for (int v = 0; v < 4; ++v) {
    rig.param(11 + 28 * v).set_val_norm(0.5f);      // every voice sounds
    rig.param(11 + 28 * v + 27).set_val_norm(0.5f);  // with its band-pass on
    rig.param(11 + 28 * v + 3).set_val_norm(0.7f);   // and a running Pan LFO
  }
  rig.param(5).set_val_norm(1.0f);
  const auto in = driftling_test::noise(1000, 3);
  std::vector<float> l(in.size()), r(in.size());
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(dst, src, 1000, false);
  zolt::test::AllocCounter counter;
  rig.dsp.clear_buffers();
  rig.dsp.set_tempo(97);
  rig.dsp.send_scalar_msg(130, 0.3f);
  rig.param(34).set_val_norm(0.2f);
  rig.dsp.do_process_replacing(dst, src, 1000, false);
  rig.dsp.do_process_mix(dst, src, 1000, false);
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace

namespace {

// State gone non-finite (a NaN fed past the adapters' guard): the voices' networks and the
// output filters are cleared at the next sub-block, and the phaser sounds again.
TEST(DriftlingDsp, ANonFiniteStateIsClearedAtTheNextSubBlock) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    Rig rig;
    for (int v = 0; v < 4; ++v) {
      rig.param(11 + 28 * v).set_val_norm(0.5f);      // every voice sounds
      rig.param(11 + 28 * v + 27).set_val_norm(0.5f);  // with its band-pass on
    }
    rig.render(l, r, in, in);
  };
  zolt::test::expect_non_finite_state_cleared(render, driftling_test::noise(88200, 5),
                                              DriftlingDsp::MAX_BLOCK);
}

}  // namespace

namespace {

// The same with the bad value in one input channel alone, the other clean: the look finds it on
// either output channel, and both play on.
TEST(DriftlingDsp, ANonFiniteStateInOneChannelIsClearedAtTheNextSubBlock) {
  const std::vector<float> clean = driftling_test::noise(88200, 5);
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "right input" : "left input");
    const auto render = [&](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
      Rig rig;
      for (int v = 0; v < 4; ++v) rig.param(11 + 28 * v).set_val_norm(0.5f);  // every voice sounds
      rig.render(l, r, right ? clean : in, right ? in : clean);
    };
    zolt::test::expect_non_finite_state_cleared(render, clean, DriftlingDsp::MAX_BLOCK);
  }
}

}  // namespace
