// The Fourbrine second-edition editor's side panes on its generated skin, without a host: the
// preset memories, their pictures and frames on the pixels, the fade time's format and the boxes'
// fonts, the tempo column with the expert switch, the scopes, the LFO and modulation controls'
// looks and places, the edit buttons, and the setup menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <FourbrineGui.h>
#include <GuiInfo.h>
#include <GuiPresets.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/PushButton.h"
#include "direzi/SetTimer.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "fourbrine/FourbrineDsp.h"
#include "plugins/fourbrine/gui/FourbrineLoneWidget.h"
#include "rezi/PresetManager.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "support/direzi/TestWindow.h"

using fourbrine::FourbrineDsp;

namespace {

constexpr int W = 751;
constexpr int H = 504;

using fourbrine_test::count_diff;
using fourbrine_test::Lone;
using fourbrine_test::Pixels;

// The area x, y, w, h of a drawing of width `width`.
Pixels crop(const Pixels& px, int width, int x, int y, int w, int h) {
  Pixels out;
  for (int r = y; r < y + h; ++r) out.insert(out.end(), px.begin() + r * width + x, px.begin() + r * width + x + w);
  return out;
}

// A lone control drawn anew over the black ground (frames of other hot points leave nothing).
Pixels redraw(Lone& lone) {
  lone.win._buffer.fill(zolt_test::argb(0xFF000000));
  return lone.draw();
}

// The editor drawing into a 751 x 504 window held in one tile.
struct Rig : zolt::test::EditorRig<FourbrineDsp, FourbrineGui> {
  zolt_test::TestWindow* win;
  explicit Rig(double can_tempo = 1.0,
               zolt_test::TestWindow* w = new zolt_test::TestWindow(direzi::Coord2D(100, 100), direzi::Coord2D(W, H)))
      : EditorRig("Fourbrine.component", FOURBRINE_2_SKIN_DIR, can_tempo, w), win(w) {}
  // The area x, y, w, h of the window drawn whole.
  Pixels draw(int x, int y, int w, int h) {
    win->_buffer.fill(zolt_test::argb(0xFF000000));
    win->split_redraw(direzi::Rect(0, 0, W, H));
    return crop(fourbrine_test::read_buffer(*win, W, H), W, x, y, w, h);
  }
  GuiPresets& presets() { return gui->use_gui_presets(); }
  long pic_index(const char* name_0) const { return gui->get_pic_index(name_0); }
  const void* pic_data(const char* name_0) const { return gui->get_pic(name_0).get_data(); }
};

// A lone push button showing the one picture.
Pixels draw_pic_button(const direzi::Picture& pic) {
  direzi::PushButton b;
  b.set_nbr_button_frames(1);
  b.set_button_pic(0, pic);
  b.set_box(direzi::Rect(0, 0, 17, 15));
  return Lone(b).draw();
}

// The first edition's information pane shows a generated code line in a box of its own.
template <class Info>
concept HasCodeBox = requires(Info& info) { info.use_mystical_tb(); };

}  // namespace

// Eight memories in two rows of four, 16 pixels apart, each with three frames from its own three
// pictures of the preset family (0, 2, 2); entries 8 and 9 load and save the bank; the store
// switch, the fade knob and boxes, the menu button: everything inside the 235 x 86 group.
TEST(FourbrineSidePanes2, PresetMemoriesStandInTwoRowsOfFourBeforeTheBankButtons) {
  Rig rig;
  GuiPresets& p = rig.presets();
  ASSERT_EQ(p.use_preset_mgr().get_nbr_presets(), 8);
  const direzi::Coord2D places[8] = {{4, 19}, {20, 19}, {36, 19}, {52, 19}, {4, 35}, {20, 35}, {36, 35}, {52, 35}};
  const long first = rig.pic_index("pb_95_0");
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    direzi::PushButton& b = p.use_button(i);
    EXPECT_EQ(b.get_rel_coord(), places[i]);
    EXPECT_EQ(b.get_box(), direzi::Rect(0, 0, 17, 15));
    ASSERT_EQ(b.get_nbr_button_frames(), 3);
    const int shown[3] = {0, 2, 2};
    for (int f = 0; f < 3; ++f) {
      EXPECT_EQ(b.use_button_pic(f).get_data(), rig.gui->get_pic(first + 3 * i + shown[f]).get_data()) << f;
    }
  }
  EXPECT_EQ(rig.pic_index("pb_102_2"), first + 3 * 8 - 1) << "the eighth memory's last picture";
  const struct {
    int entry;
    const char* pic_0;
    direzi::Coord2D at;
  } banks[] = {{8, "pb_104_0", {183, 20}}, {9, "pb_107_0", {183, 35}}};
  for (const auto& c : banks) {
    SCOPED_TRACE(c.pic_0);
    direzi::PushButton& b = p.use_button(c.entry);
    EXPECT_EQ(b.get_rel_coord(), c.at);
    ASSERT_EQ(b.get_nbr_button_frames(), 2);
    EXPECT_EQ(b.use_button_pic(0).get_data(), rig.pic_data(c.pic_0));
    EXPECT_EQ(b.use_button_pic(1).get_data(), rig.gui->get_pic(rig.pic_index(c.pic_0) + 1).get_data());
    EXPECT_EQ(b.get_box(), direzi::Rect(0, 0, 36, 15));
  }
  EXPECT_EQ(p.use_store_ctrl().get_rel_coord(), direzi::Coord2D(69, 21));
  EXPECT_EQ(p.use_store_ctrl().use_button_pic(1).get_data(), rig.pic_data("ff_31_1"));
  EXPECT_EQ(p.use_time_ctrl().get_rel_coord(), direzi::Coord2D(167, 34));
  EXPECT_EQ(p.use_time_tb().get_rel_coord(), direzi::Coord2D(110, 31));
  EXPECT_EQ(p.use_name_tb().get_rel_coord(), direzi::Coord2D(76, 58));
  EXPECT_EQ(p.use_name_tb().get_frame_size(), direzi::Coord2D(139, 13));
  EXPECT_EQ(p.use_time_tb().get_font_color(), 0x00FF00);
  const direzi::CtrlGroupItem& cgi = *rig.gui->use_preset_cgi();
  ASSERT_EQ(cgi.get_nbr_controls(), 15);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(&cgi.use_ctrl(i), &p.use_button(i)) << "the memories, then the banks";
  for (int i = 0; i < cgi.get_nbr_controls(); ++i) {
    const direzi::ControlInterface& c = cgi.use_ctrl(i);
    const direzi::Rect b = c.get_box();
    const direzi::Coord2D at = c.get_rel_coord();
    EXPECT_GE(at._x + b._x1, 0) << i;
    EXPECT_GE(at._y + b._y1, 0) << i;
    EXPECT_LE(at._x + b._x2, GuiConstants::CG_W_PRESETS) << i;
    EXPECT_LE(at._y + b._y2, GuiConstants::CG_H_PRESETS) << i;
  }
}

// On the pixels: a memory idle shows its first picture; pressed, in both halves of the flash,
// its third. The flash is driven by its timer's notifications from the press on.
TEST(FourbrineSidePanes2, AMemoryShowsItsFirstPictureIdleAndItsThirdInTheOtherFrames) {
  Rig rig;
  for (int i : {0, 6}) {
    SCOPED_TRACE(i);
    const direzi::PushButton& built = rig.presets().use_button(i);
    const long first = rig.pic_index("pb_95_0") + 3 * i;
    direzi::PushButton b;
    b.set_nbr_button_frames(3);
    for (int f = 0; f < 3; ++f) b.set_button_pic(f, built.use_button_pic(f));
    b.set_transition_time(0.25);
    b.set_box(built.get_box());
    Lone lone(b);
    const Pixels pic0 = draw_pic_button(rig.gui->get_pic(first));
    const Pixels pic2 = draw_pic_button(rig.gui->get_pic(first + 2));
    ASSERT_GT(count_diff(pic0, pic2), 0) << "the skin's idle and pressed pictures differ";
    EXPECT_EQ(count_diff(redraw(lone), pic0), 0) << "idle";
    for (double t : {0.01, 0.125, 0.2}) {
      direzi::Notify tick(0, t);
      b.notify(tick);
      EXPECT_EQ(count_diff(redraw(lone), pic2), 0) << "at " << t << " s, position " << b.get_anim_pos();
    }
  }
}

// The fade time shows two decimals; the boxes write in the edition's two fonts (the time in the
// LCD one, the name in the default one), both present.
TEST(FourbrineSidePanes2, TheFadeTimeHasTwoDecimalsAndTheBoxesTheirFonts) {
  Rig rig;
  GuiPresets& p = rig.presets();
  for (double t : {0.5, 2.25}) {
    p.use_time_ctrl().set_val_user(rezi::PresetTimeFaderListener::normalize_time(t), 200);
    std::string shown = p.use_time_tb().get_text();
    shown.erase(0, shown.find_first_not_of(' '));
    char want[16];
    std::snprintf(want, sizeof(want), "%.2f", t);
    EXPECT_EQ(shown, want);
  }
  auto draw_box = [&](void (GuiPresets::*init)(direzi::TextBox&), int font) {
    direzi::TextBox tb;
    (p.*init)(tb);
    if (font >= 0) tb.set_font(*rig.gui->get_font(font));
    tb.set_font_color(0xFFFFFF);
    tb.set_text("12.5 Ab");
    return Lone(tb).draw();
  };
  const struct {
    void (GuiPresets::*init)(direzi::TextBox&);
    int font, other;
  } cases[] = {{&GuiPresets::init_tb_time, GuiConstants::BAR_LCD_FONT, GuiConstants::DEFAULT_FONT},
               {&GuiPresets::init_tb_preset_name, GuiConstants::DEFAULT_FONT, GuiConstants::BAR_LCD_FONT}};
  const Pixels blank(120 * 120, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    ASSERT_NE(rig.gui->get_font(c.font), nullptr);
    const Pixels own = draw_box(c.init, -1);
    EXPECT_GT(count_diff(own, blank), 10) << "text drawn";
    EXPECT_EQ(count_diff(own, draw_box(c.init, c.font)), 0);
    EXPECT_GT(count_diff(own, draw_box(c.init, c.other)), 0);
  }
}

// The tempo column: frequency unit, time unit and expert switches at x 84, the box, the setup
// button; the expert switch is the tempo group's, so it stays on the window while the expert
// pane is hidden, in its off frame.
TEST(FourbrineSidePanes2, TheExpertSwitchStaysInTheTempoGroupWhenThePaneHides) {
  Rig rig;
  GuiTempo& t = rig.gui->use_gui_tempo();
  const direzi::CtrlGroupItem& tempo = *rig.gui->use_tempo_cgi();
  const struct {
    direzi::ControlInterface* ctrl;
    direzi::Coord2D at;
  } places[] = {{&t.use_freq_unit_ctrl(), {84, 16}},
                {&t.use_time_unit_ctrl(), {84, 33}},
                {&t.use_expert_ctrl(), {84, 70}},
                {&t.use_val_tb(), {0, 48}},
                {&rig.gui->use_gui_info().use_setup_button(), {9, 16}}};
  for (const auto& c : places) {
    EXPECT_EQ(c.ctrl->get_rel_coord(), c.at);
    EXPECT_GE(tempo.find_ctrl(*c.ctrl), 0);
  }
  EXPECT_LT(rig.gui->use_expert_cgi()->find_ctrl(t.use_expert_ctrl()), 0);
  EXPECT_EQ(t.use_val_tb().get_frame_size(), direzi::Coord2D(64, 12));
  EXPECT_EQ(t.use_val_tb().get_box(), direzi::Rect(0, 0, 64, 12));
  EXPECT_EQ(t.use_val_tb().get_font_color(), 0);
  EXPECT_EQ(t.use_expert_ctrl().use_button_pic(0).get_data(), rig.pic_data("ff_04_0"));
  EXPECT_EQ(t.use_time_unit_ctrl().use_button_pic(0).get_data(), rig.pic_data("ff_04_4"));
  EXPECT_EQ(rig.gui->use_gui_info().use_setup_button().use_button_pic(1).get_data(), rig.pic_data("pb_108_1"));

  // The switch's hit box on the window (the tempo group is at 0, 0), over the hidden pane's
  // background.
  ASSERT_EQ(rig.win->open(nullptr), 0);
  const direzi::Rect box = t.use_expert_ctrl().get_box();
  const int x = 84 + box._x1, y = 70 + box._y1, w = box._x2 - box._x1, h = box._y2 - box._y1;
  // Each change drawn once starts the switch's flip, which ends at its timer's next tick after
  // the transition.
  auto flip = [&](double val) {
    t.use_expert_ctrl().set_val_user(val, 200);
    rig.draw(x, y, w, h);
    direzi::Notify end(0, 1e9);
    t.use_expert_ctrl().notify(end);
    return rig.draw(x, y, w, h);
  };
  const Pixels on = flip(1.0);
  const Pixels off = flip(0.0);
  ASSERT_EQ(rig.gui->get_cur_expert_bkg_index(), rig.pic_index("bkg_29_1")) << "the pane is hidden";
  int bw = 0, bh = 0;
  const Pixels hidden_bkg = fourbrine_test::draw_bkg(rig.gui->get_pic("bkg_29_1"), bw, bh);
  // The rows over the 80 rows of the background (the box reaches below; count_diff compares as
  // far as the shorter goes).
  const Pixels ground = crop(hidden_bkg, bw, x, y, w, std::min(h, bh - y));
  EXPECT_GT(count_diff(off, ground), 0) << "the switch is drawn over the hidden pane";
  EXPECT_GT(count_diff(off, on), 0) << "in its other frame";
  rig.win->close();
}

// The four scopes in their groups: the parameter's 143 x 59 at 19, 22 of the edit group over its
// own screen, the modulation ones 126 x 53 over the shared one.
TEST(FourbrineSidePanes2, ScopesStandInTheirGroups) {
  Rig rig;
  FourbrineGui& g = *rig.gui;
  GuiOscilloMgr& osc = *g.use_oscillo_mgr();
  const struct {
    int scope;
    direzi::CtrlGroupItem* group;
    direzi::Coord2D at;
    int w, h;
  } cases[] = {{GuiOscilloMgr::SCOPE_PARAM, g.use_edit_cgi(), {19, 22}, 143, 59},
               {GuiOscilloMgr::SCOPE_LFO, g.use_lfo_cgi(), {43, 20}, 126, 53},
               {GuiOscilloMgr::SCOPE_EF, g.use_param_ef_cgi(), {45, 20}, 126, 53},
               {GuiOscilloMgr::SCOPE_ADSR, g.use_param_adsr_cgi(), {43, 20}, 126, 53}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    GuiOscilloMgr::Scope& s = osc.use_scope(c.scope);
    EXPECT_EQ(s.get_rel_coord(), c.at);
    EXPECT_EQ(s.get_box(), direzi::Rect(0, 0, c.w, c.h));
    EXPECT_GE(c.group->find_ctrl(s), 0);
  }
  EXPECT_NE(g.get_pic_index("os_01_s"), g.get_pic_index("os_02_s"));
}

// The LFO and modulation controls take this edition's looks at their places (a control given to
// a set-up, as every modulatable value's editor does); the copy and paste buttons theirs.
TEST(FourbrineSidePanes2, PageControlsTakeTheirLooksAndPlaces) {
  Rig rig;
  FourbrineGui& g = *rig.gui;
  GuiLfo& lfo = g.use_gui_lfo();
  GuiMod& mod = g.use_gui_mod();
  const struct {
    const char* name_0;
    std::function<void(direzi::Knob&)> setup;
    direzi::Coord2D at;
  } knobs[] = {{"lfo period", [&](direzi::Knob& k) { lfo.setup_per_ctrl(k); }, {20, 118}},
               {"lfo amplitude", [&](direzi::Knob& k) { lfo.setup_amp_ctrl(k); }, {65, 118}},
               {"lfo s&h", [&](direzi::Knob& k) { lfo.setup_sh_ctrl(k); }, {109, 118}},
               {"lfo smooth", [&](direzi::Knob& k) { lfo.setup_smooth_ctrl(k); }, {154, 118}},
               {"ef amount", [&](direzi::Knob& k) { mod.setup_ef_amt_ctrl(k); }, {88, 118}},
               {"adsr amount", [&](direzi::Knob& k) { mod.setup_adsr_amt_ctrl(k); }, {21, 118}},
               {"attack", [&](direzi::Knob& k) { mod.setup_adsr_atk_ctrl(k); }, {48, 118}},
               {"decay", [&](direzi::Knob& k) { mod.setup_adsr_dcy_ctrl(k); }, {75, 118}},
               {"sustain level", [&](direzi::Knob& k) { mod.setup_adsr_sus_lvl_ctrl(k); }, {102, 118}},
               {"sustain time", [&](direzi::Knob& k) { mod.setup_adsr_sus_time_ctrl(k); }, {129, 118}},
               {"release", [&](direzi::Knob& k) { mod.setup_adsr_rls_ctrl(k); }, {156, 118}}};
  for (const auto& c : knobs) {
    SCOPED_TRACE(c.name_0);
    direzi::Knob k;
    c.setup(k);
    EXPECT_EQ(k.get_rel_coord(), c.at);
    ASSERT_EQ(k.get_nbr_button_frames(), 1);
    EXPECT_EQ(k.use_button_pic(0).get_data(), rig.pic_data("kn_39"));
  }
  const struct {
    const char* name_0;
    std::function<void(direzi::Switch&)> setup;
    direzi::Coord2D at;
    int nbr;
    const char* pic_at_3_0;
  } switches[] = {{"waveform", [&](direzi::Switch& s) { lfo.setup_type_ctrl(s); }, {5, 19}, 10, "sw_11_2"},
                  {"ef source", [&](direzi::Switch& s) { mod.setup_ef_src_ctrl(s); }, {6, 20}, 6, "sw_19_3"},
                  {"adsr source", [&](direzi::Switch& s) { mod.setup_adsr_src_ctrl(s); }, {6, 20}, 6, "sw_19_3"}};
  for (const auto& c : switches) {
    SCOPED_TRACE(c.name_0);
    direzi::Switch s;
    c.setup(s);
    EXPECT_EQ(s.get_rel_coord(), c.at);
    ASSERT_EQ(s.get_nbr_buttons(), c.nbr);
    EXPECT_EQ(s.use_button_pic(3).get_data(), rig.pic_data(c.pic_at_3_0));
  }
  GuiEdit& edit = g.use_gui_edit();
  EXPECT_EQ(edit.use_copy_pb().get_rel_coord(), direzi::Coord2D(167, 35));
  EXPECT_EQ(edit.use_paste_pb().get_rel_coord(), direzi::Coord2D(167, 51));
  EXPECT_EQ(edit.use_copy_pb().use_button_pic(0).get_data(), rig.pic_data("pb_103_0"));
  EXPECT_EQ(edit.use_paste_pb().use_button_pic(0).get_data(), rig.pic_data("pb_105_0"));
}

// The setup menu ends with the delimiter and "Oscilloscope display", checked while the display
// is on; choosing it turns the display and the mark off, again on. No code line is shown.
TEST(FourbrineSidePanes2, TheSetupMenuEndsWithTheScopeSwitchFollowingTheDisplay) {
  static_assert(!HasCodeBox<GuiInfo>, "no generated-code box in this edition");
  Rig rig;
  GuiInfo& info = rig.gui->use_gui_info();
  GuiOscilloMgr& osc = *rig.gui->use_oscillo_mgr();
  const direzi::MenuList& root = static_cast<rezi::GuiSetupInterface&>(*rig.gui).use_setup_mgr().use_root_menu();
  const int n = root.get_size();
  ASSERT_GE(n, 2);
  EXPECT_NE(dynamic_cast<const direzi::MenuDelimiter*>(&root.use_node(n - 2)), nullptr);
  auto* item = dynamic_cast<direzi::MenuItem*>(&root.use_node(n - 1));
  ASSERT_EQ(item, &info.use_osc_item());
  EXPECT_EQ(item->get_label(), "Oscilloscope display");
  EXPECT_TRUE(item->is_checkable());
  ASSERT_TRUE(osc.is_display_enabled());
  EXPECT_TRUE(item->is_checked());
  for (bool on : {false, true}) {
    ASSERT_NE(item->use_listener(), nullptr);
    item->use_listener()->act();
    EXPECT_EQ(osc.is_display_enabled(), on);
    EXPECT_EQ(item->is_checked(), on);
  }
  EXPECT_EQ(rig.gui->use_tempo_cgi()->get_nbr_controls(), 5) << "box, three switches, setup button";
}
