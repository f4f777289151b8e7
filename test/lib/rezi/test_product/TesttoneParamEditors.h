#pragma once
// The parameter editors of the test product's editor: a knob for the gain with its name, value
// and unit boxes under a main-parameter editor, and a group editor for the two hidden
// placeholders (a knob and a box that takes a typed value for each).

#include "basic/SharedPtr.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/FontInterface.h"
#include "direzi/Knob.h"
#include "direzi/TextBox.h"
#include "rezi/HPListenerBase.h"
#include "rezi/HPMgr.h"
#include "rezi/MCGroupMgr.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"
#include "test_product/PlainMainParamMgr.h"

namespace rezi {
class DspInterface;
class HostGuiInterface;
}  // namespace rezi

class TesttoneParamEditors {
public:
  static constexpr int KNOB_X = 210;
  static constexpr int KNOB_Y = 30;
  static constexpr int KNOB_SIZE = 30;
  static constexpr int BOX_X = 140;
  static constexpr int NAME_Y = 110;
  static constexpr int VAL_Y = 130;
  static constexpr int UNIT_Y = 150;
  static constexpr int HIDDEN_X = 20;
  static constexpr int HIDDEN_KNOB_Y = 120;
  static constexpr int HIDDEN_BOX_Y = 150;
  static constexpr int HIDDEN_STEP = 50;
  static constexpr int HIDDEN_KNOB_SIZE = 20;
  static constexpr int BOX_W = 100;
  static constexpr int SMALL_BOX_W = 40;
  static constexpr int BOX_H = 16;

  // The controls go into ctrls; the DSP must be the product's (it carries the hidden bus).
  TesttoneParamEditors(rezi::DspInterface& dsp, rezi::HostGuiInterface& host, direzi::CtrlGroupItem& ctrls,
                       const direzi::FontInterface& font, long colour);
  ~TesttoneParamEditors();
  TesttoneParamEditors(const TesttoneParamEditors&) = delete;
  TesttoneParamEditors& operator=(const TesttoneParamEditors&) = delete;

  // Editors that go while the DSP stays take their manager off the hidden bus first. (The
  // adapter destroys the DSP before the GUI.)
  void detach_bus();
  // A winning change of parameter index.
  void set_param(int index, float norm, int priority) { _mcl.set_param(index, norm, priority); }

  direzi::Knob& use_gain_knob() { return _gain_knob; }
  direzi::TextBox& use_gain_val_box() { return *_gain_val_box; }
  direzi::TextBox& use_gain_name_box() { return *_gain_name_box; }
  direzi::Knob& use_hidden_knob(int slot) { return *_hidden_knob[slot]; }
  direzi::TextBox& use_hidden_box(int slot) { return *_hidden_box[slot]; }
  rezi::MCGroupMgr& use_group() { return _group; }
  rezi::MasterMgr2& use_master() { return _master; }
  rezi::MetaControlList& use_meta_list() { return _mcl; }

private:
  // The hidden knob's listener also writes the value into the slot's box.
  class HiddenKnobListener : public rezi::MCListenerBase {
  public:
    double change_num_val(double val, int priority) override;
  };

  direzi::CtrlGroupItem& _ctrls;
  rezi::MetaControlList _mcl;
  rezi::MasterMgr2 _master;
  rezi::MainParamCtrlListener _gain_listener;
  direzi::Knob _gain_knob;
  basic::SharedPtr<direzi::TextBox> _gain_name_box{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> _gain_val_box{new direzi::TextBox};
  basic::SharedPtr<direzi::TextBox> _gain_unit_box{new direzi::TextBox};
  PlainMainParamMgr _gain_mgr;

  rezi::HPMainMgr* _hp_main_ptr = nullptr;
  rezi::HPGuiCmd _hp_cmd;
  rezi::HPGuiMgr _hp_gui_mgr;
  rezi::HPMasterMgr _hp_master;
  direzi::Knob* _hidden_knob[2] = {};
  direzi::TextBox* _hidden_box[2] = {};
  rezi::MCGroupMgr _group;
};
