// The MIDI-modulation controls on the instrument's hidden-parameter bus: source menu and text,
// sensitivity text, curve picture, presets applied by the DSP, and the parameter selector.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "DspRig.h"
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
#include "synquell/gui/MPCListeners.h"
#include "synquell/gui/MPCSelListener.h"

namespace {

using Slot = rezi::MCGroupMgr::ParamType;

// Groups of a few parameters, made the way the section makes them (without pictures).
struct MpcRig : guitest::DspRig {
  rezi::HPMasterMgr master;
  direzi::CtrlGroupItem group;
  std::map<int, basic::SharedPtr<rezi::MCGroupMgr>> groups;
  direzi::Picture pic;

  MpcRig() {
    master.set_cmd_ptr(&hp_cmd);
    master.set_dsp_ptr(&dsp);
    master.set_mcl_ptr(&hp_gui.use_meta_list());
    master.set_mgr_ptr(&hp_gui);
  }
  rezi::MPCMgrInterface& mpc() { return dsp.use_mpc_mgr(); }
  rezi::MCGroupMgr& add(int p) {
    basic::SharedPtr<rezi::MCGroupMgr> g(new rezi::MCGroupMgr);
    auto* layer = new direzi::PicLayer;
    for (int k = 0; k < 26; ++k) layer->add_pic(pic, 0);
    g->set_master_mgr_ptr(master);
    g->set_main_index(p);
    for (int t = 0; t < 3; ++t) g->set_index(Slot(t), 3 * p + 7 + t);
    g->set_ctrl(Slot::ParamType_SRC, basic::SharedPtr<direzi::ControlInterface>(new direzi::PushButton));
    g->set_ctrl(Slot::ParamType_SENS, basic::SharedPtr<direzi::ControlInterface>(new direzi::Knob));
    g->set_ctrl(Slot::ParamType_CURVE, basic::SharedPtr<direzi::ControlInterface>(new direzi::Spin));
    g->set_disp_ctrl(Slot::ParamType_SRC, basic::SharedPtr<direzi::ControlInterface>(new direzi::TextBox));
    g->set_disp_ctrl(Slot::ParamType_SENS, basic::SharedPtr<direzi::ControlInterface>(new direzi::TextBox));
    g->set_disp_ctrl(Slot::ParamType_CURVE, basic::SharedPtr<direzi::ControlInterface>(layer));
    g->set_ctrl_listener(Slot::ParamType_SRC, basic::SharedPtr<rezi::MCListenerBase>(new MPCSrcCtrlListener));
    g->set_ctrl_listener(Slot::ParamType_SENS, basic::SharedPtr<rezi::MCListenerBase>(new MPCSensCtrlListener));
    g->set_ctrl_listener(Slot::ParamType_CURVE, basic::SharedPtr<rezi::MCListenerBase>(new MPCCurveCtrlListener));
    g->set_disp_listener(Slot::ParamType_SRC, basic::SharedPtr<rezi::MCListenerBase>(new rezi::MCParamTbListener));
    g->set_disp_listener(Slot::ParamType_SENS, basic::SharedPtr<rezi::MCListenerBase>(new rezi::MCParamTbListener));
    g->set_cgi_ptr(&group);
    g->set_main_param_name_tb(basic::SharedPtr<direzi::TextBox>(new direzi::TextBox));
    g->associate_param();
    groups[p] = g;
    return *g;
  }
  const char* text(int p, Slot t) { return dynamic_cast<direzi::TextBox&>(*groups[p]->use_disp_ctrl(t)).get_text(); }
  int curve_shown(int p) {
    auto& layer = dynamic_cast<direzi::PicLayer&>(*groups[p]->use_disp_ctrl(Slot::ParamType_CURVE));
    int shown = -1, n = 0;
    for (int k = 0; k < layer.get_nbr_pic(); ++k) {
      if (layer.get_alpha(k) == 1.0f) shown = k, ++n;
      else EXPECT_EQ(layer.get_alpha(k), 0.0f);
    }
    return n == 1 ? shown : -2;
  }
  MPCSrcCtrlListener& src_listener(int p) {
    return dynamic_cast<MPCSrcCtrlListener&>(*groups[p]->use_ctrl_listener_ptr(Slot::ParamType_SRC));
  }
};

// The labels of a menu's items that carry the check mark.
std::vector<std::string> checked(const direzi::MenuList& menu) {
  std::vector<std::string> out;
  for (int i = 0; i < menu.get_size(); ++i) {
    if (auto* item = dynamic_cast<const direzi::MenuItem*>(&menu.use_node(i)); item != nullptr && item->is_checked()) {
      out.push_back(item->get_label());
    }
  }
  return out;
}

direzi::MenuItem* find_item(const direzi::MenuList& menu, const std::string& label) {
  for (int i = 0; i < menu.get_size(); ++i) {
    auto* item = dynamic_cast<direzi::MenuItem*>(&menu.use_node(i));
    if (item != nullptr && item->get_label() == label) return item;
  }
  return nullptr;
}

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
    EXPECT_DOUBLE_EQ(rig.hidden(3 * p + 7).get_val(), c.src) << c.label;
    EXPECT_EQ(rig.mpc().get_param_src(p), c.src) << c.label;
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SRC), c.text) << c.label;
    EXPECT_EQ(checked(menu), std::vector<std::string>{c.label});
  }
}

TEST(MPCListeners, SensitivityTextAndCurvePictureFollowTheirParameters) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  const int p = 667;
  rig.add(p);
  for (const auto& c : {std::pair{1.0, "+100.00"}, {-0.5, "-50.00"}, {0.0, "+0.00"}, {4.0, "+400.00"}}) {
    rig.dsp.use_hp_main_mgr().set_param(3 * p + 8, rig.hidden(3 * p + 8).normalize_val(c.first));
    EXPECT_STREQ(rig.text(p, Slot::ParamType_SENS), c.second) << c.first;
  }
  for (int curve : {0, 13, 25}) {
    rig.dsp.use_hp_main_mgr().set_param(3 * p + 9, rig.hidden(3 * p + 9).normalize_val(curve));
    EXPECT_EQ(rig.curve_shown(p), curve);
  }
  // A typed sensitivity moves the knob, whose value reaches the DSP.
  auto& box = dynamic_cast<direzi::TextBox&>(*rig.groups[p]->use_disp_ctrl(Slot::ParamType_SENS));
  box.set_text("-25");
  box.send_custom_event(2, nullptr);
  EXPECT_NEAR(rig.hidden(3 * p + 8).get_val(), -0.25, 1e-4);
  EXPECT_STREQ(rig.text(p, Slot::ParamType_SENS), "-25.00");
}

TEST(MPCListeners, PresetMenuAppliesThePresetAndEveryGroupFollows) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  for (int p : {667, 808, 949, 1090}) rig.add(p);
  direzi::PushButton button;
  direzi::TextBox display;
  MPCPresetCtrlListener pl(FbtMPCPresetConf::use_preset_conf());
  pl.set_ci(button);
  button.set_listener(&pl);
  pl.set_meta_list(rig.hp_gui.use_meta_list());
  pl.set_cmd(rig.hp_cmd);
  pl.associate_param(6, rig.hidden(6));
  pl.set_display(display);
  pl.build_menu();
  rig.hp_gui.use_meta_list()[6].connect(button, pl);
  const direzi::MenuList& menu = pl.use_menu();
  ASSERT_EQ(menu.get_size(), 8);
  const char* names[] = {"Custom", "MIDI standard", "tuned filters", "tuned filters octave",
                         "layered per note", "layer per octave", "Nothing Connected"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(menu.use_node(k + 1).get_label(), names[k]);

  find_item(menu, "tuned filters")->use_listener()->act();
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
  MPCPresetTbListener tl;
  direzi::TextBox typed;
  tl.set_ci(typed);
  typed.set_listener(&tl);
  tl.set_ctrl_listener(pl);
  typed.set_text("2");
  typed.send_custom_event(2, nullptr);
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), 2);
  EXPECT_EQ(checked(menu), std::vector<std::string>{"tuned filters octave"});
  EXPECT_EQ(rig.curve_shown(949), 12);
  typed.set_text("Layered Per Note");
  typed.send_custom_event(2, nullptr);
  EXPECT_DOUBLE_EQ(rig.hidden(6).get_val(), 3);
  typed.set_text("no preset");
  typed.send_custom_event(2, nullptr);
  EXPECT_STREQ(typed.get_text(), "layered per note");  // the current preset again
}

TEST(MPCSelListener, FlatMenuUpToFiftyUsedThenATree) {
  MpcRig rig;
  ASSERT_TRUE(rig.ok);
  rezi::MPCMgrInterface& mpc = rig.mpc();
  mpc.disconnect_all_params();
  std::vector<int> midi;
  for (int i = 0; i < mpc.get_nbr_params(); ++i) {
    if (mpc.is_param_midi(i)) midi.push_back(i);
  }
  ASSERT_GT(midi.size(), 60u);
  for (int i = 0; i < 60; ++i) rig.add(midi[std::size_t(i)]);
  MPCSelListener sel(MPCSelListener::Type_USED);
  direzi::PushButton button;
  sel.set_ci(button);
  button.set_listener(&sel);
  sel.init(mpc, rig.master);

  // No used parameter: the title alone.
  button.send_custom_event(0, nullptr);
  ASSERT_NE(sel.use_last_menu(), nullptr);
  EXPECT_EQ(sel.use_last_menu()->get_size(), 1);
  EXPECT_EQ(sel.use_last_menu()->use_node(0).get_label(), "Used params");

  auto connect = [&](int n) {
    for (int i = 0; i < n; ++i) rig.src_listener(midi[std::size_t(i)]).select_src(rezi::MPCMidiSrcType::SrcType_MOD_WHEEL);
  };
  connect(50);
  EXPECT_EQ(sel.count_used_param(), 50);
  rig.groups[midi[3]]->select();
  button.send_custom_event(0, nullptr);
  direzi::MenuList* flat = sel.use_last_menu();
  ASSERT_EQ(flat->get_size(), 51);
  char name[48];
  rig.dsp.get_param_ref(midi[3]).get_name(name, sizeof(name));
  EXPECT_EQ(flat->use_node(4).get_label(), std::string(name) + "\t[Modulation Wheel]");
  EXPECT_EQ(checked(*flat), std::vector<std::string>{flat->use_node(4).get_label()});
  // Choosing an entry selects its group.
  dynamic_cast<direzi::MenuItem&>(flat->use_node(10)).use_listener()->act();
  EXPECT_EQ(rig.master.use_current_mgr_ptr(), rig.groups[midi[9]].get());

  connect(51);
  button.send_custom_event(0, nullptr);
  direzi::MenuList* tree = sel.use_last_menu();
  ASSERT_NE(tree, flat);
  EXPECT_EQ(dynamic_cast<const direzi::MenuDelimiter*>(&tree->use_node(0)), nullptr) << "no title in the tree";
  // Every leaf of the tree is a used parameter; exactly one carries the check mark.
  int leaves = 0, marks = 0;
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
