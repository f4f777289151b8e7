// Sanguel AU 2 as hosts drive it: its identity and skin, the same samples as the first edition
// for the same input and state, states crossing between the editions both ways (the first
// edition in the headless host as its own program), the validation run, the stored screenshot,
// the selectors' and preset keys' animations on the test clock and a knob drag heard as one host
// gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EditionsInOneProcess.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

// In window pixels: the Amount knob (effect group at (0, 54)).
constexpr int AMOUNT_X = 113, AMOUNT_Y = 54 + 45;

std::unique_ptr<zolt::fxh::World> open_world() {
  auto world = zolt::fxh::make_world(Form::AU);
  std::string err;
  EXPECT_TRUE(world->open({.bundle = ZOLT_SANGUEL_AU_2_BUNDLE}, err)) << err;
  return world;
}

// One run of the headless host on a bundle: a second of a 1 kHz sine through it, written to
// out, with the given extra arguments.
ProgramRun host(const char* bundle, const std::string& out, std::vector<std::string> extra) {
  std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, bundle, "--sine", "1000", "--level", "0.1", "--seconds", "1",
                                   "--out", out};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return run_argv(argv);
}

TEST(SanguelAu2, CarriesItsOwnSkinUnderTheFirstEditionsIdentity) {
  namespace fs = std::filesystem;
  const fs::path res = fs::path(ZOLT_SANGUEL_AU_2_BUNDLE) / "Contents/Resources";
  int apic = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(res / "apic2")) apic += e.path().extension() == ".apic";
  EXPECT_EQ(apic, 181);
  for (const char* name : {"apic2/bkg_23.apic", "apic2/font_03.apic", "apic2/font_04.apic", "apic2/kn_26_96.apic"}) {
    EXPECT_TRUE(fs::is_regular_file(res / name)) << name;
  }
  EXPECT_FALSE(fs::exists(res / "apic2/bkg_26.apic"));
  const std::string plist = zolt::test::read_all(std::string(ZOLT_SANGUEL_AU_2_BUNDLE) + "/Contents/Info.plist");
  const std::string first = zolt::test::read_all(std::string(ZOLT_SANGUEL_AU_BUNDLE) + "/Contents/Info.plist");
  EXPECT_EQ(plist, first);
  auto world = open_world();
  const std::vector<zolt::fxh::Param> params = world->params();
  ASSERT_EQ(params.size(), 12u);
  EXPECT_EQ(params[2].name, "Amount");
}

// The same input and settings render the same samples through either edition, and a state saved
// by one edition restores in the other to the same samples again.
TEST(SanguelAu2, RendersAsTheFirstEditionAndStatesCrossBothWays) {
  const std::string dir = zolt::test::make_temp_dir("sang2x");
  const std::vector<std::string> set = {"--set", "2=0.7203", "--set", "4=0.3", "--set", "11=0.4", "--set", "6=0.6"};
  std::vector<std::string> save1 = set, save2 = set;
  save1.insert(save1.end(), {"--save", dir + "/s1.aupreset"});
  save2.insert(save2.end(), {"--save", dir + "/s2.aupreset"});
  ProgramRun r = host(ZOLT_SANGUEL_AU_BUNDLE, dir + "/a1.wav", save1);
  ASSERT_EQ(r.status, 0) << r.output;
  r = host(ZOLT_SANGUEL_AU_2_BUNDLE, dir + "/a2.wav", save2);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string a1 = zolt::test::read_all(dir + "/a1.wav");
  ASSERT_GT(a1.size(), 44100u);
  EXPECT_EQ(zolt::test::read_all(dir + "/a2.wav"), a1);
  // The first edition's state in the second, the second's in the first.
  r = host(ZOLT_SANGUEL_AU_2_BUNDLE, dir + "/b2.wav", {"--restore", dir + "/s1.aupreset"});
  ASSERT_EQ(r.status, 0) << r.output;
  r = host(ZOLT_SANGUEL_AU_BUNDLE, dir + "/b1.wav", {"--restore", dir + "/s2.aupreset"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(zolt::test::read_all(dir + "/b2.wav"), a1);
  EXPECT_EQ(zolt::test::read_all(dir + "/b1.wav"), a1);
}

TEST(SanguelAu2, ValidationRun) {
  for (double rate : zolt::fxh::RATES) {
    zolt::fxh::Setup s;
    s.bundle = ZOLT_SANGUEL_AU_2_BUNDLE;
    s.rate = rate;
    const zolt::fxh::Report r = zolt::fxh::run_validation(Form::AU, s, rate);
    zolt::fxh::expect_valid(r);
    EXPECT_EQ(r.params, 12);
  }
}

// Regenerate with scripts/make-goldens.sh after a deliberate change of the editor's look.
TEST(SanguelAu2, LooksAsStored) {
  const std::string dir = zolt::test::make_temp_dir("sang2shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(SANGUEL_2_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 2u);
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(SANGUEL_2_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  ASSERT_EQ(shot.w, 642);
  ASSERT_EQ(shot.h, 130);
  const zolt::test::Shot bare = zolt::test::bare_window(SANGUEL_2_SKIN_DIR, {{"bkg_23", 0, 0}}, shot.w, shot.h);
  // Every knob, the selectors, the waveform switch, a preset key, the store key, the fade knob
  // and the setup button are drawn over the background.
  const int at[][2] = {{68, 99},  {AMOUNT_X, AMOUNT_Y}, {172, 99}, {217, 99}, {372, 99}, {418, 99}, {464, 99},
                       {523, 99}, {569, 99},            {611, 95}, {278, 23}, {260, 90}, {419, 22}, {491, 24},
                       {551, 31}, {100, 45}};
  for (const auto& p : at) {
    EXPECT_GT(zolt::test::changed_in(shot, bare, p[0] - 4, p[1] - 4, p[0] + 4, p[1] + 4), 0) << p[0] << "," << p[1];
  }
}

// A box of the window (x1, y1 inclusive, x2, y2 exclusive), and its pixels in a shot.
struct Box {
  int x1, y1, x2, y2;
};
std::vector<uint32_t> pixels_in(const zolt::test::Shot& shot, const Box& b) {
  std::vector<uint32_t> px;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) px.push_back(shot.at(x, y));
  return px;
}

// A click at (x, y) on the test clock, the box shot before it and every step_ms after it, count
// times; the first of the series is the box before the click.
std::vector<std::vector<uint32_t>> box_after_click(int x, int y, const Box& box, int step_ms, int count) {
  const std::string dir = zolt::test::make_temp_dir("sang2anim");
  std::string script = "wait 200\nshot " + dir + "/s0.png\nclick " + std::to_string(x) + " " + std::to_string(y) + "\n";
  for (int i = 1; i <= count; ++i) script += "wait " + std::to_string(step_ms) + "\nshot " + dir + "/s" + std::to_string(i) + ".png\n";
  auto world = open_world();
  std::string err;
  EXPECT_TRUE(world->run_gui_script(script, err)) << err;
  std::vector<std::vector<uint32_t>> series;
  for (int i = 0; i <= count; ++i) series.push_back(pixels_in(zolt::test::read_shot(dir + "/s" + std::to_string(i) + ".png"), box));
  return series;
}

// A click on the routing or the tempo-unit selector runs it from "ff_04_4" to "ff_04_0" in 0.1 s:
// the box shows at least two pictures in between, then the end picture from 0.08 to 0.12 s on.
TEST(SanguelAu2, SelectorsAnimateToTheirOtherEndInATenthOfASecond) {
  struct Case {
    const char* what;
    int x, y;
  };
  // Group origin plus place: the delay group at (494, 54), the tempo group at (254, 0).
  const Case cases[] = {{"routing", 494 + 117, 54 + 41}, {"time unit", 254 + 24, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto series = box_after_click(c.x, c.y + 3, {c.x - 7, c.y - 6, c.x + 8, c.y + 12}, 10, 25);
    const std::vector<uint32_t>& before = series.front();
    const std::vector<uint32_t>& after = series.back();
    ASSERT_TRUE(before != after) << "the click changed nothing";
    std::size_t done = 1;
    while (done < series.size() && series[done] != after) ++done;
    EXPECT_GE(done, 8u) << "at its end too early";
    EXPECT_LE(done, 12u) << "at its end too late";
    for (std::size_t i = done; i < series.size(); ++i) EXPECT_TRUE(series[i] == after) << i * 10 << " ms";
    std::vector<std::vector<uint32_t>> between;
    for (std::size_t i = 1; i < done; ++i) {
      if (series[i] != before && series[i] != after && std::find(between.begin(), between.end(), series[i]) == between.end()) {
        between.push_back(series[i]);
      }
    }
    EXPECT_GE(between.size(), 2u) << "no animation through the frames in between";
  }
}

// A click on a preset key flashes it for 1 s: lit within 0.1 s, its series' last picture held over the
// middle of the second (0.4 to 0.6 s) and not near its ends, back to rest from 1.05 s.
TEST(SanguelAu2, APresetKeyFlashesForOneSecond) {
  constexpr int X = 402 + 33, Y = 22;  // preset key 2
  const auto series = box_after_click(X, Y, {X - 6, Y - 6, X + 7, Y + 7}, 50, 26);
  const std::vector<uint32_t>& rest = series.front();
  const std::vector<uint32_t>& peak = series[10];
  for (std::size_t i = 2; i <= 18; ++i) EXPECT_TRUE(series[i] != rest) << i * 50 << " ms";
  for (std::size_t i = 8; i <= 12; ++i) EXPECT_TRUE(series[i] == peak) << i * 50 << " ms";
  for (std::size_t i : {1u, 2u, 3u, 4u, 16u, 17u, 18u, 19u}) EXPECT_TRUE(series[i] != peak) << i * 50 << " ms";
  for (std::size_t i = 21; i < series.size(); ++i) EXPECT_TRUE(series[i] == rest) << i * 50 << " ms";
}

// A memory stored from the sound played and recalled with the preset fade (1 s as the editor
// opens): the headless host plays a 1 kHz sine shifted by +100 Hz (Amount 0.7203) and its GUI
// script stores that into memory 4, recalls the factory program 0 (no shift), then memory 4
// again. Over the fade the output's frequency, from its zero crossings in 0.1 s steps, climbs
// from 1000 Hz to 1100 Hz in every step for a second.
TEST(SanguelAu2, AStoredMemoryIsRecalledWithItsFade) {
  constexpr int SEG = 4410;  // 0.1 s: the render of a segment is its time on the test clock
  constexpr int NBR_SEG = 16;
  const std::string store = zolt::fxh::click_script(402 + 89, 24 + 6);
  const std::string mem_4 = zolt::fxh::click_script(402 + 65, 22);
  const std::string prog_0 = zolt::fxh::click_script(402 + 17, 22);
  std::string script = "wait 100\n" + store + mem_4 + prog_0 + "wait 1500\nrender " + std::to_string(SEG) + "\n" +
                       mem_4.substr(0, mem_4.find("wait"));
  for (int i = 1; i < NBR_SEG; ++i) script += "render " + std::to_string(SEG) + "\n";
  const std::string dir = zolt::test::make_temp_dir("sang2fade");
  zolt::test::write_all(dir + "/gui.txt", script);
  const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, ZOLT_SANGUEL_AU_2_BUNDLE, "--rate", "44100", "--sine", "1000",
                                   "--level", "0.1", "--set", "2=0.7203009", "--gui-script", dir + "/gui.txt",
                                   "--frames", "0", "--out", dir + "/out.wav"},
                                  {"HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config", "XDG_STATE_HOME=" + dir + "/state",
                                   "XDG_DATA_HOME=" + dir + "/data"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<float> x = zolt::test::read_first_channel(dir + "/out.wav");
  ASSERT_EQ(x.size(), std::size_t(NBR_SEG * SEG));
  std::vector<double> freq;
  for (int i = 0; i < NBR_SEG; ++i) {
    freq.push_back(44100 / dsptest::mean_period_from_crossings(x.data() + i * SEG + SEG / 4, long(3 * SEG / 4)));
  }
  // Still where it was in the 0.1 s before the fade's first tick; then climbing in every step of
  // the fade's second; arrived from 1.2 s.
  for (int i : {0, 1}) EXPECT_NEAR(freq[std::size_t(i)], 1000, 1) << "the factory program 0 was not recalled";
  for (int i = 2; i <= 11; ++i) {
    EXPECT_GT(freq[std::size_t(i)], freq[std::size_t(i - 1)] + 0.5) << i;
    EXPECT_LT(freq[std::size_t(i)], 1099) << i;
  }
  for (int i = 12; i < NBR_SEG; ++i) EXPECT_NEAR(freq[std::size_t(i)], 1100, 1) << "memory 4 did not hold the shifted sound";
}

// A drag of the Amount knob is one host gesture on parameter 2: begin, values, end.
TEST(SanguelAu2, KnobDragIsOneHostGesture) {
  auto world = open_world();
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(AMOUNT_X, AMOUNT_Y, -40), err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 2);
}

// The setup button opens the setup menu; its product entry opens the maker's page for Sanguel,
// with the first edition's numbers.
TEST(SanguelAu2, TheSetupMenuOpensTheProductPage) {
  auto world = open_world();
  std::string err;
  platform::cocoa::take_menu_runs();
  const std::string click = zolt::fxh::click_script(82 + 20, 38 + 7);
  ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_FALSE(runs.empty()) << "no menu";
  zolt::test::FakeOpener opener;
  ASSERT_TRUE(world->run_gui_script("menu Product info...\n" + click, err)) << err;
  const std::string url = opener.wait_url();
  const std::string suffix = "/jump.php?type=product&productid=32&version=322&skin=0";
  ASSERT_GE(url.size(), suffix.size()) << url;
  EXPECT_EQ(url.substr(url.size() - suffix.size()), suffix) << url;
}

}  // namespace

// Both editions in one process, as a host loads them side by side (the press in each window's
// middle).
TEST(SanguelAu2, BothEditionsOpenTheirOwnEditorsInOneProcess) {
  zolt::fxh::expect_editions_side_by_side({ZOLT_SANGUEL_AU_BUNDLE, 380, 450, 190, 225},
                                          {ZOLT_SANGUEL_AU_2_BUNDLE, 642, 130, 321, 65});
}

