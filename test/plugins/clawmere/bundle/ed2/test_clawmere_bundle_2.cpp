// The second-edition deliverables, Clawmere AU 2 and Clawmere VST 2, as hosts drive them: their
// identity and resources, the same samples as the first edition for the same input and state,
// states crossing between the editions, the first edition's golden renders, state round trips
// and bad states refused, the validation run, the render with the meters running, the stored
// screenshots, and the editor by GUI script (a knob drag, the right-drag mirrors, a memory
// recalled with its fade, the web entry). Both editions carry one name and identifier, so this
// process opens the second edition alone; the first edition's part runs in a child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClawmereSettings.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/BundleSymbols.h"
#include "support/AllocCounter.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/GoldenFigures.h"
#include "support/InChild.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/BundleChecks.h"
#include "support/effect/Checks.h"
#include "support/effect/EditionChecks.h"
#include "support/effect/EditionsInOneProcess.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Validation.h"
#include "support/effect/Vst2Chunks.h"

using clm_bundle::RATE;
using zolt::fxh::Form;

namespace {

// Window pixels (the master group starts 53 pixels down, the band strips 114 apart).
constexpr int MASTER_TOP = 53;
constexpr int CHARACTER_X = 177, CHARACTER_Y = 136 + MASTER_TOP;  // band 1's, parameter 12
constexpr int DIST_AMNT_X = 177, DIST_AMNT_Y = 197 + MASTER_TOP;  // band 1's, parameter 14
constexpr int NEEDLE_X = 180, NEEDLE_Y = 118 + MASTER_TOP;        // band 1's needle's hot spot
constexpr int STEREO_BOOST_X = 112 + 8, STEREO_BOOST_Y = 188 + MASTER_TOP + 8;
constexpr int LED_X[3] = {68, 120, 92}, LED_Y[3] = {44 + MASTER_TOP, 169 + MASTER_TOP, 107 + MASTER_TOP};
constexpr int PEAK_X = 126, PEAK_Y = 20 + MASTER_TOP;
constexpr int PRESET_0_X = 14 + 6, PRESET_0_Y = 16 + 6;
constexpr int STORE_X = 93, STORE_Y = 22 + 8;
constexpr int FADE_BOX_X = 135 - 12, FADE_BOX_Y = 28 + 7;
constexpr int SETUP_X = 537 + 28, SETUP_Y = 40 + 7;

constexpr int FIRST = 1, SECOND = 2;

const char* bundle_of(Form form, int edition) {
  if (edition == FIRST) return CLAWMERE_AU_BUNDLE;  // the first edition is an Audio Unit only
  return form == Form::VST2 ? CLAWMERE_VST_2_BUNDLE : CLAWMERE_AU_2_BUNDLE;
}

zolt::fxh::Setup setup_of(Form form, int edition = SECOND, double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = bundle_of(form, edition);
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, int edition = SECOND) {
  auto world = zolt::fxh::make_world(edition == FIRST ? Form::AU : form);
  std::string err;
  if (!world->open(setup_of(form, edition), err)) {
    ADD_FAILURE() << bundle_of(form, edition) << ": " << err;
    return nullptr;
  }
  return world;
}

// Every parameter at a spread of positions, four bands in use.
void move_every_param(zolt::fxh::World& w) {
  const std::vector<zolt::fxh::Param> params = w.params();
  for (std::size_t i = 0; i < params.size(); ++i) {
    const float f = 0.1f + 0.8f * float(i % 7) / 7;
    w.set_param(params[i], params[i].min_value + f * (params[i].max_value - params[i].min_value));
  }
  clm_bundle::apply(w, clm_bundle::FOUR_BANDS_DRIVEN);
}

// The normalised values of every parameter, as bytes.
std::string positions_of(zolt::fxh::World& w) {
  std::vector<float> v;
  for (const zolt::fxh::Param& p : w.params()) v.push_back((w.get_param(p) - p.min_value) / (p.max_value - p.min_value));
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(float));
}

std::vector<float> floats_of(const std::string& bytes) {
  std::vector<float> v(bytes.size() / sizeof(float));
  std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
  return v;
}

class ClawmereEd2 : public testing::TestWithParam<Form> {};

}  // namespace

// Both bundles: the first edition's identity and view factory, the second-edition skin, the
// factory bank twice; the VST 2 plug-in as a host reads it and as the foreign scanner does.
TEST(ClawmereEd2Bundles, IdentityResourcesAndTheForeignScanner) {
  namespace fs = std::filesystem;
  zolt::fxh::expect_au_effect_bundle(CLAWMERE_AU_2_BUNDLE, "Clawmere", "CocoaViewFactory_Clawmere_1_5_2");
  EXPECT_EQ(zolt::test::read_all(fs::path(CLAWMERE_AU_2_BUNDLE) / "Contents/Info.plist"),
            zolt::test::read_all(fs::path(CLAWMERE_AU_BUNDLE) / "Contents/Info.plist"));
  for (const char* bundle : {CLAWMERE_AU_2_BUNDLE, CLAWMERE_VST_2_BUNDLE}) {
    SCOPED_TRACE(bundle);
    zolt::fxh::expect_skin_and_factory_bank_twice(bundle, CLAWMERE_2_SKIN_DIR, 194,
                                                  {"bkg_24_band1.apic", "font_03.apic", "font_04.apic", "vn_04_o.apic"},
                                                  8u * 40u * 4u);
  }
  {
    zolt::fxh::Vst2Instance fx(CLAWMERE_VST_2_BUNDLE);
    const AEffect* e = fx.host.effect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->uniqueID, 1514368109);
    EXPECT_EQ(e->uniqueID, ('Z' << 24) | ('C' << 16) | ('l' << 8) | 'm');
    EXPECT_EQ(e->numParams, 40);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, 0x11);  // an editor, replacing; no program chunks
    EXPECT_EQ(fx.host.call(effGetPlugCategory), 1);
    EXPECT_EQ(fx.text(effGetEffectName), "Clawmere");
    EXPECT_EQ(fx.text(effGetProductString), "Zolt Werks Clawmere 1.52");
    EXPECT_EQ(fx.host.call(effGetVendorVersion), 0x152);
  }
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_CLAWMERE_BUNDLE, "Clawmere");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Clawmere\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\"", "has_editor=\"1\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}

// Four driven bands with oversampling and feedback render the same samples through either
// edition from the same settings (the first edition is an Audio Unit: the VST 2 form is held
// against it too).
TEST_P(ClawmereEd2, RendersTheSameSamplesAsTheFirstEdition) {
  const Form form = GetParam();
  zolt::fxh::expect_same_samples_across_editions(
      [form] { return open_world(form, FIRST); }, [form] { return open_world(form, SECOND); },
      [](zolt::fxh::World& w) { clm_bundle::apply(w, clm_bundle::FOUR_BANDS_DRIVEN); });
}

// The Audio Unit's class information saved by either edition restores in the other: the same
// parameters, the same state saved again. The VST 2 form has no first edition of its own: the
// positions an Audio Unit of the first edition has after the settings, set through the VST 2
// road, come back from its bank chunk in a new instance.
TEST_P(ClawmereEd2, AStateSavedByOneEditionRestoresInTheOther) {
  const Form form = GetParam();
  if (form == Form::AU) {
    zolt::fxh::expect_states_cross_editions([] { return open_world(Form::AU, FIRST); },
                                            [] { return open_world(Form::AU, SECOND); }, move_every_param);
    return;
  }
  const std::vector<float> first = floats_of(zolt::test::in_child([] {
    auto w = open_world(Form::AU, FIRST);
    if (!w) return std::string();
    move_every_param(*w);
    return positions_of(*w);
  }));
  ASSERT_EQ(first.size(), 40u);
  zolt::fxh::Vst2Instance a(CLAWMERE_VST_2_BUNDLE);
  for (int i = 0; i < 40; ++i) a.host.set_param(i, first[std::size_t(i)]);
  const std::string chunk = a.chunk(false);
  ASSERT_FALSE(chunk.empty());
  zolt::fxh::Vst2Instance b(CLAWMERE_VST_2_BUNDLE);
  ASSERT_TRUE(b.set_chunk(false, chunk));
  const std::vector<float> restored = b.params();
  ASSERT_EQ(restored.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_NEAR(restored[std::size_t(i)], first[std::size_t(i)], 1e-6) << i;
}

// The first edition's golden renders, through the second edition's bundle, within the same
// tolerance; those figures are written by test_clawmere_bundle alone.
TEST_P(ClawmereEd2, GoldenRendersOfTheFirstEdition) {
  for (const clm_bundle::GoldenCase& c : clm_bundle::golden_cases()) {
    SCOPED_TRACE(c.name);
    auto world = open_world(GetParam());
    ASSERT_NE(world, nullptr);
    const zolt::fxh::Channels out = clm_bundle::render_golden(*world, c);
    ASSERT_EQ(out.size(), 2u);
    zolt::test::expect_golden_figures(std::string(CLAWMERE_GOLDEN_DIR) + "/render_" + c.name + ".txt",
                                      zolt::fxh::window_figures(out, 1200), 1e-4, 1e-7, "CLAWMERE_GOLDEN_WRITE_NEVER");
  }
}

namespace {

// Every parameter moved through the VST 2 road, four bands in use, none soloed, the volumes
// high enough to be heard.
void move_all(zolt::fxh::Vst2Instance& fx) {
  for (int i = 0; i < fx.host.get_nbr_params(); ++i) fx.host.set_param(i, 0.1f + 0.8f * float(i % 7) / 7);
  for (int split = 9; split < 12; ++split) fx.host.set_param(split, 0.3f + 0.2f * float(split - 9));
  fx.host.set_param(7, 0.7f);  // Master Vol
  for (int band = 12; band < 40; band += 7) {
    fx.host.set_param(band + 4, 0.7f);  // Volume
    fx.host.set_param(band + 5, 0.0f);  // Solo
  }
}

}  // namespace

// The class information, or the bank and preset chunks, into a new instance: the same values,
// state and samples; a state cut short, overwritten or of another plug-in is refused and the
// instance keeps its values and sound.
TEST_P(ClawmereEd2, StateRoundTripAndBadStatesRefused) {
  if (GetParam() == Form::VST2) {
    zolt::fxh::expect_vst2_chunks_round_trip(CLAWMERE_VST_2_BUNDLE, move_all);
    zolt::fxh::expect_damaged_vst2_chunks_refused(CLAWMERE_VST_2_BUNDLE, move_all);
    return;
  }
  zolt::fxh::RoundTripOptions options;
  options.settle_restored = true;
  zolt::fxh::expect_state_round_trip(Form::AU, setup_of(Form::AU), options);
  auto world = open_world(Form::AU);
  ASSERT_NE(world, nullptr);
  clm_bundle::expect_bad_states_refused(*world);
}

// At every rate, with the first edition's options.
TEST_P(ClawmereEd2, ValidationRun) {
  for (double rate : zolt::fxh::RATES) {
    SCOPED_TRACE(rate);
    const zolt::fxh::ValidationOptions options = clm_bundle::validation_options();
    const zolt::fxh::Report r = zolt::fxh::run_validation(GetParam(), setup_of(GetParam(), SECOND, rate), rate, options);
    zolt::fxh::expect_valid(r, options);
    EXPECT_EQ(r.params, 40);
    EXPECT_GT(r.saved_and_restored, 0);
  }
}

// Four driven bands, the editor open with its needles, LEDs and peak diode polling between the
// blocks, an automation in each block of a size that changes: nothing allocates in the render
// call, nor in the editor's ticks after the first.
TEST_P(ClawmereEd2, RendersWithTheMetersRunningWithoutAnAllocation) {
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  clm_bundle::apply(*world, clm_bundle::FOUR_BANDS_DRIVEN);
  ASSERT_TRUE(clm_bundle::set_fraction(*world, "Master Vol", 1.0f));
  std::string err;
  ASSERT_TRUE(world->open_editor(err)) << err;
  world->pump(0.1);
  world->use_input().set_noise(3, 0.5);
  ASSERT_TRUE(world->block(512));
  const zolt::fxh::Param split = clm_bundle::param_named(*world, "B2 Upper Freq");
  for (int b = 0; b < 16; ++b) {
    const float f = 0.4f + 0.02f * float(b);
    ASSERT_TRUE(world->set_param(split, split.min_value + f * (split.max_value - split.min_value), 7));
    zolt::test::AllocCounter count;
    ASSERT_TRUE(world->block(b % 2 == 0 ? 64 : 512));
    EXPECT_EQ(count.count(), 0) << "block " << b;
    zolt::test::AllocCounter ticks;
    world->pump(0.05);
    if (b > 0) { EXPECT_EQ(ticks.count(), 0) << "the editor's ticks after block " << b; }
  }
  world->close_editor();
  EXPECT_GT(zolt::fxh::rms(world->out(0), 64), 1e-3);
}

// Exactly as stored; after a deliberate change of the editor's look, run scripts/make-goldens.sh
// and look at the PNGs. The first shot is the editor as it opens (one band, silence), the second
// with four bands, the LEDs' controls up and a loud noise rendered: the needles moved, the LEDs
// and the peak diode lit.
TEST_P(ClawmereEd2, EditorLooksAsStoredWithItsNeedlesAndLeds) {
  const std::string dir = zolt::test::make_temp_dir("claw2shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(CLAWMERE_2_GOLDEN_DIR, dir, names,
                                                       GetParam() == Form::VST2 ? "shots_vst.txt" : "shots.txt");
  ASSERT_EQ(names.size(), 2u);
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  world->use_input().set_noise(3, 0.5);  // the input make-goldens.sh gives the host
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(CLAWMERE_2_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/" + names[0]);
  const zolt::test::Shot lit = zolt::test::read_shot(dir + "/" + names[1]);
  ASSERT_EQ(first.w, 609);
  ASSERT_EQ(first.h, 282);
  const std::vector<zolt::test::Tile> top = {{"bkg_24_presets", 0, 0}, {"bkg_24_edit", 239, 0}, {"bkg_24_info", 356, 0},
                                             {"bkg_24_master", 0, 53}, {"bkg_24_top", 147, 53}, {"bkg_24_band1", 147, 89}};
  std::vector<zolt::test::Tile> one = top, four = top;
  one.insert(one.end(), {{"bkg_24_tip1", 262, 89}, {"bkg_24_tip2pc", 376, 89}, {"bkg_24_tip3", 490, 89}});
  four.insert(four.end(), {{"bkg_24_band2", 262, 89}, {"bkg_24_band3", 376, 89}, {"bkg_24_band4", 490, 89}});
  const zolt::test::Shot bare_one = zolt::test::bare_window(CLAWMERE_2_SKIN_DIR, one, 609, 282);
  const zolt::test::Shot bare_four = zolt::test::bare_window(CLAWMERE_2_SKIN_DIR, four, 609, 282);
  // One band: strips 2 to 4 show their stand-ins and nothing over them.
  EXPECT_EQ(zolt::test::changed_in(first, bare_one, 262, 89, 609, 282), 0);
  // Every control drawn over its background: the master panel, the splits, each band's knobs,
  // Solo and needle, the presets, store, bank buttons, fade knob and the setup button.
  std::vector<std::pair<int, int>> at = {{35, 125}, {94, 125}, {35, 250}, {94, 188}, {35, 188}, {94, 75},
                                         {26, 61},  {120, 249}, {20, 22}, {68, 38},  {93, 22},  {184, 22},
                                         {213, 22}, {153, 31},  {SETUP_X, SETUP_Y}};
  for (int b = 0; b < 4; ++b) {
    const int dx = 114 * b;
    for (const auto& p : std::vector<std::pair<int, int>>{{177 + dx, 189}, {230 + dx, 189}, {177 + dx, 250},
                                                          {230 + dx, 250}, {230 + dx, 135}, {NEEDLE_X + dx, NEEDLE_Y - 30}}) {
      at.push_back(p);
    }
  }
  for (const auto& [x, y] : at) {
    EXPECT_GT(zolt::test::changed_in(lit, bare_four, x - 4, y - 4, x + 4, y + 4), 0) << x << "," << y;
    EXPECT_GT(zolt::test::colours_in(lit, x - 4, y - 4, x + 4, y + 4), 1) << x << "," << y;
  }
  // The needles moved off their rest with the noise; the LEDs of Tone Shape, Stereo Boost and
  // Fdbk Amnt and the peak diode lit.
  for (int b = 0; b < 4; ++b) {
    const int x = NEEDLE_X + 114 * b;
    EXPECT_GT(zolt::test::changed_in(lit, first, x - 23, NEEDLE_Y - 59, x + 23, NEEDLE_Y - 22), 20) << "needle " << b;
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(zolt::test::changed_in(lit, first, LED_X[k] - 8, LED_Y[k] - 8, LED_X[k] + 9, LED_Y[k] + 9), 10) << "LED " << k;
  }
  EXPECT_GT(zolt::test::changed_in(lit, first, PEAK_X - 10, PEAK_Y - 5, PEAK_X + 20, PEAK_Y + 10), 10);
}

// A drag of band 1's Character knob is one host gesture on parameter 12 (after the three split
// values that the opening editor sends).
TEST_P(ClawmereEd2, AKnobDragIsOneHostGesture) {
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(CHARACTER_X, CHARACTER_Y, -40), err)) << err;
  std::vector<zolt::host::HeardEvent> drag;
  for (const auto& e : world->heard()) {
    if (e.id < 9 || e.id > 11) drag.push_back(e);
  }
  zolt::fxh::expect_one_gesture(drag, 12);
}

// A right-button drag of band 1's Dist Amnt takes the other three bands' Dist Amnt along, as in
// the first edition, while the button is held (the knob glides to the pointer meanwhile, on its timer); a left
// drag moves its own parameter only. (A dragged knob keeps the pointer where the press was, so
// the release is given there.)
TEST_P(ClawmereEd2, ARightDragMirrorsToTheOtherBands) {
  const struct {
    const char* button;
    bool mirrors;
  } cases[] = {{" right", true}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto world = open_world(GetParam());
    ASSERT_NE(world, nullptr);
    const std::vector<zolt::fxh::Param> params = world->params();
    const float rest = world->get_param(params[21]);
    const std::string at = std::to_string(DIST_AMNT_X) + " " + std::to_string(DIST_AMNT_Y);
    const std::string to = std::to_string(DIST_AMNT_X) + " " + std::to_string(DIST_AMNT_Y - 50);
    std::string err;
    ASSERT_TRUE(world->run_gui_script("move " + at + "\ndown " + at + c.button + "\ndrag " + to + c.button + "\nwait 1000\nup " +
                                          at + c.button + "\nwait 100\n",
                                      err))
        << err;
    const float dragged = world->get_param(params[14]);
    EXPECT_GT(dragged, params[14].default_value);
    for (int m : {21, 28, 35}) {
      EXPECT_EQ(world->get_param(params[std::size_t(m)]), c.mirrors ? dragged : rest) << m;
    }
  }
}

// A right-drag of band 1's Dist Amnt released at once, or 20 ms after the last move, while
// the knob still glides toward the pointer: the other bands land where band 1 lands. (The
// first edition's case is in its own bundle test.)
TEST_P(ClawmereEd2, ARightDragReleasedAtOnceLeavesTheBandsTogether) {
  for (int wait_ms : {0, 20}) {
    SCOPED_TRACE(testing::Message() << "released " << wait_ms << " ms after the move");
    auto world = open_world(GetParam());
    ASSERT_NE(world, nullptr);
    const float before = world->get_param(world->params().at(14));
    std::string err;
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::right_drag_release_script(DIST_AMNT_X, DIST_AMNT_Y, -50, wait_ms), err))
        << err;
    zolt::fxh::expect_mirrors_at(*world, 14, before, {21, 28, 35});
  }
}

// A memory stored from the editor and recalled after the host moved a parameter brings it back
// over the fade time typed into the fade box: the host hears it pass through values between.
TEST_P(ClawmereEd2, AMemoryIsRecalledWithItsFade) {
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  const zolt::fxh::Param drive = clm_bundle::param_named(*world, "B1 Dist Amnt");
  ASSERT_TRUE(clm_bundle::set_fraction(*world, "B1 Dist Amnt", 0.8f));
  const float stored = world->get_param(drive);
  const auto click = [](int x, int y) { return zolt::fxh::click_script(x, y); };
  std::string err;
  ASSERT_TRUE(world->run_gui_script(click(FADE_BOX_X, FADE_BOX_Y) + "type 1\nkey return\nwait 50\n" +
                                        click(STORE_X, STORE_Y) + click(PRESET_0_X, PRESET_0_Y),
                                    err))
      << err;
  ASSERT_TRUE(clm_bundle::set_fraction(*world, "B1 Dist Amnt", 0.2f));
  const float moved = world->get_param(drive);
  world->clear_heard();
  ASSERT_TRUE(world->run_gui_script(click(PRESET_0_X, PRESET_0_Y) + "wait 1500\n", err)) << err;
  std::vector<float> heard;
  for (const auto& e : world->heard()) {
    if (e.id == drive.id && e.type == kAudioUnitEvent_ParameterValueChange) heard.push_back(e.value);
  }
  ASSERT_GE(heard.size(), 4u) << "a fade of 1 s on a 0.1 s timer";
  EXPECT_NEAR(heard.back(), stored, 1e-6);
  int between = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (i > 0) { EXPECT_GE(heard[i], heard[i - 1]) << i; }
    between += heard[i] > moved + 0.01f && heard[i] < stored - 0.01f;
  }
  EXPECT_GE(between, 3);
  EXPECT_NEAR(world->get_param(drive), stored, 1e-6);
}

// The memories are the host's program list of the VST 2 form: memory 4 of a bank chunk the
// host restores recalls the sound stored there (band 1's distortion amount), the editor opened
// after the restore or open during it.
TEST(ClawmereEd2Bundles, TheMemoriesOfARestoredBankAreTheEditors) {
  zolt::fxh::expect_memories_of_a_restored_bank(CLAWMERE_VST_2_BUNDLE, "B1 Dist Amnt",
                                                {STORE_X, STORE_Y, PRESET_0_X + 3 * 16, PRESET_0_Y});
}

// The setup button opens the setup menu; its product entry reaches the system's opener with the
// first edition's product numbers.
TEST_P(ClawmereEd2, TheWebEntryReachesTheOpener) {
  auto world = open_world(GetParam());
  ASSERT_NE(world, nullptr);
  std::string err;
  platform::cocoa::take_menu_runs();
  const std::string click = zolt::fxh::click_script(SETUP_X, SETUP_Y);
  ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
  ASSERT_FALSE(platform::cocoa::take_menu_runs().empty()) << "no menu";
  zolt::test::FakeOpener opener;
  ASSERT_TRUE(world->run_gui_script("menu Product info...\n" + click, err)) << err;
  const std::string url = opener.wait_url();
  const std::string tail = "/jump.php?type=product&productid=22&version=338&skin=0";
  ASSERT_GE(url.size(), tail.size()) << url;
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
}

INSTANTIATE_TEST_SUITE_P(EachForm, ClawmereEd2, testing::Values(Form::AU, Form::VST2),
                         [](const testing::TestParamInfo<Form>& i) { return i.param == Form::AU ? "AU" : "VST2"; });

// The VST 2 bundle holds no Audio Unit code, in its whole symbol table.
TEST(ClawmereEd2Bundles, VstHoldsNoAudioUnitCode) {
  EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(std::string(CLAWMERE_VST_2_BUNDLE) + "/Contents/MacOS/Clawmere"));
}

// Both editions in one process, as a host loads them side by side (a band knob takes the press).
TEST(ClawmereEd2Bundles, BothEditionsOpenTheirOwnEditorsInOneProcess) {
  zolt::fxh::expect_editions_side_by_side({CLAWMERE_AU_BUNDLE, 522, 400, 170, 154 + 66},
                                          {CLAWMERE_AU_2_BUNDLE, 609, 282, 177, 250});
}
