#include <GuiPaneOsc.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <PaneBinding.h>
#include <SampleFileCheck.h>
#include "basic/fnc.h"
#include "direzi/MouseClick.h"
#include "direzi/Rect.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SplPathDisplay.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

#include <cstring>
#include <exception>

namespace {

int first_error(int ret, int part_ret) { return ret != 0 ? ret : part_ret; }

void show_error(const char* msg_0) {
  sys::SimpleMessageBox box;
  box.ask("Error", msg_0, sys::SimpleMessageBox::Type_OK, 0);
}

template <class B>
void setup_bundle(FBTessalyGui& gui, B& bundle, int index, int x, int y) {
  bundle._param_index = index;
  bundle._ctrl.set_rel_coord(direzi::Coord2D(x, y));
  pane_connect(gui, bundle, index);
}

}  // namespace

// ---- sample listener

int GuiPaneOscSplListener::init(FBTessalyGui& gui, long event_id, int osc_index) {
  _gui_ptr = &gui;
  _event_id = event_id;
  _osc_index = osc_index;
  return 0;
}

FBTessalyDsp& GuiPaneOscSplListener::use_dsp() {
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FBTessalyDsp&>(*_gui_ptr->get_dsp());
}

void GuiPaneOscSplListener::send_custom_event(long id, void* data_ptr) {
  if (id != _event_id) {
    return;
  }
  try {
    const direzi::MouseClick* click_ptr = static_cast<const direzi::MouseClick*>(data_ptr);
    if (click_ptr != nullptr && (click_ptr->get_state() & direzi::MouseMessage::MouseState_SECONDARY) != 0) {
      use_dsp().use_spl_dsp().set_sample(_osc_index, 0, nullptr);
    } else {
      select_and_load_sample();
    }
  } catch (const std::exception&) {
    show_error("Something went wrong with sample loading...");
  }
}

void GuiPaneOscSplListener::select_and_load_sample() {
  const std::string path = FBTessalyGui::select_sample_file();
  if (!path.empty()) {
    load_sample(path.c_str());
  }
}

int GuiPaneOscSplListener::load_sample(const char* path_0) {
  if (path_0 == nullptr) {
    return SampleFileCheck::Err_CANNOT_OPEN;
  }
  // The request keeps the portable path in a fixed record: a longer one would be cut.
  const std::string portable = sys::FileOp::conv_path_sys_to_port(path_0);
  if (long(portable.size()) >= SplDsp::PATH_LEN) {
    show_error("The sample file's path is too long.");
    return Err_PATH_TOO_LONG;
  }
  int channel = _osc_index;
  const int status = FBTessalyGui::check_sample_format(path_0, channel);
  if (status != 0) {
    return status;
  }
  FBTessalyDsp& dsp = use_dsp();
  FBTessalyBkg& bkg = dynamic_cast<FBTessalyBkg&>(*dsp.get_bkg());
  const long key = static_cast<SplGuiBkgInterface&>(bkg).make_key(portable.c_str(), channel);
  if (!dsp.use_spl_dsp().set_sample(_osc_index, key, portable.c_str())) {
    show_error("Too many sample requests are waiting. Please try again.");
    return Err_QUEUE_FULL;
  }
  return 0;
}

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
    case OFS_LOOP: return &_loop._ctrl;
    default: return nullptr;
  }
}

int GuiPaneOscItem::init(FBTessalyGui& gui, int osc_index) {
  if (osc_index < 0 || osc_index >= GuiPaneOsc::NBR_OSC) {
    return -1;
  }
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
  pane_bind_plain(gui, _loop, get_param(OFS_LOOP));
  _ctrl_mgr.init(_slave_coarse._ctrl, _slave_fine._ctrl, _master_coarse._ctrl, _master_fine._ctrl, _sync_speed._ctrl,
                 _sync_pos._ctrl, _link_pitch._ctrl, _link_speed._ctrl, _auto_gain._ctrl);
  _pbk_mode_mgr.init(_ctrl_mgr);
  _spl_listener.init(gui, direzi::TextBox::EVENT_CLICK, osc_index);
  _name_tb.set_listener(&_spl_listener);
  return 0;
}

int GuiPaneOscItem::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr || _osc_index < 0) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  _layout_ptr = &layout;
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_OSC_0 + _osc_index));
  const int k = _osc_index;

  setup.setup_kn_54(_slave_coarse._ctrl);
  setup_bundle(gui, _slave_coarse, get_param(OFS_SLAVE_COARSE), 240, 80);
  setup.setup_kn_56(_slave_fine._ctrl, true);
  setup_bundle(gui, _slave_fine, get_param(OFS_SLAVE_FINE), 272, 112);
  setup.setup_kn_54(_master_coarse._ctrl);
  setup_bundle(gui, _master_coarse, get_param(OFS_MASTER_COARSE), 161, 80);
  setup.setup_kn_56(_master_fine._ctrl, true);
  setup_bundle(gui, _master_fine, get_param(OFS_MASTER_FINE), 192, 112);
  setup.setup_kn_55(_sync_speed._ctrl);
  setup_bundle(gui, _sync_speed, get_param(OFS_SYNC_SPEED), 372, 64);
  setup.setup_kn_57(_sync_pos._ctrl);
  setup_bundle(gui, _sync_pos, get_param(OFS_SYNC_POS), 323, 64);
  setup.setup_fd_38(_link_pitch._ctrl);
  setup_bundle(gui, _link_pitch, get_param(OFS_LINK_PITCH), 319, 20);
  setup.setup_fd_38(_link_speed._ctrl);
  setup_bundle(gui, _link_speed, get_param(OFS_LINK_SPEED), 319, 32);
  setup.setup_kn_56(_auto_gain._ctrl, true);
  setup_bundle(gui, _auto_gain, get_param(OFS_AUTO_GAIN), 374, 26);
  setup.setup_ff_77(_pbk_mode._ctrl);
  setup_bundle(gui, _pbk_mode, get_param(OFS_PBK_MODE), 305, 97);
  setup.setup_ff_78(_sync_style._ctrl);
  setup_bundle(gui, _sync_style, get_param(OFS_SYNC_STYLE), 305, 112);
  // The loop is bound to its parameter but not drawn.
  _loop._param_index = get_param(OFS_LOOP);
  pane_connect(gui, _loop, _loop._param_index);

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
  // Playback-mode changes drive the dimming and are not mirrored.
  _pbk_mode._listener.set_misc_mgr(_pbk_mode_mgr);

  if (gui.get_font(1) != nullptr) {
    _name_tb.set_font(*gui.get_font(1));
  }
  _name_tb.set_font_color(62, 62, 62);
  _name_tb.set_frame_size(direzi::Coord2D(210, 12));
  _name_tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _name_tb.set_justification(direzi::TextFrame::Justification_LEFT);
  _name_tb.set_editable_flag(false);
  _name_tb.set_text(NO_SAMPLE_TXT_0);
  _name_tb.set_box(direzi::Rect(0, 0, 320, 12));
  _name_tb.set_rel_coord(direzi::Coord2D(67, 134 + 4 * k));

  setup.setup_pl_10(_status_light);
  _status_light.set_rel_coord(direzi::Coord2D(41 - 7 * k, 125 + 13 * k));

  group.push_back(_slave_coarse._ctrl);
  group.push_back(_slave_fine._ctrl);
  group.push_back(_master_coarse._ctrl);
  group.push_back(_master_fine._ctrl);
  group.push_back(_status_light);
  group.push_back(_name_tb);
  refresh_expert_controls();

  build_coarse_tune_notch_list();
  _master_coarse._ctrl.set_notch_list(_coarse_notch_list);
  _slave_coarse._ctrl.set_notch_list(_coarse_notch_list);
  return 0;
}

void GuiPaneOscItem::set_ui_level_expert(bool flag) {
  _expert_flag = flag;
  refresh_expert_controls();
}

void GuiPaneOscItem::refresh_expert_controls() {
  if (_layout_ptr == nullptr) {
    return;
  }
  direzi::CtrlGroupItem& group = _layout_ptr->use_cgi(GuiPaneLayout::CgiType(GuiPaneLayout::CgiType_OSC_0 + _osc_index));
  direzi::ControlInterface* const expert_arr[NBR_EXPERT] = {&_sync_speed._ctrl, &_sync_pos._ctrl,  &_link_pitch._ctrl,
                                                            &_link_speed._ctrl, &_auto_gain._ctrl, &_pbk_mode._ctrl,
                                                            &_sync_style._ctrl};
  for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
    if (ctrl_ptr->get_group() == &group) {
      group.erase(*ctrl_ptr);
    }
  }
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
    tweak_spl_path_for_display(txt);
  } catch (const std::exception&) {
    txt = sys::FileOp::conv_path_port_to_sys(path_0);
  }
  txt = basic::compact_string_for_display(txt, NAME_MAX_LEN, "//");
  _name_tb.set_text(txt.c_str());
}

void GuiPaneOscItem::tweak_spl_path_for_display(std::string& path) {
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr) {
    throw std::bad_cast();
  }
  const FBTessalyBkg& bkg = dynamic_cast<const FBTessalyBkg&>(*_gui_ptr->get_dsp()->get_bkg());
  ::tweak_spl_path_for_display(path, bkg);
}

void GuiPaneOscItem::build_coarse_tune_notch_list() {
  _coarse_notch_list.clear();
  if (_gui_ptr == nullptr) {
    return;
  }
  const rezi::NormalizedParamInterface* param_ptr =
      _gui_ptr->use_mcl()[std::uint64_t(get_param(OFS_MASTER_COARSE))].use_param();
  if (param_ptr == nullptr) {
    return;
  }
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

int GuiPaneOscGlobal::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& mid = layout.use_cgi(GuiPaneLayout::CgiType_OSC_MID);
  direzi::CtrlGroupItem& vca = layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA);
  FBTessalyDsp* dsp_ptr = dynamic_cast<FBTessalyDsp*>(gui.get_dsp());

  setup.setup_kn_56(_vca._ctrl, true);
  pane_place(gui, _vca, PARAM_VCA, 17, 98, vca);
  setup.setup_kn_56(_cutoff._ctrl, true);
  pane_place(gui, _cutoff, PARAM_CUTOFF, 214, 136, mid);
  setup.setup_kn_56(_reso._ctrl, true);
  pane_place(gui, _reso, PARAM_RESO, 214, 200, mid);
  setup.setup_sw_52(_filt_type._ctrl);
  pane_place(gui, _filt_type, PARAM_FILT_TYPE, 198, 157, mid);

  static const int mix_y_arr[NBR_METER] = {124, 176, 29, 250};
  for (int i = 0; i < NBR_METER; ++i) {
    direzi::VuMeterLed& meter = _mix_meter_arr[i];
    setup.setup_vl_02(meter);
    meter.set_rel_coord(direzi::Coord2D(2, mix_y_arr[i]));
    _mix_listener_arr[i].set_ci(meter);
    _mix_listener_arr[i].set_index_mix_input(i);
    if (dsp_ptr != nullptr) _mix_listener_arr[i].set_dsp(*dsp_ptr);
    meter.set_listener(&_mix_listener_arr[i]);
    vca.push_back(meter);
  }
  for (int b = 0; b < NBR_METER; ++b) {
    direzi::VuMeterLed& meter = _band_meter_arr[b];
    setup.setup_vl_band_sp(meter, b);
    meter.set_rel_coord(direzi::Coord2D(141, 31 + 76 * b));
    _band_listener_arr[b].set_ci(meter);
    _band_listener_arr[b].set_index_band(b);
    _band_listener_arr[b].set_type(0);
    if (dsp_ptr != nullptr) _band_listener_arr[b].set_dsp(*dsp_ptr);
    meter.set_listener(&_band_listener_arr[b]);
    vca.push_back(meter);
  }
  return 0;
}

void GuiPaneOscGlobal::change_time_unit(const rezi::TimeUnit& unit) {
  _vca._mgr.change_time_unit(unit);
  _cutoff._mgr.change_time_unit(unit);
  _reso._mgr.change_time_unit(unit);
}

void GuiPaneOscGlobal::change_freq_unit(const rezi::FreqUnit& unit) {
  _cutoff._listener.set_freq_unit(unit);
  _cutoff._listener.update_display();
}

// ---- pane

int GuiPaneOsc::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _mix_pl_mgr.init(_mix_layer);
  _osc_pl_mgr.init(_osc_layer);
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
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pl_08(_osc_layer);
  _osc_layer.set_rel_coord(direzi::Coord2D(148, 131));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_MID).push_back(_osc_layer);
  setup.setup_pl_07(_mix_layer);
  _mix_layer.set_rel_coord(direzi::Coord2D(110, 37));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA).push_back(_mix_layer);
  return ret;
}

void GuiPaneOsc::show() {
  for (GuiPaneOscItem& item : _item_arr) item.show();
}

void GuiPaneOsc::hide() {
  for (GuiPaneOscItem& item : _item_arr) item.hide();
}

void GuiPaneOsc::set_ui_level_expert(bool flag) {
  _global.set_ui_level_expert(flag);
  for (GuiPaneOscItem& item : _item_arr) item.set_ui_level_expert(flag);
}

void GuiPaneOsc::change_time_unit(const rezi::TimeUnit& unit) {
  _global.change_time_unit(unit);
  for (GuiPaneOscItem& item : _item_arr) item.change_time_unit(unit);
  _mix_rm.change_time_unit(unit);
  _mix_sub.change_time_unit(unit);
  _mix_osc.change_time_unit(unit);
}

void GuiPaneOsc::change_freq_unit(const rezi::FreqUnit& unit) { _global.change_freq_unit(unit); }
