// The four-band distortion's DSP object through rezi::DspInterface, as a host adapter drives
// it: identity, layout, default level, programs, sub-blocks, channels, meters, the clipping
// latch, solo and an allocation-free render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/ClawmereDsp.h"
#include "dsp/Shelf.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "support/AllocCounter.h"
#include "support/EffectDspRig.h"
#include "support/NonFiniteState.h"
#include "support/Numbered.h"

namespace {

using clm_test::FS;
using Rig = zolt::test::EffectDspRig<ClawmereDsp, true>;

enum { B_SOLO = 5, B_VOLUME = 4, B_TYPE = 3, B_AMNT = 2 };
int band_param(int b, int k) { return ClawmereDsp::PARAM_BAND_0 + FreqBand::NBR_PARAM * b + k; }

std::vector<float> render_mono(Rig& rig, const std::vector<float>& in, long blk = 512) {
  std::vector<float> l, r;
  rig.render(l, r, in, in, blk);
  return l;
}

using Act = std::function<void(Rig&)>;

// The left output of in_l and in_r in three parts cut at cut[1] and cut[2], in blocks of blk:
// first acts before the second part, second before the third, and checked looks at the rig
// after the first.
std::vector<float> render_three_parts(Rig& rig, const std::vector<float>& in_l, const std::vector<float>& in_r,
                                      const long cut[4], long blk, const Act& first, const Act& second,
                                      const Act& checked) {
  std::vector<float> out;
  for (int part = 0; part < 3; ++part) {
    if (part == 1) first(rig);
    if (part == 2) second(rig);
    const std::vector<float> pl(in_l.begin() + cut[part], in_l.begin() + cut[part + 1]);
    const std::vector<float> pr(in_r.begin() + cut[part], in_r.begin() + cut[part + 1]);
    std::vector<float> l, r;
    rig.render(l, r, pl, pr, blk);
    out.insert(out.end(), l.begin(), l.end());
    if (part == 0) checked(rig);
  }
  return out;
}

struct FormChange {
  const char* name;
  Act first, second;
};

// For each change (its first and second acts before the second and third parts) and block
// length: a rig that set_up(rig, true) prepared, a kept or counted form, gives the left output
// of one that set_up(rig, false) prepared bit for bit, not silent; checked looks at the rig
// after the first part.
void expect_forms_render_alike(const std::vector<FormChange>& changes, const std::vector<float>& in_l,
                               const std::vector<float>& in_r, const long cut[4], std::initializer_list<long> blocks,
                               const std::function<void(Rig&, bool)>& set_up,
                               const std::function<void(Rig&, const char*)>& checked) {
  for (const FormChange& c : changes) {
    for (long blk : blocks) {
      const auto render = [&](bool form) {
        Rig rig;
        set_up(rig, form);
        return render_three_parts(rig, in_l, in_r, cut, blk, c.first, c.second, [&](Rig& r) { checked(r, c.name); });
      };
      const auto kept = render(true), other = render(false);
      ASSERT_GT(clm_test::peak(kept.data(), long(kept.size())), 0.01) << c.name;
      for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i], other[i]) << c.name << ", block " << blk << ", frame " << i;
      }
    }
  }
}

TEST(ClawmereDsp, IdentityRatesPinsAndProperties) {
  const rezi::PluginInfo::Values& info = rezi::ProductDescriptor::use_instance().info;
  EXPECT_EQ(info.plugin_fcc_id, rezi::PluginInfo::make_fcc("ZClm"));
  EXPECT_EQ(info.company_fcc_id, rezi::PluginInfo::make_fcc("ZoWe"));
  EXPECT_EQ(info.version_au, 66818);
  EXPECT_EQ(info.version_int, 152);
  EXPECT_FLOAT_EQ(info.version_float, 1.52f);
  EXPECT_STREQ(info.plugin_path, "Zolt Werks/Clawmere");
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Clawmere_1_5_2");
  Rig rig;
  EXPECT_EQ(rig.host.nbr_init, 1);
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 8000);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  EXPECT_EQ(rig.dsp.get_nbr_in_pin(), 1);
  EXPECT_EQ(rig.dsp.get_nbr_out_pin(), 1);
  EXPECT_EQ(rig.dsp.get_nbr_param(), 40);
  EXPECT_EQ(rig.dsp.get_property("can_mono"), 1);
  EXPECT_EQ(rig.dsp.get_property("can_scaled_val"), 0);
  EXPECT_NEAR(rig.dsp.get_property("plugin_version"), 1.52, 1e-6);
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Clawmere");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("other"), "");
  EXPECT_EQ(rig.dsp.get_program_name(), "Clawmere default");
  EXPECT_THROW(rig.dsp.get_param_ref(40), std::out_of_range);
  EXPECT_THROW(rig.dsp.get_param_ref(-1), std::out_of_range);
}

TEST(ClawmereDsp, FortyRowLayoutWithItsDefaults) {
  Rig rig;
  const struct {
    int index;
    const char* name;
    double def;
  } rows[] = {{0, "Stereo Boost", 0},   {1, "Oversampling", 0}, {2, "Tone Freq", 5000}, {3, "Tone Shape", 0},
              {4, "Stereo Phase", 0},   {5, "Fdbk Amnt", 0},    {6, "Fdbk Freq", 256},  {7, "Master Vol", 1},
              {8, "Reserved", 0},       {9, "B1 Upper Freq", 20480}, {10, "B2 Upper Freq", 20480},
              {11, "B3 Upper Freq", 20480}};
  for (const auto& r : rows) {
    EXPECT_EQ(clm_test::name_of(rig.param(r.index)), r.name) << r.index;
    EXPECT_NEAR(rig.param(r.index).get_val(), r.def, 1e-6 * (1 + r.def)) << r.index;
  }
  const char* suffix[] = {" Character", " Intensity", " Dist Amnt", " Dist Type", " Volume", " Solo"};
  const double band_def[] = {0.5, 0, 1, 0, 1, 0, 0};
  for (int b = 0; b < 4; ++b) {
    for (int k = 0; k < FreqBand::NBR_PARAM; ++k) {
      const int i = band_param(b, k);
      const std::string name = k < 6 ? zolt::test::numbered("B", b + 1) + suffix[k] : "Reserved";
      EXPECT_EQ(clm_test::name_of(rig.param(i)), name) << i;
      EXPECT_NEAR(rig.param(i).get_val(), band_def[k], 1e-6) << i;
    }
  }
  EXPECT_NEAR(rig.param(ClawmereDsp::PARAM_MASTER_VOL).get_val_norm(), 0.837, 1e-3);
  EXPECT_NEAR(rig.param(ClawmereDsp::PARAM_FDBK_FREQ).get_val_norm(), 2.0 / 3, 1e-6);
  EXPECT_NEAR(rig.param(band_param(0, B_AMNT)).get_val_norm(), 1.0 / 3, 1e-6);
  EXPECT_EQ(clm_test::print(rig.param(band_param(0, B_AMNT)), 1.0), "    0");
}

TEST(ClawmereDsp, QuietSineComesOutNearItsLevelByDefault) {
  // One band of "Tube Sym 1": its table's cubic pieces bend slightly even at -20 dBFS.
  for (float fs : {44100.0f, 8000.0f, 384000.0f}) {
    Rig rig(true, true, fs);
    const auto out = render_mono(rig, clm_test::sine(1000, 16384, 0.1, fs));
    EXPECT_NEAR(clm_test::db(clm_test::tone_amp(&out[8192], 8192, 1000, fs) / 0.1), 0, 0.5) << fs;
    EXPECT_EQ(rig.owner->get_band_count(), 1);
  }
}

TEST(ClawmereDsp, ProgramsApplyOnlyTheSlotsValues) {
  Rig rig;
  rezi::ProgramSlot prog;
  rig.dsp.do_get_program(prog);
  ASSERT_EQ(prog.get_nbr_param(), 40);
  EXPECT_FLOAT_EQ(prog.get_param(ClawmereDsp::PARAM_FDBK_FREQ), 2.0f / 3);
  // A short slot: NaN skipped, values outside 0..1 clamped, the rest untouched.
  rezi::ProgramSlot bad;
  bad.set_nbr_param(20);
  for (int i = 0; i < 20; ++i) bad.set_param(i, 0.25f);
  bad.set_param(ClawmereDsp::PARAM_TONE_FREQ, std::numeric_limits<float>::quiet_NaN());
  bad.set_param(ClawmereDsp::PARAM_FDBK_FREQ, 7.0f);
  bad.set_param(ClawmereDsp::PARAM_FDBK_AMNT, 1e30f);
  bad.set_param(band_param(0, B_TYPE), 12.0f);
  bad.set_param(band_param(0, B_AMNT), -3.0f);
  rig.dsp.do_set_program(bad);
  EXPECT_DOUBLE_EQ(rig.param(ClawmereDsp::PARAM_TONE_FREQ).get_val(), 5000);
  EXPECT_DOUBLE_EQ(rig.param(ClawmereDsp::PARAM_FDBK_FREQ).get_val(), 1024);
  EXPECT_DOUBLE_EQ(rig.param(band_param(0, B_TYPE)).get_val(), 12);
  EXPECT_NEAR(rig.param(band_param(0, B_AMNT)).get_val(), 0.1, 1e-9);
  EXPECT_FLOAT_EQ(rig.param(band_param(1, B_AMNT)).get_val_norm(), 1.0f / 3);
  const auto out = render_mono(rig, clm_test::sine(300, 4096, 0.5));
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
  EXPECT_GE(rig.owner->use_feedback_line().get_max_block_len(), 1);
  // Loading the stored program brings every value back.
  rig.dsp.do_set_program(prog);
  rezi::ProgramSlot back;
  rig.dsp.do_get_program(back);
  for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(back.get_param(i), prog.get_param(i)) << i;
}

// A program loaded after a setting that drove the output far off centre (the asymmetric "Tube
// Asym 1" at +40 dB, band and master volume at their highest) meets a fresh instance's samples.
// The only memory of the past is the 10 Hz DC blocker's tail: the two outputs differ by one
// decaying exponential of time constant 1 / (2 pi 10) s, the same at every rate, and then by
// nothing.
TEST(ClawmereDsp, ALoadedProgramMeetsAFreshInstanceAfterTheDcBlockersTail) {
  const double tau = 1 / (2 * 3.141592653589793 * 10);
  for (float fs : {44100.0f, 96000.0f, 192000.0f, 384000.0f}) {
    SCOPED_TRACE(fs);
    Rig fresh(true, true, fs);
    Rig used(true, true, fs);
    rezi::ProgramSlot first;
    fresh.dsp.do_get_program(first);
    used.param(band_param(0, B_TYPE)).set_val(4);
    used.param(band_param(0, B_AMNT)).set_val(100);
    used.param(band_param(0, B_VOLUME)).set_val(10);
    used.param(ClawmereDsp::PARAM_MASTER_VOL).set_val(2);
    render_mono(used, clm_test::noise(long(0.1 * fs), 3));
    used.dsp.do_set_program(first);
    const auto in = clm_test::noise(long(0.4 * fs), 7);
    const auto a = render_mono(fresh, in);
    const auto b = render_mono(used, in);
    const auto diff_at = [&](double t) { return double(b[std::size_t(t * fs)]) - a[std::size_t(t * fs)]; };
    ASSERT_GT(std::fabs(diff_at(0.01)), 1.0) << "the setting left no offset to remove";
    const double measured = 0.04 / std::log(diff_at(0.01) / diff_at(0.05));
    EXPECT_NEAR(measured / tau, 1, 0.03);
    double late = 0;
    for (std::size_t i = std::size_t(0.35 * fs); i < a.size(); ++i) late = std::max(late, double(std::fabs(b[i] - a[i])));
    EXPECT_LT(late, 1e-5);
  }
}

TEST(ClawmereDsp, FeedbackShortensTheSubBlocks) {
  Rig rig;
  render_mono(rig, std::vector<float>(512, 0.0f), 512);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks(), 2);
  rig.param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(0.5);
  const long before = rig.owner->get_nbr_sub_blocks();
  const auto out = render_mono(rig, clm_test::sine(440, 512, 0.3), 512);
  EXPECT_EQ(rig.owner->use_feedback_line().get_max_block_len(), 172);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks() - before, 3);  // 172 + 172 + 168
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
}

// State gone non-finite (a NaN fed past the adapters' guard into the feedback line, the
// splitter, the bands' shapers and the tone filter): cleared at the next sub-block, and the
// effect sounds again (before, the shapers made it silence for good).
TEST(ClawmereDsp, ANonFiniteStateIsClearedAtTheNextSubBlock) {
  const auto render = [](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
    Rig rig;
    rig.param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(0.5);
    rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val_norm(1);
    rig.param(3).set_val_norm(0.5);  // the tone filter on
    rig.param(9).set_val(500);       // four bands
    rig.param(10).set_val(2000);
    rig.param(11).set_val(6000);
    rig.render(l, r, in, in);
  };
  // A sub-block is 256 frames at most.
  zolt::test::expect_non_finite_state_cleared(render, clm_test::noise(88200, 5), 256);
}

// At every band count the split bands are looked at, with nothing after them (no feedback, no
// stereo boost, no tone filter) that would see the fault first: the shapers turn a NaN into
// silence, so a split or gain stage left non-finite would be heard as silence for good. Host
// blocks of 512 frames (sub-blocks of 256), and of 7, 16 and 37, which the short blocks' looks
// take.
TEST(ClawmereDsp, ANonFiniteSplitIsClearedAtEveryBandCount) {
  const double split[ClawmereDsp::NBR_SPLITS] = {500, 2000, 6000};
  for (const long blk : {512L, 7L, 16L, 37L}) {
    for (int count = 1; count <= ClawmereDsp::NBR_BANDS; ++count) {
      SCOPED_TRACE(testing::Message() << count << " bands, blocks of " << blk);
      const auto render = [&](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
        Rig rig;
        for (int k = 0; k < count - 1; ++k) rig.param(ClawmereDsp::PARAM_SPLIT_0 + k).set_val(split[k]);
        rig.render(l, r, in, in, blk);
        ASSERT_EQ(rig.owner->get_band_count(), count);
      };
      zolt::test::expect_non_finite_state_cleared(render, clm_test::noise(88200, 5), std::min(blk, 256L));
    }
  }
}

// The four-band split keeps its outer low-passes' memories in lane form from block to block:
// it renders as the split that hands them back to their filters after every block, bit for
// bit, at odd block lengths, across sub-blocks, and through each change (twice, a third and
// two thirds in): a split moving, the top split off (three bands, split 0 then runs alone)
// and on again, a clear, and a new rate.
TEST(ClawmereDsp, TheSplitKeptBetweenBlocksRendersAsHandedBackEachBlock) {
  enum Change { SPLIT_MOVES, TOP_SPLIT_OFF_AND_ON, CLEAR, RATE, NBR_CHANGES };
  const auto set = [](int k, double val) { return Act([=](Rig& rig) { rig.param(k).set_val(val); }); };
  const Act clear = [](Rig& rig) { rig.dsp.clear_buffers(); };
  const struct {
    const char* name;
    Change change;
    Act first, second;
  } cases[] = {{"a split moves", SPLIT_MOVES, set(10, 2500), set(9, 300)},
               {"top split off and on", TOP_SPLIT_OFF_AND_ON,
                [](Rig& rig) { rig.param(11).set_val_norm(1); }, set(11, 6000)},
               {"clear", CLEAR, clear, clear},
               {"rate", RATE, [](Rig& rig) { rig.dsp.set_sample_freq(48000); },
                [](Rig& rig) { rig.dsp.set_sample_freq(44100); }}};
  std::set<Change> changes;
  for (const auto& c : cases) changes.insert(c.change);
  ASSERT_EQ(changes.size(), std::size_t(NBR_CHANGES));
  std::vector<FormChange> forms;
  for (const auto& c : cases) forms.push_back({c.name, c.first, c.second});
  const long cut[] = {0, 4001, 8003, 12000};
  expect_forms_render_alike(
      forms, clm_test::noise(12000, 3), clm_test::noise(12000, 4), cut, {1L, 7L, 13L, 255L, 300L},
      [](Rig& rig, bool kept) {
        rig.owner->set_outer_splits_kept(kept);
        rig.param(9).set_val(500);  // four bands
        rig.param(10).set_val(2000);
        rig.param(11).set_val(6000);
      },
      [](Rig& r, const char* name) { EXPECT_EQ(r.owner->get_band_count(), 4) << name; });
}

// Four bands' gain stages, each set apart, in a form that form(rig, true) sets and one that
// form(rig, false) sets: bit for bit the same render at odd block lengths, through each change a
// third and two thirds in: a band's character, intensity and drive, its curve's type, the bands
// in the lanes (three soloed, then all again; two soloed, which run one by one, then all again;
// a band less and back; two bands, which run one by one, the lower one's edges as they were,
// and back), the splits moving, a clear and a new rate.
void expect_gain_stage_forms_alike(const std::function<void(Rig&, bool)>& form) {
  const auto set = [](int k, double norm) { return Act([=](Rig& rig) { rig.param(k).set_val_norm(norm); }); };
  const auto solo = [](std::vector<int> bands, double on) {
    return Act([=](Rig& rig) {
      for (int b : bands) rig.param(band_param(b, B_SOLO)).set_val(on);
    });
  };
  const Act clear = [](Rig& rig) { rig.dsp.clear_buffers(); };
  const int character_2 = band_param(2, 0), intensity_1 = band_param(1, 1);
  const std::vector<FormChange> cases = {{"character and intensity", set(character_2, 0.9), set(intensity_1, 0.2)},
               {"drive and type", set(band_param(3, B_AMNT), 0.9), set(band_param(0, B_TYPE), 0.5)},
               {"three soloed, then none", solo({0, 1, 3}, 1), solo({0, 1, 3}, 0)},
               {"two soloed, then none", solo({1, 2}, 1), solo({1, 2}, 0)},
               {"a band less and back", [](Rig& rig) { rig.param(11).set_val_norm(1); },
                [](Rig& rig) { rig.param(11).set_val(6000); }},
               {"two bands and back", [](Rig& rig) { rig.param(10).set_val_norm(1); },
                [](Rig& rig) { rig.param(10).set_val(2000); }},
               {"splits move", [](Rig& rig) { rig.param(10).set_val(2500); }, [](Rig& rig) { rig.param(9).set_val(300); }},
               {"clear", clear, clear},
               {"rate", [](Rig& rig) { rig.dsp.set_sample_freq(48000); },
                [](Rig& rig) { rig.dsp.set_sample_freq(44100); }}};
  const long cut[] = {0, 4001, 8003, 12000};
  expect_forms_render_alike(
      cases, clm_test::noise(12000, 5), clm_test::noise(12000, 6), cut, {1L, 7L, 8L, 300L},
      [&form](Rig& rig, bool on) {
        form(rig, on);
        rig.param(9).set_val(500);  // four bands, each gain stage set apart
        rig.param(10).set_val(2000);
        rig.param(11).set_val(6000);
        for (int b = 0; b < 4; ++b) {
          rig.param(band_param(b, 0)).set_val_norm(0.1 + 0.25 * b);
          rig.param(band_param(b, 1)).set_val_norm(0.8 - 0.15 * b);
          rig.param(band_param(b, B_AMNT)).set_val_norm(0.3 + 0.2 * b);
        }
      },
      [](Rig& r, const char* name) { EXPECT_EQ(r.owner->get_band_count(), 4) << name; });
}

// Three or four bands' gain stages run as lanes, their settings gathered again only when the
// count the bands move on with them has moved: the render is that of the lanes looking at each
// band and its serial at every block.
TEST(ClawmereDsp, TheGainStagesSettingsTakenByTheCountRenderAsLookedAtEachBlock) {
  expect_gain_stage_forms_alike([](Rig& rig, bool counted) { rig.owner->set_band_serial_used(counted); });
}

// The lanes keep the detectors' levels from block to block, and a band takes them back before
// its own paths (its settings, its gain stage alone, a remeasure, a clear, a new rate): the
// render is that of the levels handed back after every block.
TEST(ClawmereDsp, TheGainStagesLevelsKeptBetweenBlocksRenderAsHandedBackEachBlock) {
  expect_gain_stage_forms_alike([](Rig& rig, bool kept) { rig.owner->set_band_levels_kept(kept); });
}

// The tone sections keep their memories in lane form from block to block: the render is that
// of the sections handing them back after every block, bit for bit, at odd block lengths,
// across sub-blocks, and through each change a third and two thirds in: the frequency and the
// shape moving, the filter off and on again (it starts again from silence), a clear, a new
// rate, and the feedback on (shorter sub-blocks).
TEST(ClawmereDsp, TheToneChainKeptBetweenBlocksRendersAsHandedBackEachBlock) {
  const auto set = [](int k, double val) { return Act([=](Rig& rig) { rig.param(k).set_val(val); }); };
  const Act clear = [](Rig& rig) { rig.dsp.clear_buffers(); };
  const int freq = ClawmereDsp::PARAM_TONE_FREQ, shape = ClawmereDsp::PARAM_TONE_SHAPE;
  const std::vector<FormChange> cases = {{"the frequency moves", set(freq, 900), set(freq, 6000)},
               {"the shape moves", set(shape, 0.8), set(shape, 0.2)},
               {"off and on", set(shape, 0), set(shape, 0.6)},
               {"clear", clear, clear},
               {"rate", [](Rig& rig) { rig.dsp.set_sample_freq(48000); },
                [](Rig& rig) { rig.dsp.set_sample_freq(44100); }},
               {"feedback", set(ClawmereDsp::PARAM_FDBK_AMNT, 0.5), set(ClawmereDsp::PARAM_FDBK_AMNT, 0)}};
  const long cut[] = {0, 3001, 6007, 9000};
  expect_forms_render_alike(
      cases, clm_test::noise(9000, 5), clm_test::noise(9000, 6), cut, {1L, 7L, 13L, 300L},
      [&](Rig& rig, bool kept) {
        rig.owner->set_tone_chain_kept(kept);
        rig.param(freq).set_val(2500);
        rig.param(shape).set_val(0.4);
      },
      [](Rig& r, const char* name) { EXPECT_TRUE(r.owner->is_tone_filter_active()) << name; });
}

// A split that moves between short blocks is taken at once: the render settles onto that of
// an instance with the split there from the start (each split; 3 and 4 bands).
TEST(ClawmereDsp, AMovedSplitSettlesOntoAFreshInstance) {
  const struct {
    double f[3];
    int moved;
    double to;
  } cases[] = {{{500, 2000, 6000}, 0, 1000},
               {{500, 2000, 6000}, 1, 3000},
               {{500, 2000, 6000}, 2, 9000},
               {{500, 2000, 20480}, 1, 4000},
               {{500, 2000, 20480}, 0, 300}};
  const long lead = 4096, len = 16384;
  const auto in = clm_test::noise(lead + len, 5);
  for (const auto& c : cases) {
    const auto render = [&](bool moved_later) {
      Rig rig;
      for (int k = 0; k < 3; ++k) {
        rig.param(ClawmereDsp::PARAM_SPLIT_0 + k).set_val(k == c.moved && !moved_later ? c.to : c.f[k]);
      }
      std::vector<float> out = render_mono(rig, std::vector<float>(in.begin(), in.begin() + lead), 8);
      if (moved_later) rig.param(ClawmereDsp::PARAM_SPLIT_0 + c.moved).set_val(c.to);
      const auto rest = render_mono(rig, std::vector<float>(in.begin() + lead, in.end()), 8);
      out.insert(out.end(), rest.begin(), rest.end());
      return out;
    };
    const auto later = render(true), fresh = render(false);
    float diff = 0;
    for (std::size_t i = std::size_t(lead + len - 4096); i < later.size(); ++i) {
      diff = std::max(diff, std::fabs(later[i] - fresh[i]));
    }
    const float p = clm_test::peak(fresh.data() + lead, len);
    ASSERT_GT(p, 0.05f);
    EXPECT_LT(diff, 1e-4f * p) << "split " << c.moved << " to " << c.to << ": " << diff / p;
  }
}

TEST(ClawmereDsp, ChannelsAndMixing) {
  const auto sig = clm_test::sine(1000, 2048, 0.1);
  std::vector<float> neg(sig);
  for (float& v : neg) v = -v;
  // Stereo input: the average, here silence.
  Rig avg;
  std::vector<float> l, r;
  avg.render(l, r, sig, neg);
  EXPECT_LT(clm_test::peak(l.data(), 2048), 1e-6);
  // Channel 0 alone when the right input is not connected.
  Rig left_only(false, true);
  left_only.render(l, r, sig, neg);
  EXPECT_NEAR(clm_test::tone_amp(&l[1024], 1024, 1000), 0.1, 0.006);
  // A mono output leaves channel 1 alone.
  Rig mono(true, false);
  std::vector<float> o0(2048, 0.0f), o1(2048, 7.0f);
  float* dst[2] = {o0.data(), o1.data()};
  const float* src[2] = {sig.data(), sig.data()};
  mono.dsp.do_process_replacing(dst, src, 2048, false);
  for (float v : o1) ASSERT_EQ(v, 7.0f);
  // Mixing adds into the host's buffers.
  Rig a, b;
  std::vector<float> ra, rb, la, lb;
  a.render(la, ra, sig, sig);
  b.render(lb, rb, sig, sig);
  std::vector<float> m0(2048, 0.25f), m1(2048, 0.25f);
  float* mdst[2] = {m0.data(), m1.data()};
  Rig c;
  c.dsp.do_process_mix(mdst, src, 2048, false);
  for (std::size_t i = 0; i < 2048; ++i) ASSERT_FLOAT_EQ(m0[i], la[i] + 0.25f) << i;
}

// The splits of each band count.
const double BAND_SPLITS[5][ClawmereDsp::NBR_SPLITS] = {
    {}, {20480, 20480, 20480}, {900, 20480, 20480}, {900, 3000, 20480}, {300, 2000, 6000}};

// A call of one sub-block runs it without the sub-block loop, a longer call through the loop:
// calls of one sub-block's length and of two give the same sub-blocks, so the same bits, on
// both channels, replacing and mixing, at each band count, with the feedback (shorter
// sub-blocks), the stereo boost, the tone filter and oversampling, and across a non-finite
// sample in the signal (the state cleared at the next sub-block; the split bands are looked at
// in the call's own form for one sub-block, out of line in the loop).
TEST(ClawmereDsp, ACallOfOneSubBlockRendersAsTheLoopDoes) {
  const struct {
    const char* name;
    int bands;
    double fdbk;
    double boost;
    double os;
    double tone_shape;
    bool mix;
  } cases[] = {{"one band", 1, 0, 0, 0, 0, false},         {"two bands, tone", 2, 0, 0, 0, 0.7, false},
               {"three bands", 3, 0, 0, 0, 0, false},      {"four bands, mixed", 4, 0, 0, 0, 0, true},
               {"feedback", 1, 0.6, 0, 0, 0.7, false},     {"boost, feedback", 2, 0.4, 1, 0, 0, true},
               {"oversampled", 1, 0, 1, 1, 0, false},      {"four bands, oversampled", 4, 0, 0, 1, 0, false}};
  const auto in_l = clm_test::noise(24000, 3), in_r = clm_test::noise(24000, 4);
  for (const auto& c : cases) {
    auto l = in_l;
    l[7000] = std::numeric_limits<float>::quiet_NaN();
    Rig one, two;
    for (Rig* rig : {&one, &two}) {
      for (int k = 0; k < ClawmereDsp::NBR_SPLITS; ++k) {
        rig->param(ClawmereDsp::PARAM_SPLIT_0 + k).set_val(BAND_SPLITS[c.bands][k]);
      }
      rig->param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(c.fdbk);
      rig->param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(c.boost);
      rig->param(ClawmereDsp::PARAM_STEREO_PHASE).set_val(0.002);
      rig->param(ClawmereDsp::PARAM_OVERSAMPLING).set_val(c.os);
      rig->param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(c.tone_shape);
      rig->param(band_param(0, B_AMNT)).set_val(8);
    }
    const long len = c.fdbk > 0 ? 172 : 256;  // the sub-block bound (the feedback's delay)
    std::vector<float> out[2][2];
    long sub_blocks[2];
    for (int k = 0; k < 2; ++k) {
      Rig& rig = k == 0 ? one : two;
      const long blk = len * (k + 1);
      for (auto& ch : out[k]) ch.assign(in_l.size(), c.mix ? 0.25f : 0.0f);
      const long before = rig.owner->get_nbr_sub_blocks();
      for (std::size_t pos = 0; pos < in_l.size(); pos += std::size_t(blk)) {
        const long n = std::min(blk, long(in_l.size() - pos));
        float* dst[2] = {&out[k][0][pos], &out[k][1][pos]};
        const float* src[2] = {&l[pos], &in_r[pos]};
        if (c.mix) {
          rig.dsp.do_process_mix(dst, src, n, false);
        } else {
          rig.dsp.do_process_replacing(dst, src, n, false);
        }
      }
      sub_blocks[k] = rig.owner->get_nbr_sub_blocks() - before;
    }
    EXPECT_EQ(one.owner->get_band_count(), c.bands) << c.name;
    EXPECT_EQ(sub_blocks[0], sub_blocks[1]) << c.name;
    EXPECT_EQ(sub_blocks[0], (long(in_l.size()) + len - 1) / len) << c.name;
    EXPECT_GT(clm_test::peak(&out[0][0][20000], 4000), 0.3f) << c.name;  // sounding after the NaN
    for (int ch = 0; ch < 2; ++ch) {
      for (std::size_t i = 0; i < in_l.size(); ++i) {
        ASSERT_EQ(out[0][ch][i], out[1][ch][i]) << c.name << ", channel " << ch << ", frame " << i;
      }
    }
  }
}

// A replacing call of 4 to 64 frames looks at its output as it copies it; mixing into silence
// takes the general look and copies: on calls of 1 to 65 frames the two give the same output,
// on either output layout, at each band count, across a non-finite input sample.
TEST(ClawmereDsp, ShortReplacingCallsRenderAsMixingIntoSilence) {
  const struct {
    const char* name;
    int bands;
    double tone_shape;
    bool stereo_out;
  } cases[] = {{"one band", 1, 0, true},       {"two bands, tone", 2, 0.7, true},
               {"four bands", 4, 0, true},     {"one band, mono out", 1, 0.7, false},
               {"two bands, mono out", 2, 0, false}};
  auto in_l = clm_test::noise(6000, 3);
  const auto in_r = clm_test::noise(6000, 4);
  in_l[3001] = std::numeric_limits<float>::infinity();
  const long lens[] = {4, 5, 6, 7, 8, 3, 9, 1, 16, 12, 33, 64, 65, 23};
  const int nbr_lens = int(std::size(lens));
  for (const auto& c : cases) {
    std::vector<float> out[2][2];
    for (int k = 0; k < 2; ++k) {
      Rig rig(true, c.stereo_out);
      for (int s = 0; s < ClawmereDsp::NBR_SPLITS; ++s) rig.param(ClawmereDsp::PARAM_SPLIT_0 + s).set_val(BAND_SPLITS[c.bands][s]);
      rig.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(c.tone_shape);
      rig.param(band_param(0, B_AMNT)).set_val(8);
      for (auto& ch : out[k]) ch.assign(in_l.size(), 0.0f);
      std::size_t pos = 0;
      for (int j = 0; pos < in_l.size(); ++j) {
        const long n = std::min(lens[j % nbr_lens], long(in_l.size() - pos));
        float* dst[2] = {&out[k][0][pos], &out[k][1][pos]};
        const float* src[2] = {&in_l[pos], &in_r[pos]};
        if (k == 0) {
          rig.dsp.do_process_replacing(dst, src, n, false);
        } else {
          rig.dsp.do_process_mix(dst, src, n, false);
        }
        pos += std::size_t(n);
      }
      EXPECT_EQ(rig.owner->get_band_count(), c.bands) << c.name;
    }
    EXPECT_GT(clm_test::peak(&out[0][0][4000], 2000), 0.3f) << c.name;  // sounding after the infinity
    for (int ch = 0; ch < 2; ++ch) {
      for (std::size_t i = 0; i < in_l.size(); ++i) {
        ASSERT_EQ(out[0][ch][i], out[1][ch][i]) << c.name << ", channel " << ch << ", frame " << i;
      }
    }
  }
}

TEST(ClawmereDsp, AStereoInputRendersAsItsAverageAloneAtEveryBandCount) {
  // The stereo input's average goes straight into a single band's buffer (and from the
  // feedback's mix too); a left input alone is copied there. Fed the same average as its only
  // input, the left-only instance gives the same bits, with one band and two, feedback on and
  // off, in blocks shorter than a sub-block and longer.
  const auto l = clm_test::sine(300, 6000, 0.6);
  const auto n = clm_test::noise(6000, 3);
  std::vector<float> r(l.size()), avg(l.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    r[i] = 2 * n[i];
    avg[i] = (l[i] + r[i]) * 0.5f;
  }
  for (const double split : {20480.0, 900.0}) {
    for (const double fdbk : {0.0, 0.6}) {
      for (const long blk : {7L, 300L}) {
        Rig stereo, left_only(false, true);
        for (Rig* rig : {&stereo, &left_only}) {
          rig->param(ClawmereDsp::PARAM_SPLIT_0).set_val(split);
          rig->param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(fdbk);
          rig->param(band_param(0, B_AMNT)).set_val(8);
        }
        std::vector<float> sl, sr, ml, mr;
        stereo.render(sl, sr, l, r, blk);
        left_only.render(ml, mr, avg, r, blk);
        ASSERT_EQ(stereo.owner->get_band_count(), split < 20000 ? 2 : 1);
        for (std::size_t i = 0; i < l.size(); ++i) {
          ASSERT_EQ(sl[i], ml[i]) << split << " " << fdbk << " " << blk << " at " << i;
        }
      }
    }
  }
}

TEST(ClawmereDsp, ClearTakesEffectAtTheNextBlockAndDefaultsReturnToOneBand) {
  Rig rig;
  rig.param(ClawmereDsp::PARAM_SPLIT_0).set_val(1000);
  rig.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(0.9);
  render_mono(rig, clm_test::sine(300, 4096, 0.5));
  EXPECT_EQ(rig.owner->get_band_count(), 2);
  rig.dsp.clear_buffers();
  const auto out = render_mono(rig, std::vector<float>(512, 0.0f));
  EXPECT_LT(clm_test::peak(out.data(), 512), 1e-6);
  rig.dsp.set_default_state();
  render_mono(rig, std::vector<float>(64, 0.0f));
  EXPECT_EQ(rig.owner->get_band_count(), 1);
  EXPECT_FALSE(rig.owner->is_tone_filter_active());
}

// The master volume whose hard-clipped full-scale sample leaves the DC blocker of a cleared
// instance as exactly 1.0 (and one step lower, just below it).
float master_for_exact_full_scale(bool below) {
  dsp::Shelf dc;
  dc.set_sample_freq(float(FS));
  dc.set_freq(10);
  dc.set_gain(0);
  dc.make_low_shelf();
  const float b0 = dc.use_filter().use_z_eq_b()[0];
  float m = 1.25f / b0;
  for (int k = 0; k < 400; ++k) {
    const float y = b0 * (1.0f * (0.8f * m));
    if (y == 1.0f) return below ? std::nextafter(m, 0.0f) : m;
    m = std::nextafter(m, y < 1.0f ? 2.0f : 0.0f);
  }
  ADD_FAILURE() << "no master volume gives exactly 1.0";
  return 1;
}

TEST(ClawmereDsp, ClippingLatchAtExactlyFullScaleClearedAfterARead) {
  const struct {
    float in;
    bool below;
    bool clips;
  } cases[] = {{10.0f, false, true}, {-10.0f, false, true}, {10.0f, true, false}, {-10.0f, true, false}};
  for (const auto& c : cases) {
    Rig rig;
    rig.param(band_param(0, B_TYPE)).set_val(6);
    rig.param(ClawmereDsp::PARAM_MASTER_VOL).set_val(master_for_exact_full_scale(c.below));
    rig.owner->enable_output_clipping_detection(true);
    std::vector<float> in(64, 0.0f);
    in[0] = c.in;  // only the first output sample reaches full scale
    const auto out = render_mono(rig, in, 64);
    EXPECT_EQ(std::fabs(out[0]) >= 1.0f, c.clips) << out[0];
    EXPECT_EQ(rig.owner->is_output_clipping(), c.clips) << c.in << " " << c.below;
    render_mono(rig, std::vector<float>(64, 0.0f), 64);
    EXPECT_FALSE(rig.owner->is_output_clipping());
  }
  // Detection off: nothing latches.
  Rig off;
  render_mono(off, std::vector<float>(64, 20.0f), 64);
  off.param(ClawmereDsp::PARAM_MASTER_VOL).set_val(2);
  render_mono(off, std::vector<float>(64, 20.0f), 64);
  EXPECT_FALSE(off.owner->is_output_clipping());
}

// A latch set while the detection was on stays when it goes off: it reads once more, and the
// block after that read clears it, as one with the detection on would; a clearing keeps the
// detection on. Turned on again, the latch starts anew.
TEST(ClawmereDsp, ClippingLatchOutlivesTheDetectionUntilRead) {
  Rig rig;
  rig.param(band_param(0, B_TYPE)).set_val(6);
  rig.param(ClawmereDsp::PARAM_MASTER_VOL).set_val(2);
  const std::vector<float> loud(64, 20.0f), quiet(64, 0.0f);
  rig.owner->enable_output_clipping_detection(true);
  render_mono(rig, loud, 64);
  rig.owner->enable_output_clipping_detection(false);
  render_mono(rig, quiet, 64);
  EXPECT_TRUE(rig.owner->is_output_clipping());
  render_mono(rig, quiet, 64);
  EXPECT_FALSE(rig.owner->is_output_clipping());
  render_mono(rig, loud, 64);
  EXPECT_FALSE(rig.owner->is_output_clipping());
  rig.owner->enable_output_clipping_detection(true);
  rig.dsp.clear_buffers();
  render_mono(rig, loud, 64);
  EXPECT_TRUE(rig.owner->is_output_clipping());
}

TEST(ClawmereDsp, SoloRuleAndBandLevels) {
  const auto in = clm_test::sine(100, 8192, 0.2);
  const struct {
    double f1, f2, f3;
    std::vector<int> solo;
    std::vector<bool> active;
  } cases[] = {{500, 2000, 20480, {0, 2}, {true, false, true, false}},
               {500, 20480, 20480, {3}, {true, true, true, true}},
               {2000, 20480, 20480, {1}, {false, true, false, false}},
               {500, 2000, 8000, {}, {true, true, true, true}}};
  // The bands and solos set before the first block, or after a first stretch of 8-frame blocks
  // that played the one band of the defaults.
  for (const auto& c : cases) {
    for (bool late : {false, true}) {
      Rig rig;
      if (late) render_mono(rig, in, 8);
      rig.param(ClawmereDsp::PARAM_SPLIT_0).set_val(c.f1);
      rig.param(ClawmereDsp::PARAM_SPLIT_0 + 1).set_val(c.f2);
      rig.param(ClawmereDsp::PARAM_SPLIT_0 + 2).set_val(c.f3);
      for (int b : c.solo) rig.param(band_param(b, B_SOLO)).set_val(1);
      rig.owner->enable_rms(true);
      const auto out = render_mono(rig, in, late ? 8 : 512);
      for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(rig.owner->is_band_active(b), c.active[std::size_t(b)]) << b << (late ? ", late" : "");
        if (!c.active[std::size_t(b)]) { EXPECT_EQ(rig.owner->get_rms_val(b), 0.0f) << b; }
      }
      // The lowest band carries the 100 Hz tone: heard exactly when it plays.
      const double amp = clm_test::tone_amp(&out[4096], 4096, 100);
      if (c.active[0]) {
        EXPECT_GT(amp, 0.15) << (late ? "late" : "");
        EXPECT_GT(rig.owner->get_rms_val(0), 0.1);
      } else {
        EXPECT_LT(amp, 0.03) << (late ? "late" : "");
      }
    }
  }
  Rig rig;
  EXPECT_EQ(rig.owner->get_rms_val(4), 0.0f);
  EXPECT_EQ(rig.owner->get_rms_val(-1), 0.0f);
}

// A band's or the feedback line's parameter changed between two short blocks is taken at the
// next one: its notification wakes the look at the parts, which otherwise is skipped. (The
// feedback line starts from silence when taken up, so its change is heard a delay later.)
TEST(ClawmereDsp, APartsChangeBetweenShortBlocksIsHeardAfter) {
  const auto in = clm_test::sine(300, 2048, 0.2);
  const std::vector<float> next(in.begin(), in.begin() + 512);
  const struct {
    const char* name;
    int index;
    double norm;
  } cases[] = {{"band 1 Dist Amnt", band_param(0, B_AMNT), 0.9},
               {"band 1 Volume", band_param(0, B_VOLUME), 0.2},
               {"Fdbk Amnt", ClawmereDsp::PARAM_FDBK_AMNT, 0.5}};
  for (const auto& c : cases) {
    Rig changed, kept;
    render_mono(changed, in, 8);
    render_mono(kept, in, 8);
    changed.param(c.index).set_val_norm(c.norm);
    EXPECT_NE(render_mono(changed, next, 8), render_mono(kept, next, 8)) << c.name;
  }
}

TEST(ClawmereDsp, RenderAllocatesNothing) {
  Rig rig;
  rig.param(ClawmereDsp::PARAM_OVERSAMPLING).set_val(1);
  rig.param(ClawmereDsp::PARAM_STEREO_BOOST).set_val(1);
  rig.param(ClawmereDsp::PARAM_FDBK_AMNT).set_val(0.6);
  rig.param(ClawmereDsp::PARAM_TONE_SHAPE).set_val(0.7);
  for (int k = 0; k < 3; ++k) rig.param(ClawmereDsp::PARAM_SPLIT_0 + k).set_val(300.0 * (k + 1) * (k + 1));
  rig.owner->enable_rms(true);
  rig.owner->enable_output_clipping_detection(true);
  const auto in = clm_test::sine(220, 1024, 0.5);
  std::vector<float> l(1024), r(1024);
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(dst, src, 512, false);
  zolt::test::AllocCounter count;
  rig.param(band_param(2, B_TYPE)).set_val(9);
  rig.dsp.clear_buffers();
  rig.dsp.do_process_replacing(dst, src, 1024, false);
  rig.dsp.do_process_mix(dst, src, 1024, false);
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(rig.owner->get_band_count(), 4);
}

}  // namespace
