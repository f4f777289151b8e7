#pragma once
// MIDI-modulation section: for one instrument parameter at a time its MIDI source,
// sensitivity and response curve (hidden parameters 3p + 7, 3p + 8, 3p + 9), the menu of
// MIDI-modulation presets (hidden 6), the parameter selector and the selection-mode flip-flop.
// Every MIDI-modulatable parameter has its own group of controls; only the current group's are
// in the section's control group.

#include <map>

#include <GuiPart.h>
#include <MPCListeners.h>
#include <MPCSelListener.h>
#include "basic/SharedPtr.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "rezi/HPListenerBase.h"
#include "rezi/MCGroupMgr.h"
#include "rezi/MPCSelMode.h"

namespace rezi {
class NumParamMgrInterface2;
}

class GuiMidi : public GuiPart {
public:
  static constexpr int NAME_TB_X = 25, NAME_TB_Y = 6, NAME_TB_W = 222, NAME_TB_H = 14;
  static constexpr int SRC_CTRL_X = 233, SRC_CTRL_Y = 61;
  static constexpr int SRC_TB_X = 85, SRC_TB_Y = 66, SRC_TB_W = 145, SRC_TB_H = 14;
  static constexpr int SENS_CTRL_X = 78, SENS_CTRL_Y = 38;
  static constexpr int SENS_TB_X = 55, SENS_TB_Y = 51, SENS_TB_W = 47, SENS_TB_H = 15;
  static constexpr int CURVE_CTRL_X = 150, CURVE_CTRL_Y = 31;
  static constexpr int CURVE_DISP_X = 129, CURVE_DISP_Y = 23;
  static constexpr int PRESET_CTRL_X = 53, PRESET_CTRL_Y = 81;
  static constexpr int SEL_USED_CTRL_X = 233, SEL_USED_CTRL_Y = 1;
  static constexpr int SEL_MODE_CTRL_X = 210, SEL_MODE_CTRL_Y = 21;
  static constexpr int PRESET_TB_X = 75, PRESET_TB_Y = 85, PRESET_TB_W = 145, PRESET_TB_H = 13;
  static constexpr int PRESET_HP_INDEX = 6;

  using GroupMap = std::map<int, basic::SharedPtr<rezi::MCGroupMgr>>;

  GuiMidi();

  int init(FBTessalyGui& gui);
  void init_mcl(int index, rezi::MCGroupMgr& group);
  void init_tb(direzi::TextBox& tb, int w, int h, bool editable_flag);
  int build();
  void restore() {}
  // A new command bound to the group of that parameter; empty when the parameter has none.
  basic::SharedPtr<rezi::NumParamMgrInterface2> create_cmd_for_main_param(int index);
  basic::SharedPtr<rezi::NumParamMgrInterface2> create_cmd_for_mod_param(int index);

  const GroupMap& use_group_map() const { return _group_map; }
  rezi::MCGroupMgr* find_group(int index) const;
  rezi::HPMasterMgr& use_master_mgr() { return _master_mgr; }
  rezi::MPCSelMode& use_sel_mode() { return _sel_mode; }
  direzi::PushButton& use_preset_pb() { return _preset_pb; }
  MPCPresetCtrlListener& use_preset_listener() { return _preset_listener; }
  direzi::TextBox& use_preset_tb() { return _preset_tb; }
  direzi::PushButton& use_sel_pb() { return _sel_pb; }
  MPCSelListener& use_sel_listener() { return _sel_listener; }
  direzi::FlipFlop& use_sel_mode_ff() { return _sel_mode_ff; }

private:
  direzi::PushButton _preset_pb;
  MPCPresetCtrlListener _preset_listener;
  direzi::TextBox _preset_tb;
  MPCPresetTbListener _preset_tb_listener;
  direzi::PushButton _sel_pb;
  MPCSelListener _sel_listener;
  rezi::HPMasterMgr _master_mgr;
  GroupMap _group_map;
  rezi::MPCSelMode _sel_mode;
  direzi::FlipFlop _sel_mode_ff;
  MPCSelModeListener _sel_mode_listener;
};
