// The tap delay's DSP object through rezi::DspInterface, as a host adapter drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/test_product/NullPluginCmd.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "support/AllocCounter.h"
#include "support/HostDspDouble.h"
#include "support/NonFiniteState.h"
#include "support/Numbered.h"
#include "support/RecordedRenders.h"
#include "tapfellows/Algo.h"

namespace {

using tfl_test::FS;

constexpr int P_FLAGS = 0, P_TEMPO = 1, P_DRY = 2, P_SEP = 3, P_LINE0 = 55, P_LINE1 = 88;
constexpr int L_LVL = 0, L_PAN = 1, L_TIME = 5, L_FDBK = 9, L_FILT_TYPE = 13, L_CUTOFF = 14, L_RESO = 18;

struct Rig {
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  std::unique_ptr<Algo> owner = std::make_unique<Algo>();
  rezi::DspInterface& dsp = *owner;

  explicit Rig(double can_tempo = 0.0, bool out_right = true) {
    host.can_tempo = can_tempo;
    host.out_right = out_right;
    dsp.set_host(host);
    EXPECT_EQ(dsp.init(), 0);
    dsp.set_default_state();
    dsp.set_sample_freq(float(FS));
  }
  ~Rig() { dsp.restore(); }
  rezi::NormalizedParamInterface& param(int i) { return dsp.get_param_ref(i); }
  void render(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& in_l,
              const std::vector<float>& in_r, long blk = 512, bool mix = false) {
    if (!mix) {
      l.assign(in_l.size(), 0.0f);
      r.assign(in_l.size(), 0.0f);
    }
    for (long pos = 0; pos < long(in_l.size()); pos += blk) {
      const long m = std::min(blk, long(in_l.size()) - pos);
      float* dst[2] = {&l[std::size_t(pos)], &r[std::size_t(pos)]};
      const float* src[2] = {&in_l[std::size_t(pos)], &in_r[std::size_t(pos)]};
      if (mix) {
        dsp.do_process_mix(dst, src, m, false);
      } else {
        dsp.do_process_replacing(dst, src, m, false);
      }
    }
  }
};

std::vector<float> impulse(long len) {
  std::vector<float> v(std::size_t(len), 0.0f);
  v[0] = 1.0f;
  return v;
}

TEST(TapfellowsAlgo, IdentityPinsAndProperties) {
  const rezi::PluginInfo::Values& info = rezi::ProductDescriptor::use_instance().info;
  EXPECT_EQ(info.company_fcc_id, rezi::PluginInfo::make_fcc("ZoWe"));
  EXPECT_EQ(info.plugin_fcc_id, rezi::PluginInfo::make_fcc("ZTpf"));
  EXPECT_STREQ(info.rtas_company_name, "Zolt Werks\nZoWe\n");
  EXPECT_STREQ(info.plugin_path, "Zolt Werks/Tapfellows");
  EXPECT_STREQ(info.plugin_path_suffix_win_wa2, " Winamp");
  EXPECT_EQ(info.version_au, 67074);
  EXPECT_EQ(info.version_int, 162);
  EXPECT_FLOAT_EQ(info.version_float, 1.62f);
  EXPECT_TRUE(info.is_au_automation_old && info.is_preset_shared && info.is_nrpn_erroneous);
  Rig rig;
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 4000);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  EXPECT_EQ(rig.dsp.get_nbr_in_pin(), 1);
  EXPECT_EQ(rig.dsp.get_nbr_out_pin(), 1);
  EXPECT_EQ(rig.dsp.get_input_pin_prop(0).get_name(), "Input");
  EXPECT_EQ(rig.dsp.get_output_pin_prop(3).get_chn_name(1), "Right output");
  EXPECT_EQ(rig.dsp.get_property("can_mono"), 1.0);
  EXPECT_EQ(rig.dsp.get_property("can_scaled_val"), 0.0);
  EXPECT_FLOAT_EQ(float(rig.dsp.get_property("plugin_version")), 1.62f);
  EXPECT_EQ(rig.dsp.get_property("can_tempo"), 0.0);
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Tapfellows");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("version"), "");
  EXPECT_EQ(rig.dsp.get_program_name(), "Tfl default");
}

TEST(TapfellowsAlgo, RegistersTheParametersWithNamesGroupsAndDefaults) {
  Rig rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 121);
  EXPECT_THROW(rig.dsp.get_param_ref(121), std::out_of_range);
  EXPECT_THROW(rig.dsp.get_param_ref(-1), std::out_of_range);
  const struct {
    int i;
    const char* name;
    int group;
    double def;
  } cases[] = {
      {0, "Flags", 1, 64},           {1, "Tempo", 1, 120},          {2, "Predly lvl", 9, 1},
      {3, "Fdbk sep.", 7, 0},        {4, "Fdbk sep. LFO Per", 107, 1}, {6, "Fdbk sep. LFO WF", 107, 0},
      {7, "Tap 1 time", 5, 0},       {11, "Tap 1 level", 5, 1},     {15, "Tap 1 pan", 7, 0},
      {23, "Tap 2 level", 5, 0},     {54, "Tap 4 pan LFO WF", 107, 0}, {55, "D1 level", 6, 1},
      {56, "D1 pan", 6, 0},          {57, "D1 pan LFO Per", 106, 1}, {60, "D1 time", 3, 0.75},
      {64, "D1 fdbk", 3, 0.5},       {68, "D1 filt type", 4, 2},    {69, "D1 filt cutoff", 2, 1000},
      {73, "D1 filt reso", 2, 1},    {77, "D1 filt Q", 4, 1},       {80, "D1 filt Q LFO WF", 104, 0},
      {81, "D1 disto type", 8, 0},   {82, "D1 disto lvl", 8, 0},    {85, "D1 disto lvl LFO WF", 108, 0},
      {86, "D1 HS cutoff", 10, 4000}, {87, "D1 HS level", 10, 1},   {88, "D2 level", 6, 1},
      {102, "D2 filt cutoff", 2, 1000}, {115, "D2 disto lvl", 8, 0}, {120, "D2 HS level", 10, 1},
  };
  for (const auto& c : cases) {
    auto& p = rig.param(c.i);
    EXPECT_EQ(tfl_test::name_of(p), c.name) << c.i;
    EXPECT_EQ(p.get_index(), c.group) << c.i;
    EXPECT_NEAR(p.get_val(), c.def, 1e-9) << c.i;
  }
}

// With the MIDI manager wired to the DSP object, as the adapters do before init: parameter i
// answers NRPN i, and NRPN 121 to 147 address the LFO phases.
TEST(TapfellowsAlgo, DefaultNrpnMap) {
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  Algo dsp;
  rezi::MidiDevSelDispatcher selector;
  NullPluginCmd cmd;
  host.midi.connect_obj(dsp, dsp, selector, cmd);
  dsp.set_host(host);
  ASSERT_EQ(dsp.init(), 0);
  for (const int i : {0, 3, 60, 120, 121, 134, 147}) {
    int ctrl = -1;
    int nbr = -1;
    EXPECT_TRUE(host.midi.get_binded_cc(i, ctrl, nbr)) << i;
    EXPECT_EQ(ctrl, 99) << i;
    EXPECT_EQ(nbr, i) << i;
  }
  int id = -1;
  EXPECT_FALSE(host.midi.get_binded_cc(148, id));
  dsp.restore();
}

// The LFO of registration number k, found by its main parameter's name.
template <class M>
const rezi::FullLfoParam<M>* as(const rezi::FullLfoParamBase& b) {
  return dynamic_cast<const rezi::FullLfoParam<M>*>(&b);
}
std::string lfo_name(const rezi::FullLfoParamBase& b, const dsp::Lfo** lfo_ptr = nullptr) {
  const rezi::NormalizedParamInterface* main = nullptr;
  const auto take = [&](const auto* p) {
    if (p != nullptr && main == nullptr) {
      main = &p->use_main();
      if (lfo_ptr != nullptr) *lfo_ptr = &p->use_lfo();
    }
  };
  take(as<TapUnit::TimeModifier>(b));
  take(as<TapUnit::LvlModifier>(b));
  take(as<TapUnit::PanModifier>(b));
  take(as<DelayLine::TimeModifier>(b));
  take(as<DelayLine::FdbkModifier>(b));
  take(as<FilterStage::CutoffModifier>(b));
  take(as<FilterStage::ResoModifier>(b));
  take(as<FilterStage::QModifier>(b));
  return main != nullptr ? tfl_test::name_of(*main) : "";
}

TEST(TapfellowsAlgo, LfoNumbersAndPhaseMessages) {
  Rig rig;
  Algo& d = *rig.owner;
  ASSERT_EQ(d.get_nbr_full_lfo(), 27);
  const char* const line_suffix[] = {" pan", " time", " fdbk", " filt cutoff", " filt reso", " filt Q", " disto lvl"};
  const char* const tap_suffix[] = {" time", " level", " pan"};
  EXPECT_EQ(lfo_name(d.use_full_lfo(0)), "Fdbk sep.");
  for (int t = 0; t < 4; ++t) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(lfo_name(d.use_full_lfo(1 + 3 * t + j)), "Tap " + std::to_string(t + 1) + tap_suffix[j]);
    }
  }
  for (int l = 0; l < 2; ++l) {
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(lfo_name(d.use_full_lfo(13 + 7 * l + j)), zolt::test::numbered("D", l + 1) + line_suffix[j]);
    }
  }
  // NRPN 147: the second line's distortion level LFO to half a cycle at the next tick.
  rig.param(P_LINE1 + 29).set_val(0.5);  // its depth
  rig.param(P_FLAGS).set_val(96);        // two lines, so line 2 ticks
  std::vector<float> l, r, in(512, 0.0f);
  rig.render(l, r, in, in);
  const dsp::Lfo* lfo = nullptr;
  lfo_name(d.use_full_lfo(26), &lfo);
  ASSERT_NE(lfo, nullptr);
  rig.dsp.send_scalar_msg(147, 0.5f);
  rig.dsp.send_scalar_msg(148, 0.25f);  // nothing
  rig.dsp.send_scalar_msg(120, 0.25f);  // nothing
  rig.render(l, r, std::vector<float>(256, 0.0f), std::vector<float>(256, 0.0f), 256);
  const double step = 256 * 16.0 / (FS * 0.5);  // one tick of a one-beat period at 120 BPM
  EXPECT_NEAR(lfo->_pos, 8.0 + step, 1e-6);
  // 1.0 restarts the cycle.
  rig.param(P_SEP + 2).set_val(0.5);
  rig.render(l, r, in, in);
  rig.dsp.send_scalar_msg(121, 1.0f);
  rig.render(l, r, std::vector<float>(256, 0.0f), std::vector<float>(256, 0.0f), 256);
  EXPECT_NEAR(rig.owner->use_fdbk_sep().use_lfo()._pos, step, 1e-6);
}

TEST(TapfellowsAlgo, ControlPeriodsRunAcrossHostBlocks) {
  Rig rig;
  std::vector<float> l(100), r(100), in(100, 0.0f);
  float* out[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(out, src, 100, false);
  const long p0 = rig.owner->get_nbr_periods();
  EXPECT_EQ(rig.owner->get_frames_left(), 156);
  rig.dsp.do_process_replacing(out, src, 100, false);
  EXPECT_EQ(rig.owner->get_frames_left(), 56);
  EXPECT_EQ(rig.owner->get_nbr_periods(), p0);
  rig.dsp.do_process_replacing(out, src, 100, false);
  EXPECT_EQ(rig.owner->get_frames_left(), 256 - 44);
  EXPECT_EQ(rig.owner->get_nbr_periods(), p0 + 1);
  // An empty call writes nothing, but starts a period that has ended.
  rig.dsp.do_process_replacing(out, src, 44, false);
  EXPECT_EQ(rig.owner->get_frames_left(), 168);
  rig.dsp.do_process_replacing(out, src, 0, false);
  EXPECT_EQ(rig.owner->get_nbr_periods(), p0 + 1);
  rig.dsp.do_process_replacing(out, src, 100, false);
  rig.dsp.do_process_replacing(out, src, 68, false);
  EXPECT_EQ(rig.owner->get_frames_left(), 0);
  l.assign(100, 7.0f);
  rig.dsp.do_process_replacing(out, src, 0, false);
  EXPECT_EQ(rig.owner->get_frames_left(), 256);
  EXPECT_EQ(l[0], 7.0f);
}

TEST(TapfellowsAlgo, HostTempoIsFoldedIntoTheRange) {
  Rig rig(1.0);
  const struct {
    float in;
    double out;
  } cases[] = {{30, 60}, {500, 125}, {240, 240}, {61, 61}, {0, 61}, {-5, 61}, {NAN, 61}, {INFINITY, 61}};
  for (const auto& c : cases) {
    rig.dsp.set_tempo(c.in);
    EXPECT_NEAR(rig.param(P_TEMPO).get_val(), c.out, 1e-4) << c.in;
  }
}

// An adapter asks the host's tempo only for a block that reads it: with the host's tempo changing
// at every block, that renders what asking at every block renders, whatever the block length,
// with clears and a non-finite input between.
TEST(TapfellowsAlgo, TempoAskedOnlyForTheBlocksThatReadItRendersAsAskedAtEveryBlock) {
  // The line repeats from frame 16538 on; a clear at frame 45000 and a NaN at 52000.
  auto in = zolt::sig::noise(60000, 3);
  in[52000] = NAN;
  for (const long blk : {1L, 7L, 8L, 100L, 255L, 256L, 257L, 300L}) {
    std::vector<float> out[2][2];
    long asked = 0, calls = 0;
    for (int skip = 0; skip < 2; ++skip) {
      Rig rig(1.0);
      std::vector<float>& l = out[skip][0];
      std::vector<float>& r = out[skip][1];
      l.assign(in.size(), 0.0f);
      r.assign(in.size(), 0.0f);
      float last = 0;
      long call = 0;
      for (long pos = 0; pos < long(in.size()); pos += blk, ++call) {
        const long m = std::min(blk, long(in.size()) - pos);
        if (pos <= 45000 && 45000 < pos + m) rig.dsp.clear_buffers();
        const float tempo = float(90 + 7 * (call % 11));
        if (skip == 0 || rig.dsp.reads_tempo_within(m)) {
          asked += skip;
          if (tempo != last) rig.dsp.set_tempo(tempo);
          last = tempo;
        }
        float* dst[2] = {&l[std::size_t(pos)], &r[std::size_t(pos)]};
        const float* src[2] = {&in[std::size_t(pos)], &in[std::size_t(pos)]};
        rig.dsp.do_process_replacing(dst, src, m, false);
      }
      calls = call;
    }
    EXPECT_TRUE(out[0][0] == out[1][0] && out[0][1] == out[1][1]) << "blocks of " << blk;
    if (blk < Algo::PERIOD / 2) {
      EXPECT_LT(asked, calls / 2) << "blocks of " << blk;
    }
  }
}

TEST(TapfellowsAlgo, ProgramTempoAppliesOnlyWithoutHostTempo) {
  for (const double can_tempo : {0.0, 1.0}) {
    Rig rig(can_tempo);
    rezi::ProgramSlot slot;
    rig.dsp.do_get_program(slot);
    ASSERT_EQ(slot.get_nbr_param(), 121);
    slot.set_param(P_TEMPO, 1.0f);  // 240 BPM
    rig.dsp.do_set_program(slot);
    EXPECT_NEAR(rig.param(P_TEMPO).get_val(), can_tempo == 0 ? 240.0 : 120.0, 1e-6) << can_tempo;
  }
}

// An impulse through the default program (one line, 16538 frames, feedback 0.5) from the rig
// as it is: the impulse and its first three repeats on both channels, nothing else.
void expect_impulse_repeats(Rig& rig) {
  std::vector<float> l, r;
  const auto in = impulse(49614 + 100);
  rig.render(l, r, in, in);
  for (long i = 0; i < long(l.size()); ++i) {
    const float want = i == 0 ? 1.0f : i == 16538 ? 0.5f : i == 33076 ? 0.25f : i == 49614 ? 0.125f : 0.0f;
    ASSERT_NEAR(l[std::size_t(i)], want, 1e-6) << i;
    ASSERT_NEAR(r[std::size_t(i)], want, 1e-6) << i;
  }
}

TEST(TapfellowsAlgo, ImpulseRepeatsAtTheLineDelay) {
  Rig rig;
  expect_impulse_repeats(rig);
}

// The same after the lines and the tap ring were written all round with noise and cleared (a
// clear no longer zeroes them): the repeats are the impulse's alone, nothing of the noise.
TEST(TapfellowsAlgo, AClearOfFullLinesLeavesOnlyWhatCameAfter) {
  Rig rig;
  std::vector<float> l, r;
  const auto noise = zolt::sig::noise(600000, 6);
  rig.render(l, r, noise, noise);
  rig.dsp.clear_buffers();
  expect_impulse_repeats(rig);
}

TEST(TapfellowsAlgo, TwoLinesPingPong) {
  Rig rig;
  rig.param(P_FLAGS).set_val(96);
  rig.param(P_LINE0 + L_PAN).set_val(-1);
  rig.param(P_LINE1 + L_PAN).set_val(1);
  rig.param(P_SEP).set_val(1);
  rig.dsp.clear_buffers();
  std::vector<float> l, r;
  rig.render(l, r, impulse(49614 + 100), std::vector<float>(49714, 0.0f));
  EXPECT_NEAR(l[0], 1.0, 1e-6);
  EXPECT_NEAR(r[16538], 0.5, 1e-6);
  EXPECT_NEAR(l[33076], 0.25, 1e-6);
  EXPECT_NEAR(r[49614], 0.125, 1e-6);
  EXPECT_EQ(l[16538], 0.0f);
  EXPECT_EQ(r[33076], 0.0f);
  EXPECT_EQ(l[49614], 0.0f);
}

TEST(TapfellowsAlgo, ClearBitEmptiesTheLineAtEachUpdate) {
  Rig rig;
  std::vector<float> l, r;
  const auto in = impulse(20000);
  rig.render(l, r, std::vector<float>(in.begin(), in.begin() + 1024), std::vector<float>(1024, 0.0f));
  rig.param(P_FLAGS).set_val(72);  // beats and clear line 1
  std::vector<float> silent(19000, 0.0f);
  rig.render(l, r, silent, silent);
  for (float v : l) ASSERT_EQ(v, 0.0f);
}

TEST(TapfellowsAlgo, MonoOutputSumsTheChannelsUnscaled) {
  for (const bool mix : {false, true}) {
    Rig rig(0.0, false);
    std::vector<float> l(256, mix ? 1.0f : 0.0f), r(256, 0.0f);
    rig.render(l, r, std::vector<float>(256, 0.25f), std::vector<float>(256, 0.5f), 256, mix);
    EXPECT_FLOAT_EQ(l[10], mix ? 1.75f : 0.75f);
    EXPECT_EQ(r[10], 0.0f);
  }
}

TEST(TapfellowsAlgo, SustainedLoopWithResonanceStaysBounded) {
  Rig rig;
  rig.param(P_LINE0 + L_TIME).set_val(0.1);
  rig.param(P_LINE0 + L_FILT_TYPE).set_val(0);
  rig.param(P_LINE0 + L_RESO).set_val(16);
  std::vector<float> l, r;
  const auto noise = tfl_test::sine(1000, 8192, 0.5);
  rig.render(l, r, noise, noise);
  rig.param(P_FLAGS).set_val(80);
  const std::vector<float> silent(3 * 44100, 0.0f);
  rig.render(l, r, silent, silent);
  double peak = 0;
  for (float v : l) peak = std::max(peak, double(std::fabs(v)));
  EXPECT_TRUE(std::isfinite(peak));
  EXPECT_LT(peak, 4.0);
  EXPECT_GT(tfl_test::rms(&l[l.size() - 4410], 4410), 0.01);  // still looping
}

// Everything else at its default, these settings give a busy patch.
void busy_patch(Rig& rig) {
  rig.param(P_FLAGS).set_val(96);
  rig.param(P_SEP).set_val(0.3);
  rig.param(7 + 12 + 0).set_val(0.3);  // tap 2 time
  rig.param(7 + 12 + 4).set_val(0.7);  // tap 2 level
  rig.param(P_LINE0 + L_TIME).set_val(0.05);
  rig.param(P_LINE1 + L_TIME).set_val(0.08);
  rig.param(P_LINE0 + L_FILT_TYPE).set_val(0);
  rig.param(P_LINE1 + 26).set_val(0.5);  // disto type
  rig.param(P_LINE1 + 27).set_val(0.4);  // disto level
}

TEST(TapfellowsAlgo, ProgramRoundTripRendersTheSameSamples) {
  Rig a;
  busy_patch(a);
  rezi::ProgramSlot slot;
  a.dsp.do_get_program(slot);
  Rig b;
  b.dsp.do_set_program(slot);
  a.dsp.clear_buffers();
  b.dsp.clear_buffers();
  const auto in_l = tfl_test::sine(330, 22050, 0.4);
  const auto in_r = tfl_test::sine(550, 22050, 0.4);
  std::vector<float> al, ar, bl, br;
  a.render(al, ar, in_l, in_r);
  b.render(bl, br, in_l, in_r);
  EXPECT_EQ(al, bl);
  EXPECT_EQ(ar, br);
}

// A host that renders in place (its output buffers its input ones) hears what one with separate
// buffers hears, at odd block lengths, with one line and with the busy two-line patch: the
// block is worked in the outputs only once the tap delay has taken its input.
TEST(TapfellowsAlgo, InPlaceRenderIsTheSeparateBuffersRenderBitForBit) {
  const long len = 6000;
  const auto in_l = tfl_test::sine(330, len, 0.4);
  const auto in_r = tfl_test::sine(550, len, 0.4);
  for (bool busy : {false, true}) {
    std::vector<float> out[2][2];  // [in place][channel]
    for (int in_place = 0; in_place < 2; ++in_place) {
      Rig rig;
      if (busy) busy_patch(rig);
      auto [l, r] = zolt::test::render_replacing(rig.dsp, in_l, in_r, in_place != 0,
                                                 [](long k) { return k % 2 == 0 ? 7 : 1 + (k * 37) % 300; });
      out[in_place][0] = std::move(l);
      out[in_place][1] = std::move(r);
    }
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(out[0][c], out[1][c]) << (busy ? "busy patch" : "default") << ", channel " << c;
    }
    EXPECT_GT(tfl_test::rms(out[0][1].data(), len), 0.05) << "the render is silent";
  }
}

TEST(TapfellowsAlgo, BadProgramSlotsLeaveFiniteAudio) {
  const auto in = tfl_test::sine(330, 8192, 0.4);
  const auto fill = [](float v, int n) {
    rezi::ProgramSlot s;
    s.set_nbr_param(n);
    for (int i = 0; i < n; ++i) s.set_param(i, v);
    return s;
  };
  const rezi::ProgramSlot slots[] = {fill(0.9f, 10), fill(NAN, 121), fill(5.0f, 121), fill(-3.0f, 121),
                                     fill(INFINITY, 121), fill(1.0f, 200), fill(0.0f, 0)};
  for (const auto& s : slots) {
    Rig rig;
    rig.dsp.do_set_program(s);
    for (int i = 0; i < 121; ++i) {
      const float n = rig.param(i).get_val_norm();
      ASSERT_TRUE(n >= 0 && n <= 1) << i;
    }
    std::vector<float> l, r;
    rig.render(l, r, in, in);
    for (std::size_t i = 0; i < l.size(); ++i) ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << i;
  }
}

TEST(TapfellowsAlgo, RenderingWithEveryLfoRunningAllocatesNothing) {
  Rig rig;
  busy_patch(rig);
  Algo& d = *rig.owner;
  for (int i = 0; i < 121; ++i) {
    const std::string name = tfl_test::name_of(rig.param(i));
    if (name.size() > 8 && name.compare(name.size() - 8, 8, " LFO Amt") == 0) rig.param(i).set_val(0.3);
  }
  ASSERT_EQ(d.get_nbr_full_lfo(), 27);
  std::vector<float> l(512), r(512);
  const auto in = tfl_test::sine(330, 512, 0.4);
  float* out[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(out, src, 512, false);
  zolt::test::AllocCounter count;
  for (int k = 0; k < 200; ++k) {
    rig.dsp.do_process_replacing(out, src, 512, false);
    if (k % 20 == 0) rig.param(P_LINE0 + L_CUTOFF).set_val(500 + 10 * k);
  }
  EXPECT_EQ(count.count(), 0);
  for (float v : l) ASSERT_TRUE(std::isfinite(v));
}

}  // namespace

// The adapters hand the DSP object its host bridge and leave its deletion to it.
TEST(TapfellowsAlgo, DeletesTheHostBridgeItIsGiven) {
  struct Host : zolt::test::HostDspDouble {
    explicit Host(bool& gone) : _gone(gone) {}
    ~Host() override { _gone = true; }
    bool& _gone;
  };
  bool gone = false;
  {
    Algo dsp;
    dsp.set_host(*new Host(gone));
    ASSERT_EQ(dsp.init(), 0);
    dsp.restore();
    EXPECT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}

namespace {

// State gone non-finite (a NaN fed past the adapters' guard into the tap delay, the line, its
// filter, distortion and shelf): cleared at the next period, and the repeats come back (before,
// the line's filter kept the NaN and its distortion made it silence, the repeats gone).
TEST(TapfellowsAlgo, ANonFiniteStateIsClearedAtTheNextPeriod) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    Rig rig;
    rig.param(P_DRY).set_val_norm(0);  // the repeats alone
    rig.render(l, r, in, in);
  };
  zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5), Algo::PERIOD);
}

// Renders at odd host block lengths, with settings changed between blocks, held bit for bit
// against the digests a reference build gave: the per-call path (control periods across host
// blocks, the lines' pieces, ring wraps, the one-output path, mixing into the output) may be
// made cheaper, never different. Each recorded digest must be met by a case of the same name,
// so a case that goes missing fails too.
TEST(TapfellowsAlgo, OddBlockRendersThroughChangesAreTheReferenceBitForBit) {
  using Set = zolt::test::ParamSet;
  struct Case {
    const char* _name;
    bool _out_right;
    bool _mix;
    std::vector<Set> _start;   // before the first block
    std::vector<Set> _change;  // after a third of the render
    bool _wrap = false;        // long enough, at half the rate, to take the rings round
  };
  constexpr int TAP2_TIME = 7 + 12 + 0, TAP2_LVL = 7 + 12 + 4, TAP1_PAN = 7 + 8, TAP3_LVL = 7 + 24 + 4;
  const Case case_arr[] = {
      {"default", true, false, {}, {{TAP2_LVL, 0.5}}},
      {"one line, filtered loop, time jumps", true, false,
       {{P_LINE0 + L_TIME, 0.05}, {P_LINE0 + L_FDBK, 0.8}, {P_LINE0 + L_FILT_TYPE, 0}, {P_LINE0 + L_RESO, 8}},
       {{P_LINE0 + L_TIME, 0.15}, {P_LINE0 + L_CUTOFF, 2000}}},
      {"two lines, times glide", true, false,
       {{P_FLAGS, 96}, {P_SEP, 0.3}, {P_LINE0 + L_TIME, 0.05}, {P_LINE1 + L_TIME, 0.08}, {P_LINE1 + 26, 0.5},
        {P_LINE1 + 27, 0.4}},
       {{P_LINE0 + L_TIME, 0.0502}, {P_LINE1 + L_PAN, 1}}},
      {"taps move", true, false, {{TAP2_TIME, 0.3}, {TAP2_LVL, 0.7}, {P_DRY, 0.5}},
       {{TAP2_TIME, 0.3005}, {TAP2_LVL, 0.2}}},
      {"one output", false, false, {{P_FLAGS, 96}, {P_LINE0 + L_TIME, 0.03}}, {{P_LINE1 + L_TIME, 0.02}}},
      {"mixed into the output", true, true, {{P_LINE0 + L_TIME, 0.04}, {P_LINE0 + L_FDBK, 0.5}},
       {{P_DRY, 0.2}}},
      {"taps fall silent and pan", true, false, {{TAP2_LVL, 0.7}, {TAP3_LVL, 0.4}, {TAP1_PAN, -0.5}},
       {{TAP2_LVL, 0}, {TAP3_LVL, 0}, {TAP1_PAN, 0.6}}},
      {"over the ring wrap", true, false,
       {{P_FLAGS, 96}, {TAP2_TIME, 0.3}, {TAP2_LVL, 0.7}, {P_LINE0 + L_TIME, 0.05}, {P_LINE0 + L_FDBK, 0.7}},
       {{P_LINE0 + L_TIME, 0.06}, {TAP2_TIME, 0.2}},
       true},
  };
  // Recorded from the build before the per-call path was reworked.
  const zolt::test::RecordedDigest recorded_arr[] = {
      {"default", 0x33eb26c87fb344b1ull},
      {"one line, filtered loop, time jumps", 0x29d8887511cf5020ull},
      {"two lines, times glide", 0x6498d0d9bfd07a54ull},
      {"taps move", 0x4f55f15144a506e7ull},
      {"one output", 0x5684e34c914784b3ull},
      {"mixed into the output", 0x2da848b769ec958eull},
      {"over the ring wrap", 0x16a25aed9ca0273cull},
      {"taps fall silent and pan", 0xfa6cf275041396aaull},
  };
  std::vector<std::pair<std::string, std::uint64_t>> rendered;
  for (const Case& c : case_arr) {
    const long len = c._wrap ? 140000 : 9000;
    const auto in_l = zolt::sig::noise(len, 21);
    const auto in_r = zolt::sig::noise(len, 22);
    Rig rig(0.0, c._out_right);
    if (c._wrap) rig.dsp.set_sample_freq(float(FS / 2));
    rendered.emplace_back(c._name, zolt::test::digest_odd_block_render(rig.dsp, in_l, in_r, c._start, c._change,
                                                                      c._mix, c._out_right));
  }
  zolt::test::expect_recorded_digests(recorded_arr, rendered);
}

}  // namespace
