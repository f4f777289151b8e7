// The MIDI-modulation controls on the instrument's hidden-parameter bus: source menu and text,
// sensitivity text, curve picture, presets applied by the DSP, and the parameter selector.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "GuiRig.h"
#include "MenuItems.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/MPCSelMode.h"
#include "synquell/FbtMPCPresetConf.h"
#include <MPCListeners.h>
#include <GuiMidi.h>
#include <MPCSelListener.h>

namespace {

using Slot = rezi::MCGroupMgr::ParamType;

// The section's groups in a built editor; the curve layers get their 26 pictures whatever the
// skin set-up gave them.
struct MpcRig : guitest::GuiRig {
  direzi::Picture pic;
  GuiMidi& midi() { return data()._gui_midi; }
  rezi::HPMasterMgr& master() { return midi().use_master_mgr(); }
  rezi::MPCMgrInterface& mpc() { return dsp.use_mpc_mgr(); }
  // Precondition: p has a modulation group, since the result of find_group is dereferenced.
  rezi::MCGroupMgr& group(int p) { return *midi().find_group(p); }
  // Call this before curve_shown for a parameter: it fills the curve layer up to 26 pictures, one
  // for each curve from 0 to 25. Pictures already there stay, so a repeated call adds none.
  rezi::MCGroupMgr& add(int p) {
    rezi::MCGroupMgr* g = midi().find_group(p);
    EXPECT_NE(g, nullptr) << p;
    auto& layer = dynamic_cast<direzi::PicLayer&>(*g->use_disp_ctrl(Slot::ParamType_CURVE));
    while (layer.get_nbr_pic() < 26) layer.add_pic(pic, 0);
    return *g;
  }
  const char* text(int p, Slot t) { return dynamic_cast<direzi::TextBox&>(*group(p).use_disp_ctrl(t)).get_text(); }
  // Gives the index of the one picture at full alpha, or -2 when none or several are, which can't
  // be mistaken for a curve. The remaining pictures must be fully transparent, so a half-faded one
  // fails the test too.
  int curve_shown(int p) {
    auto& layer = dynamic_cast<direzi::PicLayer&>(*group(p).use_disp_ctrl(Slot::ParamType_CURVE));
    int shown = -1, n = 0;
    for (int k = 0; k < layer.get_nbr_pic(); ++k) {
      if (layer.get_alpha(k) == 1.0f) shown = k, ++n;
      else EXPECT_EQ(layer.get_alpha(k), 0.0f);
    }
    return n == 1 ? shown : -2;
  }
  // The listener behind the group's source control. Tests call select_src on it to connect a
  // parameter without going through the menu.
  MPCSrcCtrlListener& src_listener(int p) {
    return dynamic_cast<MPCSrcCtrlListener&>(*group(p).use_ctrl_listener_ptr(Slot::ParamType_SRC));
  }
};

using guitest::checked;
using guitest::find_item;

// Follows one menu choice all the way: the entry's listener sets the hidden parameter, the DSP's
// modulation manager takes the source, and the text and check mark follow.
TEST(MPCListeners, SourceMenuSetsTheHiddenSourceAndTextAndOneCheckFollow) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  const int p = 667;  // band 0's cutoff
  ASSERT_TRUE(rig.mpc().is_param_midi(p));
  rig.add(p);
  MPCSrcCtrlListener& l = rig.src_listener(p);
  const direzi::MenuList& menu = l.use_menu();
  // Title, 22 entries and the separator; the wheel right after the separator.
  ASSERT_EQ(menu.get_size(), 24);
  EXPECT_EQ(menu.use_node(0).get_label(), "MIDI Source");
  // Six entries lie between the title and this separator and sixteen after it: 1 + 6 + 1 + 16 = 24
  // nodes.
  EXPECT_NE(dynamic_cast<const direzi::MenuDelimiter*>(&menu.use_node(7)), nullptr);
  EXPECT_EQ(menu.use_node(8).get_label(), "Pitch Wheel");
  EXPECT_EQ(menu.use_node(9).get_label(), "Channel Pressure");

  const struct {
    const char* label;
    int src;
    const char* text;
  } cases[] = {{"Modulation Wheel", 6, "Modulation Wheel"}, {"Pitch Wheel", 20, "Pitch Wheel"},
               {"Channel Pressure", 5, "Channel Pressure"}, {"< None >", -1, "Not connected"}};
  for (const auto& c : cases) {
    direzi::MenuItem* item = find_item(menu, c.label);
    ASSERT_NE(item, nullptr) << c.label;
    item->use_listener()->act();
    // A main parameter p has three hidden ones: source at 3p + 7, sensitivity at 3p + 8 and curve
    // at 3p + 9. For 667 these are 2008, 2009 and 2010. A source of -1 means not connected.
    EXPECT_DOUBLE_EQ(rig.hidden(3 * p + 7).get_val(), c.src) << c.label;
    EXPECT_EQ(rig.mpc().get_param_src(p), c.src) << c.label;
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SRC), c.text) << c.label;
    // Comparing the whole list also catches an old check mark that was not removed.
    EXPECT_EQ(checked(menu), std::vector<std::string>{c.label});
  }
}

TEST(MPCListeners, SensitivityTextAndCurvePictureFollowTheirParameters) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  const int p = 667;
  rig.add(p);
  // The text is the sensitivity in percent with two decimals and a sign, even for zero: -0.5 reads
  // "-50.00". set_param takes a normalized value, hence normalize_val.
  for (const auto& c : {std::pair{1.0, "+100.00"}, {-0.5, "-50.00"}, {0.0, "+0.00"}, {4.0, "+400.00"}}) {
    rig.dsp.use_hp_main_mgr().set_param(3 * p + 8, rig.hidden(3 * p + 8).normalize_val(c.first));
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SENS), c.second) << c.first;
  }
  // The first, a middle and the last of the 26 curves.
  for (int curve : {0, 13, 25}) {
    rig.dsp.use_hp_main_mgr().set_param(3 * p + 9, rig.hidden(3 * p + 9).normalize_val(curve));
    EXPECT_EQ(rig.curve_shown(p), curve);
  }
  // A typed sensitivity moves the knob, whose value reaches the DSP.
  auto& box = dynamic_cast<direzi::TextBox&>(*rig.group(p).use_disp_ctrl(Slot::ParamType_SENS));
  // Typed text is in percent as well, so "-25" must arrive as -0.25 and come back with its
  // decimals.
  box.set_text("-25");
  box.send_custom_event(2, nullptr);
  EXPECT_NEAR(rig.hidden(3 * p + 8).get_val(), -0.25, 1e-4);
  EXPECT_STREQ(rig.text(p, Slot::ParamType_SENS), "-25.00");
}

// Presets are applied by the DSP, so the groups' texts and pictures have to follow changes they
// did not start themselves. The steps build on one another: later checks rely on the preset left
// by earlier ones.
TEST(MPCListeners, PresetMenuAppliesThePresetAndEveryGroupFollows) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  for (int p : {667, 808, 949, 1090}) rig.add(p);
  MPCPresetCtrlListener& pl = rig.midi().use_preset_listener();
  direzi::TextBox& display = rig.midi().use_preset_tb();
  const direzi::MenuList& menu = pl.use_menu();
  ASSERT_EQ(menu.get_size(), 8);
  const char* names[] = {"Custom", "MIDI standard", "tuned filters", "tuned filters octave",
                         "layered per note", "layer per octave", "Nothing Connected"};
  // Node 0 is the title, so name k sits at node k + 1.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(menu.use_node(k + 1).get_label(), names[k]);

  find_item(menu, "tuned filters")->use_listener()->act();
  // Preset values start at -1 for "Custom", so a menu node's value is its index minus 2: "tuned
  // filters" is node 3 and gives 1.
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), 1);
  EXPECT_STREQ(display.get_text(), "tuned filters");
  EXPECT_EQ(checked(menu), std::vector<std::string>{"tuned filters"});
  for (int p : {667, 808, 949, 1090}) {
    EXPECT_EQ(rig.mpc().get_param_src(p), 0) << p;
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SRC), "Key pitch") << p;
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SENS), "+64.00") << p;
    EXPECT_EQ(rig.curve_shown(p), 13) << p;
  }
  // Changing one setting leaves no preset matching: the DSP says "Custom".
  rig.src_listener(808).select_src(rezi::MPCMidiSrcType::SrcType_MOD_WHEEL);
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), -1);
  EXPECT_STREQ(display.get_text(), "Custom");
  EXPECT_EQ(checked(menu), std::vector<std::string>{"Custom"});
  // The preset text box reads names and numbers.
  direzi::TextBox& typed = display;
  // A typed number is the preset value, not the position in the menu: "2" picks "tuned filters
  // octave".
  typed.set_text("2");
  typed.send_custom_event(2, nullptr);
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), 2);
  EXPECT_EQ(checked(menu), std::vector<std::string>{"tuned filters octave"});
  EXPECT_EQ(rig.curve_shown(949), 12);
  // Names match whatever their case.
  typed.set_text("Layered Per Note");
  typed.send_custom_event(2, nullptr);
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), 3);
  // Unreadable text leaves preset 3 in force and the box goes back to its name.
  typed.set_text("no preset");
  typed.send_custom_event(2, nullptr);
  EXPECT_STREQ(typed.get_text(), "layered per note");  // the current preset again
  EXPECT_EQ(rig.curve_shown(949), 12) << "a preset the DSP applies leaves other groups alone";
}

// The selector lists the connected parameters, and the menu is built when the button is pushed.
// The limit is tested on both sides, with 50 and then 51 parameters.
TEST(MPCSelListener, FlatMenuUpToFiftyUsedThenATree) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  rezi::MPCMgrInterface& mpc = rig.mpc();
  // Clears the connections the instrument starts with, so the counts below depend on this test
  // alone.
  mpc.disconnect_all_params();
  // Collected in rising index order, which is also the order of the flat menu's entries.
  std::vector<int> midi;
  for (int i = 0; i < mpc.get_nbr_params(); ++i) {
    if (mpc.is_param_midi(i)) midi.push_back(i);
  }
  ASSERT_GT(midi.size(), 60u);
  MPCSelListener& sel = rig.midi().use_sel_listener();
  direzi::PushButton& button = rig.midi().use_sel_pb();

  // No used parameter: the title alone.
  button.send_custom_event(0, nullptr);
  ASSERT_NE(sel.use_last_menu(), nullptr);
  EXPECT_EQ(sel.use_last_menu()->get_size(), 1);
  EXPECT_EQ(sel.use_last_menu()->use_node(0).get_label(), "Used params");

  // Connects the first n parameters. Those connected before just get the same source again, so
  // connect(51) after connect(50) adds a single one.
  auto connect = [&](int n) {
    for (int i = 0; i < n; ++i) rig.src_listener(midi[std::size_t(i)]).select_src(rezi::MPCMidiSrcType::SrcType_MOD_WHEEL);
  };
  connect(50);
  EXPECT_EQ(sel.count_used_param(), 50);
  // Makes the fourth used parameter current. With the title at node 0, midi[3] is node 4, which
  // must carry the check mark.
  rig.group(midi[3]).select();
  button.send_custom_event(0, nullptr);
  direzi::MenuList* flat = sel.use_last_menu();
  ASSERT_EQ(flat->get_size(), 51);
  char name[48];
  rig.dsp.get_param_ref(midi[3]).get_name(name, sizeof(name));
  EXPECT_EQ(flat->use_node(4).get_label(), std::string(name) + "\t[Modulation Wheel]");
  EXPECT_EQ(checked(*flat), std::vector<std::string>{flat->use_node(4).get_label()});
  // Choosing an entry selects its group.
  dynamic_cast<direzi::MenuItem&>(flat->use_node(10)).use_listener()->act();
  // Node 10 is midi[9] for the same reason. This choice stays current for the tree below.
  EXPECT_EQ(rig.master().use_current_mgr_ptr(), &rig.group(midi[9]));

  connect(51);
  button.send_custom_event(0, nullptr);
  direzi::MenuList* tree = sel.use_last_menu();
  ASSERT_NE(tree, flat);
  EXPECT_EQ(dynamic_cast<const direzi::MenuDelimiter*>(&tree->use_node(0)), nullptr) << "no title in the tree";
  // Every leaf of the tree is a used parameter; exactly one carries the check mark.
  int leaves = 0, marks = 0;
  // A std::function because the lambda calls itself for submenus. Empty submenus fail, and entries
  // that are neither a list nor an item are passed over.
  std::function<void(const direzi::MenuList&)> walk = [&](const direzi::MenuList& m) {
    for (int i = 0; i < m.get_size(); ++i) {
      if (auto* sub = dynamic_cast<const direzi::MenuList*>(&m.use_node(i))) {
        EXPECT_GT(sub->get_size(), 0) << sub->get_label();
        walk(*sub);
      } else if (auto* item = dynamic_cast<const direzi::MenuItem*>(&m.use_node(i))) {
        ++leaves;
        marks += item->is_checked() ? 1 : 0;
      }
    }
  };
  walk(*tree);
  EXPECT_EQ(leaves, 51);
  // The mark belongs to midi[9], chosen from the flat menu and still connected.
  EXPECT_EQ(marks, 1);
}

TEST(MPCSelModeListener, FlipFlopSetsTheMode) {
  rezi::MPCSelMode mode;
  mode.set_mode(0);
  MPCSelModeListener l(mode);
  direzi::FlipFlop ff;
  ff.push_back_listener(&l);
  ff.set_val_user(1, 200);
  EXPECT_EQ(mode.get_mode(), 1);
  ff.set_val_user(0, 200);
  EXPECT_EQ(mode.get_mode(), 0);
}

}  // namespace

namespace {

// One group exists for each parameter that MIDI can modulate, but the section shows one at a time.
// Which editor may change the shown group depends on the selection mode.
TEST(GuiMidi, ShowsTheLowestParameterAndFollowsTheEditorsBySelectionMode) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  GuiMidi& midi = rig.midi();
  rezi::MPCMgrInterface& mpc = rig.mpc();
  int lowest = -1;
  // The loop ends at the first modulatable parameter, as lowest stays -1 until then.
  for (int i = 0; i < mpc.get_nbr_params() && lowest < 0; ++i) lowest = mpc.is_param_midi(i) ? i : -1;
  ASSERT_GE(lowest, 0);
  ASSERT_EQ(int(midi.use_group_map().size()), mpc.get_nbr_midi_params());
  EXPECT_EQ(midi.use_group_map().begin()->first, lowest);
  auto* current = dynamic_cast<rezi::MCGroupMgr*>(rig.master().use_current_mgr_ptr());
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->get_main_index(), lowest);
  EXPECT_EQ(midi.use_sel_mode().get_mode(), 0);
  for (const auto& [p, g] : midi.use_group_map()) {
    // Ties the three slots to the hidden parameters: for 667, slots 0 to 2 are 2008 to 2010.
    for (int t = 0; t < 3; ++t) ASSERT_EQ(g->get_index(Slot(t)), 3 * p + 7 + t);
  }
  // Only the current group's controls are in the section's group.
  direzi::CtrlGroupItem& cgi = rig.gui.use_gui_layout().use_cgi(4);
  // A control belongs to the section's layout group while its parameter is current and to no group
  // otherwise, so get_group tells which set is on screen.
  EXPECT_EQ(rig.group(lowest).use_disp_ctrl(Slot::ParamType_SRC)->get_group(), &cgi);
  EXPECT_EQ(rig.group(667).use_disp_ctrl(Slot::ParamType_SRC)->get_group(), nullptr);

  auto main_cmd = midi.create_cmd_for_main_param(667);
  auto mod_cmd = midi.create_cmd_for_mod_param(808);
  ASSERT_FALSE(main_cmd.is_null());
  ASSERT_FALSE(mod_cmd.is_null());
  // An index outside the parameters gives a null command, which callers have to test for before
  // select.
  EXPECT_TRUE(midi.create_cmd_for_main_param(-1).is_null());
  EXPECT_TRUE(midi.create_cmd_for_mod_param(100000).is_null());
  mod_cmd->select();  // mode 0: the modulation editors do not move the section
  EXPECT_EQ(rig.master().use_current_mgr_ptr(), &rig.group(lowest));
  main_cmd->select();
  EXPECT_EQ(rig.master().use_current_mgr_ptr(), &rig.group(667));
  // Selecting swaps the controls: the new group's join the layout and the old group's leave it.
  EXPECT_EQ(rig.group(667).use_disp_ctrl(Slot::ParamType_SRC)->get_group(), &cgi);
  EXPECT_EQ(rig.group(lowest).use_disp_ctrl(Slot::ParamType_SRC)->get_group(), nullptr);
  main_cmd->select();  // again: nothing changes
  EXPECT_EQ(rig.master().use_current_mgr_ptr(), &rig.group(667));
  // Goes through the real flip-flop, which covers its link to the mode. In mode 1 the same mod_cmd
  // that did nothing before now moves the section to 808.
  midi.use_sel_mode_ff().set_val_user(1, 200);
  EXPECT_EQ(midi.use_sel_mode().get_mode(), 1);
  mod_cmd->select();
  EXPECT_EQ(rig.master().use_current_mgr_ptr(), &rig.group(808));
}

}  // namespace
