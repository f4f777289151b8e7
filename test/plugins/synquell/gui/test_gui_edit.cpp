// The parameter-editor sections' layout of the editor boxes and knobs.
#include <gtest/gtest.h>

#include <functional>

#include "GuiRig.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"

namespace {

// Each set-up runs on a loose text box instead of the editor's own, so the test reads exactly what
// the set-up call leaves: text, typing flag, position and box.
TEST(GuiEditSections, BoxesShowPlaceholdersAndOnlyValueBoxesTakeTyping) {
  guitest::GuiRig rig;
  // A fatal check, because everything below takes references into the rig's data.
  ASSERT_TRUE(rig.ok);
  GuiEdit& edit = rig.data()._gui_edit;
  GuiLfo& lfo = rig.data()._gui_mod.use_gui_lfo();
  GuiModAdsr& adsr = rig.data()._gui_mod.use_gui_adsr();
  const struct {
    // The lambdas hold the three sections by reference, so the rig has to outlive this table.
    std::function<void(direzi::TextBox&)> setup;
    const char* text;
    bool editable;
    // The position is relative, and the box is measured from it, so its last two numbers are width
    // and height. The parameter's value box starts at x 204 and is 86 wide: it ends at 290, 4
    // before the unit box at 294.
    direzi::Coord2D pos;
    direzi::Rect box;
  } cases[] = {
      {[&](direzi::TextBox& t) { edit.setup_param_name_tb(t); }, "12", false, {204, 23}, {0, 0, 165, 13}},
      {[&](direzi::TextBox& t) { edit.setup_param_val_tb(t); }, "1234567", true, {204, 35}, {0, 0, 86, 13}},
      {[&](direzi::TextBox& t) { edit.setup_param_unit_tb(t); }, "1234567", false, {294, 35}, {0, 0, 75, 13}},
      {[&](direzi::TextBox& t) { lfo.setup_name_tb(t); }, "1234567", false, {244, 51}, {0, 0, 44, 10}},
      {[&](direzi::TextBox& t) { lfo.setup_val_tb(t); }, "1234567", true, {244, 62}, {0, 0, 70, 10}},
      {[&](direzi::TextBox& t) { lfo.setup_unit_tb(t); }, "1234567", false, {283, 62}, {0, 0, 27, 10}},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_name_tb(t); }, "1234567", false, {296, 73}, {0, 0, 31, 10}},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_val_tb(t); }, "1234567", true, {257, 84}, {0, 0, 43, 10}},
      {[&](direzi::TextBox& t) { adsr.setup_adsr_unit_tb(t); }, "1234567", false, {301, 84}, {0, 0, 26, 10}},
  };
  int i = 0;
  for (const auto& c : cases) {
    // A new box for each row, so that no text or typing flag carries over from the row before.
    direzi::TextBox tb;
    c.setup(tb);
    EXPECT_STREQ(tb.get_text(), c.text) << i;
    EXPECT_EQ(tb.is_editable(), c.editable) << i;
    EXPECT_EQ(tb.get_rel_coord(), c.pos) << i;
    EXPECT_EQ(tb.get_box(), c.box) << i;
    // Counts from 0 and is printed with a failure: 3 means the LFO's name box.
    ++i;
  }
  // From here on the rig's own sections are tested, no longer the loose boxes.
  EXPECT_EQ(lfo.build(), 0);
  EXPECT_EQ(adsr.build(), 0);
  EXPECT_EQ(rig.data()._gui_mod.build(), 0);
  EXPECT_EQ(edit.use_copy_pb().get_rel_coord(), direzi::Coord2D(378, 10));
  EXPECT_EQ(edit.use_paste_pb().get_rel_coord(), direzi::Coord2D(410, 0));
}

TEST(GuiEditSections, KnobsAndSwitchTakeTheirPositions) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiLfo& lfo = rig.data()._gui_mod.use_gui_lfo();
  GuiModAdsr& adsr = rig.data()._gui_mod.use_gui_adsr();
  const struct {
    std::function<void(direzi::Knob&)> setup;
    direzi::Coord2D pos;
  } knobs[] = {
      {[&](direzi::Knob& k) { lfo.setup_per_ctrl(k); }, {75, 42}},
      {[&](direzi::Knob& k) { lfo.setup_amp_ctrl(k); }, {47, 48}},
      {[&](direzi::Knob& k) { lfo.setup_sh_ctrl(k); }, {131, 33}},
      {[&](direzi::Knob& k) { lfo.setup_smooth_ctrl(k); }, {159, 30}},
      {[&](direzi::Knob& k) { lfo.setup_resync_ctrl(k); }, {103, 37}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_amt_ctrl(k); }, {489, 40}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_atk_ctrl(k); }, {384, 81}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_dcy_ctrl(k); }, {416, 77}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_sus_time_ctrl(k); }, {455, 42}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_sus_lvl_ctrl(k); }, {450, 74}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_rls_ctrl(k); }, {484, 72}},
      {[&](direzi::Knob& k) { adsr.setup_adsr_velo_ctrl(k); }, {353, 87}},
  };
  // No row number is printed here, but the expected positions all differ, so the position in a
  // failure tells the row.
  for (const auto& c : knobs) {
    direzi::Knob k;
    c.setup(k);
    EXPECT_EQ(k.get_rel_coord(), c.pos);
  }
  // Tested apart from the table, whose functions take a knob.
  direzi::Switch sw;
  lfo.setup_type_ctrl(sw);
  EXPECT_EQ(sw.get_rel_coord(), direzi::Coord2D(27, 54));
}

}  // namespace
