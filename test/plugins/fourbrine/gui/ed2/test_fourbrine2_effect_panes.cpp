// The Fourbrine second-edition effect page on its generated skin, without a host: which
// parameter a press and drag at a window position moves, the link indicators after the link
// notifications and a click on the global link switches, the band meters' places, the block
// selectors by click, the block boxes on the drawn window and the band input label's font.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <FourbrineGui.h>
#include <GuiModBlock.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/MouseClick.h"
#include "direzi/PersistentMouseSettings.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/MetaControl.h"
#include "plugins/fourbrine/gui/FourbrineWindowRig.h"
#include "support/EditorRig.h"
#include "sys/sys_mac/fnc.h"
#include "support/direzi/TestWindow.h"

using fourbrine::FourbrineDsp;
using M = direzi::MouseMessage;

namespace {

constexpr int W = 751;
constexpr int H = 504;
// The groups' window origins: the expert group at the top, the band row below the second row.
constexpr int EXPERT_X = 104;
constexpr int ROW3_Y = 221;
constexpr int band_x(int b) { return 8 + 157 * b; }
constexpr int GLOBAL_X = 636;

using fourbrine_test::Pixels;

// The editor drawing into a window whose buffer holds the whole 751 x 504 window in one tile.
struct Rig : fourbrine_test::WindowRig {
  explicit Rig(zolt_test::TestWindow* w = new zolt_test::TestWindow(direzi::Coord2D(W, H), direzi::Coord2D(W, H)))
      : WindowRig(FOURBRINE_2_SKIN_DIR, w) {
    EXPECT_EQ(gui->open(nullptr), 0);
  }
  ~Rig() { gui->close(); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;
  GuiBand& band(int b) { return gui->use_gui_effect().use_band(b); }
  GuiGlobal& global() { return gui->use_gui_effect().use_global(); }
  GuiModBlock& blocks() { return gui->use_gui_effect().use_gui_expert(); }
  direzi::CtrlGroupItem& expert() { return *gui->use_expert_cgi(); }
  double val(int index) { return gui->use_mcl()[std::uint64_t(index)].use_control()->get_val(); }

  // A press of the main button at a window position, a move by dx, dy in steps and the release,
  // as the window delivers them (the capturer takes the moves and the release); then the
  // dragged pot's timer, far past its follow time, lets the value settle at its target.
  void press_drag(direzi::Coord2D at, int dx, int dy) {
    direzi::PersistentMouseSettings& mouse = direzi::PersistentMouseSettings::get_instance();
    const auto behaviour = mouse.get_mouse_behaviour();
    mouse.set_mouse_behaviour(direzi::PersistentMouseSettings::MouseBehaviour_PLAIN);
    win->click(at, M::MouseState_MAIN);
    direzi::MessageHandlerInterface* dragged = win->get_mouse_capturer();
    direzi::Coord2D p = at;
    for (int k = 0; k <= 4; ++k) {
      p = direzi::Coord2D(at._x + dx * k / 4, at._y + dy * k / 4);
      direzi::MouseMove move(direzi::Rect(0, 0, W, H), p);
      if (dragged != nullptr) dragged->send_message(move);
    }
    win->click(p, M::MouseState_RELEASED);
    int timer = -1;
    if (auto* k = dynamic_cast<direzi::Knob*>(dragged)) timer = k->use_behaviour().get_timer_id();
    if (auto* f = dynamic_cast<direzi::Fader*>(dragged)) timer = f->use_behaviour().get_timer_id();
    const double t = sys::get_time_stamp();
    for (double later : {10.0, 20.0}) {
      if (timer >= 0) win->tick(timer, t + later);
    }
    mouse.set_mouse_behaviour(behaviour);
  }
  // The expert area, hidden at open, shown by a click on its switch in the tempo group.
  void show_expert() {
    if (!blocks().use_sel(0).is_shown()) click({84, 70});
    ASSERT_TRUE(blocks().use_sel(0).is_shown());
  }
  void click(direzi::Coord2D at) {
    win->click(at, M::MouseState_MAIN);
    win->click(at, M::MouseState_RELEASED);
  }
  // The indices the editor sent the host since the last clear.
  std::set<int> sent_indices() const {
    std::set<int> s;
    for (const auto& e : sent) s.insert(e.index);
    return s;
  }
};

long diff_in(const Pixels& a, const Pixels& b, int x1, int y1, int x2, int y2) {
  long n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) n += a[std::size_t(y) * W + std::size_t(x)] != b[std::size_t(y) * W + std::size_t(x)];
  }
  return n;
}

}  // namespace

// A press at the control's place in the window and a drag (up for the knobs, right for the
// delay fader) raises exactly the control's parameter, and the host hears only that index.
TEST(FourbrineEffectPanes2, APressAndDragAtAControlsPlaceMovesItsParameter) {
  struct Case {
    const char* what;
    direzi::Coord2D at;
    int dx, dy;
    int index;
  };
  const Case cases[] = {
      {"band 2 cutoff", {band_x(2) + 29, ROW3_Y + 118}, 0, -40, 244 + 92 + 1},
      {"band 2 pan", {band_x(2) + 29, ROW3_Y + 247}, 0, -40, 6 + 62 + 16},
      {"band 2 gain knob", {band_x(2) + 75, ROW3_Y + 247}, 0, -40, 6 + 62 + 1},
      {"band 2 delay fader", {band_x(2) + 52, ROW3_Y + 27}, 30, 0, 167 + 30},
      {"band 0 resonance", {band_x(0) + 75, ROW3_Y + 118}, 0, -40, 244 + 31},
      {"band 3 fatness", {band_x(3) + 121, ROW3_Y + 118}, 0, -40, 244 + 138 + 16},
      {"band 1 density", {band_x(1) + 121, ROW3_Y + 182}, 0, -40, 428 + 45 + 30},
      {"cutoff-link value", {GLOBAL_X + 78, ROW3_Y + 83}, 0, -40, 229},
      {"block 0 attack", {EXPERT_X + 105, 56}, 0, -40, 131},
  };
  Rig rig;
  rig.show_expert();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double before = rig.val(c.index);
    rig.sent.clear();
    rig.press_drag(c.at, c.dx, c.dy);
    EXPECT_GT(rig.val(c.index), before + 0.05);
    EXPECT_EQ(rig.sent_indices(), std::set<int>{c.index});
  }
  // The delay time is a fader and the band gain a knob in this edition.
  EXPECT_EQ(rig.gui->use_mcl()[167 + 30].use_control(), &rig.band(2).use_delay_ctrl());
  EXPECT_EQ(rig.gui->use_mcl()[69].use_control(), &rig.band(2).use_band_gain_ctrl());
}

// Block 3 shown by a click on its selector; its density knob (the sixth) drives 130 + 18 + 5.
TEST(FourbrineEffectPanes2, Block3DensityByClicksIs153) {
  Rig rig;
  rig.show_expert();
  rig.click({EXPERT_X + 23 + 8, 41 + 8});
  ASSERT_EQ(rig.blocks().get_cur_block(), 3);
  const double before = rig.val(153);
  rig.sent.clear();
  rig.press_drag({EXPERT_X + 248, 56}, 0, -40);
  EXPECT_GT(rig.val(153), before + 0.05);
  EXPECT_EQ(rig.sent_indices(), std::set<int>{153});
}

// A click in the middle of each selector's 16 x 16 button brings its block: two columns at x 7
// and 23, 16 pixels apart, the second column 7 pixels lower; nothing left of them answers. Each
// draws its LED.
TEST(FourbrineEffectPanes2, BlockSelectorsAnswerAtTheirPlaces) {
  Rig rig;
  rig.show_expert();
  const direzi::Coord2D places[6] = {{7, 18}, {23, 25}, {7, 34}, {23, 41}, {7, 50}, {23, 57}};
  for (int k : {5, 4, 1, 2, 0, 3}) {
    EXPECT_EQ(rig.blocks().use_sel(k).get_rel_coord(), places[k]) << k;
    rig.click({EXPERT_X + places[k]._x + 8, places[k]._y + 8});
    EXPECT_EQ(rig.blocks().get_cur_block(), k);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(rig.blocks().use_sel(j).get_val(), j == k ? 1.0 : 0.0) << k << " " << j;
  }
  // Left of the first column.
  rig.click({EXPERT_X + 3, 50 + 8});
  EXPECT_EQ(rig.blocks().get_cur_block(), 3);
  // Each draws its LED over the plate.
  const Pixels with = rig.draw();
  for (int k = 0; k < 6; ++k) rig.expert().erase(rig.blocks().use_sel(k));
  const Pixels without = rig.draw();
  for (int k = 0; k < 6; ++k) {
    const int x = EXPERT_X + places[k]._x;
    EXPECT_GT(diff_in(with, without, x, places[k]._y, x + 16, places[k]._y + 16), 20) << k;
  }
}

// The band's two indicators and the global pane's follow the link notifications (1 on, 0 off),
// on the drawn window too, and a click on the global link switches; the indicators take no
// click themselves.
TEST(FourbrineEffectPanes2, LinkIndicatorsFollowTheLinks) {
  Rig rig;
  auto delay_leds = [&](double v) {
    for (int b = 0; b < 4; ++b) EXPECT_EQ(rig.band(b).use_delay_lnk_led().get_val(), v) << b;
    EXPECT_EQ(rig.global().use_delay_lnk_led().get_val(), v);
  };
  auto cutoff_leds = [&](double v) {
    for (int b = 0; b < 4; ++b) EXPECT_EQ(rig.band(b).use_cutoff_lnk_led().get_val(), v) << b;
    EXPECT_EQ(rig.global().use_cutoff_lnk_led().get_val(), v);
  };
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(rig.band(b).use_delay_lnk_led().get_rel_coord(), direzi::Coord2D(134, 28));
    EXPECT_EQ(rig.band(b).use_cutoff_lnk_led().get_rel_coord(), direzi::Coord2D(20, 91));
    EXPECT_GE(rig.gui->use_band_cgi(b)->find_ctrl(rig.band(b).use_delay_lnk_led()), 0);
    EXPECT_GE(rig.gui->use_band_cgi(b)->find_ctrl(rig.band(b).use_cutoff_lnk_led()), 0);
  }
  // On the drawn window, once the indicators' 0.2 s transitions are over: where they stand.
  std::vector<direzi::FlipFlop*> leds{&rig.global().use_delay_lnk_led(), &rig.global().use_cutoff_lnk_led()};
  for (int b = 0; b < 4; ++b) {
    leds.push_back(&rig.band(b).use_delay_lnk_led());
    leds.push_back(&rig.band(b).use_cutoff_lnk_led());
  }
  auto settled = [&] {
    rig.draw();
    const double t = sys::get_time_stamp() + 1.0;
    for (direzi::FlipFlop* led : leds) {
      if (led->get_timer_id() >= 0) rig.win->tick(led->get_timer_id(), t);
    }
    return rig.draw();
  };
  // An indicator's 17 x 17 box at a window place.
  auto at = [](const Pixels& a, const Pixels& b, int x, int y) { return diff_in(a, b, x - 8, y - 8, x + 9, y + 9); };
  const Pixels off = settled();
  rig.gui->notify_delay_link(true);
  delay_leds(1.0);
  cutoff_leds(0.0);
  const Pixels delay_on = settled();
  for (int b = 0; b < 4; ++b) {
    EXPECT_GT(at(delay_on, off, band_x(b) + 134, ROW3_Y + 28), 10) << b;
    EXPECT_EQ(at(delay_on, off, band_x(b) + 20, ROW3_Y + 91), 0) << b;
  }
  EXPECT_GT(at(delay_on, off, GLOBAL_X + 18, ROW3_Y + 27), 10);
  EXPECT_EQ(at(delay_on, off, GLOBAL_X + 18, ROW3_Y + 47), 0);
  rig.gui->notify_freq_link(true);
  cutoff_leds(1.0);
  const Pixels both_on = settled();
  for (int b = 0; b < 4; ++b) EXPECT_GT(at(both_on, off, band_x(b) + 20, ROW3_Y + 91), 10) << b;
  EXPECT_GT(at(both_on, off, GLOBAL_X + 18, ROW3_Y + 47), 10);
  rig.gui->notify_delay_link(false);
  delay_leds(0.0);
  cutoff_leds(1.0);
  rig.gui->notify_freq_link(false);
  cutoff_leds(0.0);
  EXPECT_EQ(diff_in(settled(), off, 0, ROW3_Y, W, H), 0);

  // The global delay-link switch at 41, 27 and the cutoff-link switch at 18, 67.
  const double delay_link = rig.val(166);
  rig.click({GLOBAL_X + 41, ROW3_Y + 27});
  ASSERT_NE(rig.val(166), delay_link);
  delay_leds(rig.val(166) >= 0.5 ? 1.0 : 0.0);
  const double cutoff_link = rig.val(227);
  rig.click({GLOBAL_X + 18, ROW3_Y + 67});
  ASSERT_NE(rig.val(227), cutoff_link);
  cutoff_leds(rig.val(227) >= 0.5 ? 1.0 : 0.0);

  // A click on an indicator changes nothing.
  const double led = rig.band(1).use_delay_lnk_led().get_val();
  rig.sent.clear();
  rig.click({band_x(1) + 134, ROW3_Y + 28});
  EXPECT_EQ(rig.band(1).use_delay_lnk_led().get_val(), led);
  EXPECT_TRUE(rig.sent.empty());
}

// Every band's second meter stands 5 pixels right of the first, at 101 and 106.
TEST(FourbrineEffectPanes2, BandMetersStandAt101And106) {
  Rig rig;
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(rig.band(b).use_vu_ctrl(0).get_rel_coord(), direzi::Coord2D(101, 266)) << b;
    EXPECT_EQ(rig.band(b).use_vu_ctrl(1).get_rel_coord(), direzi::Coord2D(106, 266)) << b;
    EXPECT_EQ(rig.band(b).use_vu_ctrl(1).get_coord(), direzi::Coord2D(band_x(b) + 106, ROW3_Y + 266)) << b;
  }
}

// On the drawn window: the block name box has no size and takes no click, and draws nothing even
// when pushed into the group, whichever block and knob is current, while the value and unit
// boxes (of the attack knob, clicked) draw their texts at 262, 58 and 304, 58.
TEST(FourbrineEffectPanes2, TheBlockNameBoxIsNeverSeenTheValueAndUnitAre) {
  Rig rig;
  rig.show_expert();
  for (int k : {0, 4}) {
    SCOPED_TRACE(k);
    if (k != 0) rig.click({EXPERT_X + 7 + 8, 50 + 8});
    ASSERT_EQ(rig.blocks().get_cur_block(), k);
    rig.click({EXPERT_X + 105, 56});
    ASSERT_TRUE(rig.blocks().use_knob(k, 1).is_activated());
    BlockParamMgr& mgr = rig.blocks().use_mgr(k, 1);
    direzi::TextBox& name = *mgr.use_tb_name();
    direzi::TextBox& value = *mgr.use_tb_val();
    direzi::TextBox& unit = *mgr.use_tb_unit();
    ASSERT_GE(rig.expert().find_ctrl(value), 0);
    ASSERT_GE(rig.expert().find_ctrl(unit), 0);
    EXPECT_EQ(name.get_frame_size(), direzi::Coord2D(0, 0));
    EXPECT_FALSE(name.is_enable());
    EXPECT_EQ(value.get_rel_coord(), direzi::Coord2D(262, 58));
    EXPECT_EQ(unit.get_rel_coord(), direzi::Coord2D(304, 58));
    // Drawn without the name box, then with it pushed in.
    const bool in_group = rig.expert().find_ctrl(name) >= 0;
    rig.expert().erase(name);
    const Pixels shown = rig.draw();
    rig.expert().push_back(name);
    rig.expert().refresh_child_coord();
    EXPECT_EQ(diff_in(rig.draw(), shown, 0, 0, W, H), 0) << "the name box drew something";
    if (!in_group) rig.expert().erase(name);
    rig.expert().erase(value);
    EXPECT_GT(diff_in(rig.draw(), shown, EXPERT_X + 262, 58, EXPERT_X + 262 + 53, 68), 10) << "value";
    rig.expert().erase(unit);
    EXPECT_GT(diff_in(rig.draw(), shown, EXPERT_X + 304, 58, EXPERT_X + 304 + 32, 68), 5) << "unit";
    for (direzi::TextBox* tb : {&value, &unit}) rig.expert().push_back(*tb);
  }
}

// The band's input label is written in the default font (the first edition's hand font does not
// exist here): setting that font again draws the same pixels, the other font others.
TEST(FourbrineEffectPanes2, TheInputLabelUsesTheDefaultFont) {
  Rig rig;
  direzi::TextBox& tb = rig.band(0).use_input_tb();
  EXPECT_EQ(tb.get_rel_coord(), direzi::Coord2D(66, 6));
  EXPECT_EQ(tb.get_frame_size(), direzi::Coord2D(73, 11));
  const int x1 = band_x(0) + 66;
  const int y1 = ROW3_Y + 6;
  const Pixels built = rig.draw();
  tb.set_font(*rig.gui->get_font(GuiConstants::BAR_LCD_FONT));
  EXPECT_GT(diff_in(rig.draw(), built, x1, y1, x1 + 73, y1 + 11), 0) << "the fonts draw alike";
  tb.set_font(*rig.gui->get_font(GuiConstants::DEFAULT_FONT));
  EXPECT_EQ(diff_in(rig.draw(), built, x1, y1, x1 + 73, y1 + 11), 0);
}
