// The distortion effect's editor object: building the pages once, opening and closing the window
// with the shared timer and the DSP's level and spectrum taps, the host's values on the
// controls and the binding of the main-parameter editors.
#include "GrindaceGui.h"


#include "direzi/Rect.h"
#include "direzi/TextBox.h"
#include "direzi/WindowInterface.h"
#include "grindace/GrindaceDsp.h"
#include "rezi/EffectParamBinding.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/TessLedMgr.h"
#include "zolt/zdbg/Log.h"

namespace {

direzi::WindowInterface* as_window(void* ptr) { return static_cast<direzi::WindowInterface*>(ptr); }

}  // namespace

// The skin (about 1,450 pictures) is read and the pages built when the editor first opens: an
// instance whose editor never opens reads none of it.
GrindaceGui::GrindaceGui() : EffectGui("GrindaceGui", GuiConstants::W_TOTAL, GuiConstants::H_TOTAL, true) {
  _timer.add_client(_hp_tick);
}

// The window goes first (its controls and timers withdraw from it), then the host bridge. The
// DSP may be gone already (the adapter deletes it first): it is not touched.
GrindaceGui::~GrindaceGui() {
  _timer.stop();
  // The main display's own timer is withdrawn through the control groups, which go before the
  // pages: it stops here while they are still there.
  if (is_opened()) _effect.hide();
  if (is_opened() && _window_ptr != nullptr) use_window()->close();
  delete_window_and_host();
}

int GrindaceGui::init() {
  if (_host_ptr != nullptr) _host_ptr->init();
  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*_dsp_ptr);
  rezi::HPMainMgr& main_mgr = dsp.use_hp_main_mgr();
  main_mgr.set_gui_mgr(_hp_gui_mgr);
  _hp_gui_cmd.set_main_mgr(main_mgr);
  const int ret = _hp_gui_mgr.init(dsp);
  if (ret != 0) return ret;
  return 0;
}

int GrindaceGui::load() { return _gui_setup.load_rsc(); }

void GrindaceGui::set_default_state() {
  // Once per instance, whether the editor is ever built: the memories' factory bank, also the
  // host's program list.
  if (!_bank_taken_flag && _dsp_ptr != nullptr && _host_ptr != nullptr) {
    _bank_taken_flag = true;
    if (_presets.take_factory_bank(*_dsp_ptr, *_host_ptr) != 0) {
      ZOLT_LOG_ERROR("GrindaceGui : the factory bank could not be read; the memories keep the current program.");
    }
  }
  // A restore since the build unbound the setup menu's own entries and the meters' taps; the
  // controls themselves stay built.
  if (_built_flag && _restored_flag) {
    _info.rebind();
    _effect.bind_taps();
    _restored_flag = false;
  }
  EffectGui::set_default_state();
}

void GrindaceGui::restore() {
  if (!_built_flag) return;
  _tempo.restore();
  _info.restore();
  _edit.restore();
  _presets.restore();
  _effect.restore();
  _restored_flag = _built_flag;
}

void GrindaceGui::set_msg_mgr_ptr(void* msg_mgr) {
  if (msg_mgr != _window_ptr) delete as_window(_window_ptr);
  _window_ptr = msg_mgr;
}

int GrindaceGui::build() {
  _mcl.resize(std::uint64_t(_nbr_param));
  _master_mgr.set_mcl_ptr(&_mcl);
  _master_mgr.set_host_gui_ptr(_host_ptr);
  _master_mgr.set_current_mgr_ptr(nullptr);
  _master_mgr.set_dsp(*_dsp_ptr);

  _hp_master_mgr.set_cmd_ptr(&_hp_gui_cmd);
  _hp_master_mgr.set_dsp_ptr(get_dsp());
  _hp_master_mgr.set_mcl_ptr(_hp_gui_mgr.use_hp_mcl());
  _hp_master_mgr.set_mgr_ptr(&_hp_gui_mgr);

  _info.init(*this);
  _edit.init(*this);
  _presets.init(*this);
  _tempo.init(*this);
  _effect.init(*this);

  // Under everything: a click that no control takes deselects the selected editor.
  _deselect_pb.set_box(direzi::Rect(0, 0, GuiConstants::W_TOTAL, GuiConstants::H_TOTAL));
  _deselect_pb.push_back_listener(&_deselect_listener);
  _deselect_listener.set_master_mgr(_master_mgr);
  _btm_cgi.push_back(_deselect_pb);

  _info.build();
  _edit.build();
  _presets.build();
  _tempo.build();
  _effect.build();
  _info.post_build();

  auto* window = as_window(_window_ptr);
  _bkg.set_picture(_gui_setup.get_pic("bkg"));
  _bkg.refresh_coord(direzi::Coord2D(0, 0));
  if (window != nullptr) window->set_background_root(_bkg);

  _root_cgi.push_back(_btm_cgi);
  _root_cgi.push_back(_mid_cgi);
  _root_cgi.push_back(_top_cgi);
  // The layout tables are relative to a point 8 pixels left of and 9 above the window origin;
  // the background is drawn with the same shift.
  _root_split.push_back(_root_cgi, GuiConstants::W_TOTAL);
  _root_split.refresh_coord(direzi::Coord2D(GrindaceSkinPos::ORIGIN_X, GrindaceSkinPos::ORIGIN_Y));
  if (window != nullptr) {
    window->set_ctrl_group_root(_root_split);
    window->set_max_size(direzi::Coord2D(_width, _height));
    window->set_size(direzi::Coord2D(_width, _height));
  }
  return 0;
}

void GrindaceGui::do_open() {
  for (int i = 0; i < _nbr_param; ++i) {
    rezi::MetaControl& mc = _mcl[std::uint64_t(i)];
    if (direzi::ControlInterface* c = mc.use_control()) {
      c->set_neutral_val(double(_dsp_ptr->get_param_ref(i).get_default_val_norm()));
    }
    mc.update_param();
  }
  _hp_gui_mgr.flush_pending();
  _tempo.check_tempo_ctrl();
}

void GrindaceGui::do_opened() {
  _timer.start(TIMER_PERIOD, *use_window());

  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*_dsp_ptr);
  if (rezi::TessLedMgrInterface* led = dsp.use_led_mgr()) led->activate(true);
  dsp.enable_rms(true);
  dsp.enable_fft_analysis_input(true);
  dsp.enable_fft_analysis_output(true);
  _effect.show();
  _info.update_menu_items();

  // Times in beats at every opening. Only the kind is written: the tempo the host may be
  // setting meanwhile stays the DSP's.
  rezi::TimeUnit& unit = dsp.get_time_unit();
  unit.set_unit(rezi::TimeUnit::UnitType_BEAT);
  _presets.change_time_unit(unit);
}

void GrindaceGui::do_close() {
  _timer.stop();
  GrindaceDsp& dsp = dynamic_cast<GrindaceDsp&>(*_dsp_ptr);
  dsp.enable_fft_analysis_output(false);
  dsp.enable_fft_analysis_input(false);
  dsp.enable_rms(false);
  if (rezi::TessLedMgrInterface* led = dsp.use_led_mgr()) led->activate(false);
  _effect.hide();
}

bool GrindaceGui::check_index(int index) const { return index >= 0 && std::uint64_t(index) < _mcl.size(); }

void GrindaceGui::set_param(int index, float norm_value, int priority) {
  if (!check_index(index)) return;
  _mcl.set_param(index, double(norm_value), priority);
}

void GrindaceGui::update_bank(const rezi::BankManager& bank) {
  _presets.use_tess_preset_mgr().set_bank_from_dsp(bank);
}

void GrindaceGui::set_tempo(float) {
  if (!_built_flag) return;
  _tempo.check_tempo_ctrl();
  if (check_index(0)) _mcl[0].update_param();
}

void GrindaceGui::set_control_top_layer_pic(int index, int pic) {
  if (!check_index(index)) return;
  if (direzi::ControlInterface* c = _mcl[std::uint64_t(index)].use_control()) c->set_cur_top_layer_pic(pic);
}

rezi::SetupMgr& GrindaceGui::use_setup_mgr() { return _info.use_setup_mgr(); }

rezi::HPGuiCmdInterface& GrindaceGui::use_hp_gui_cmd() { return _hp_gui_cmd; }

rezi::HPGuiMgrInterface& GrindaceGui::use_hp_gui_mgr() { return _hp_gui_mgr; }

direzi::MenuNodeInterface& GrindaceGui::use_tessaly_menu_list() { return _presets.use_tessaly_menu_list(); }

void GrindaceGui::set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index) {
  setup_main_param(mgr, listener, index);
  mgr.associate_param();
}

void GrindaceGui::setup_main_param(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener,
                                   int index) {
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  _edit.setup_param_val_tb(*val);
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  _edit.setup_param_unit_tb(*unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  _edit.setup_param_name_tb(*name);
  rezi::bind_main_param(mgr, _master_mgr, _mid_cgi, val, unit, name, listener, *_dsp_ptr, index);
}

rezi::TimeUnit& GrindaceGui::get_time_unit() const { return dynamic_cast<GrindaceDsp&>(*_dsp_ptr).get_time_unit(); }

void GrindaceGui::change_time_unit() { _presets.change_time_unit(get_time_unit()); }

void GrindaceGui::change_time_unit(const rezi::TimeUnit& unit) {
  rezi::TimeUnit& tu = get_time_unit();
  if (&tu != &unit) tu.set_unit(unit.get_unit());
  _presets.change_time_unit(tu);
}
