// The value text box of a numeric editor and the constant mutator.

#include <gtest/gtest.h>

#include <string>

#include "ParamTestSupport.h"
#include "basic/SharedPtr.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/NumValTbListener.h"
#include "rezi/ParamMutator.h"
#include "rezi/PresetMutator.h"
#include "rezi/ProgramSlot.h"

namespace {

// Bare concrete editor with both hooks empty, so what the tests below see comes from the base
// class and the listeners.
class NumEd : public rezi::NumParamMgrInterface {
protected:
  void do_select() override {}
  void do_change_time_unit(const rezi::TimeUnit&) override {}
};

// "Gain" in 0..100 % on a plain control, the editor's value control; its value box has the
// listener.
struct Rig {
  // Builds the path of a typed value: box to tb_listener, then to the editor, which reaches the
  // value control through ctrl_listener, and on to the bridge. The parameter's 25 % is not copied
  // to the control, which therefore still stands at 0.0.
  Rig() {
    gain.init(25.0, 0);
    bridge.params = {&gain};
    ctrl_listener.associate_param(0, gain);
    ctrl_listener.set_host(bridge);
    ctrl.set_listener(&ctrl_listener);
    ed.set_num_val_listener(&ctrl_listener);
    tb_listener.set_num_param_mgr(ed);
    box.set_listener(&tb_listener);
  }
  // Members are destroyed in reverse order, so both listeners go before the controls that point to
  // them; detaching first leaves no dangling pointer.
  ~Rig() {
    ctrl.set_listener(nullptr);
    box.set_listener(nullptr);
  }
  // Event 2 is the one that makes the listener read the text; setting the text alone does nothing.
  void type(const char* txt, long event = 2) {
    box.set_text(txt);
    tb_listener.send_custom_event(event, nullptr);
  }

  zolt::test::Pct gain{"Gain"};
  zolt::test::Bridge bridge;
  direzi::ControlInterface ctrl;
  rezi::NumValListenerInterface ctrl_listener;
  NumEd ed;
  direzi::TextBox box;
  rezi::NumValTbListener tb_listener;
};

}  // namespace

TEST(NumValTbListener, AValidValueMovesTheValueControlAsAUserEdit) {
  Rig r;
  r.type("75");
  EXPECT_DOUBLE_EQ(r.ctrl.get_val(), 0.75);
  ASSERT_EQ(r.bridge.sent.size(), 1u);
  EXPECT_EQ(r.bridge.sent[0].index, 0);
  EXPECT_FLOAT_EQ(r.bridge.sent[0].val, 0.75f);
  EXPECT_EQ(r.bridge.sent[0].priority, 200);
  EXPECT_FLOAT_EQ(r.gain.get_val_norm(), 0.75f);
  // Out of range: the control's end.
  r.type("250");
  EXPECT_DOUBLE_EQ(r.ctrl.get_val(), 1.0);
}

// Text that does not read, or reads as no finite number, puts the current value back.
TEST(NumValTbListener, FailedParsesRestoreTheBox) {
  for (const char* txt : {"abc", "", "nan", "inf", "-inf"}) {
    Rig r;
    r.type(txt);
    EXPECT_STREQ(r.box.get_text(), "25.0") << txt;
    EXPECT_TRUE(r.bridge.sent.empty()) << txt;
    // The box gets 25.0 from the parameter, while the control keeps its initial 0.0: restoring the
    // text must not move the control.
    EXPECT_DOUBLE_EQ(r.ctrl.get_val(), 0.0) << txt;
  }
}

TEST(NumValTbListener, OtherEventsEditorsWithoutValueControlAndOtherControlsAreIgnored) {
  {
    Rig r;
    r.type("75", 0);
    EXPECT_STREQ(r.box.get_text(), "75");
    EXPECT_TRUE(r.bridge.sent.empty());
  }
  {
    Rig r;
    // With no value control there is also no value to put back, so even unreadable text stays.
    r.ed.set_num_val_listener(nullptr);
    r.type("abc");
    EXPECT_STREQ(r.box.get_text(), "abc");
    EXPECT_TRUE(r.bridge.sent.empty());
  }
  {
    Rig r;
    direzi::ControlInterface other;  // no text box
    other.set_listener(&r.tb_listener);
    r.tb_listener.send_custom_event(2, nullptr);
    EXPECT_TRUE(r.bridge.sent.empty());
    EXPECT_DOUBLE_EQ(r.ctrl.get_val(), 0.0);
    other.set_listener(nullptr);
  }
}

// A mutation pass at full strength: parameters with the constant rule keep their values.
TEST(ParamMutatorConst, MutationLeavesItsParametersAlone) {
  rezi::PresetMutator<8> mut;
  auto keep = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorConst);
  auto def = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorDefault);
  // One rule object is shared by the four even slots, the other by the four odd ones.
  for (int i = 0; i < 8; ++i) mut.use_list()[i] = i % 2 == 0 ? keep : def;
  rezi::ProgramSlot src;
  src.set_nbr_param(8);
  // Starting values run from 0.05 to 0.925, inside 0..1 and all different.
  for (int i = 0; i < 8; ++i) src.set_param(i, 0.125f * float(i) + 0.05f);
  int moved = 0;
  for (int pass = 0; pass < 20; ++pass) {
    rezi::ProgramSlot dst = src;
    mut.do_mutate(dst, src, 1.0f);
    for (int i = 0; i < 8; i += 2) EXPECT_EQ(dst.get_param(i), src.get_param(i)) << i;
    for (int i = 1; i < 8; i += 2) moved += dst.get_param(i) != src.get_param(i);
  }
  // Four default parameters over 20 passes give 80 chances to move; the test asks for more than
  // 20, so single unmoved values do not fail it.
  EXPECT_GT(moved, 20);
  rezi::ParamMutatorConst c;
  for (const float amount : {0.0f, 0.5f, 1.0f, 7.0f}) EXPECT_EQ(c.mutate(0.3f, amount), 0.3f);
}
