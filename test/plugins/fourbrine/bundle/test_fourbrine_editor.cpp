// The Fourbrine first-edition editor through the later effects' Audio Unit adapter in the
// headless host: it opens at 560 x 560, its screenshot is the nine background tiles laid out
// (the title tile behind the top left while the expert switch is off) with the scopes and the band and global controls drawn
// over them, and it opens and closes again and again; through both forms it looks exactly as
// stored, with the expert area off and on.
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FourbrineHarness.h"
#include "fourbrine/gui/FourbrineSkinPos.h"
#include "support/EditorShots.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_world(Form form = Form::AU) {
  return fb_bundle::open_world(form, form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE);
}

std::vector<zolt::test::Tile> tiles(const char* top_left) {
  return {{top_left, 0, 0}, {"bkg_36", 400, 0},  {"bkg_37", 0, 85},    {"bkg_42", 0, 239},
          {"bkg_43", 0, 292}, {"bkg_44", 0, 429}, {"bkg_45", 475, 239}, {"bkg_46", 475, 391}};
}

// The four scopes' screens in the window: their traces run with the clock.
std::vector<zolt::test::ShotBox> scope_screens() {
  namespace S = fourbrine_skin;
  return fb_bundle::screens_of<S::Area>(
      {{S::EDIT, S::PARAM_SCOPE}, {S::LFO, S::LFO_SCOPE}, {S::PARAM_EF, S::EF_SCOPE}, {S::PARAM_ADSR, S::ADSR_SCOPE}});
}

}  // namespace

TEST(FourbrineEditor, OpensAt560By560OnItsBackgrounds) {
  const std::string dir = zolt::test::make_temp_dir("fourbshots");
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 100\nshot " + dir + "/open.png\n", err)) << err;
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/open.png");
  ASSERT_EQ(shot.w, 560);
  ASSERT_EQ(shot.h, 560);
  if (const char* keep = std::getenv("FOURBRINE_EDITOR_SHOT")) {
    std::string e;
    platform::cocoa::write_png(keep, shot.px, shot.w, shot.h, e);
  }
  const std::string skin = std::string(FOURBRINE_AU_BUNDLE) + "/Contents/Resources/apic2";
  // Open applies the expert switch, off: the top left shows the title tile.
  const zolt::test::Shot bare = zolt::test::bare_window(skin, tiles("bkg_35_1"), shot.w, shot.h);
  // The backgrounds everywhere but on the four scopes' screens, which draw there.
  const std::vector<zolt::test::ShotBox> scopes = scope_screens();
  long diff = 0;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      const bool on_scope = std::any_of(scopes.begin(), scopes.end(), [x, y](const auto& a) { return a.holds(x, y); });
      // The band and global panes draw their controls over the lower row, the tempo and
      // presets and information sections theirs over their groups, the expert switch and the mystical
      // text.
      if (y >= 240 || (x >= 310 && y < 85) || (x >= 130 && x < 400 && y >= 60 && y < 100) ||
          (x >= 144 && x < 251 && y >= 36 && y < 50)) {
        continue;
      }
      if (!on_scope) diff += shot.at(x, y) != bare.at(x, y);
    }
  }
  EXPECT_EQ(diff, 0);
  for (const zolt::test::ShotBox& a : scopes) {
    EXPECT_GT(zolt::test::changed_in(shot, bare, a.x, a.y, a.x + a.w, a.y + a.h), 100) << a.x << "," << a.y;
  }
  EXPECT_GT(zolt::test::changed_in(shot, bare, 0, 240, 560, 560), 5000) << "the band and global controls";
  // The shot tells the expert tile from the other one.
  const zolt::test::Shot other = zolt::test::bare_window(skin, tiles("bkg_35_0"), shot.w, shot.h);
  EXPECT_NE(zolt::test::changed_in(other, bare, 0, 0, 400, 85), 0) << "the two top-left tiles differ";
}

// The mystical text stands on the title tile only: with the expert switch on, the modulation
// blocks' pane shows its own background where the text stood (107 x 14 at 144, 36) up to the
// routing buttons.
TEST(FourbrineEditor, TheMysticalTextLeavesTheExpertPaneAlone) {
  const std::string dir = zolt::test::make_temp_dir("fourbmyst");
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 100\nclick 156 81\nwait 300\nshot " + dir + "/expert.png\n", err)) << err;
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/expert.png");
  const std::string skin = std::string(FOURBRINE_AU_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(skin, tiles("bkg_35_0"), shot.w, shot.h);
  // The routing buttons begin at x 232.
  EXPECT_EQ(zolt::test::changed_in(shot, bare, 144, 36, 230, 50), 0);
}

// Regenerate with scripts/make-goldens.sh after a deliberate change of the editor's look. The
// script runs in a host process of its own, as that script runs it: the editor's mystical
// text comes from a generator of the process, which the tests before this one have moved on.
TEST(FourbrineEditor, LooksAsStoredThroughBothForms) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    const std::string dir = zolt::test::make_temp_dir("fourbgold");
    std::vector<std::string> names;
    // The VST's script names its own expert shot, stored as that form drew it. The scopes'
    // screens are compared too: their traces scroll with the host's clock, which runs with the
    // script alone, however busy the machine is.
    const std::string script =
        zolt::test::golden_script(FOURBRINE_GOLDEN_DIR, dir, names, form == Form::AU ? "shots.txt" : "shots_vst.txt");
    ASSERT_EQ(names.size(), 2u);
    zolt::test::write_all(dir + "/script.txt", script);
    const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE,
                                     "--gui-script", dir + "/script.txt", "--frames", "0"},
                                    {"HOME=" + dir, "XDG_STATE_HOME=" + dir + "/state", "XDG_CONFIG_HOME=" + dir + "/config",
                                     "XDG_DATA_HOME=" + dir + "/data"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& n : names) {
      zolt::test::expect_same_as_stored(dir + "/" + n, std::string(FOURBRINE_GOLDEN_DIR) + "/" + n);
    }
    // The click on the expert switch changed the top left: the two shots differ there only.
    const zolt::test::Shot off = zolt::test::read_shot(dir + "/" + names[0]);
    const zolt::test::Shot on = zolt::test::read_shot(dir + "/" + names[1]);
    EXPECT_GT(zolt::test::changed_in(on, off, 0, 0, 310, 85), 1000);
    EXPECT_EQ(zolt::test::changed_in(on, off, 0, 240, 560, 560), 0);
  }
}

TEST(FourbrineEditor, OpensAndClosesTwentyTimes) {
  auto world = open_world();
  std::string err;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(world->open_editor(err)) << i << ": " << err;
    world->pump(0.05);
    world->close_editor();
    world->pump(0.05);
  }
  // An editor left open goes with the instance.
  ASSERT_TRUE(world->open_editor(err)) << err;
  world->pump(0.05);
}
