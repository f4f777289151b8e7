// The block parameter editor: the modulation blocks' parameters and the routing flags share one
// selection (the block master manager), apart from the main parameters'; typed entries apply
// as user edits; the block time knobs stick at musical durations in beat display only.

#include <cmath>
#include <cstdio>

#include <BlockParamMgr.h>
#include "EditorFixture.h"
#include "direzi/FlipFlop.h"
#include "lib/rezi/EditorTestSupport.h"
#include "rezi/TimeUnit.h"

namespace fourbrine::test {
namespace {

// Block 0's attack, hold and release times and its event sensitivity; the routing flag "Band 12-34".
constexpr int BLOCK_ATK = 131;
constexpr int BLOCK_HOLD = 132;
constexpr int BLOCK_SENS = 134;
constexpr int ROUTING_12_34 = 2;

template <class C, class Lst>
struct BlockSet {
  C ctrl;
  Lst listener;
  TbPtr name{new direzi::TextBox};
  TbPtr val{new direzi::TextBox};
  TbPtr unit{new direzi::TextBox};
  BlockParamMgr mgr;
  template <class... Args>
  explicit BlockSet(Args... args) : listener(args...) {}
};

using TimeSet = BlockSet<zolt::test::NotchKnob, BlockTimeCtrlListener>;
using KnobSet = BlockSet<direzi::Knob, BlockParamCtrlListener>;
using FlagSet = BlockSet<direzi::FlipFlop, BlockParamCtrlListener>;

class FourbBlocks : public EditorFixture {
protected:
  // As the set-up binds a block parameter or routing flag.
  template <class S>
  void wire_block(S& s, int i) {
    s.ctrl.set_box(direzi::Rect(0, 0, 10, 10));
    s.mgr.set_master_mgr_ptr(&block_master);
    s.mgr.set_index(i);
    s.mgr.set_tb_name_cgi_ptr(&expert_cgi);
    s.mgr.set_tb_val_cgi_ptr(&expert_cgi);
    s.mgr.set_tb_unit_cgi_ptr(&expert_cgi);
    s.mgr.set_tb_val(s.val);
    s.mgr.set_tb_val_listener(ListenerPtr(new BlockParamTbListener));
    s.mgr.set_tb_unit(s.unit);
    s.mgr.set_tb_name(s.name);
    s.listener.set_host(bridge);
    s.listener.set_meta_list(mcl);
    s.listener.associate_param(i, param(i));
    mcl[std::uint64_t(i)].connect(s.ctrl, s.listener);
    s.mgr.set_ctrl_listener(&s.listener);
    s.mgr.associate_param();
  }
  static rezi::TimeUnit unit(rezi::TimeUnit::UnitType kind, double tempo = 120) {
    rezi::TimeUnit tu;
    tu.set_unit(kind);
    tu.set_tempo(tempo);
    return tu;
  }
  std::string printed(int i, double norm) {
    char txt[128];
    param(i).print_val(txt, sizeof(txt), param(i).denormalize_val(float(norm)));
    return txt;
  }
};

TEST_F(FourbBlocks, BeatDisplayPutsThirtySixNotchesAtTheTableDurationsAndSecondsNone) {
  TimeSet atk(block_time_notch_list, BLOCK_TIME_NOTCH_NBR);
  wire_block(atk, BLOCK_ATK);
  const struct {
    double beats;
    double pos;
  } marks[] = {{0, 0}, {1.0 / 256, 0.0625}, {0.25, 0.3764}, {1, 0.5004}, {4, 0.6251}, {16, 0.75}, {64, 0.875}, {256, 1}};
  for (const auto& m : marks) EXPECT_NEAR(atk.listener.beats_to_norm_pos(m.beats), m.pos, 1e-4) << m.beats;
  // No unit applied yet: no notches.
  EXPECT_FALSE(atk.ctrl.notches);
  atk.listener.change_time_unit(unit(rezi::TimeUnit::UnitType_BEAT));
  ASSERT_TRUE(atk.ctrl.notches);
  ASSERT_EQ(atk.listener.use_notch_positions().size(), 36u);
  EXPECT_NEAR(atk.listener.use_notch_positions()[18], 0.5004, 1e-4);  // 1 beat
  char u[128];
  param(BLOCK_ATK).get_unit(u, sizeof(u));
  EXPECT_STREQ(atk.unit->get_text(), u);
  // The same unit again changes nothing; a new tempo in beats is only recorded.
  atk.ctrl.events.clear();
  atk.listener.change_time_unit(unit(rezi::TimeUnit::UnitType_BEAT));
  atk.listener.change_time_unit(unit(rezi::TimeUnit::UnitType_BEAT, 90));
  EXPECT_TRUE(atk.ctrl.events.empty());
  for (auto kind : {rezi::TimeUnit::UnitType_SEC, rezi::TimeUnit::UnitType_MS}) {
    atk.listener.change_time_unit(unit(kind));
    EXPECT_FALSE(atk.ctrl.notches) << kind;
    atk.listener.change_time_unit(unit(rezi::TimeUnit::UnitType_BEAT));
  }
}

TEST_F(FourbBlocks, ATypedEntryAppliesAtPriority200AndUnreadableTextChangesNothing) {
  KnobSet sens;
  wire_block(sens, BLOCK_SENS);
  sens.mgr.select();
  const double before = sens.ctrl.get_val();
  const std::string txt = printed(BLOCK_SENS, 0.25);
  bridge.sent.clear();
  sens.val->set_text(txt.c_str());
  sens.val->send_custom_event(0, nullptr);  // not an entry
  EXPECT_TRUE(bridge.sent.empty());
  sens.val->send_custom_event(2, nullptr);
  ASSERT_EQ(bridge.sent.size(), 1u);
  EXPECT_EQ(bridge.sent[0].index, BLOCK_SENS);
  EXPECT_EQ(bridge.sent[0].priority, 200);
  EXPECT_NEAR(sens.ctrl.get_val(), 0.25, 1e-3);
  EXPECT_NE(sens.ctrl.get_val(), before);
  // The box shows the value as the parameter prints it.
  EXPECT_STREQ(sens.val->get_text(), printed(BLOCK_SENS, sens.ctrl.get_val()).c_str());
  bridge.sent.clear();
  const double now = sens.ctrl.get_val();
  sens.val->set_text("no number");
  sens.val->send_custom_event(2, nullptr);
  EXPECT_TRUE(bridge.sent.empty());
  EXPECT_EQ(sens.ctrl.get_val(), now);
  EXPECT_STREQ(sens.val->get_text(), "no number");
  // Beyond the range the control stops at its end.
  sens.val->set_text("1e9");
  sens.val->send_custom_event(2, nullptr);
  EXPECT_LE(sens.ctrl.get_val(), 1.0);
  for (const auto& s : bridge.sent) EXPECT_LE(s.val, 1.0f);
}

TEST_F(FourbBlocks, RoutingFlagsAndBlockParametersShareOneSelectionMainParametersAnother) {
  MainSet a;
  wire(a, GAIN_0, true);
  KnobSet hold;
  FlagSet flag;
  wire_block(hold, BLOCK_HOLD);
  wire_block(flag, ROUTING_12_34);
  a.knob.activate();
  hold.ctrl.activate();
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.mgr);
  EXPECT_EQ(block_master.use_current_mgr_ptr(), &hold.mgr);
  EXPECT_EQ(content(expert_cgi), (std::vector<const direzi::ControlInterface*>{hold.name.get(), hold.val.get(),
                                                                                hold.unit.get()}));
  char name[128];
  param(BLOCK_HOLD).get_name(name, sizeof(name));
  EXPECT_STREQ(hold.name->get_text(), name);
  // Again: texts only.
  hold.name->set_text("stale");
  hold.mgr.select();
  EXPECT_STREQ(hold.name->get_text(), name);
  EXPECT_EQ(expert_cgi.get_nbr_controls(), 3);
  // The routing flag takes the block selection over; the main one stays.
  flag.ctrl.activate();
  EXPECT_EQ(block_master.use_current_mgr_ptr(), &flag.mgr);
  EXPECT_FALSE(hold.ctrl.is_activated());
  EXPECT_EQ(content(expert_cgi), (std::vector<const direzi::ControlInterface*>{flag.name.get(), flag.val.get(),
                                                                                flag.unit.get()}));
  EXPECT_EQ(master.use_current_mgr_ptr(), &a.mgr);
  EXPECT_TRUE(a.knob.is_activated());
  // And a main selection leaves the block one alone.
  MainSet b;
  wire(b, PAN_0, true);
  b.knob.activate();
  EXPECT_EQ(block_master.use_current_mgr_ptr(), &flag.mgr);
  EXPECT_EQ(expert_cgi.get_nbr_controls(), 3);
}

TEST_F(FourbBlocks, AutomationRewritesTheValueBoxOfAnUnselectedParameter) {
  KnobSet sens;
  KnobSet hold;
  wire_block(sens, BLOCK_SENS);
  wire_block(hold, BLOCK_HOLD);
  sens.mgr.select();
  ASSERT_TRUE(mcl.set_param(BLOCK_HOLD, 0.3, 99));
  EXPECT_STREQ(hold.val->get_text(), printed(BLOCK_HOLD, 0.3).c_str());
  // The value box's listener is on its box once, however often the editor is associated.
  hold.mgr.associate_param();
  EXPECT_EQ(hold.val->get_nbr_listeners(), 1);
}

}  // namespace
}  // namespace fourbrine::test
