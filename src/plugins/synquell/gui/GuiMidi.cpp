#include <GuiMidi.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/Spin.h"
#include "rezi/HPMgr.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/ParamMidiCmd.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FbtMPCPresetConf.h"

namespace {

constexpr int GROUP_MIDI = 4;
constexpr double CURVE_STEP = 0.04;  // one curve of 26 per step

template <class T>
basic::SharedPtr<direzi::ControlInterface> as_ctrl(T* ctrl) {
  return basic::SharedPtr<direzi::ControlInterface>(ctrl);
}

template <class T>
basic::SharedPtr<rezi::MCListenerBase> as_listener(T* listener) {
  return basic::SharedPtr<rezi::MCListenerBase>(listener);
}

}  // namespace

GuiMidi::GuiMidi()
    : _preset_listener(FbtMPCPresetConf::use_preset_conf()),
      _sel_listener(MPCSelListener::Type_USED),
      _sel_mode_listener(_sel_mode) {
  _sel_mode.set_mode(1);
}

int GuiMidi::init(FBTessalyGui& gui) {
  set_gui(gui);
  FbtHPGuiMgr& hp = gui.use_hp_gui_mgr();
  FBTessalyDsp& dsp = gui.use_dsp();
  rezi::HPGuiCmd& cmd = gui.use_hp_gui_cmd();

  _master_mgr.set_cmd_ptr(&cmd);
  _master_mgr.set_dsp_ptr(&dsp);
  _master_mgr.set_mcl_ptr(&hp.use_hp_mcl());
  _master_mgr.set_mgr_ptr(&hp);

  rezi::NormalizedParamInterface& preset = hp.use_param_ref(PRESET_HP_INDEX);
  _preset_pb.set_listener(&_preset_listener);
  _preset_listener.set_ci(_preset_pb);
  _preset_listener.set_meta_list(hp.use_hp_mcl());
  _preset_listener.set_cmd(cmd);
  _preset_listener.associate_param(PRESET_HP_INDEX, preset);
  _preset_listener.set_display(_preset_tb);
  _preset_listener.build_menu();
  hp.use_hp_mcl()[PRESET_HP_INDEX].connect(_preset_pb, _preset_listener);

  _preset_tb.set_listener(&_preset_tb_listener);
  _preset_tb_listener.set_ci(_preset_tb);
  _preset_tb_listener.set_meta_list(hp.use_hp_mcl());
  _preset_tb_listener.set_cmd(cmd);
  _preset_tb_listener.associate_param(PRESET_HP_INDEX, preset);
  _preset_tb_listener.set_ctrl_listener(_preset_listener);

  rezi::MPCMgrInterface& mpc = dsp.use_mpc_mgr();
  _sel_listener.set_ci(_sel_pb);
  _sel_listener.init(mpc, _master_mgr);
  _sel_pb.set_listener(&_sel_listener);

  _sel_mode.set_mode(0);
  _sel_mode_ff.push_back_listener(&_sel_mode_listener);
  _sel_mode_listener.set_ci(_sel_mode_ff);

  // One group per MIDI-modulatable parameter, in index order, within the manager's parameters
  // (a manager that counts more MIDI parameters than it has makes no group beyond them).
  const int count = mpc.get_nbr_params();
  const int wanted = mpc.get_nbr_midi_params();
  int made = 0;
  for (int i = 0; i < count && made < wanted; ++i) {
    if (!mpc.is_param_midi(i)) continue;
    basic::SharedPtr<rezi::MCGroupMgr> group(new rezi::MCGroupMgr);
    _group_map[i] = group;
    init_mcl(i, *group);
    ++made;
  }
  return 0;
}

void GuiMidi::init_mcl(int index, rezi::MCGroupMgr& group) {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  auto* name_tb = new direzi::TextBox;
  auto* src_pb = new direzi::PushButton;
  auto* src_tb = new direzi::TextBox;
  auto* sens_knob = new direzi::Knob;
  auto* sens_tb = new direzi::TextBox;
  auto* curve_spin = new direzi::Spin;
  auto* curve_pl = new direzi::PicLayer;
  basic::SharedPtr<direzi::TextBox> name_sp(name_tb);
  basic::SharedPtr<direzi::ControlInterface> src_pb_sp = as_ctrl(src_pb);
  basic::SharedPtr<direzi::ControlInterface> src_tb_sp = as_ctrl(src_tb);
  basic::SharedPtr<direzi::ControlInterface> sens_sp = as_ctrl(sens_knob);
  basic::SharedPtr<direzi::ControlInterface> sens_tb_sp = as_ctrl(sens_tb);
  basic::SharedPtr<direzi::ControlInterface> curve_sp = as_ctrl(curve_spin);
  basic::SharedPtr<direzi::ControlInterface> curve_pl_sp = as_ctrl(curve_pl);

  setup.setup_pb_200(*src_pb);
  src_pb->set_rel_coord(direzi::Coord2D(SRC_CTRL_X, SRC_CTRL_Y));
  setup.setup_sp_11(*curve_spin);
  curve_spin->set_quick_step(CURVE_STEP);
  curve_spin->set_very_quick_step(CURVE_STEP);
  curve_spin->set_rel_coord(direzi::Coord2D(CURVE_CTRL_X, CURVE_CTRL_Y));
  setup.setup_kn_60(*sens_knob);
  sens_knob->set_rel_coord(direzi::Coord2D(SENS_CTRL_X, SENS_CTRL_Y));
  init_tb(*src_tb, SRC_TB_W, SRC_TB_H, false);
  src_tb->set_rel_coord(direzi::Coord2D(SRC_TB_X, SRC_TB_Y));
  init_tb(*sens_tb, SENS_TB_W, SENS_TB_H, true);
  sens_tb->set_justification(direzi::TextFrame::Justification(1));
  sens_tb->set_rel_coord(direzi::Coord2D(SENS_TB_X, SENS_TB_Y));
  init_tb(*name_tb, NAME_TB_W, NAME_TB_H, false);
  name_tb->set_rel_coord(direzi::Coord2D(NAME_TB_X, NAME_TB_Y));
  setup.setup_pl_11(*curve_pl);
  curve_pl->set_rel_coord(direzi::Coord2D(CURVE_DISP_X, CURVE_DISP_Y));

  using Slot = rezi::MCGroupMgr::ParamType;
  group.set_master_mgr_ptr(_master_mgr);
  group.set_main_index(index);
  group.set_index(Slot::ParamType_SRC, 3 * index + 7);
  group.set_index(Slot::ParamType_SENS, 3 * index + 8);
  group.set_index(Slot::ParamType_CURVE, 3 * index + 9);
  group.set_ctrl(Slot::ParamType_SRC, src_pb_sp);
  group.set_ctrl(Slot::ParamType_SENS, sens_sp);
  group.set_ctrl(Slot::ParamType_CURVE, curve_sp);
  group.set_disp_ctrl(Slot::ParamType_SRC, src_tb_sp);
  group.set_disp_ctrl(Slot::ParamType_SENS, sens_tb_sp);
  group.set_disp_ctrl(Slot::ParamType_CURVE, curve_pl_sp);
  group.set_ctrl_listener(Slot::ParamType_SRC, as_listener(new MPCSrcCtrlListener));
  group.set_ctrl_listener(Slot::ParamType_SENS, as_listener(new MPCSensCtrlListener));
  group.set_ctrl_listener(Slot::ParamType_CURVE, as_listener(new MPCCurveCtrlListener));
  group.set_disp_listener(Slot::ParamType_SRC, as_listener(new rezi::MCParamTbListener));
  group.set_disp_listener(Slot::ParamType_SENS, as_listener(new rezi::MCParamTbListener));
  group.set_cgi_ptr(&gui.use_gui_layout().use_cgi(GROUP_MIDI));
  group.set_main_param_name_tb(name_sp);
  group.associate_param();
}

void GuiMidi::init_tb(direzi::TextBox& tb, int w, int h, bool editable_flag) {
  tb.set_font(*_gui_ptr->get_font(1));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(editable_flag);
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(direzi::TextFrame::Justification(0));
  tb.set_font_color(0x3E3E3E);
  tb.set_legend("a browser pane tb :");
  tb.set_box(direzi::Rect(0, 0, w, h));
  tb.set_text("");
}

int GuiMidi::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = gui.use_gui_layout().use_cgi(GROUP_MIDI);

  setup.setup_pb_234(_preset_pb);
  _preset_pb.set_rel_coord(direzi::Coord2D(PRESET_CTRL_X, PRESET_CTRL_Y));
  group.push_back(_preset_pb);
  setup.setup_pb_200(_sel_pb);
  _sel_pb.set_rel_coord(direzi::Coord2D(SEL_USED_CTRL_X, SEL_USED_CTRL_Y));
  group.push_back(_sel_pb);
  setup.setup_ff_75(_sel_mode_ff);
  _sel_mode_ff.set_rel_coord(direzi::Coord2D(SEL_MODE_CTRL_X, SEL_MODE_CTRL_Y));
  group.push_back(_sel_mode_ff);
  init_tb(_preset_tb, PRESET_TB_W, PRESET_TB_H, false);
  _preset_tb.set_rel_coord(direzi::Coord2D(PRESET_TB_X, PRESET_TB_Y));
  _preset_tb.set_font_color(0xE3E5E6);
  group.push_back(_preset_tb);
  // Nothing to show when no parameter can be MIDI-modulated.
  if (!_group_map.empty()) _group_map.begin()->second->select();
  return 0;
}

rezi::MCGroupMgr* GuiMidi::find_group(int index) const {
  const auto it = _group_map.find(index);
  return it != _group_map.end() ? it->second.get() : nullptr;
}

basic::SharedPtr<rezi::NumParamMgrInterface2> GuiMidi::create_cmd_for_main_param(int index) {
  rezi::MCGroupMgr* group = find_group(index);
  if (group == nullptr) return basic::SharedPtr<rezi::NumParamMgrInterface2>();
  auto* cmd = new rezi::ParamMidiCmdMain;
  cmd->init(*group);
  return basic::SharedPtr<rezi::NumParamMgrInterface2>(cmd);
}

basic::SharedPtr<rezi::NumParamMgrInterface2> GuiMidi::create_cmd_for_mod_param(int index) {
  rezi::MCGroupMgr* group = find_group(index);
  if (group == nullptr) return basic::SharedPtr<rezi::NumParamMgrInterface2>();
  auto* cmd = new rezi::ParamMidiCmdMod;
  cmd->init(*group, _sel_mode);
  return basic::SharedPtr<rezi::NumParamMgrInterface2>(cmd);
}
