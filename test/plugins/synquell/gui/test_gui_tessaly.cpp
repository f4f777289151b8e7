// The Tess section in a built editor: notches, the settings menus on the hidden parameters,
// the time notches following the unit, and the keyboard section following the knobs.
#include <gtest/gtest.h>

#include <string>

#include "GuiRig.h"
#include "direzi/MenuItem.h"
#include "direzi/TextBox.h"
#include "rezi/TimeUnit.h"

namespace {

// Exercises the Tess section's knobs, settings menus and text boxes against the hidden parameters
// behind them. A menu entry is found by its label with item(), which gives null when no direct
// entry matches, and is then triggered through its listener. Knob moves go to the hidden parameter
// and on to the keyboard section, while values set through the DSP's hub come back to the knob,
// its text box and the keyboard. A change of time unit is passed to the editor explicitly, which
// then swaps the notches and the unit text.
direzi::MenuItem* item(direzi::MenuList& list, const std::string& label) {
  for (int i = 0; i < list.get_size(); ++i) {
    auto* it = dynamic_cast<direzi::MenuItem*>(&list.use_node(i));
    if (it != nullptr && it->get_label() == label) return it;
  }
  return nullptr;
}

TEST(GuiTessaly, KnobNotchesAndTheSettingsMenus) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.data()._gui_tessaly;
  const std::vector<double>& mode = t.use_mode_notches();
  ASSERT_EQ(mode.size(), 7u);
  // Seven modes, 0 to 6, are spread evenly over the knob, so mode 3 sits at 0.5.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(mode[std::size_t(i)], i / 6.0, 1e-6);
  const std::vector<double>& offset = t.use_offset_notches();
  ASSERT_EQ(offset.size(), 11u);
  // Offsets run from -1 to 9, so offset v has index v + 1 and position (v + 1) / 10: offset 3 is
  // entry 4, at 0.4.
  for (int v = -1; v <= 9; ++v) EXPECT_NEAR(offset[std::size_t(v + 1)], (v + 1) / 10.0, 1e-6);
  // Compares addresses: the knob uses the section's own list, not an equal copy.
  EXPECT_EQ(t.use_ctrl_mode().use_notch_list(), &mode);
  EXPECT_EQ(GuiTessaly::_morph_time_notch_list[4], 1.0 / 92);

  direzi::MenuList& menu = t.use_menu_list();
  EXPECT_EQ(menu.get_label(), "Tessaly settings");
  ASSERT_EQ(menu.get_size(), 3);
  EXPECT_EQ(menu.use_node(0).get_label(), "Tessaly Sensitivity");
  EXPECT_EQ(menu.use_node(1).get_label(), "Tessaly Density");
  auto& chn = dynamic_cast<direzi::MenuList&>(menu.use_node(2));
  EXPECT_EQ(chn.get_label(), "Tessaly Channel");
  // Labels count channels from 1 and the parameter from 0, so "16" stores 15; "Omni" stores -1.
  const struct {
    const char* label;
    double channel;
  } cases[] = {{"16", 15}, {"Omni", -1}, {"3", 2}};
  for (const auto& c : cases) {
    direzi::MenuItem* it = item(chn, c.label);
    ASSERT_NE(it, nullptr) << c.label;
    // Triggers the entry's listener directly, without opening a menu.
    it->use_listener()->act();
    EXPECT_DOUBLE_EQ(rig.hidden(2).get_val(), c.channel) << c.label;
    EXPECT_TRUE(it->is_checked()) << c.label;
  }
  auto& sens = dynamic_cast<direzi::MenuList&>(menu.use_node(0));
  item(sens, "Hi")->use_listener()->act();
  EXPECT_NEAR(rig.hidden(4).get_val(), 0.75, 1e-6);
}

// In this edition the mode and offset boxes take their values' texts but stand in no group, so
// they are never drawn; the time value and unit boxes are placed.
TEST(GuiTessaly, ModeAndOffsetBoxesAreBoundButOnlyTheTimeBoxesArePlaced) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.data()._gui_tessaly;
  const struct {
    direzi::TextBox* tb;
    bool placed;
  } boxes[] = {{&t.use_mode_tb(), false}, {&t.use_offset_tb(), false}, {&t.use_time_tb(), true}, {&t.use_time_unit_tb(), true}};
  for (const auto& b : boxes) {
    // The boxes have no names here, so a failure prints the x position to tell which one it was.
    EXPECT_FALSE(std::string(b.tb->get_text()).empty()) << b.tb->get_rel_coord()._x;
    EXPECT_EQ(b.tb->get_group() != nullptr, b.placed) << b.tb->get_rel_coord()._x;
  }
  // A mode from the DSP reaches the unseen box too.
  rig.dsp.use_hp_main_mgr().set_param(1, rig.hidden(1).normalize_val(2));
  // The expected text is printed by the parameter itself, so the test does not depend on how a
  // mode is worded.
  char txt[64] = {};
  rig.hidden(1).print_val(txt, sizeof(txt));
  EXPECT_EQ(std::string(t.use_mode_tb().get_text()), txt);
}

TEST(GuiTessaly, SecondsRemoveTheTimeNotchesAndBeatsBringThemBack) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.data()._gui_tessaly;
  // This is a copy: set_unit changes nothing in the editor until change_time_unit is given the
  // copy.
  rezi::TimeUnit unit = rig.dsp.get_time_unit();
  unit.set_unit(rezi::TimeUnit::UnitType_BEAT);
  rig.gui.change_time_unit(unit);
  const std::vector<double>* beats = t.use_ctrl_time().use_notch_list();
  ASSERT_NE(beats, nullptr);
  EXPECT_EQ(beats->size(), 36u);
  const double morph = rig.hidden(5).get_val();
  unit.set_unit(rezi::TimeUnit::UnitType_SEC);
  rig.gui.change_time_unit(unit);
  EXPECT_EQ(t.use_ctrl_time().use_notch_list(), nullptr);
  // Taking the notches away must not move the morph time that is already set.
  EXPECT_DOUBLE_EQ(rig.hidden(5).get_val(), morph);
  const std::string sec_unit = t.use_time_unit_tb().get_text();
  unit.set_unit(rezi::TimeUnit::UnitType_BEAT);
  rig.gui.change_time_unit(unit);
  ASSERT_NE(t.use_ctrl_time().use_notch_list(), nullptr);
  EXPECT_EQ(t.use_ctrl_time().use_notch_list()->size(), 36u);
  EXPECT_NE(std::string(t.use_time_unit_tb().get_text()), sec_unit);
}

TEST(GuiTessaly, ModeAndOffsetKnobsDriveTheKeyboardSection) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiTessaly& t = rig.data()._gui_tessaly;
  GuiKeyboardDevud& kbd = rig.data()._gui_effect.use_keyboard();
  // Offset 3 lies at (3 + 1) / 10 of the knob's travel.
  t.use_ctrl_offset().set_val_user(0.4, 200);  // offset 3
  EXPECT_EQ(kbd.get_tessaly_offset(), 3);
  EXPECT_DOUBLE_EQ(rig.hidden(3).get_val(), 3);
  t.use_ctrl_mode().set_val_user(4.0 / 6, 200);
  EXPECT_EQ(kbd.get_tessaly_mode(), 4);
  // Modes above 1 hide the preset controls, so mode 4 shows that the knob's move got as far as the
  // keyboard section.
  EXPECT_FALSE(kbd.is_preset_ctrl_shown());
  // A change from the DSP (a program, say) moves knob and keyboard alike.
  rig.dsp.use_hp_main_mgr().set_param(1, rig.hidden(1).normalize_val(1));
  // Mode 1 is one of six steps on the knob, and it also brings the preset controls back.
  EXPECT_NEAR(t.use_ctrl_mode().get_val(), 1.0 / 6, 1e-6);
  EXPECT_EQ(kbd.get_tessaly_mode(), 1);
  EXPECT_TRUE(kbd.is_preset_ctrl_shown());
}

}  // namespace
