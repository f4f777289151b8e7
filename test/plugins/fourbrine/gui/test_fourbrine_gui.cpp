// The Fourbrine first-edition editor on its generated skin, without a host: the picture and font
// tables, a skin lacking a picture, the window size, the two layout trees on the drawn window,
// the expert background, the host calls it ignores, opening and closing, and the widget looks
// on the pixels of lone widgets.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <FourbrineGui.h>

#include "direzi/BackgroundItem.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/MouseClick.h"
#include "direzi/Switch.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "fourbrine/gui/FourbrineSkinPos.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/WindowServer.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "support/direzi/TestWindow.h"
#include "plugins/fourbrine/gui/FourbrineLoneWidget.h"
#include "plugins/fourbrine/gui/FourbrineWindowRig.h"
#include "plugins/fourbrine/gui/FourbrinePartialSkin.h"

using fourbrine::FourbrineDsp;

namespace {

constexpr int W = 560;
constexpr int H = 560;

// The editor drawing into a window whose buffer holds the whole 560 x 560 window in one tile.
struct Rig : fourbrine_test::WindowRig {
  explicit Rig(zolt_test::TestWindow* w = new zolt_test::TestWindow(direzi::Coord2D(100, 100), direzi::Coord2D(W, H)))
      : WindowRig(FOURBRINE_SKIN_DIR, w) {}
};

using namespace fourbrine_test;

Pixels draw_ctrl(direzi::ControlInterface& ctrl) { return Lone(ctrl).draw(); }

}  // namespace

TEST(FourbrineGui, InitLoadsThe288PicturesAndThreeFontsInTableOrder) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  expect_loaded_in_table_order(gui, 288, 3);
  EXPECT_EQ(gui.get_pic_index("arw_11"), 0);
  EXPECT_EQ(gui.get_pic_index("tl_02_1"), 287);
  EXPECT_EQ(gui.get_pic_index("pb_113_1"), gui.get_pic_index("pb_113_0") + 1);
  EXPECT_EQ(gui.get_pic_index("lb_12_on_1"), gui.get_pic_index("lb_12_on_0") + 1);
  EXPECT_EQ(gui.get_pic_index("lb_12_off_1"), gui.get_pic_index("lb_12_off_0") + 1);
  EXPECT_EQ(gui.get_pic_index("kn_42_29"), gui.get_pic_index("kn_42_00") + 29);
  EXPECT_EQ(gui.get_pic_index("lb_23_on_1"), gui.get_pic_index("lb_12_off_0") + 47);
  // Hot spots come from the table.
  EXPECT_EQ(gui.get_pic("pb_120_0").get_hot(), direzi::Coord2D(-2, 0));
  EXPECT_EQ(gui.get_pic("sw_29_9").get_hot(), direzi::Coord2D(-17, -56));
}

// Any picture missing (the first, one inside a family, the last) makes the editor's first
// opening fail; the fonts missing too.
TEST(FourbrineGui, ASkinLackingOnePictureCannotInitialize) {
  for (const char* lack : {"arw_11", "kn_42_17", "lb_12_on_1", "tl_02_1", "font_05"}) {
    expect_first_opening_fails_without<FourbrineDsp, FourbrineGui>("Fourbrine.component", FOURBRINE_SKIN_DIR, lack);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle("Fourbrine.component", FOURBRINE_SKIN_DIR));
}

TEST(FourbrineGui, Is560By560BeforeAndAfterTheBuildAndBuildsOnce) {
  FourbrineGui bare;
  int w = 0, h = 0;
  bare.get_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 560560);
  bare.get_max_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 560560);
  EXPECT_EQ(bare.open(nullptr), -1) << "an editor never built does not open";
  // Without its DSP it cannot build; it stays unbuilt.
  bare.set_default_state();
  EXPECT_EQ(bare.ensure_built(), -1);
  EXPECT_FALSE(bare.is_built());
  Rig rig;
  ASSERT_TRUE(rig.gui->is_built());
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 560560);
  EXPECT_EQ(rig.win->get_size(), direzi::Coord2D(560, 560));
  EXPECT_EQ(rig.win->get_max_size(), direzi::Coord2D(560, 560));
  EXPECT_EQ(rig.gui->use_mcl().size(), std::uint64_t(FourbrineDsp::NBR_PARAM));
  rig.gui->set_default_state();
  EXPECT_EQ(rig.gui->use_bkg_root().get_coord(), direzi::Coord2D(0, 0));
  EXPECT_EQ(rig.gui->use_mcl().size(), std::uint64_t(FourbrineDsp::NBR_PARAM));
}

// Both trees laid out: the group origins, and on the drawn window every background picture at
// its origin (a pixel of each tile is the tile's own).
TEST(FourbrineGui, LayoutTreesPlaceGroupsAndBackgroundsOnTheWindow) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  struct G {
    direzi::CtrlGroupItem* cgi;
    int x, y;
  };
  const G groups[] = {{gui.use_expert_cgi(), 0, 0},       {gui.use_tempo_cgi(), 310, 0},
                      {gui.use_preset_cgi(), 402, 0},     {gui.use_edit_cgi(), 0, 85},
                      {gui.use_lfo_cgi(), 150, 85},       {gui.use_param_ef_cgi(), 281, 85},
                      {gui.use_param_adsr_cgi(), 416, 85}, {gui.use_band_cgi(0), 0, 240},
                      {gui.use_band_cgi(1), 120, 240},    {gui.use_band_cgi(2), 240, 240},
                      {gui.use_band_cgi(3), 360, 240},    {gui.use_global_cgi(), 477, 240}};
  for (const G& g : groups) EXPECT_EQ(g.cgi->get_coord(), direzi::Coord2D(g.x, g.y)) << g.x << "," << g.y;
  EXPECT_EQ(gui.use_band_cgi(4), nullptr);
  EXPECT_EQ(gui.use_band_cgi(-1), nullptr);
  EXPECT_EQ(gui.use_bkg_sub_r_b().get_coord(), direzi::Coord2D(475, 391));

  ASSERT_EQ(rig.win->open(nullptr), 0);
  const std::vector<std::uint32_t> px = rig.draw();
  std::string err;
  const std::string png = zolt::test::make_temp_dir("fourbrine_shot") + "/window.png";
  ASSERT_TRUE(platform::cocoa::write_png(png, px, W, H, err)) << err;
  std::vector<std::uint32_t> back;
  int bw = 0, bh = 0;
  ASSERT_TRUE(platform::cocoa::read_png(png, back, bw, bh, err)) << err;
  ASSERT_EQ(bw * 1000 + bh, 560560);
  if (const char* keep = std::getenv("FOURBRINE_SHOT")) platform::cocoa::write_png(keep, px, W, H, err);
  // Each tile drawn alone is that part of the window, but for the four scopes' screens drawn
  // over it and the band and global controls.
  namespace S = fourbrine_skin;
  const direzi::Rect scopes[4] = {
    direzi::Rect(S::EDIT.x + S::PARAM_SCOPE.x, S::EDIT.y + S::PARAM_SCOPE.y, S::EDIT.x + S::PARAM_SCOPE.x + S::PARAM_SCOPE.w,
                 S::EDIT.y + S::PARAM_SCOPE.y + S::PARAM_SCOPE.h),
    direzi::Rect(S::LFO.x + S::LFO_SCOPE.x, S::LFO.y + S::LFO_SCOPE.y, S::LFO.x + S::LFO_SCOPE.x + S::LFO_SCOPE.w,
                 S::LFO.y + S::LFO_SCOPE.y + S::LFO_SCOPE.h),
    direzi::Rect(S::PARAM_EF.x + S::EF_SCOPE.x, S::PARAM_EF.y + S::EF_SCOPE.y,
                 S::PARAM_EF.x + S::EF_SCOPE.x + S::EF_SCOPE.w, S::PARAM_EF.y + S::EF_SCOPE.y + S::EF_SCOPE.h),
    direzi::Rect(S::PARAM_ADSR.x + S::ADSR_SCOPE.x, S::PARAM_ADSR.y + S::ADSR_SCOPE.y,
                 S::PARAM_ADSR.x + S::ADSR_SCOPE.x + S::ADSR_SCOPE.w, S::PARAM_ADSR.y + S::ADSR_SCOPE.y + S::ADSR_SCOPE.h)};
  auto in_scope = [&scopes](int x, int y) {
    for (const direzi::Rect& r : scopes) {
      if (x >= r._x1 && x < r._x2 && y >= r._y1 && y < r._y2) return true;
    }
    return false;
  };
  std::vector<long> scope_changed(4, 0);
  struct T {
    const char* name;
    int x, y;
  };
  const T tiles[] = {{"bkg_35_0", 0, 0},  {"bkg_36", 400, 0},  {"bkg_37", 0, 85},    {"bkg_42", 0, 239},
                     {"bkg_43", 0, 292},  {"bkg_44", 0, 429},  {"bkg_45", 475, 239}, {"bkg_46", 475, 391}};
  const direzi::Rect ff = gui.get_pic("ff_45_0").get_src_clipper();
  const direzi::Rect expert_ff(GuiTempo::EXPERT_X, GuiTempo::EXPERT_Y, GuiTempo::EXPERT_X + ff._x2 - ff._x1,
                               GuiTempo::EXPERT_Y + ff._y2 - ff._y1);
  const direzi::Rect mystical(GuiInfo::MYSTICAL_X, GuiInfo::MYSTICAL_Y, GuiInfo::MYSTICAL_X + GuiInfo::MYSTICAL_W,
                              GuiInfo::MYSTICAL_Y + GuiInfo::MYSTICAL_H);
  auto in_rect = [](const direzi::Rect& r, int x, int y) { return x >= r._x1 && x < r._x2 && y >= r._y1 && y < r._y2; };
  // The path and modulation-block panes draw over the expert area.
  const direzi::Coord2D ex = gui.use_expert_cgi()->get_coord();
  const direzi::Rect expert(ex._x, ex._y, ex._x + GuiConstants::CG_W_EXPERT, ex._y + GuiConstants::CG_H_TEMPO);
  auto on_tempo_ctrl = [&](int x, int y) {
    return (x >= 310 && y < 85) || in_rect(expert_ff, x, y) || in_rect(mystical, x, y) || in_rect(expert, x, y);
  };
  long area = 0;
  long controls_drawn = 0;
  for (const T& t : tiles) {
    SCOPED_TRACE(t.name);
    int tw = 0, th = 0;
    const Pixels alone = draw_bkg(gui.get_pic(t.name), tw, th);
    area += long(tw) * th;
    long diff = 0;
    for (int y = 0; y < th; ++y) {
      for (int x = 0; x < tw; ++x) {
        const bool same = (back[std::size_t((t.y + y) * W + t.x + x)] & 0xFFFFFF) == alone[std::size_t(y * tw + x)];
        // The band and global panes draw their controls over the lower row, the tempo and
        // presets and information sections theirs over their groups, the expert switch and the
        // mystical text.
        if (t.y + y >= 240 || on_tempo_ctrl(t.x + x, t.y + y)) {
          controls_drawn += !same;
          continue;
        }
        if (!in_scope(t.x + x, t.y + y)) {
          diff += !same;
          continue;
        }
        for (int k = 0; k < 4; ++k) {
          const direzi::Rect& r = scopes[k];
          if (t.x + x >= r._x1 && t.x + x < r._x2 && t.y + y >= r._y1 && t.y + y < r._y2) scope_changed[std::size_t(k)] += !same;
        }
      }
    }
    EXPECT_EQ(diff, 0);
  }
  EXPECT_EQ(area, long(W) * H) << "the tiles cover the window";
  EXPECT_GT(controls_drawn, 5000) << "the band and global controls are drawn";
  for (int k = 0; k < 4; ++k) EXPECT_GT(scope_changed[std::size_t(k)], 100) << "scope " << k << " draws its screen";
  rig.win->close();
}

// The top-left background follows the expert pane, set once per change; the build shows
// "bkg_35_0".
// An adapter retrying a failed start sets the built editor up again (restore, init,
// set_default_state): the skin its controls draw from stays, and the window draws as before.
TEST(FourbrineGui, ASecondSetUpDrawsTheSameWindow) {
  Rig rig;
  Pixels seen[2];
  for (int setups = 1; setups <= 2; ++setups) {
    if (setups == 2) {
      rig.gui->restore();
      EXPECT_EQ(rig.gui->init(), 0);
      rig.gui->set_default_state();
    }
    ASSERT_EQ(rig.gui->open(nullptr), 0);
    seen[setups - 1] = rig.draw();
    rig.gui->close();
  }
  EXPECT_TRUE(seen[1] == seen[0]) << "the window draws differently after the second set-up";
}

TEST(FourbrineGui, ExpertSwitchSetsTheTopLeftBackgroundOncePerChange) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  const int on = gui.get_pic_index("bkg_35_0");
  const int off = gui.get_pic_index("bkg_35_1");
  EXPECT_EQ(gui.use_bkg_top_left().get_picture().get_data(), gui.get_pic(long(on)).get_data());
  EXPECT_EQ(gui.get_cur_expert_bkg_index(), -1);
  struct Step {
    bool show;
    int index;
    int changes;
  };
  // Open applies the expert switch (off).
  ASSERT_EQ(gui.open(nullptr), 0);
  EXPECT_EQ(gui.get_cur_expert_bkg_index(), off);
  EXPECT_EQ(gui.get_expert_bkg_changes(), 1);
  const Step steps[] = {{false, off, 1}, {true, on, 2}, {true, on, 2}, {false, off, 3}};
  for (const Step& s : steps) {
    rig.win->_invalid_arr.clear();
    gui.notify_show_expert_pane(s.show);
    EXPECT_EQ(gui.get_cur_expert_bkg_index(), s.index);
    EXPECT_EQ(gui.get_expert_bkg_changes(), s.changes);
    EXPECT_EQ(gui.use_bkg_top_left().get_picture().get_data(), gui.get_pic(long(s.index)).get_data());
    // The tile's own rectangle is redrawn on a change; the expert group's area (at least) every
    // time.
    long tile = 0, group = 0;
    for (const direzi::Rect& r : rig.win->_invalid_arr) {
      tile += r._x1 == 0 && r._y1 == 0 && r._x2 == 400 && r._y2 == 85;
      group += r._x1 <= 0 && r._y1 <= 0 && r._x2 >= 310 && r._y2 >= 85;
    }
    EXPECT_EQ(tile, s.changes != (&s == steps ? 1 : (&s)[-1].changes) ? 1 : 0);
    EXPECT_GE(group, 1);
  }
  gui.close();
}

// Host calls outside the parameters or the layers change nothing; set_hidden_param, update_bank
// and set_tempo run on a built editor whatever the values.
TEST(FourbrineGui, HostCallsIgnoreIndicesAndLayersOutside) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  for (int bad : {-1, 608, 609, -100000, std::numeric_limits<int>::max()}) {
    gui.set_param(bad, 0.5f, 200);
    gui.set_control_top_layer_pic(bad, 1);
  }
  for (int layer : {-1, 3, 1000}) gui.set_control_top_layer_pic(5, layer);
  gui.set_param(5, 0.5f, 200);  // an entry without control
  gui.set_hidden_param(3, 0.5f);
  gui.set_tempo(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(rig.sent.empty());
  FourbrineGui unbuilt;
  unbuilt.set_param(0, 0.5f, 200);
  unbuilt.set_tempo(120);
  unbuilt.set_control_top_layer_pic(0, 1);
  EXPECT_EQ(unbuilt.close(), 0);
}

// Opening switches the DSP's detection on, closing off; a window that does not open leaves the
// editor closed with nothing switched on; twenty cycles leave no timer behind.
TEST(FourbrineGui, OpenAndCloseSwitchDetectionAndAFailedOpenLeavesItClosed) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  dsp::ClipDetector& clip = rig.dsp->use_clip_detector();
  // Detection is on when a sample beyond full scale latches.
  auto detecting = [&clip] {
    clip.process_sample(2.0f);
    return clip.fetch_and_clear();
  };
  EXPECT_EQ(gui.close(), 0) << "closing a closed editor does nothing";
  rig.win->_open_status = -1;
  EXPECT_EQ(gui.open(nullptr), -1) << "the window's error";
  EXPECT_FALSE(gui.is_opened());
  EXPECT_FALSE(detecting());
  EXPECT_EQ(gui.close(), 0);
  EXPECT_EQ(rig.win->_nbr_close, 0);
  rig.win->_open_status = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(gui.open(nullptr), 0) << i;
    EXPECT_TRUE(gui.is_opened());
    EXPECT_TRUE(detecting());
    EXPECT_EQ(gui.open(nullptr), 0) << "an open editor stays as it is";
    EXPECT_TRUE(gui.is_opened());
    EXPECT_EQ(gui.close(), 0);
    EXPECT_FALSE(gui.is_opened());
    EXPECT_FALSE(detecting());
  }
  EXPECT_EQ(rig.win->_nbr_close, 20);
  EXPECT_TRUE(rig.win->get_timer_list().empty());
}

// The test host answers 0 to "can_resize_window": the window stays fixed.
TEST(FourbrineGui, AHostAnsweringNoResizeKeepsTheWindowFixed) {
  Rig rig;
  rig.win->set_resize_flag(true);
  ASSERT_EQ(rig.gui->open(nullptr), 0);
  EXPECT_FALSE(rig.win->can_resize());
  rig.gui->close();
}

// An instance deleted while its editor is open: the window goes first, nothing leaks.
TEST(FourbrineGui, DeletingAnOpenInstanceIsClean) {
  Rig rig;
  ASSERT_EQ(rig.gui->open(nullptr), 0);
  rig.gui.reset();
  rig.dsp.reset();
}

// Widget looks on lone widgets: the picture a position shows, drawn against a switch holding
// only that picture over the same graduation.
TEST(FourbrineGuiSkin, SwitchPositionsShowTheirFramesInTheLooksOrder) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  using Setup = void (FourbrineGui::*)(direzi::Switch&);
  struct Case {
    Setup setup;
    const char* first_0;
    int nbr;
    int pos;
    int pic;  // the picture index after the first frame
  };
  const Case cases[] = {{&FourbrineGui::setup_sw_28, "sw_28_0", 8, 5, 4},
                        {&FourbrineGui::setup_sw_28, "sw_28_0", 8, 2, 5},
                        {&FourbrineGui::setup_sw_28, "sw_28_0", 8, 6, 2},
                        {&FourbrineGui::setup_sw_29, "sw_29_0", 10, 1, 2},
                        {&FourbrineGui::setup_sw_29, "sw_29_0", 10, 9, 8},
                        {&FourbrineGui::setup_sw_29, "sw_29_0", 10, 3, 1},
                        {&FourbrineGui::setup_sw_31_122436, "sw_31_0", 3, 0, 1},
                        {&FourbrineGui::setup_sw_31_6122436, "sw_31_0", 4, 1, 1},
                        {&FourbrineGui::setup_sw_46, "sw_46_0", 3, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first_0) + " position " + std::to_string(c.pos));
    direzi::Switch sw;
    (gui.*c.setup)(sw);
    sw.set_val_auto(double(c.pos) / double(c.nbr - 1), 255);
    const Pixels shown = draw_ctrl(sw);
    auto lone = [&](int pic) {
      direzi::Switch ref;
      (gui.*c.setup)(ref);
      ref.set_nbr_buttons(1);
      ref.set_button_pic(0, gui.get_pic(long(gui.get_pic_index(c.first_0) + pic)));
      return draw_ctrl(ref);
    };
    EXPECT_EQ(count_diff(shown, lone(c.pic)), 0);
    EXPECT_GT(count_diff(shown, lone(c.pic == 0 ? 1 : 0)), 0) << "another frame looks different";
  }
}

// sw_20 and sw_21: a click in the upper half selects position 0, which shows the "_1" picture;
// the lower half position 1 with "_0".
TEST(FourbrineGuiSkin, SubTypeSwitchesTakeTheHalfClicked) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  for (const char* stem : {"sw_20", "sw_21"}) {
    SCOPED_TRACE(stem);
    for (const auto& [y, pos] : {std::pair{3, 0}, std::pair{22, 1}}) {
      direzi::Switch sw;
      FourbrineGui::CustomChecker checkers[2];
      checkers[0].set_check_rect(direzi::Rect(0, 0, 17, 14));
      checkers[1].set_check_rect(direzi::Rect(0, 15, 17, 29));
      if (std::strcmp(stem, "sw_20") == 0) {
        gui.setup_sw_20(sw, checkers);
      } else {
        gui.setup_sw_21(sw, checkers);
      }
      sw.set_val_auto(pos == 0 ? 1.0 : 0.0, 255);
      {
        Lone lone(sw);
        lone.win.click(direzi::Coord2D(45, 40 + y), direzi::MouseMessage::MouseState_MAIN);
        lone.win.click(direzi::Coord2D(45, 40 + y), direzi::MouseMessage::MouseState_RELEASED);
      }
      EXPECT_DOUBLE_EQ(sw.get_val(), pos == 0 ? 0.0 : 1.0) << "y " << y;
      const Pixels shown = draw_ctrl(sw);
      direzi::Switch ref;
      FourbrineGui::CustomChecker ref_checkers[2];
      if (std::strcmp(stem, "sw_20") == 0) {
        gui.setup_sw_20(ref, ref_checkers);
      } else {
        gui.setup_sw_21(ref, ref_checkers);
      }
      ref.set_nbr_buttons(1);
      ref.set_button_pic(0, gui.get_pic((std::string(stem) + (pos == 0 ? "_1" : "_0")).c_str()));
      EXPECT_EQ(count_diff(shown, draw_ctrl(ref)), 0) << "y " << y;
    }
  }
}

// ff_44 with false shows "ff_44_1" in state 0, with true "ff_44_0".
TEST(FourbrineGuiSkin, UnitFlipFlopOrderFollowsItsFlag) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  auto lone = [&](const char* name) {
    direzi::FlipFlop ref;
    gui.setup_ff_44(ref, true);
    ref.set_nbr_button_frames(1);
    ref.set_button_pic(0, gui.get_pic(name));
    return draw_ctrl(ref);
  };
  for (const auto& [flag, name] : {std::pair{false, "ff_44_1"}, std::pair{true, "ff_44_0"}}) {
    direzi::FlipFlop ff;
    gui.setup_ff_44(ff, flag);
    ff.set_val_auto(0.0, 255);
    const Pixels shown = draw_ctrl(ff);
    EXPECT_EQ(count_diff(shown, lone(name)), 0) << name;
    EXPECT_GT(count_diff(shown, lone(flag ? "ff_44_1" : "ff_44_0")), 0) << name;
  }
}

// Highlight top layers: kn_44 and kn_45 take "tl_01_1"/"tl_01_0", every other highlighted look
// "tl_02_1"/"tl_02_0"; slot 0 is empty and shown.
TEST(FourbrineGuiSkin, TopLayersOfTheKnobLooks) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  using Setup = void (*)(FourbrineGui&, direzi::Knob&);
  const std::pair<Setup, const char*> cases[] = {
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_44(k); }, "tl_01"},
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_45(k); }, "tl_01"},
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_46(k); }, "tl_02"},
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_42(k, true); }, "tl_02"},
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_43(k); }, "tl_02"},
    {[](FourbrineGui& g, direzi::Knob& k) { g.setup_kn_41(k); }, "tl_02"}};
  for (const auto& [setup, stem] : cases) {
    direzi::Knob k;
    setup(gui, k);
    ASSERT_EQ(k.get_top_layer_nbr_pic(), 3) << stem;
    EXPECT_EQ(k.use_top_layer_pic(0), nullptr);
    ASSERT_NE(k.use_top_layer_pic(1), nullptr);
    ASSERT_NE(k.use_top_layer_pic(2), nullptr);
    EXPECT_EQ(k.use_top_layer_pic(1)->get_data(), gui.get_pic((std::string(stem) + "_1").c_str()).get_data()) << stem;
    EXPECT_EQ(k.use_top_layer_pic(2)->get_data(), gui.get_pic((std::string(stem) + "_0").c_str()).get_data()) << stem;
    // Shown: layer 1 draws over the knob.
    k.enable_top_layer(true);
    const Pixels plain = draw_ctrl(k);
    k.set_cur_top_layer_pic(1);
    EXPECT_GT(count_diff(draw_ctrl(k), plain), 0) << stem;
  }
}

// The editor in the offscreen window server's window, as the adapters give it: twenty open and
// close cycles in a host view leave only the timers that were there before.
TEST(FourbrineGuiWindow, TwentyOpenCloseCyclesLeaveNoTimer) {
  zolt::test::EditorRig<FourbrineDsp, FourbrineGui> rig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0);
  zolt::test::HostView host(560, 560);
  const int idle_timers = zolt_event_loop_nbr_timers();
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(rig.gui->open(host.view), 0) << i;
    EXPECT_TRUE(rig.gui->is_opened());
    EXPECT_EQ(rig.gui->close(), 0);
    EXPECT_EQ(zolt_event_loop_nbr_timers(), idle_timers) << i;
  }
  // Deleted while open: the window goes first.
  ASSERT_EQ(rig.gui->open(host.view), 0);
  rig.gui.reset();
}

TEST(FourbrineGuiWindow, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  zolt::test::EditorRig<FourbrineDsp, FourbrineGui> rig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0);
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}

// Entries of the meta-control list bound by hand, as the panes bind theirs: top layers for a
// control without them (three empty, layer 0) while a skinned one keeps its own; the host's
// values and layers reach the control; open re-reads the parameter and sets the neutral value
// to its default.
TEST(FourbrineGui, BoundEntriesTakeTopLayersHostValuesAndDefaults) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  constexpr int PLAIN = 7, SKINNED = 8;  // band 0's gain and its next parameter
  direzi::Knob plain, skinned;
  gui.setup_kn_44(skinned);
  rezi::ListenerBase plain_l, skinned_l;
  plain_l.associate_param(PLAIN, rig.dsp->get_param_ref(PLAIN));
  skinned_l.associate_param(SKINNED, rig.dsp->get_param_ref(SKINNED));
  plain_l.set_host(*gui.get_host());
  skinned_l.set_host(*gui.get_host());
  gui.use_mcl()[PLAIN].connect(plain, plain_l);
  gui.use_mcl()[SKINNED].connect(skinned, skinned_l);
  gui.setup_top_layer_pic();
  ASSERT_EQ(plain.get_top_layer_nbr_pic(), 3);
  EXPECT_EQ(plain.get_cur_top_layer_pic(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plain.use_top_layer_pic(i), nullptr) << i;
  ASSERT_EQ(skinned.get_top_layer_nbr_pic(), 3);
  EXPECT_EQ(skinned.use_top_layer_pic(1)->get_data(), gui.get_pic("tl_01_1").get_data());
  gui.set_control_top_layer_pic(SKINNED, 2);
  EXPECT_EQ(skinned.get_cur_top_layer_pic(), 2);
  gui.set_control_top_layer_pic(SKINNED, 3);
  EXPECT_EQ(skinned.get_cur_top_layer_pic(), 2);
  gui.set_param(PLAIN, 0.25f, 200);
  EXPECT_DOUBLE_EQ(plain.get_val(), 0.25);
  rig.dsp->get_param_ref(PLAIN).set_val_norm(0.75f);
  ASSERT_EQ(gui.open(nullptr), 0);
  EXPECT_FLOAT_EQ(float(plain.get_val()), 0.75f);
  EXPECT_FLOAT_EQ(float(plain.get_neutral_val()), rig.dsp->get_param_ref(PLAIN).get_default_val_norm());
  EXPECT_FLOAT_EQ(float(skinned.get_neutral_val()), rig.dsp->get_param_ref(SKINNED).get_default_val_norm());
  gui.close();
  EXPECT_TRUE(rig.sent.empty()) << "host values are not sent back";
}

// Once open, redrawing the whole window (backgrounds and the scopes' screens) and the window's
// timers allocate nothing.
TEST(FourbrineGui, RedrawsAndTicksAfterOpenAllocateNothing) {
  Rig rig;
  ASSERT_EQ(rig.gui->open(nullptr), 0);
  expect_redraws_and_ticks_allocate_nothing(*rig.win, W, H);
  rig.gui->close();
}

// An LED button of number n takes its off and on pairs from "lb_<n>_off_0" and "lb_<n>_on_0":
// in each state the value picks the frame.
TEST(FourbrineGuiSkin, LedButtonsTakeTheirNumbersPairs) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  auto lone = [&](const char* name) {
    direzi::LedButton ref;
    gui.setup_lb(ref, 12);
    ref.set_nbr_button_frames(1);
    ref.set_off_button_pic(0, gui.get_pic(name));
    ref.set_on_button_pic(0, gui.get_pic(name));
    return draw_ctrl(ref);
  };
  struct Case {
    int nbr;
    direzi::LedButton::State state;
    double val;
    const char* name;
  };
  const Case cases[] = {{12, 0, 0.0, "lb_12_off_0"}, {12, 0, 1.0, "lb_12_off_1"}, {12, 1, 0.0, "lb_12_on_0"},
                        {12, 1, 1.0, "lb_12_on_1"},  {23, 1, 1.0, "lb_23_on_1"},  {17, 0, 1.0, "lb_17_off_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    direzi::LedButton lb;
    gui.setup_lb(lb, c.nbr);
    lb.set_state(c.state);
    lb.set_val_auto(c.val, 255);
    EXPECT_EQ(count_diff(draw_ctrl(lb), lone(c.name)), 0);
    EXPECT_GT(count_diff(draw_ctrl(lb), lone(c.state == 0 ? "lb_12_on_1" : "lb_12_off_0")), 0);
  }
}
