/*
 * Wires the MIDI-modulation controls to their hidden parameters and listeners. init() binds the
 * fixed controls, then makes a group for each MIDI-modulatable parameter; init_mcl() creates that
 * group's controls and passes them to hand_over() for binding. The groups live in _group_map under
 * their parameter index, where show_fixed_ctrls() and the create_cmd functions find them, so
 * init() has to run before build().
 */
#include <GuiMidi.h>

#include <FBTessalyGui.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "rezi/HPMgr.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/ParamMidiCmd.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FbtMPCPresetConf.h"

namespace {

// Wraps a listener just made with new in a shared pointer to the base type, so that hand_over()
// can pass different listener classes the same way.
template <class T>
basic::SharedPtr<rezi::MCListenerBase> as_listener(T* listener) {
  return basic::SharedPtr<rezi::MCListenerBase>(listener);
}

}  // namespace

// Members are built in the order the class declares them, not in the order of this list: _sel_mode
// must stay declared before _sel_mode_listener, which receives it here.
GuiMidi::GuiMidi()
    : _preset_listener(FbtMPCPresetConf::use_preset_conf()),
      _sel_listener(MPCSelListener::Type_USED),
      _sel_mode_listener(_sel_mode) {
  _sel_mode.set_mode(1);
}

int GuiMidi::init(FBTessalyGui& gui) {
  // Comes first because init_mcl() and init_tb(), reached from the loop below, dereference
  // _gui_ptr.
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

  // The text box is tied to the same hidden parameter as the preset button, and its listener also
  // gets the button's listener, which is already set up by now.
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
  // i walks all parameters while made counts groups. With 10 parameters of which 2, 5 and 7 are
  // MIDI-modulatable, wanted is 3, the map gets keys 2, 5 and 7, and the loop ends before testing
  // 8.
  for (int i = 0; i < count && made < wanted; ++i) {
    if (!mpc.is_param_midi(i)) continue;
    basic::SharedPtr<rezi::MCGroupMgr> group(new rezi::MCGroupMgr);
    _group_map[i] = group;
    init_mcl(i, *group);
    ++made;
  }
  return 0;
}

void GuiMidi::hand_over(int index, rezi::MCGroupMgr& group, const GroupCtrls& ctrls, direzi::CtrlGroupItem& cgi) {
  using Slot = rezi::MCGroupMgr::ParamType;
  group.set_master_mgr_ptr(_master_mgr);
  group.set_main_index(index);
  // Each parameter owns three consecutive hidden indexes, starting right after the preset's 6:
  // parameter 0 has 7, 8 and 9, parameter 4 has 19, 20 and 21, so no two groups overlap.
  group.set_index(Slot::ParamType_SRC, 3 * index + 7);
  group.set_index(Slot::ParamType_SENS, 3 * index + 8);
  group.set_index(Slot::ParamType_CURVE, 3 * index + 9);
  group.set_ctrl(Slot::ParamType_SRC, ctrls._src);
  group.set_ctrl(Slot::ParamType_SENS, ctrls._sens);
  group.set_ctrl(Slot::ParamType_CURVE, ctrls._curve);
  group.set_disp_ctrl(Slot::ParamType_SRC, ctrls._src_tb);
  group.set_disp_ctrl(Slot::ParamType_SENS, ctrls._sens_tb);
  group.set_disp_ctrl(Slot::ParamType_CURVE, ctrls._curve_pl);
  group.set_ctrl_listener(Slot::ParamType_SRC, as_listener(new MPCSrcCtrlListener));
  group.set_ctrl_listener(Slot::ParamType_SENS, as_listener(new MPCSensCtrlListener));
  group.set_ctrl_listener(Slot::ParamType_CURVE, as_listener(new MPCCurveCtrlListener));
  // The source and sensitivity text boxes get a display listener; the curve's display is a picture
  // layer and gets none.
  group.set_disp_listener(Slot::ParamType_SRC, as_listener(new rezi::MCParamTbListener));
  group.set_disp_listener(Slot::ParamType_SENS, as_listener(new rezi::MCParamTbListener));
  group.set_cgi_ptr(&cgi);
  group.set_main_param_name_tb(ctrls._name_sptr);
  group.associate_param();
}

// Sets defaults that callers then override, such as the sensitivity text's justification and the
// preset text's colour. Running it again on those boxes would undo both.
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

void GuiMidi::place_tb(direzi::TextBox& tb, int x, int y, int w, int h, bool editable_flag) {
  init_tb(tb, w, h, editable_flag);
  tb.set_rel_coord(direzi::Coord2D(x, y));
}

// The map is sorted by key, so the group selected at the end is the one with the lowest parameter
// index.
void GuiMidi::show_fixed_ctrls(direzi::CtrlGroupItem& cgi) {
  cgi.push_back(_preset_pb);
  cgi.push_back(_sel_pb);
  cgi.push_back(_sel_mode_ff);
  cgi.push_back(_preset_tb);
  // Nothing to show when no parameter can be MIDI-modulated.
  if (!_group_map.empty()) _group_map.begin()->second->select();
}

rezi::MCGroupMgr* GuiMidi::find_group(int index) const {
  // Uses find() because operator[] would insert an empty entry for an unknown index, and that
  // entry could become the first group. The map keeps ownership of the group returned.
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
  // Unlike the main command, this one is also given the selection mode.
  cmd->init(*group, _sel_mode);
  return basic::SharedPtr<rezi::NumParamMgrInterface2>(cmd);
}
