// The tap delay's first-edition editor on its generated skin, driven without a host window: the
// skin table, the fixed window and its second-line row, the Flags switches, typed values, the
// mirrored editing of the two lines, the time notches, the tempo section with and without a
// host tempo, the guarded host calls and the web-page address.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "direzi/Invalidate.h"
#include "direzi/MouseCapture.h"
#include "direzi/MouseClick.h"
#include "direzi/SetTimer.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"
#include "support/FakeOpener.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "sys/sys_mac/fnc.h"
#include "tapfellows/Algo.h"
#include <OrbitladsGui.h>

#include "TapfellowsGuiRig.h"

namespace {

// Drives the editor's controls directly and compares what comes out with the expected result. A
// test normally builds its own Rig, acts through a control, a typed text or a host call, and then
// reads rig.sent for the parameter changes sent to the host and rig.zones for the repainted
// rectangles. Both lists accumulate, so a test clears them just before the action it measures.
// This table redefines ZW_PIC to keep only the name of each entry in the picture list, so a name's
// position here is the index the editor must return for it.
const char* const PIC_NAMES[OrbitladsGui::NBR_PIC] = {
#define ZW_PIC(name, x, y) name,
#include "tapfellows/gui/TapfellowsSkinPics.h"
#undef ZW_PIC
};

}  // namespace

using namespace tapfellows_test;

TEST(TapfellowsGui, InitOnTheGeneratedSkinFindsEveryPictureAtItsRow) {
  Rig rig;
  for (int i = 0; i < OrbitladsGui::NBR_PIC; ++i) {
    EXPECT_EQ(rig.gui->get_pic_index(PIC_NAMES[i]), i) << PIC_NAMES[i];
    EXPECT_TRUE(rig.gui->get_pic(long(i)).has_data()) << PIC_NAMES[i];
  }
  ASSERT_NE(rig.gui->font(0), nullptr);
  // A name or an index outside the table: logged, an empty picture, and the name stays unknown.
  zolt::test::LogCapture log;
  // Looks up twice so that a remembered failure would show: a name entered in the table by the
  // first miss would come back with an index on the second pass. Each pass asks for kn_99 both by
  // index and by picture, yet the expected total is 2 and not 4.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(rig.gui->get_pic_index("kn_99"), -1);
    EXPECT_FALSE(rig.gui->get_pic("kn_99").has_data());
    EXPECT_FALSE(rig.gui->get_pic(long(91)).has_data());
    EXPECT_FALSE(rig.gui->get_pic(long(-1)).has_data());
  }
  EXPECT_EQ(log.count_containing("no picture kn_99 in the table"), 2);
  EXPECT_EQ(log.count_containing("no picture 91 in the table"), 2);
}

TEST(TapfellowsGui, ABundleLackingOnePictureCannotInitialize) {
  // Every file of the skin but one, linked into a bundle of its own.
  const std::string dir = zolt::test::make_temp_dir("partial_skin");
  for (const char* name : PIC_NAMES) {
    // The skipped name must be one from the table. If it were renamed there, nothing would be
    // skipped, the bundle would be complete and init would not throw.
    if (std::string(name) == "kn_02_5") continue;
    const std::string file = std::string(name) + ".apic";
    ASSERT_EQ(::symlink((std::string(TAPFELLOWS_SKIN_DIR) + "/" + file).c_str(), (dir + "/" + file).c_str()), 0);
  }
  // The font is not in the picture table, so the loop does not link it. Without this link the
  // throw could come from the font instead of the one picture left out.
  ASSERT_EQ(::symlink((std::string(TAPFELLOWS_SKIN_DIR) + "/font_02.apic").c_str(), (dir + "/font_02.apic").c_str()), 0);
  ASSERT_TRUE(zolt::test::use_skin_bundle("Tapfellows.component", dir.c_str()));
  OrbitladsGui gui;
  try {
    gui.init();
    // ADD_FAILURE records the failure and carries on, so use_skin below still runs.
    ADD_FAILURE() << "init did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "OrbitladsGui::init() : Cannot initialize GUI.");
  }
  // The bundle selected above is not tied to the lifetime of gui, so the usual skin is selected
  // again for the tests that run after this one.
  use_skin();
}

TEST(TapfellowsGui, TheWindowIs700By700AndBuiltOnceWithEveryParameterOnItsControl) {
  for (bool dual : {false, true}) {
    Rig rig(1.0, dual);
    int w = 0, h = 0;
    rig.gui->get_window_size(w, h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 700);
    rig.gui->get_max_window_size(w, h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 700);
    std::vector<direzi::ControlInterface*> first;
    for (int i = 0; i < 121; ++i) {
      ASSERT_NE(rig.ctrl(i), nullptr) << i;
      // Compares addresses, not values: a listener holding an equal copy of the parameter, or its
      // neighbour, would fail.
      EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.param(i)) << i;
      first.push_back(rig.ctrl(i));
    }
    // A second call must reuse the controls. Had it rebuilt them, the pointers kept in first would
    // no longer match.
    rig.gui->set_default_state();
    for (int i = 0; i < 121; ++i) EXPECT_EQ(rig.ctrl(i), first[std::size_t(i)]) << i;
  }
}

TEST(TapfellowsGui, WithoutTheTwoLinesBitTheLastRowHoldsNoControls) {
  Rig rig(1.0, false);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 4);
  EXPECT_EQ(rig.gui->use_main_bg_split().get_nbr_subdivs(), 4);
  // The control rows end at the main row's bottom.
  EXPECT_EQ(rig.gui->use_cg_root().get_total_offset_to(4), 468);
  // Asking for the count already shown must leave the four rows alone rather than take another one
  // away.
  rig.gui->set_nbr_delays(1);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 4);
  // Line 1's reso and Q sit at their own places.
  EXPECT_EQ(rig.gui->use_line(1).use_ctrl(GuiDelayLine::RESO).get_rel_coord(), direzi::Coord2D(53, 72));
  EXPECT_EQ(rig.gui->use_line(1).use_ctrl(GuiDelayLine::Q).get_rel_coord(), direzi::Coord2D(68, 184));
  EXPECT_EQ(rig.gui->use_line(0).use_ctrl(GuiDelayLine::RESO).get_rel_coord(), direzi::Coord2D(103, 55));
  // The preset buttons at x = 15, 34 ... 148 on y = 22.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rig.gui->use_misc().use_preset_button(i).get_rel_coord(), direzi::Coord2D(15 + 19 * i, 22)) << i;
  }
}

TEST(TapfellowsGui, TheTwoLinesSwitchSendsFlagsAt200AndShowsLineTwo) {
  Rig rig(1.0, false);
  // Starts with another bit set, so the expected 0x30 shows that the switch adds 0x20 and keeps
  // 0x10.
  rig.set_flags(0x10);
  rig.sent.clear();
  rig.zones.clear();
  rig.gui->use_misc().use_dual_delay_ctrl().set_val_user(1.0, 200);
  ASSERT_EQ(rig.sent.size(), 1u);
  EXPECT_EQ(rig.sent[0].index, 0);
  EXPECT_EQ(rig.sent[0].priority, 200);
  // The bits travel as a fraction of 256: 0x30 is 48, and 48 / 256 = 0.1875. The floor recovers
  // the bits, and what is left over must lie strictly between 0 and 0.25, so the value sent is a
  // little above 0.1875.
  const double v = double(rig.sent[0].value) * 256;
  EXPECT_EQ(int(std::floor(v)), 0x30);
  EXPECT_GT(v - std::floor(v), 0.0);
  EXPECT_LT(v - std::floor(v), 0.25);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 5);
  bool repainted = false;
  // This is the fifth row: it starts at 468, where the other four end, and reaches the window's
  // bottom. Other zones may be repainted as well, so one match is enough.
  for (const direzi::Rect& z : rig.zones) repainted |= z == direzi::Rect(0, 468, 700, 700);
  EXPECT_TRUE(repainted);
  // A second write of the same bits still sends a new value; a second show appends nothing.
  rig.gui->use_flag_listener().set_nbr_delays(2);
  ASSERT_EQ(rig.sent.size(), 2u);
  // Only the part below the floor differs between the two writes; both still read as 48.
  EXPECT_NE(rig.sent[1].value, rig.sent[0].value);
  EXPECT_EQ(int(std::floor(double(rig.sent[1].value) * 256)), 0x30);
  rig.gui->set_nbr_delays(2);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 5);
  // The host clears the bit: the switch goes off and the row empties.
  rig.gui->set_param(0, float(0x10) / 256, 1);
  EXPECT_LT(rig.gui->use_misc().use_dual_delay_ctrl().get_val(), 0.5);
  EXPECT_EQ(rig.gui->use_cg_root().get_nbr_subdivs(), 4);
}

TEST(TapfellowsGui, TypedValuesApplyAt200AndUnreadableTextChangesNothing) {
  Rig rig;
  GuiTapUnit& tap = rig.gui->use_tap(1);
  NumericParamMgr* level = nullptr;
  tap.use_level_knob().activate();
  level = rig.gui->use_gui_param().get_selected();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->get_val_index(), 7 + 12 + 4);
  struct Case {
    // A pointer to the accessor lets one table cover the value, period and depth boxes, whose
    // parameters are 23, 24 and 25.
    direzi::TextBox& (NumericParamMgr::*box)();
    int index;
    const char* text;
    bool applied;
  };
  const Case cases[] = {{&NumericParamMgr::use_val_tb, 23, "-6", true},
                        {&NumericParamMgr::use_val_tb, 23, "loud", false},
                        {&NumericParamMgr::use_per_tb, 24, "2", true},
                        {&NumericParamMgr::use_per_tb, 24, "", false},
                        {&NumericParamMgr::use_depth_tb, 25, "50", true},
                        {&NumericParamMgr::use_depth_tb, 25, "much", false}};
  for (const Case& c : cases) {
    rig.sent.clear();
    type((level->*c.box)(), c.text);
    if (!c.applied) {
      EXPECT_TRUE(rig.sent.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(rig.sent.size(), 1u) << c.text;
    EXPECT_EQ(rig.sent[0].index, c.index) << c.text;
    EXPECT_EQ(rig.sent[0].priority, 200) << c.text;
    bool ok = false;
    const double real = rig.param(c.index).scan_val(c.text, ok);
    // The expected value comes from the parameter's own scan and normalize, so this checks the
    // path from the text box to the host and not the conversion itself.
    EXPECT_NEAR(rig.sent[0].value, rig.param(c.index).normalize_val(real), 1e-6) << c.text;
  }
}

TEST(TapfellowsGui, SelectingAParameterWithoutLfoRepaintsTheEmptyLfoArea) {
  Rig rig;
  // Pan has an LFO, so selecting it first fills the area that the level must then empty. The zones
  // are cleared after it so that its own repaint cannot satisfy the check.
  rig.gui->use_line(0).use_ctrl(GuiDelayLine::PAN).activate();
  rig.zones.clear();
  rig.gui->use_line(0).use_ctrl(GuiDelayLine::LEVEL).activate();
  NumericParamMgr* mgr = rig.gui->use_gui_param().get_selected();
  ASSERT_NE(mgr, nullptr);
  EXPECT_FALSE(mgr->has_lfo());
  EXPECT_EQ(mgr->get_lfo_cg_item().get_nbr_controls(), 0);
  EXPECT_FALSE(rig.gui->use_line(0).use_ctrl(GuiDelayLine::PAN).is_activated());
  bool lfo = false, value = false;
  // The two areas meet at x = 224. Both must be repainted: the LFO area now holds no controls, and
  // without its repaint the pan's LFO would stay on screen.
  for (const direzi::Rect& z : rig.zones) {
    lfo |= z == direzi::Rect(224, 382, 538, 468);
    value |= z == direzi::Rect(112, 382, 224, 468);
  }
  EXPECT_TRUE(lfo);
  EXPECT_TRUE(value);
  EXPECT_STREQ(mgr->use_name_tb().get_text(), "D1 level");
}

TEST(TapfellowsGui, ATypedPeriodEndsADragATypedDepthDoesNot) {
  Rig rig;
  rig.gui->use_line(0).use_ctrl(GuiDelayLine::PAN).activate();
  NumericParamMgr* mgr = rig.gui->use_gui_param().get_selected();
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(mgr->has_lfo());
  using M = direzi::MouseMessage;
  // Presses the knob at its own position and tells whether a drag began. The callers assert the
  // result, so a later "not dragging" cannot pass merely because no drag ever started.
  auto drag = [](direzi::Knob& k) {
    direzi::MouseClick click = press(M::MouseState_MAIN, M::AltKeys_NONE, k.get_coord());
    k.send_message(click);
    return k.use_behaviour().get_mode() == direzi::PotBehaviour::Mode_DRAGGING;
  };
  ASSERT_TRUE(drag(mgr->use_per_knob()));
  type(mgr->use_per_tb(), "3");
  EXPECT_NE(mgr->use_per_knob().use_behaviour().get_mode(), direzi::PotBehaviour::Mode_DRAGGING);
  ASSERT_TRUE(drag(mgr->use_depth_knob()));
  type(mgr->use_depth_tb(), "20");
  EXPECT_EQ(mgr->use_depth_knob().use_behaviour().get_mode(), direzi::PotBehaviour::Mode_DRAGGING);
  // The depth drag is still running here, since typing did not end it, so the test ends it itself.
  mgr->use_depth_knob().stop_user_action();
}

// A mouse drag on a knob sends its parameter at the user's priority; an editor destroyed in the
// middle of the drag ends it first.
TEST(TapfellowsGui, AKnobDragSendsItsParameterAt200) {
  Rig rig;
  using M = direzi::MouseMessage;
  direzi::ControlInterface& level = rig.gui->use_line(0).use_ctrl(GuiDelayLine::LEVEL);
  const direzi::Coord2D at = level.get_coord();
  EXPECT_EQ(at, direzi::Coord2D(405, 150 + 95));
  direzi::MouseClick down = press(M::MouseState_MAIN, M::AltKeys_NONE, at);
  level.send_message(down);
  double t = sys::get_time_stamp();
  // The offsets are from the press point and not from the previous move, so the pointer ends 40
  // pixels above it. The time stamp is advanced by hand, 30 ms a move, which gives the knob its
  // ticks without any waiting.
  for (int dy : {10, 20, 40}) {
    direzi::MouseMove move(direzi::Rect(0, 0, 700, 700), direzi::Coord2D(at._x, at._y - dy));
    level.send_message(move);
    t += 0.03;
    direzi::Notify tick(0, t);
    level.send_message(tick);
  }
  ASSERT_FALSE(rig.sent.empty());
  EXPECT_EQ(rig.sent[0].index, 55);
  EXPECT_EQ(rig.sent[0].priority, 200);
  EXPECT_NE(rig.sent[0].value, rig.param(55).get_val_norm());
}

TEST(TapfellowsGui, ARightDragOnLineZeroMirrorsOntoLineOne) {
  Rig rig;
  using M = direzi::MouseMessage;
  direzi::ControlInterface& pan0 = rig.gui->use_line(0).use_ctrl(GuiDelayLine::PAN);
  direzi::ControlInterface& pan1 = rig.gui->use_line(1).use_ctrl(GuiDelayLine::PAN);
  struct Case {
    M::AltKeys keys;
    double start1;
    double expected;
  };
  const Case cases[] = {{M::AltKeys_NONE, 0.5, 0.8},
                        {M::AltKeys_CTRL, 0.5, 0.2},
                        {M::AltKeys_SHIFT, 0.3, 0.6},
                        {M::AltKeys(M::AltKeys_SHIFT | M::AltKeys_CTRL), 0.3, 0.0}};
  for (const Case& c : cases) {
    pan0.get_listener()->spy_message_pre(press(M::MouseState_MAIN, M::AltKeys_NONE));
    pan0.set_val_user(0.5, 200);
    pan1.set_val_user(c.start1, 200);
    rig.sent.clear();
    pan0.get_listener()->spy_message_pre(press(M::MouseState_SECONDARY, c.keys));
    pan0.set_val_user(0.8, 200);
    EXPECT_NEAR(pan1.get_val(), c.expected, 1e-9) << c.keys;
    bool sent1 = false;
    for (const zolt::test::RecordingGuiHost::Sent& s : rig.sent) sent1 |= s.index == 56 + 33 && s.priority == 200;
    EXPECT_TRUE(sent1) << c.keys;
  }
  EXPECT_EQ(rig.gui->use_line(0).use_time_listener().find_ind_mirror(), 60 + 33);
}

TEST(TapfellowsGui, TimeFadersAndLfoPeriodsHaveNotchesOnlyInBeats) {
  Rig rig;
  auto period_knob = [&](int value_index) -> direzi::ControlInterface* { return rig.ctrl(value_index + 1); };
  // Beats come round a second time after seconds, so the notches must return as well as vanish.
  for (auto unit : {rezi::TimeUnit::UnitType_BEAT, rezi::TimeUnit::UnitType_SEC, rezi::TimeUnit::UnitType_BEAT,
                    rezi::TimeUnit::UnitType_MS}) {
    rig.set_time_unit(unit);
    const bool beats = unit == rezi::TimeUnit::UnitType_BEAT;
    for (int t = 0; t < 4; ++t) EXPECT_EQ(nbr_notches(&rig.gui->use_tap(t).use_time_ctrl()), beats ? 19u : 0u) << t;
    for (int l = 0; l < 2; ++l) {
      EXPECT_EQ(nbr_notches(&rig.gui->use_line(l).use_ctrl(GuiDelayLine::TIME)), beats ? 20u : 0u) << l;
    }
    for (int i : {3, 7, 11, 15, 56, 60, 64, 69, 73, 77, 82, 89, 115}) {
      EXPECT_EQ(nbr_notches(period_knob(i)), beats ? 31u : 0u) << i << " unit " << unit;
    }
  }
}

TEST(TapfellowsGui, TheTempoSpinGoesWithAHostTempoAndTypingSetsItWithout) {
  for (double can_tempo : {1.0, 0.0}) {
    Rig rig(can_tempo);
    GuiMisc& misc = rig.gui->use_misc();
    const bool editable = can_tempo == 0.0;
    EXPECT_EQ(misc.is_tempo_spin_shown(), editable);
    // The shown flag alone would not prove that the spin is really in its container, so membership
    // is checked too; a negative result means it is not there.
    EXPECT_EQ(misc.use_tempo_cg_item().find_ctrl(misc.use_tempo_spin()) >= 0, editable);
    EXPECT_EQ(misc.use_tempo_tb().is_editable(), editable);
    if (!editable) continue;
    rig.sent.clear();
    type(misc.use_tempo_tb(), "130");
    ASSERT_EQ(rig.sent.size(), 1u);
    EXPECT_EQ(rig.sent[0].index, 1);
    EXPECT_EQ(rig.sent[0].priority, 200);
    EXPECT_NEAR(rig.sent[0].value, rig.param(1).normalize_val(130.0), 1e-6);
  }
}

// The adapters may call set_tempo from the render path: it only notes the change, and the next
// idle tick shows it.
TEST(TapfellowsGui, SetTempoWaitsForTheIdleTick) {
  Rig rig(1.0);
  GuiMisc& misc = rig.gui->use_misc();
  ASSERT_FALSE(misc.is_tempo_spin_shown());
  // Changes the host's answer after the editor was built, so the spin shown at the end can only
  // come from the editor asking again.
  rig.dsp_host.can_tempo = 0.0;
  rig.gui->set_tempo(100.0f);
  EXPECT_FALSE(misc.is_tempo_spin_shown());
  rig.gui->idle();
  EXPECT_TRUE(misc.is_tempo_spin_shown());
}

TEST(TapfellowsGui, HostIndexesAndLayersOutsideTheirRangesAreIgnored) {
  Rig rig;
  // The valid indexes are 0 to 120, so -1 and 121 are the nearest ones outside on either side.
  for (int index : {-1, 121, 1000}) {
    rig.gui->set_param(index, 0.5f, 1);
    rig.gui->set_control_top_layer_pic(index, 1);
  }
  for (int layer : {-1, 3, 100}) rig.gui->set_control_top_layer_pic(10, layer);
  EXPECT_EQ(rig.ctrl(10)->get_cur_top_layer_pic(), 0);
  // Layer 2 is the highest one accepted. That it takes effect shows the earlier calls were refused
  // for their layer and not because control 10 ignores them all.
  rig.gui->set_control_top_layer_pic(10, 2);
  EXPECT_EQ(rig.ctrl(10)->get_cur_top_layer_pic(), 2);
  EXPECT_TRUE(rig.sent.empty());
}

TEST(TapfellowsGui, LfoWaveformMarksSitBesideTheirSwitchOnBothLines) {
  Rig rig;
  // The second seven are the first seven plus 33, for instance 59 and 92, or 85 and 118.
  for (int i : {59, 63, 67, 72, 76, 80, 85, 92, 96, 100, 105, 109, 113, 118}) {
    EXPECT_TRUE(OrbitladsGui::is_lfo_type_param(i)) << i;
  }
  for (int i : {55, 56, 68, 101, 120}) EXPECT_FALSE(OrbitladsGui::is_lfo_type_param(i)) << i;
  // The result is the first index of the group that holds the parameter: 0 for 0 to 6, 7 for all
  // the taps, 55 for both lines together, and -1 past the last parameter.
  EXPECT_EQ(OrbitladsGui::get_param_zone(6), 0);
  EXPECT_EQ(OrbitladsGui::get_param_zone(54), 7);
  EXPECT_EQ(OrbitladsGui::get_param_zone(120), 55);
  EXPECT_EQ(OrbitladsGui::get_param_zone(121), -1);
}

TEST(TapfellowsGui, TheWebAddressReachesTheOpener) {
  Rig rig;
  rezi::WebSiteJumpInterface* jump = rig.gui->use_setup_mgr().use_jump();
  ASSERT_NE(jump, nullptr);
  const std::string url = jump->get_url(rezi::WebSiteJumpInterface::Type_PRODUCT);
  EXPECT_NE(url.find("/jump.php?type=product&productid=2&version=354&skin=0"), std::string::npos) << url;
  // The opener has to exist before open_url is called, so that the address lands in it.
  zolt::test::FakeOpener opener;
  sys::open_url(url.c_str());
  EXPECT_EQ(opener.wait_url(), url);
}

// A missing default bank (the test bundle holds only the skin) is logged and leaves the editor
// working; its idle ticks and the host's value changes allocate nothing.
TEST(TapfellowsGui, EditorTicksAllocateNothing) {
  // The capture starts before the rig, because the message is logged while the editor is being
  // built.
  zolt::test::LogCapture log;
  Rig rig;
  EXPECT_TRUE(rig.gui->is_built());
  EXPECT_EQ(log.count_containing("cannot read the default preset bank"), 1);
  // Makes each kind of call once before counting, so allocations on first use are left out.
  rig.gui->set_tempo(120.0f);
  rig.gui->idle();
  rig.gui->set_param(56, 0.25f, 1);
  zolt::test::AllocCounter counter;
  for (int k = 0; k < 10; ++k) {
    rig.gui->idle();
    rig.gui->set_tempo(120.0f);
    rig.gui->idle();
    // The warm-up left 0.25, so starting with 0.75 and alternating makes every call a real change
    // of value.
    rig.gui->set_param(56, k % 2 == 0 ? 0.75f : 0.25f, 1);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST(TapfellowsGui, AWindowThatFailsToOpenLeavesTheEditorClosedAndSaysSo) {
  Rig rig;
  zolt::test::LogCapture log;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
  EXPECT_EQ(log.count_containing("OrbitladsGui::open : the window did not open"), 1);
}
