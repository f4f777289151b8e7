// What both editions' oscillator panes share: the expert-level switching, the sample displays,
// the notch lists and the notifications. Each edition builds its controls in
// GuiPaneOscBuild.cpp.

#include <GuiPaneOsc.h>

#include <FBTessalyGui.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>
#include "basic/fnc.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SplPathDisplay.h"
#include "sys/sys_mac/FileOp.h"

#include <cstdint>
#include <exception>
#include <typeinfo>

namespace {

// Keeps the earliest failure: (0, -1) gives -1 and (-1, -2) stays -1. Callers pass the part's call
// as an argument, so it runs even after an earlier failure.
int first_error(int ret, int part_ret) { return ret != 0 ? ret : part_ret; }

}  // namespace

// ---- oscillator item

direzi::ControlInterface* GuiPaneOscItem::use_ctrl(int offset) {
  switch (offset) {
    case OFS_MASTER_COARSE: return &_master_coarse._ctrl;
    case OFS_MASTER_FINE: return &_master_fine._ctrl;
    case OFS_SLAVE_COARSE: return &_slave_coarse._ctrl;
    case OFS_SLAVE_FINE: return &_slave_fine._ctrl;
    case OFS_SYNC_POS: return &_sync_pos._ctrl;
    case OFS_SYNC_SPEED: return &_sync_speed._ctrl;
    case OFS_LINK_PITCH: return &_link_pitch._ctrl;
    case OFS_LINK_SPEED: return &_link_speed._ctrl;
    case OFS_AUTO_GAIN: return &_auto_gain._ctrl;
    case OFS_SYNC_STYLE: return &_sync_style._ctrl;
    case OFS_PBK_MODE: return &_pbk_mode._ctrl;
    default: return use_edition_ctrl(offset);
  }
}

direzi::CtrlGroupItem& GuiPaneOscItem::use_group(GuiPaneLayout& layout) const {
  // Relies on the layout's oscillator groups having consecutive enum values. The index is -1 until
  // init() succeeds, so this must not be called earlier.
  return layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_OSC_0 + _osc_index));
}

int GuiPaneOscItem::init(FBTessalyGui& gui, int osc_index) {
  if (osc_index < 0 || osc_index >= GuiPaneOsc::NBR_OSC) {
    return -1;
  }
  // The index must be stored before the bindings, since get_param() computes from it: slave coarse
  // of the second oscillator is 1 + 116 * 1 + 28 = 145.
  _osc_index = osc_index;
  _gui_ptr = &gui;
  pane_bind_mod(gui, _slave_coarse, get_param(OFS_SLAVE_COARSE));
  pane_bind_mod(gui, _slave_fine, get_param(OFS_SLAVE_FINE));
  pane_bind_mod(gui, _master_coarse, get_param(OFS_MASTER_COARSE));
  pane_bind_mod(gui, _master_fine, get_param(OFS_MASTER_FINE));
  pane_bind_mod(gui, _sync_speed, get_param(OFS_SYNC_SPEED));
  pane_bind_mod(gui, _sync_pos, get_param(OFS_SYNC_POS));
  pane_bind_mod(gui, _link_pitch, get_param(OFS_LINK_PITCH));
  pane_bind_mod(gui, _link_speed, get_param(OFS_LINK_SPEED));
  pane_bind_plain(gui, _auto_gain, get_param(OFS_AUTO_GAIN));
  pane_bind_plain(gui, _pbk_mode, get_param(OFS_PBK_MODE));
  pane_bind_plain(gui, _sync_style, get_param(OFS_SYNC_STYLE));
  init_edition_controls(gui);
  _ctrl_mgr.init(_slave_coarse._ctrl, _slave_fine._ctrl, _master_coarse._ctrl, _master_fine._ctrl, _sync_speed._ctrl,
                 _sync_pos._ctrl, _link_pitch._ctrl, _link_speed._ctrl, _auto_gain._ctrl);
  // The playback-mode manager works through _ctrl_mgr, which has just been given the nine controls
  // concerned.
  _pbk_mode_mgr.init(_ctrl_mgr);
  _spl_listener.init(gui, direzi::TextBox::EVENT_CLICK, osc_index);
  _name_tb.set_listener(&_spl_listener);
  return 0;
}

// Mirror manager k - 1 for the control of block parameter k; playback-mode changes drive the
// dimming instead and are not mirrored.
void GuiPaneOscItem::set_misc_mgrs() {
  // The manager array is indexed by the block offset itself, up to 113 for the sync style, so it
  // needs at least 114 entries.
  _slave_coarse._listener.set_misc_mgr(_rc_mgr_arr[OFS_SLAVE_COARSE]);
  _slave_fine._listener.set_misc_mgr(_rc_mgr_arr[OFS_SLAVE_FINE]);
  _master_coarse._listener.set_misc_mgr(_rc_mgr_arr[OFS_MASTER_COARSE]);
  _master_fine._listener.set_misc_mgr(_rc_mgr_arr[OFS_MASTER_FINE]);
  _sync_speed._listener.set_misc_mgr(_rc_mgr_arr[OFS_SYNC_SPEED]);
  _sync_pos._listener.set_misc_mgr(_rc_mgr_arr[OFS_SYNC_POS]);
  _link_pitch._listener.set_misc_mgr(_rc_mgr_arr[OFS_LINK_PITCH]);
  _link_speed._listener.set_misc_mgr(_rc_mgr_arr[OFS_LINK_SPEED]);
  _auto_gain._listener.set_misc_mgr(_rc_mgr_arr[OFS_AUTO_GAIN]);
  _sync_style._listener.set_misc_mgr(_rc_mgr_arr[OFS_SYNC_STYLE]);
  _pbk_mode._listener.set_misc_mgr(_pbk_mode_mgr);
}

void GuiPaneOscItem::set_ui_level_expert(bool flag) {
  // The flag is kept even before build(), which applies it later through its own call to
  // refresh_expert_controls().
  _expert_flag = flag;
  refresh_expert_controls();
}

void GuiPaneOscItem::refresh_expert_controls() {
  if (_layout_ptr == nullptr) {
    return;
  }
  direzi::CtrlGroupItem& group = use_group(*_layout_ptr);
  // The list must fill all NBR_EXPERT entries: a shorter one would leave null pointers that the
  // loops below dereference.
  direzi::ControlInterface* const expert_arr[NBR_EXPERT] = {&_sync_speed._ctrl, &_sync_pos._ctrl,  &_link_pitch._ctrl,
                                                            &_link_speed._ctrl, &_auto_gain._ctrl, &_pbk_mode._ctrl,
                                                            &_sync_style._ctrl};
  // Taking the controls out first lets this run repeatedly without adding one twice. The group
  // test skips those not attached, as on the first call from build().
  for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
    if (ctrl_ptr->get_group() == &group) {
      group.erase(*ctrl_ptr);
    }
  }
  // At the basic level the controls simply stay out of the group; they keep their bindings and
  // return at the end of the group when the level rises.
  if (_expert_flag) {
    for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
      group.push_back(*ctrl_ptr);
    }
  }
  group.refresh_child_coord();
  group.invalidate_all();
}

void GuiPaneOscItem::change_time_unit(const rezi::TimeUnit& unit) {
  _slave_coarse._mgr.change_time_unit(unit);
  _slave_fine._mgr.change_time_unit(unit);
  _master_coarse._mgr.change_time_unit(unit);
  _master_fine._mgr.change_time_unit(unit);
  _sync_speed._mgr.change_time_unit(unit);
  _sync_pos._mgr.change_time_unit(unit);
  _link_pitch._mgr.change_time_unit(unit);
  _link_speed._mgr.change_time_unit(unit);
  _auto_gain._mgr.change_time_unit(unit);
}

void GuiPaneOscItem::set_osc_status(SplStatus status) {
  // The status value is the picture index, so one picture is opaque and the others are
  // transparent. A status beyond the last picture hides them all.
  for (int i = 0; i < _status_light.get_nbr_pic(); ++i) {
    _status_light.set_alpha(i, (i == int(status)) ? 1.0f : 0.0f);
  }
  _status_light.refresh_display();
}

void GuiPaneOscItem::set_osc_sample_filename(const char* path_0) {
  if (path_0 == nullptr) {
    _name_tb.set_text(NO_SAMPLE_TXT_0);
    return;
  }
  std::string txt = sys::FileOp::conv_path_port_to_sys(path_0);
  // Shown from a timer: a failure keeps the full path.
  try {
    // This edits the string in place and throws when there is no DSP, so the handler converts the
    // path again rather than trust a half-changed text.
    tweak_spl_path_for_display(txt);
  } catch (const std::exception&) {
    txt = sys::FileOp::conv_path_port_to_sys(path_0);
  }
  // Shortening comes last, so the length limit holds for the tweaked path and for the fallback
  // alike.
  txt = basic::compact_string_for_display(txt, NAME_MAX_LEN, "//");
  _name_tb.set_text(txt.c_str());
}

void GuiPaneOscItem::tweak_spl_path_for_display(std::string& path) {
  // Throws the same type as the failed reference cast below, so the caller meets one kind of error
  // whether the DSP is absent or its background object has another type.
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    throw std::bad_cast();
  }
  const FBTessalyBkg& bkg = dynamic_cast<const FBTessalyBkg&>(*_gui_ptr->get_dsp()->get_bkg());
  ::tweak_spl_path_for_display(path, bkg);
}

void GuiPaneOscItem::build_coarse_tune_notch_list() {
  // Clearing first keeps a second call from doubling the list, and leaves it empty if the window
  // or the parameter is not there.
  _coarse_notch_list.clear();
  if (_gui_ptr == nullptr) {
    return;
  }
  // The master's parameter supplies the scale for both coarse knobs; build() hands the same list
  // to master and slave.
  const rezi::NormalizedParamInterface* param_ptr =
      _gui_ptr->use_mcl()[std::uint64_t(get_param(OFS_MASTER_COARSE))].use_param();
  if (param_ptr == nullptr) {
    return;
  }
  // Both ends are included, which gives 73 notches. Each passes through the parameter's own
  // mapping, because the knob works with normalised values.
  for (int n = -36; n <= 36; ++n) {
    _coarse_notch_list.push_back(double(param_ptr->normalize_val(n)));
  }
}

// ---- global part

int GuiPaneOscGlobal::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  pane_bind_mod(gui, _vca, PARAM_VCA);
  pane_bind_mod(gui, _cutoff, PARAM_CUTOFF);
  _cutoff._listener.build_notch_list();
  pane_bind_mod(gui, _reso, PARAM_RESO);
  pane_bind_plain(gui, _filt_type, PARAM_FILT_TYPE);
  return 0;
}

void GuiPaneOscGlobal::change_time_unit(const rezi::TimeUnit& unit) {
  _vca._mgr.change_time_unit(unit);
  _cutoff._mgr.change_time_unit(unit);
  _reso._mgr.change_time_unit(unit);
}

void GuiPaneOscGlobal::change_freq_unit(const rezi::FreqUnit& unit) {
  // The unit must be set before the display is updated, or the text would still be written in the
  // old unit. The cutoff value itself does not change.
  _cutoff._listener.set_freq_unit(unit);
  _cutoff._listener.update_display();
}

// ---- pane

int GuiPaneOsc::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  // Returns nothing, so the result below reflects the global part, the items and the mix parts
  // only, in that order of precedence.
  init_edition_layers();
  int ret = _global.init(gui);
  for (int k = 0; k < NBR_OSC; ++k) ret = first_error(ret, _item_arr[k].init(gui, k));
  ret = first_error(ret, _mix_noise.init(gui));
  ret = first_error(ret, _mix_rm.init(gui));
  ret = first_error(ret, _mix_sub.init(gui));
  ret = first_error(ret, _mix_osc.init(gui));
  return ret;
}

int GuiPaneOsc::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  int ret = _global.build(layout);
  for (GuiPaneOscItem& item : _item_arr) ret = first_error(ret, item.build(layout));
  ret = first_error(ret, _mix_noise.build(layout));
  ret = first_error(ret, _mix_rm.build(layout));
  ret = first_error(ret, _mix_sub.build(layout));
  ret = first_error(ret, _mix_osc.build(layout));
  // Runs even when a part has failed, and cannot alter the result.
  build_edition_layers(layout);
  return ret;
}

void GuiPaneOsc::show() {
  // The items' show() and hide() are empty, so this leaves the controls in their groups; only the
  // expert level adds or removes any.
  for (GuiPaneOscItem& item : _item_arr) item.show();
}

void GuiPaneOsc::hide() {
  for (GuiPaneOscItem& item : _item_arr) item.hide();
}

void GuiPaneOsc::set_ui_level_expert(bool flag) {
  // The global part only records the flag, while each item rebuilds its group's expert controls.
  _global.set_ui_level_expert(flag);
  for (GuiPaneOscItem& item : _item_arr) item.set_ui_level_expert(flag);
}

void GuiPaneOsc::change_time_unit(const rezi::TimeUnit& unit) {
  _global.change_time_unit(unit);
  for (GuiPaneOscItem& item : _item_arr) item.change_time_unit(unit);
  // The noise part is left out because it has no time-unit method.
  _mix_rm.change_time_unit(unit);
  _mix_sub.change_time_unit(unit);
  _mix_osc.change_time_unit(unit);
}

// The cutoff is the only control of this pane that is told the frequency unit.
void GuiPaneOsc::change_freq_unit(const rezi::FreqUnit& unit) { _global.change_freq_unit(unit); }
