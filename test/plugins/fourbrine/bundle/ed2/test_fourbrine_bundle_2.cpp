// The second-edition deliverables, Fourbrine AU 2 and Fourbrine VST 2, as hosts drive them: their
// identity and resources, the VST 2 plug-in's answers and the foreign scanner's as the first
// edition's, the same samples as the first edition for the same input and state, states crossing
// between the editions, the first edition's golden renders, the validation run, the render and
// the editor's ticks without an allocation, and the stored screenshots with the expert area
// hidden and shown, and both editions side by side in one process. Both editions carry one name
// and identifier; the comparisons open the second edition here and the first edition's part in a
// child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FourbrineHarness.h"
#include "fourbrine/gui/ed2/FourbrineSkinPos2.h"
#include "support/BundleSymbols.h"
#include "support/EditorShots.h"
#include "support/InChild.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/BundleChecks.h"
#include "support/effect/EditionChecks.h"
#include "support/effect/EditionsInOneProcess.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Validation.h"
#include "support/effect/Vst2Chunks.h"

using fb_bundle::in_units;
using zolt::fxh::Form;
namespace S = fourbrine_2_skin;

namespace {

constexpr int FIRST = 1, SECOND = 2;
// The expert flip-flop of the tempo group (which sits at the window's top left).
constexpr int EXPERT_X = S::TEMPO.x + 84 + 1, EXPERT_Y = S::TEMPO.y + 70 + 2;

const char* bundle_of(Form form, int edition) {
  if (edition == FIRST) return form == Form::VST2 ? FOURBRINE_VST_BUNDLE : FOURBRINE_AU_BUNDLE;
  return form == Form::VST2 ? FOURBRINE_VST_2_BUNDLE : FOURBRINE_AU_2_BUNDLE;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, int edition = SECOND, double rate = fb_bundle::RATE) {
  return fb_bundle::open_world(form, bundle_of(form, edition), rate);
}

// Every 37th parameter at 70 %, and band 2's cutoff, drive and the output level moved: four
// bands with their filters, distortions and pans away from the default.
void move_params(zolt::fxh::World& w) {
  const std::vector<zolt::fxh::Param> params = w.params();
  for (std::size_t i = 0; i < params.size(); i += 37) w.set_param(params[i], in_units(params[i], 0.7f));
  for (int i : {245, 275, 443, 22}) w.set_param(params[std::size_t(i)], in_units(params[std::size_t(i)], 0.6f));
}

// What a VST 2 host reads of the plug-in before it opens the editor: its record, names, codes,
// every parameter's name and label, the programs' names.
std::string vst2_answers(const char* bundle) {
  zolt::fxh::Vst2Instance fx(bundle);
  const AEffect* e = fx.host.effect();
  if (e == nullptr) return "";
  std::string a = std::to_string(e->uniqueID) + " " + std::to_string(e->version) + " " + std::to_string(e->numParams) +
                  " " + std::to_string(e->numPrograms) + " " + std::to_string(e->numInputs) + " " +
                  std::to_string(e->numOutputs) + " " + std::to_string(e->flags) + " " +
                  std::to_string(fx.host.call(effGetPlugCategory)) + " " + std::to_string(fx.host.call(effGetVendorVersion));
  for (VstInt32 op : {effGetEffectName, effGetProductString, effGetVendorString}) a += "|" + fx.text(op);
  for (int i = 0; i < e->numParams; ++i) {
    char name[256] = {}, label[256] = {};
    fx.host.call(effGetParamName, i, 0, name);
    fx.host.call(effGetParamLabel, i, 0, label);
    a += "|" + std::string(name) + " " + label;
  }
  for (int p = 0; p < e->numPrograms; ++p) {
    char name[256] = {};
    fx.host.call(effGetProgramNameIndexed, p, 0, name);
    a += "|" + std::string(name);
  }
  return a;
}

// The foreign scanner's record of a build-scan copy, without the binary's path.
std::vector<std::string> scanner_records(const char* bundle) {
  std::vector<std::string> records;
  for (const zolt::fxh::ScanRun& r : zolt::fxh::scan_vst2(bundle, "Fourbrine")) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    const size_t at = r.run.output.find("<VST2Info ");
    const size_t end = at == std::string::npos ? at : r.run.output.find('>', at);
    records.push_back(end != std::string::npos ? r.run.output.substr(at, end + 1 - at) : "none in:\n" + r.run.output);
  }
  return records;
}

class FourbrineEd2 : public testing::TestWithParam<Form> {};

}  // namespace

// Both bundles: the first edition's identity and view factory, the second-edition skin (333
// pictures and two fonts), the factory bank twice; the VST 2 plug-in answers a host as the first
// edition's does; the foreign scanner reads the same record from both editions' build-scan
// copies.
TEST(FourbrineEd2Bundles, IdentityResourcesAndTheFirstEditionsAnswers) {
  namespace fs = std::filesystem;
  zolt::fxh::expect_au_effect_bundle(FOURBRINE_AU_2_BUNDLE, "Fourbrine", "CocoaViewFactory_Fourbrine_1_4_2");
  for (Form form : zolt::fxh::FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    EXPECT_EQ(zolt::test::read_all(fs::path(bundle_of(form, SECOND)) / "Contents/Info.plist"),
              zolt::test::read_all(fs::path(bundle_of(form, FIRST)) / "Contents/Info.plist"));
    zolt::fxh::expect_skin_and_factory_bank_twice(bundle_of(form, SECOND), FOURBRINE_2_SKIN_DIR, 335,
                                                  {"bkg_29_0.apic", "bkg_29_1.apic", "bkg_30.apic", "bkg_31.apic",
                                                   "sw_18_0.apic", "kn_37_127.apic", "font_03.apic", "font_04.apic"},
                                                  8u * 608u * 4u);
  }
  const std::string first = zolt::test::in_child([] { return vst2_answers(FOURBRINE_VST_BUNDLE); });
  ASSERT_FALSE(first.empty());
  const std::string second = vst2_answers(FOURBRINE_VST_2_BUNDLE);
  EXPECT_EQ(second.substr(0, 200), first.substr(0, 200));
  EXPECT_TRUE(second == first) << "the parameters' or programs' names differ";
  EXPECT_EQ(second.rfind("1514562158 ", 0), 0u) << second.substr(0, 80);

  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<std::string> scan_1 = scanner_records(ZOLT_SCAN_FOURBRINE_BUNDLE);
  const std::vector<std::string> scan_2 = scanner_records(ZOLT_SCAN_FOURBRINE_2_BUNDLE);
  ASSERT_EQ(scan_2.size(), 2u) << "the bundle could not be copied";
  EXPECT_EQ(scan_2, scan_1);
  for (const char* want : {"name=\"Fourbrine\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                           "is_instrument=\"0\"", "has_editor=\"1\""}) {
    EXPECT_NE(scan_2[0].find(want), std::string::npos) << want << "\n" << scan_2[0];
  }
}

// Each factory program through the second edition's VST 2 host, and Fourbrine AU 2's defaults,
// against the first edition's figures (those are written by test_fourbrine_bundle alone).
TEST(FourbrineEd2Bundles, GoldenRendersOfTheFirstEdition) {
  fb_bundle::expect_factory_programs_golden([] { return open_world(Form::VST2); }, [] { return open_world(Form::AU); },
                                            FOURBRINE_GOLDEN_DIR, "FOURBRINE_GOLDEN_WRITE_NEVER");
}

// Noise through four moved bands gives the same samples through either edition of the form.
TEST_P(FourbrineEd2, RendersTheSameSamplesAsTheFirstEdition) {
  const Form form = GetParam();
  zolt::fxh::expect_same_samples_across_editions([form] { return open_world(form, FIRST); },
                                                 [form] { return open_world(form, SECOND); }, move_params);
}

// A state saved by either edition restores in the other, and saved again gives the same bytes
// (the VST 2 form keeps no chunks: its state is the host's list of parameter values).
TEST_P(FourbrineEd2, AStateSavedByOneEditionRestoresInTheOther) {
  const Form form = GetParam();
  zolt::fxh::expect_states_cross_editions([form] { return open_world(form, FIRST); },
                                          [form] { return open_world(form, SECOND); }, move_params);
}

// Blocks of changing sizes, every parameter automated over its range, states saved, restored
// and restored cut short: the first edition's run, at its rate and bound.
TEST_P(FourbrineEd2, ValidationRun) {
  zolt::fxh::Setup s;
  s.bundle = bundle_of(GetParam(), SECOND);
  s.rate = fb_bundle::RATE;
  fb_bundle::expect_validation_run(GetParam(), s);
}

// The render with automation, and the open editor's ticks with a sine rendering between them.
TEST_P(FourbrineEd2, TheRenderAndTheEditorsTicksAllocateNothing) {
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  fb_bundle::expect_render_allocates_nothing(*world);
  fb_bundle::expect_editor_ticks_allocate_nothing(*world);
}

namespace {

std::vector<zolt::test::ShotBox> scope_screens() {
  return fb_bundle::screens_of<S::Area>(
      {{S::EDIT, S::PARAM_SCOPE}, {S::LFO, S::LFO_SCOPE}, {S::PARAM_EF, S::EF_SCOPE}, {S::PARAM_ADSR, S::ADSR_SCOPE}});
}

std::vector<zolt::test::Tile> tiles(const char* top_left) {
  return {{top_left, S::BKG_TOP_LEFT.x, S::BKG_TOP_LEFT.y},
          {"bkg_30", S::BKG_TOP_RIGHT.x, S::BKG_TOP_RIGHT.y},
          {"bkg_31", S::BKG_MAIN.x, S::BKG_MAIN.y}};
}

// Boxes (window pixels) about the controls of each band group, of the global group and of the
// tempo group: 8 x 8 about a control's place, the sub-type switch to its right, the master
// volume's wheel over its travel.
std::vector<zolt::test::ShotBox> control_boxes() {
  std::vector<zolt::test::ShotBox> at;
  auto about = [&at](const S::Area& g, const S::Pt& p) { at.push_back({g.x + p.x - 4, g.y + p.y - 4, 8, 8}); };
  for (int b = 0; b < 4; ++b) {
    const S::Area g = S::band(b);
    for (const S::Pt& p : {S::BAND_DELAY, S::BAND_TYPE, S::BAND_SLOPE, S::BAND_CUTOFF, S::BAND_RES, S::BAND_FATNESS,
                           S::BAND_DIST_GAIN, S::BAND_DIST_TYPE, S::BAND_DIST_DENS, S::BAND_PAN, S::BAND_GAIN, S::BAND_MUTE}) {
      about(g, p);
    }
    at.push_back({g.x + S::BAND_SUB_TYPE.x, g.y + S::BAND_SUB_TYPE.y - 4, 40, 8});
  }
  for (const S::Pt& p : {S::GLOBAL_DELAY_LNK, S::GLOBAL_CUTOFF_LNK, S::GLOBAL_CUTOFF_LNK_MODE, S::GLOBAL_STEREO_MODE}) {
    about(S::GLOBAL, p);
  }
  at.push_back({S::GLOBAL.x + S::GLOBAL_MASTER_VOL.x - 21, S::GLOBAL.y + S::GLOBAL_MASTER_VOL.y - 14, 43, 142});
  at.push_back({EXPERT_X - 4, EXPERT_Y - 4, 8, 8});
  return at;
}

}  // namespace

// Exactly as stored outside the scopes' screens, whose traces run with the clock; after a
// deliberate change of the editor's look, run scripts/make-goldens.sh and look at the PNGs. The
// first shot is the editor as it opens (the expert area hidden: "bkg_29_1" at the top left),
// the second after a click on the expert flip-flop (the modulation blocks and the routing over
// "bkg_29_0"). Every control is drawn over its background, the rest of the window is the bare
// backgrounds, and the click changed the expert area alone.
TEST_P(FourbrineEd2, EditorLooksAsStoredWithTheExpertAreaHiddenAndShown) {
  const std::string dir = zolt::test::make_temp_dir("fourb2shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(FOURBRINE_2_GOLDEN_DIR, dir, names,
                                                       GetParam() == Form::VST2 ? "shots_vst.txt" : "shots.txt");
  ASSERT_EQ(names.size(), 2u);
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  const std::vector<zolt::test::ShotBox> scopes = scope_screens();
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(FOURBRINE_2_GOLDEN_DIR) + "/" + n, scopes);
  }
  const zolt::test::Shot closed = zolt::test::read_shot(dir + "/" + names[0]);
  const zolt::test::Shot expert = zolt::test::read_shot(dir + "/" + names[1]);
  ASSERT_EQ(closed.w, 751);
  ASSERT_EQ(closed.h, 504);
  const zolt::test::Shot bare_closed = zolt::test::bare_window(FOURBRINE_2_SKIN_DIR, tiles("bkg_29_1"), 751, 504);
  const zolt::test::Shot bare_expert = zolt::test::bare_window(FOURBRINE_2_SKIN_DIR, tiles("bkg_29_0"), 751, 504);
  EXPECT_GT(zolt::test::changed_in(bare_expert, bare_closed, 0, 0, S::BS_W_TL, S::BS_H_TL), 1000) << "the two top-left tiles";
  // Closed, the expert group's area shows its background alone; shown, its controls over the
  // other tile.
  const S::Area x = S::EXPERT;
  EXPECT_EQ(zolt::test::changed_in(closed, bare_closed, x.x, x.y, x.x + x.w, std::min(x.h, S::BS_H_TL)), 0);
  EXPECT_GT(zolt::test::changed_in(expert, bare_expert, x.x, x.y, x.x + x.w, x.y + x.h), 1000);
  for (const S::Pt& p : {S::PATH_SER_12, S::PATH_SER_GLOBAL, S::PATH_SER_34, S::PATH_DISPLAY, S::BLOCK_SRC, S::BLOCK_EF_ATK,
                         S::BLOCK_EG_DENS}) {
    EXPECT_GT(zolt::test::changed_in(expert, bare_expert, x.x + p.x - 4, p.y - 4, x.x + p.x + 4, p.y + 4), 0) << p.x << "," << p.y;
  }
  // Below the top row the click changed nothing (outside the scopes).
  long below = 0;
  for (int yy = S::CG_H_TEMPO; yy < 504; ++yy) {
    for (int xx = 0; xx < 751; ++xx) {
      const bool on_scope = std::any_of(scopes.begin(), scopes.end(), [&](const auto& a) { return a.holds(xx, yy); });
      if (!on_scope) below += closed.at(xx, yy) != expert.at(xx, yy);
    }
  }
  EXPECT_EQ(below, 0);
  // Every band, global and tempo control drawn over its background, in more than one colour.
  for (const zolt::test::ShotBox& c : control_boxes()) {
    EXPECT_GT(zolt::test::changed_in(closed, bare_closed, c.x, c.y, c.x + c.w, c.y + c.h), 0) << c.x << "," << c.y;
    EXPECT_GT(zolt::test::colours_in(closed, c.x, c.y, c.x + c.w, c.y + c.h), 1) << c.x << "," << c.y;
  }
  for (const zolt::test::ShotBox& a : scopes) {
    EXPECT_GT(zolt::test::colours_in(closed, a.x, a.y, a.x + a.w, a.y + a.h), 1) << "scope at " << a.x << "," << a.y;
  }
  EXPECT_GT(zolt::test::colours_in(closed, 0, 0, 751, 504), 200) << "no flat fill";
}

// The parameter pane's readouts, with band 1's drive in focus after a drag: the name reads light
// on a dark strip, value and unit dark on a lit one (not the plate's colour), and the plate shows
// between the strips and its right and bottom edges.
TEST(FourbrineEd2Bundles, TheParameterReadoutsReadAsDisplaysClearOfThePlatesEdges) {
  const std::string dir = zolt::test::make_temp_dir("fourb2readouts");
  auto world = open_world(Form::AU);
  ASSERT_NE(world, nullptr);
  std::string err;
  ASSERT_TRUE(world->run_gui_script("down 37 420\ndrag 37 400\nup 37 400\nwait 200\nshot " + dir + "/focus.png\n", err))
      << err;
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/focus.png");
  ASSERT_EQ(shot.w, 751);
  const auto lum = [&](int x, int y) {
    const uint32_t c = shot.at(x, y);
    return (int((c >> 16) & 0xFF) * 299 + int((c >> 8) & 0xFF) * 587 + int(c & 0xFF) * 114) / 1000;
  };
  // The pixels of a strip darker than dark and lighter than light.
  const auto count = [&](const S::Area& a, int dark, int light, int& n_dark, int& n_light) {
    n_dark = n_light = 0;
    for (int y = S::EDIT.y + a.y + 2; y < S::EDIT.y + a.y + a.h - 4; ++y) {
      for (int x = S::EDIT.x + a.x + 2; x < S::EDIT.x + a.x + a.w - 4; ++x) {
        n_dark += lum(x, y) < dark;
        n_light += lum(x, y) > light;
      }
    }
  };
  int dark = 0, light = 0;
  count(S::EDIT_NAME_TB, 60, 110, dark, light);
  EXPECT_GT(dark, 1000) << "the name's strip is dark";
  EXPECT_GT(light, 40) << "its text light";
  for (const S::Area& a : {S::EDIT_VAL_TB, S::EDIT_UNIT_TB}) {
    count(a, 100, 170, dark, light);
    EXPECT_GT(light, 500) << a.x << ": the strip is lit";
    EXPECT_GT(dark, 5) << a.x << ": its text dark";
  }
  // Lit, but not the plate's sand: greener than it is red.
  const uint32_t lit = shot.at(S::EDIT.x + S::EDIT_VAL_TB.x + 4, S::EDIT.y + S::EDIT_VAL_TB.y + 3);
  EXPECT_GT(int((lit >> 8) & 0xFF), int((lit >> 16) & 0xFF) + 5) << std::hex << lit;
  // The plate between the strips and its edges: as at its left margin on the same row.
  const auto plate_like = [&](int x, int y) {
    const uint32_t a = shot.at(x, y), b = shot.at(S::EDIT.x + 7, y);
    for (int sh : {0, 8, 16}) {
      if (std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > 12) return false;
    }
    return true;
  };
  const int mid_y = S::EDIT.y + S::EDIT_NAME_TB.y + S::EDIT_NAME_TB.h / 2;
  EXPECT_TRUE(plate_like(S::EDIT.x + S::EDIT_NAME_TB.x + S::EDIT_NAME_TB.w - 1, mid_y)) << "right of the name";
  const int below_y = S::EDIT.y + S::EDIT_VAL_TB.y + S::EDIT_VAL_TB.h - 1;
  EXPECT_TRUE(plate_like(S::EDIT.x + S::EDIT_VAL_TB.x + 40, below_y)) << "below the value";
}

// Both editions of the form in one process, as a host loads them side by side: each opens its own
// editor and takes a right press on band 1's cutoff knob (at 37, 136 in the first edition's band,
// band 1 below the top 240 pixels; at 29, 118 in the second's).
TEST_P(FourbrineEd2, BothEditionsOpenTheirOwnEditorsInOneProcess) {
  const bool au = GetParam() == Form::AU;
  const S::Area band_1 = S::band(0);
  zolt::fxh::expect_editions_side_by_side(
      {au ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE, 560, 560, 37, 240 + 136, GetParam()},
      {au ? FOURBRINE_AU_2_BUNDLE : FOURBRINE_VST_2_BUNDLE, S::W_TOTAL, S::H_TOTAL, band_1.x + 29,
       band_1.y + 118, GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EachForm, FourbrineEd2, testing::Values(Form::AU, Form::VST2),
                         [](const testing::TestParamInfo<Form>& i) { return i.param == Form::AU ? "AU" : "VST2"; });

// Neither VST 2 bundle holds Audio Unit code, in its whole symbol table.
TEST(FourbrineEd2Bundles, VstsHoldNoAudioUnitCode) {
  for (const char* bundle : {FOURBRINE_VST_BUNDLE, FOURBRINE_VST_2_BUNDLE}) {
    EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(std::string(bundle) + "/Contents/MacOS/Fourbrine"));
  }
}
