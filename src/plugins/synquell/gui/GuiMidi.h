#pragma once
// MIDI-modulation section: for one instrument parameter at a time its MIDI source,
// sensitivity and response curve (hidden parameters 3p + 7, 3p + 8, 3p + 9), the menu of
// MIDI-modulation presets (hidden 6), the parameter selector and the selection-mode flip-flop.
// Every MIDI-modulatable parameter has its own group of controls; only the current group's are
// in the section's control group.

#include <map>

#include <GuiMidiEdition.h>
#include <GuiPart.h>
#include <MPCListeners.h>
#include <MPCSelListener.h>
#include "basic/SharedPtr.h"
#include "direzi/FlipFlop.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/HPListenerBase.h"
#include "rezi/MCGroupMgr.h"
#include "rezi/MPCSelMode.h"

namespace direzi {
class CtrlGroupItem;
}
namespace rezi {
class NumParamMgrInterface2;
}

class GuiMidi : public GuiPart {
public:
  // Positions and sizes in the section's control group, the sensitivity text's justification
  // and the preset text's colour: each edition's own (GuiMidiEdition.h).
  FBT_MIDI_EDITION_PUBLIC
  static constexpr int PRESET_HP_INDEX = 6;
  static constexpr double CURVE_STEP = 0.04;  // one curve of 26 per step of the curve spin

  using GroupMap = std::map<int, basic::SharedPtr<rezi::MCGroupMgr>>;

  GuiMidi();

  int init(FBTessalyGui& gui);
  // The edition's controls of one parameter's group, handed to the group manager.
  void init_mcl(int index, rezi::MCGroupMgr& group);
  void init_tb(direzi::TextBox& tb, int w, int h, bool editable_flag);
  // The edition's fixed controls, then the first parameter's group shown.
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
  // The seven controls of one parameter's group, owned here until the group takes them.
  struct GroupCtrls {
    basic::SharedPtr<direzi::TextBox> _name_sptr;
    basic::SharedPtr<direzi::ControlInterface> _src, _src_tb, _sens, _sens_tb, _curve, _curve_pl;
  };
  // The same, made in this order; SENS is the edition's sensitivity control.
  template <class SENS>
  struct NewGroupCtrls : GroupCtrls {
    NewGroupCtrls()
        : _name_tb(own(_name_sptr, new direzi::TextBox)),
          _src_pb(own(_src, new direzi::PushButton)),
          _src_tb_ptr(own(_src_tb, new direzi::TextBox)),
          _sens_ptr(own(_sens, new SENS)),
          _sens_tb_ptr(own(_sens_tb, new direzi::TextBox)),
          _curve_spin(own(_curve, new direzi::Spin)),
          _curve_pl_ptr(own(_curve_pl, new direzi::PicLayer)) {}
    template <class B, class T>
    static T* own(basic::SharedPtr<B>& sptr, T* ctrl) {
      sptr = basic::SharedPtr<B>(ctrl);
      return ctrl;
    }
    direzi::TextBox* _name_tb;
    direzi::PushButton* _src_pb;
    direzi::TextBox* _src_tb_ptr;
    SENS* _sens_ptr;
    direzi::TextBox* _sens_tb_ptr;
    direzi::Spin* _curve_spin;
    direzi::PicLayer* _curve_pl_ptr;
  };
  // init_tb, then the box placed in the section's control group.
  void place_tb(direzi::TextBox& tb, int x, int y, int w, int h, bool editable_flag);
  // Binds the group of parameter index to its hidden parameters 3p + 7 to 3p + 9, its controls
  // and listeners, and the section's control group.
  void hand_over(int index, rezi::MCGroupMgr& group, const GroupCtrls& ctrls, direzi::CtrlGroupItem& cgi);
  // Pushes the fixed controls into the section's control group and shows the first group.
  void show_fixed_ctrls(direzi::CtrlGroupItem& cgi);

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
