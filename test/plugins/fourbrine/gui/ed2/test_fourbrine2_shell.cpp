// The Fourbrine second-edition editor's shell on its generated skin, without a host: the picture
// and font tables, a skin lacking a picture, the window size, the two layout trees, the expert
// background on the drawn window, and the widget looks on the pixels of lone widgets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <FourbrineGui.h>

#include "direzi/BackgroundItem.h"
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/MouseClick.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"
#include "fourbrine/FourbrineDsp.h"
#include "platform/cocoa/WindowServer.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "support/direzi/TestWindow.h"
#include "plugins/fourbrine/gui/FourbrineLoneWidget.h"
#include "plugins/fourbrine/gui/FourbrinePartialSkin.h"
#include "plugins/fourbrine/gui/FourbrineWindowRig.h"

using fourbrine::FourbrineDsp;

namespace {

constexpr int W = 751;
constexpr int H = 504;

using namespace fourbrine_test;

// The editor drawing into a window whose buffer holds the whole 751 x 504 window in one tile.
struct Rig : WindowRig {
  explicit Rig(zolt_test::TestWindow* w = new zolt_test::TestWindow(direzi::Coord2D(100, 100), direzi::Coord2D(W, H)))
      : WindowRig(FOURBRINE_2_SKIN_DIR, w) {}
};

// A lone control at (60, 60) of a 160 x 160 window: the second edition's widgets are larger.
Pixels draw_ctrl(direzi::ControlInterface& ctrl) { return Lone(ctrl, 160, 60).draw(); }

}  // namespace

TEST(Fourbrine2Shell, InitLoadsThe333PicturesAndTwoFontsInTableOrder) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  expect_loaded_in_table_order(gui, 333, 2);
  EXPECT_EQ(gui.get_pic_index("arw_06"), 0);
  EXPECT_EQ(gui.get_pic_index("tl_02_1"), 332);
  EXPECT_EQ(gui.get_pic_index("kn_37_127"), gui.get_pic_index("kn_37_000") + 127);
  EXPECT_EQ(gui.get_pic_index("lb_11_on_1"), gui.get_pic_index("lb_00_off_0") + 47);
  EXPECT_EQ(gui.get_pic_index("pb_102_2"), gui.get_pic_index("pb_95_0") + 23);
  EXPECT_EQ(gui.get_pic_index("sw_10_7"), gui.get_pic_index("sw_10_0") + 7);
  struct Hot {
    const char* name;
    int x, y;
  };
  const Hot hots[] = {{"sw_10_7", -113, -1}, {"sw_11_3", -16, -11}, {"sw_11_8", -1, -44}, {"pb_96_0", 0, -1},
                      {"pb_96_1", -1, -1},   {"pb_96_2", -1, 0},    {"kn_37_h", 25, -9},  {"sw_19_3", -15, -23},
                      {"sw_45_p", -1, -1},   {"sw_12_7", 13, 20},   {"tl_01_0", 5, 5}};
  for (const Hot& h : hots) EXPECT_EQ(gui.get_pic(h.name).get_hot(), direzi::Coord2D(h.x, h.y)) << h.name;
}

// Any picture missing (one no control shows, one inside the rotating series, the last) or a
// font makes the editor's first opening fail.
TEST(Fourbrine2Shell, ASkinLackingOnePictureCannotInitialize) {
  for (const char* lack : {"sw_18_0", "kn_37_064", "tl_02_1", "font_04"}) {
    expect_first_opening_fails_without<FourbrineDsp, FourbrineGui>("Fourbrine.component", FOURBRINE_2_SKIN_DIR, lack);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle("Fourbrine.component", FOURBRINE_2_SKIN_DIR));
}

TEST(Fourbrine2Shell, Is751By504BeforeAndAfterTheBuild) {
  FourbrineGui bare;
  int w = 0, h = 0;
  bare.get_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 751504);
  bare.get_max_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 751504);
  Rig rig;
  ASSERT_TRUE(rig.gui->is_built());
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 751504);
  rig.gui->get_max_window_size(w, h);
  EXPECT_EQ(w * 1000 + h, 751504);
  EXPECT_EQ(rig.win->get_size(), direzi::Coord2D(W, H));
  EXPECT_EQ(rig.win->get_max_size(), direzi::Coord2D(W, H));
  EXPECT_EQ(rig.gui->use_mcl().size(), std::uint64_t(FourbrineDsp::NBR_PARAM));
}

// The groups' origins: tempo first in the top row, the bands after an 8-pixel column; each row
// ends at the window's right edge and the rows at its bottom. The background tiles are the
// sizes of their places.
TEST(Fourbrine2Shell, LayoutTreesPlaceGroupsAndBackgrounds) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  using C = GuiConstants;
  struct G {
    direzi::CtrlGroupItem* cgi;
    int x, y, w;
  };
  const G rows[3][5] = {
    {{gui.use_tempo_cgi(), 0, 0, C::CG_W_TEMPO},
     {gui.use_expert_cgi(), 104, 0, C::CG_W_EXPERT},
     {gui.use_preset_cgi(), 516, 0, C::CG_W_PRESETS}},
    {{gui.use_edit_cgi(), 0, 86, C::CG_W_EDIT},
     {gui.use_lfo_cgi(), 206, 86, C::CG_W_LFO},
     {gui.use_param_ef_cgi(), 384, 86, C::CG_W_PARAM_EF},
     {gui.use_param_adsr_cgi(), 561, 86, C::CG_W_PARAM_ADSR}},
    {{gui.use_band_cgi(0), 8, 221, C::CG_W_BAND},
     {gui.use_band_cgi(1), 165, 221, C::CG_W_BAND},
     {gui.use_band_cgi(2), 322, 221, C::CG_W_BAND},
     {gui.use_band_cgi(3), 479, 221, C::CG_W_BAND - C::CG_W_GLOBAL_OFFSET},
     {gui.use_global_cgi(), 636, 221, C::CG_W_GLOBAL}}};
  for (const auto& row : rows) {
    int right = 0;
    for (const G& g : row) {
      if (g.cgi == nullptr) continue;
      EXPECT_EQ(g.cgi->get_coord(), direzi::Coord2D(g.x, g.y)) << g.x << "," << g.y;
      right = g.x + g.w;
    }
    EXPECT_EQ(right, W);
  }
  EXPECT_EQ(C::CG_H_TEMPO + C::CG_H_EDIT + C::CG_H_BAND, H);
  EXPECT_EQ(C::CG_W_BAND_OFFSET + 4 * C::CG_W_BAND - C::CG_W_GLOBAL_OFFSET + C::CG_W_GLOBAL, W);
  EXPECT_EQ(gui.use_band_cgi(4), nullptr);

  EXPECT_EQ(gui.use_bkg_root().get_coord(), direzi::Coord2D(0, 0));
  struct T {
    direzi::BackgroundItem* item;
    const char* name;
    int x, y, w, h;
  };
  const T tiles[] = {{&gui.use_bkg_top_left(), "bkg_29_0", 0, 0, 510, 80},
                     {nullptr, "bkg_29_1", 0, 0, 510, 80},
                     {nullptr, "bkg_30", 510, 0, 241, 80},
                     {&gui.use_bkg_main(), "bkg_31", 0, 80, 751, 424}};
  for (const T& t : tiles) {
    SCOPED_TRACE(t.name);
    if (t.item != nullptr) {
      EXPECT_EQ(t.item->get_coord(), direzi::Coord2D(t.x, t.y));
      EXPECT_EQ(t.item->get_picture().get_data(), gui.get_pic(t.name).get_data());
    }
    const direzi::Rect r = gui.get_pic(t.name).get_src_clipper();
    EXPECT_EQ(r._x2 - r._x1, t.w);
    EXPECT_EQ(r._y2 - r._y1, t.h);
  }
  // FOURBRINE_2_SHOT=file.png keeps the drawn window, open as the adapters open it.
  if (const char* keep = std::getenv("FOURBRINE_2_SHOT")) {
    ASSERT_EQ(gui.open(nullptr), 0);
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(keep, rig.draw(), W, H, err)) << err;
    gui.close();
  }
}

// show_expert_bkg on the drawn window: true shows "bkg_29_0" in the 510 x 80 top-left area and
// false "bkg_29_1", nothing else of the window changes; the same call again changes and
// invalidates nothing.
TEST(Fourbrine2Shell, ExpertBackgroundShowsInTheTopLeftAreaOncePerChange) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  ASSERT_EQ(gui.open(nullptr), 0);
  int tw = 0, th = 0;
  const Pixels tile_on = draw_bkg(gui.get_pic("bkg_29_0"), tw, th);
  ASSERT_EQ(tw * 1000 + th, 510080);
  const Pixels tile_off = draw_bkg(gui.get_pic("bkg_29_1"), tw, th);
  ASSERT_GT(count_diff(tile_on, tile_off), 1000) << "the two backgrounds differ";

  Pixels shown[2];
  for (const bool flag : {true, false}) {
    gui.show_expert_bkg(flag);
    EXPECT_EQ(gui.get_cur_expert_bkg_index(), gui.get_pic_index(flag ? "bkg_29_0" : "bkg_29_1"));
    const int changes = gui.get_expert_bkg_changes();
    rig.win->_invalid_arr.clear();
    gui.show_expert_bkg(flag);
    EXPECT_EQ(gui.get_expert_bkg_changes(), changes);
    EXPECT_TRUE(rig.win->_invalid_arr.empty()) << "a repeat invalidates nothing";
    shown[flag ? 0 : 1] = rig.draw();
  }
  long outside = 0, as_tiles = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::size_t i = std::size_t(y * W + x);
      if (x >= 510 || y >= 80) {
        outside += shown[0][i] != shown[1][i];
        continue;
      }
      const std::size_t t = std::size_t(y * 510 + x);
      as_tiles += shown[0][i] == tile_on[t] && shown[1][i] == tile_off[t];
    }
  }
  EXPECT_EQ(outside, 0);
  // Where no control draws over it, the area is the tile itself.
  EXPECT_GT(as_tiles, 510L * 80 / 2);

  // A change invalidates the tile's rectangle.
  rig.win->_invalid_arr.clear();
  gui.show_expert_bkg(true);
  long tile_rects = 0;
  for (const direzi::Rect& r : rig.win->_invalid_arr) {
    tile_rects += r._x1 == 0 && r._y1 == 0 && r._x2 == 510 && r._y2 == 80;
  }
  EXPECT_EQ(tile_rects, 1);
  gui.close();
}

// Once open, redrawing the whole window and the window's timers allocate nothing.
TEST(Fourbrine2Shell, RedrawsAndTicksAfterOpenAllocateNothing) {
  Rig rig;
  ASSERT_EQ(rig.gui->open(nullptr), 0);
  expect_redraws_and_ticks_allocate_nothing(*rig.win, W, H);
  rig.gui->close();
}

// Widget looks on lone widgets: the picture a switch position shows, drawn against a switch
// holding only that picture over the same graduation.
TEST(Fourbrine2Shell, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  zolt::test::EditorRig<FourbrineDsp, FourbrineGui> rig("Fourbrine.component", FOURBRINE_2_SKIN_DIR, 1.0);
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}

TEST(Fourbrine2Skin, SwitchPositionsShowTheirFramesInTheLooksOrder) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  using Setup = void (FourbrineGui::*)(direzi::Switch&);
  struct Case {
    Setup setup;
    const char* first_0;
    int nbr;
    int pos;
    const char* pic;
  };
  const Case cases[] = {{&FourbrineGui::setup_sw_11, "sw_11_0", 10, 2, "sw_11_6"},
                        {&FourbrineGui::setup_sw_11, "sw_11_0", 10, 3, "sw_11_2"},
                        {&FourbrineGui::setup_sw_11, "sw_11_0", 10, 5, "sw_11_3"},
                        {&FourbrineGui::setup_sw_11, "sw_11_0", 10, 6, "sw_11_5"},
                        {&FourbrineGui::setup_sw_11, "sw_11_0", 10, 9, "sw_11_9"},
                        {&FourbrineGui::setup_sw_10, "sw_10_0", 8, 7, "sw_10_7"},
                        {&FourbrineGui::setup_sw_12, "sw_12_0", 8, 3, "sw_12_3"},
                        {&FourbrineGui::setup_sw_13_122436, "sw_13_0", 3, 0, "sw_13_1"},
                        {&FourbrineGui::setup_sw_13_6122436, "sw_13_0", 4, 3, "sw_13_3"},
                        {&FourbrineGui::setup_sw_19, "sw_19_0", 6, 4, "sw_19_4"},
                        {&FourbrineGui::setup_sw_45, "sw_45_0", 3, 2, "sw_45_2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first_0) + " position " + std::to_string(c.pos));
    direzi::Switch sw;
    (gui.*c.setup)(sw);
    sw.set_val_auto(double(c.pos) / double(c.nbr - 1), 255);
    const Pixels shown = draw_ctrl(sw);
    auto lone = [&](const char* pic) {
      direzi::Switch ref;
      (gui.*c.setup)(ref);
      ref.set_nbr_buttons(1);
      ref.set_button_pic(0, gui.get_pic(pic));
      return draw_ctrl(ref);
    };
    EXPECT_EQ(count_diff(shown, lone(c.pic)), 0);
    const std::string other = std::string(c.first_0, std::strlen(c.first_0) - 1) + (c.pos == 1 ? "0" : "1");
    EXPECT_GT(count_diff(shown, lone(other == c.pic ? c.first_0 : other.c_str())), 0) << "another frame looks different";
  }
}

// ff_04 shows its five pictures in order, ff_04_inv reversed: "ff_04_4" off and "ff_04_0" on.
TEST(Fourbrine2Skin, FlipFlopFramesAndTheReversedLook) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  auto lone = [&](const char* name) {
    direzi::FlipFlop ref;
    gui.setup_ff_04(ref);
    ref.set_nbr_button_frames(1);
    ref.set_button_pic(0, gui.get_pic(name));
    return draw_ctrl(ref);
  };
  using Setup = void (FourbrineGui::*)(direzi::FlipFlop&);
  struct Case {
    Setup setup;
    double val;
    const char* name;
  };
  const Case cases[] = {{&FourbrineGui::setup_ff_04_inv, 0.0, "ff_04_4"},
                        {&FourbrineGui::setup_ff_04_inv, 1.0, "ff_04_0"},
                        {&FourbrineGui::setup_ff_04, 0.0, "ff_04_0"},
                        {&FourbrineGui::setup_ff_04, 1.0, "ff_04_4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.val));
    direzi::FlipFlop ff;
    (gui.*c.setup)(ff);
    ff.set_val_auto(c.val, 255);
    const Pixels shown = draw_ctrl(ff);
    EXPECT_EQ(count_diff(shown, lone(c.name)), 0);
    EXPECT_GT(count_diff(shown, lone(std::strcmp(c.name, "ff_04_0") == 0 ? "ff_04_4" : "ff_04_0")), 0);
  }
}

// The switches of sw_11, sw_19 and sw_45 draw copies of "tl_01_1" and "tl_01_0" with their own
// hot points; the skin's entries keep theirs. The other looks have their layers as the table
// gives them: "tl_02", "tl_01" or three empty ones, layer 0 shown.
TEST(Fourbrine2Skin, TopLayersAndTheirOwnHotPoints) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  const direzi::Coord2D skin_hot = gui.get_pic("tl_01_1").get_hot();
  struct Case {
    void (FourbrineGui::*setup)(direzi::Switch&);
    int x, y;
  };
  for (const Case& c : {Case{&FourbrineGui::setup_sw_11, -10, 11}, Case{&FourbrineGui::setup_sw_19, -17, 5},
                        Case{&FourbrineGui::setup_sw_45, -17, 5}}) {
    SCOPED_TRACE(c.x);
    direzi::Switch sw;
    (gui.*c.setup)(sw);
    ASSERT_EQ(sw.get_top_layer_nbr_pic(), 3);
    EXPECT_EQ(sw.use_top_layer_pic(0), nullptr);
    ASSERT_NE(sw.use_top_layer_pic(1), nullptr);
    ASSERT_NE(sw.use_top_layer_pic(2), nullptr);
    EXPECT_EQ(sw.use_top_layer_pic(1)->get_data(), gui.get_pic("tl_01_1").get_data());
    EXPECT_EQ(sw.use_top_layer_pic(2)->get_data(), gui.get_pic("tl_01_0").get_data());
    EXPECT_EQ(sw.use_top_layer_pic(1)->get_hot(), direzi::Coord2D(c.x, c.y));
    EXPECT_EQ(sw.use_top_layer_pic(2)->get_hot(), direzi::Coord2D(c.x, c.y));
    EXPECT_EQ(sw.get_cur_top_layer_pic(), 0);
    // On pixels the copy sits elsewhere than the skin's picture would.
    sw.enable_top_layer(true);
    sw.set_cur_top_layer_pic(1);
    const Pixels copy = draw_ctrl(sw);
    sw.set_top_layer_pic(1, gui.get_pic("tl_01_1"));
    EXPECT_GT(count_diff(copy, draw_ctrl(sw)), 0);
  }
  EXPECT_EQ(gui.get_pic("tl_01_1").get_hot(), skin_hot);
  EXPECT_EQ(gui.get_pic("tl_01_0").get_hot(), direzi::Coord2D(5, 5));

  auto layers = [&](direzi::ControlInterface& c, const char* stem) {
    SCOPED_TRACE(stem == nullptr ? "empty" : stem);
    ASSERT_EQ(c.get_top_layer_nbr_pic(), 3);
    EXPECT_EQ(c.get_cur_top_layer_pic(), 0);
    EXPECT_EQ(c.use_top_layer_pic(0), nullptr);
    if (stem == nullptr) {
      EXPECT_EQ(c.use_top_layer_pic(1), nullptr);
      EXPECT_EQ(c.use_top_layer_pic(2), nullptr);
      return;
    }
    ASSERT_NE(c.use_top_layer_pic(1), nullptr);
    EXPECT_EQ(c.use_top_layer_pic(1)->get_data(), gui.get_pic((std::string(stem) + "_1").c_str()).get_data());
    EXPECT_EQ(c.use_top_layer_pic(2)->get_data(), gui.get_pic((std::string(stem) + "_0").c_str()).get_data());
  };
  direzi::Knob kn_37, kn_39, kn_08;
  gui.setup_kn_37(kn_37);
  gui.setup_kn_39(kn_39);
  gui.setup_kn_08(kn_08);
  layers(kn_37, "tl_01");
  layers(kn_39, "tl_02");
  EXPECT_EQ(kn_08.get_top_layer_nbr_pic(), 0);
  direzi::Fader fd_28, fd_29;
  gui.setup_fd_28(fd_28);
  gui.setup_fd_29(fd_29);
  layers(fd_28, "tl_02");
  layers(fd_29, "tl_01");
  direzi::FlipFlop ff_18;
  gui.setup_ff_18(ff_18);
  layers(ff_18, nullptr);
  direzi::PushButton pb;
  gui.setup_pb_105(pb);
  layers(pb, nullptr);
  direzi::LedButton lb;
  gui.setup_lb(lb, 3);
  layers(lb, nullptr);
  direzi::Switch sw_10;
  gui.setup_sw_10(sw_10);
  layers(sw_10, nullptr);
}

// The turning knob shows 128 frames: a quarter turn draws a different frame, and its look
// draws marks the base lacks. The link indicator is a display: a click
// leaves it. The clip and activity LEDs light up.
TEST(Fourbrine2Skin, KnobFramesIndicatorAndLeds) {
  Rig rig;
  FourbrineGui& gui = *rig.gui;
  direzi::Knob a, base;
  gui.setup_kn_37(a);
  gui.setup_kn_37_base(base);
  a.set_val_auto(0.0, 255);
  const Pixels low = draw_ctrl(a);
  a.set_val_auto(0.25, 255);
  const Pixels quarter = draw_ctrl(a);
  EXPECT_GT(count_diff(low, quarter), 20);
  base.set_val_auto(0.0, 255);
  EXPECT_GT(count_diff(draw_ctrl(base), low), 0) << "the base has no marks";

  direzi::FlipFlop ff;
  gui.setup_ff_18(ff);
  EXPECT_FALSE(ff.is_enable());
  ff.set_val_auto(0.0, 255);
  {
    Lone lone(ff, 160, 60);
    lone.win.click(direzi::Coord2D(60, 60), direzi::MouseMessage::MouseState_MAIN);
    lone.win.click(direzi::Coord2D(60, 60), direzi::MouseMessage::MouseState_RELEASED);
  }
  EXPECT_DOUBLE_EQ(ff.get_val(), 0.0);

  for (const bool clip : {true, false}) {
    direzi::Diode d;
    if (clip) {
      gui.setup_clipping_led(d);
    } else {
      gui.setup_activity_led(d);
    }
    d.set_val_auto(0.0, 255);
    const Pixels dark = draw_ctrl(d);
    d.set_val_auto(1.0, 255);
    EXPECT_GT(count_diff(draw_ctrl(d), dark), 0) << (clip ? "clip" : "activity");
  }
}
