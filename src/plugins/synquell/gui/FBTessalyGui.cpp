/*
 * Runs the life of the editor: init links the GUI to the DSP and checks the skin files, the first
 * open reads the skin and builds the control tree, and close stops what open started but keeps the
 * tree for the next open. Parameter, bank and tempo changes that arrive off the main thread are
 * parked, and drain_pending applies them on the main thread. The links exist from construction,
 * the aggregate of widgets only from the first build, so methods that use the aggregate without a
 * test need it to exist.
 */
#include <FBTessalyGui.h>

#include <cmath>
#include <stdexcept>

#include <FBTessalyGuiData.h>
#include <GuiConstants.h>
#include <PendingParamSlots.h>
#include "direzi/SetTimer.h"
#include "direzi/WindowInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/TessLedMgr.h"
#include "synquell/Effect.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/MixStage.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/zdbg/Log.h"

FBTessalyGui::FBTessalyGui()
    : _links_ptr(std::make_unique<FBTessalyGuiLinks>()),
      _bank_pending(std::make_unique<basic::LockFreeBuffer<rezi::BankManager>>()) {
  _bank_pending->discard();
}

// The adapter deletes the DSP before the GUI object, after closing an editor still shown: only
// an open editor reaches the DSP from here.
FBTessalyGui::~FBTessalyGui() {
  // A destructor is implicitly noexcept, so an exception leaving it would end the process; those
  // derived from std::exception are logged here instead.
  try {
    if (_open_flag) close();
    if (_built_flag) _data_ptr->_oscillo_mgr.unselect(nullptr);
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("FBTessalyGui::~FBTessalyGui : %1%", e.what());
  }
  // The aggregate first: its widgets withdraw their timers from the window while it still exists.
  _data_ptr.reset();
  // build gave the aggregate's managers pointers into the links, to the window and to the host, so
  // these three go only after the aggregate.
  _links_ptr.reset();
  delete _msg_mgr_ptr;
  _msg_mgr_ptr = nullptr;
  delete _host_ptr;
  _host_ptr = nullptr;
}

// Takes ownership: the host must come from new, and a different one set earlier is deleted.
// Setting the same host again leaves it alive.
void FBTessalyGui::set_host(rezi::HostGuiInterface& host) {
  if (_host_ptr != &host) delete _host_ptr;
  _host_ptr = &host;
}

// The DSP is not owned. Its parameter count sizes the pending slots here and the control list in
// build, and it is the limit that set_param checks against.
void FBTessalyGui::set_dsp(rezi::DspInterface& dsp) {
  _dsp_ptr = &dsp;
  _nbr_param = dsp.get_nbr_param();
  _pending_params = std::make_unique<PendingParamSlots>(_nbr_param);
}

void FBTessalyGui::set_msg_mgr_ptr(void* msg_mgr) {
  // A static_cast from void* adjusts nothing, so the caller must have converted a WindowInterface
  // pointer, not one to a derived class. The window is owned from here on, like the host.
  auto* window = static_cast<direzi::WindowInterface*>(msg_mgr);
  if (_msg_mgr_ptr != window) delete _msg_mgr_ptr;
  _msg_mgr_ptr = window;
}

void FBTessalyGui::get_max_window_size(int& width, int& height) const {
  width = _width;
  height = _height;
}

// Needs a DSP to be set, and throws std::bad_cast when it is of another class.
FBTessalyDsp& FBTessalyGui::use_dsp() { return dynamic_cast<FBTessalyDsp&>(*_dsp_ptr); }

int FBTessalyGui::load() {
  if (graph_rsc_load_pic(_pic_ref_arr, NBR_PIC) != 0) return -1;
  if (graph_rsc_load_font(_font_ref_arr_0, NBR_FONT) != 0) return -1;
  return 0;
}

int FBTessalyGui::init() {
  if (_host_ptr == nullptr || _dsp_ptr == nullptr) throw std::runtime_error("FBTessalyGui::init() : Cannot initialize GUI.");
  _host_ptr->init();
  FBTessalyDsp& dsp = use_dsp();
  FBTessalyGuiLinks& l = *_links_ptr;

  rezi::HPMainMgr& hub = dsp.use_hp_main_mgr();
  // The hub and the GUI manager learn of each other before the manager's own init. A non-zero
  // result from that init leaves here early, with the sample links not made and the skin not
  // checked.
  hub.set_gui_mgr(l._hp_gui_mgr);
  l._hp_gui_cmd.set_main_mgr(hub);
  const int ret = l._hp_gui_mgr.init(*this);
  if (ret != 0) return ret;

  // The sample status takes the DSP's reports from now on; it shows them once the editor is built.
  l._spl_proc_gui.connect_gui_to_proc_interface(dsp.use_spl_dsp());
  dsp.use_spl_dsp().connect_proc_to_gui_interface(l._spl_proc_gui);

  // Kept in the links so that the expert-mode key can be reached; an empty path turns both its
  // reading and its writing off.
  l._pref_path = dsp.get_pref_path();

  // The skin is read when an editor first opens (ensure_built): here each of its files is only
  // looked at, the pictures first, as load() reads them.
  if (graph_rsc_check_pic(_pic_ref_arr, NBR_PIC) != 0 || graph_rsc_check_font(_font_ref_arr_0, NBR_FONT) != 0) {
    // The instrument plays on without its editor, which then refuses to open.
    _skin_failed_flag = true;
    throw std::runtime_error("FBTessalyGui::init() : Cannot initialize GUI.");
  }
  _skin_failed_flag = false;
  return 0;
}

// The skin is read, the aggregate made and the control tree built when an editor first opens
// (ensure_built), not with the instance: an instance without an editor holds only the GUI's links.
void FBTessalyGui::set_default_state() {}

// Returns 0 only with a complete tree. A failed build stays failed and a failed skin stays so
// until init passes again, while a call off the main thread sets no flag, so a later call on the
// main thread can still build.
int FBTessalyGui::ensure_built() {
  if (_built_flag) return 0;
  if (_skin_failed_flag || _build_failed_flag) return -1;
  if (!on_main_thread()) return -1;
  if (load() != 0) {
    // A picture that went away or went bad since init looked at it.
    _skin_failed_flag = true;
    ZOLT_LOG_ERROR("FBTessalyGui::init() : Cannot initialize GUI.");
    return -1;
  }
  if (!_data_ptr) _data_ptr = std::make_unique<FBTessalyGuiData>();
  if (build() != 0) {
    _build_failed_flag = true;  // a half-built aggregate is never built again
    ZOLT_LOG_ERROR("FBTessalyGui : Cannot build GUI.");
    return -1;
  }
  _built_flag = true;
  // What the host and the DSP sent before the tree existed went nowhere: the bank of now, and
  // the hidden parameters' values of now (open shows the host parameters' values).
  drain_pending();
  // Comes after the drain, so the DSP's present bank replaces an older one that was parked.
  _data_ptr->_preset_mgr.set_bank_from_dsp(use_dsp().use_bank());
  rezi::HPMetaControlList& hp = _links_ptr->_hp_gui_mgr.use_hp_mcl();
  for (std::uint64_t i = 0; i < hp.size(); ++i) hp[i].update_param();
  return 0;
}

// Works in two passes: the sections are initialised first and built afterwards, so a section being
// built finds the others already initialised. A failing step does not stop the later ones.
int FBTessalyGui::build() {
  if (_dsp_ptr == nullptr || !_data_ptr) return -1;
  FBTessalyGuiData& d = *_data_ptr;
  FBTessalyGuiLinks& l = *_links_ptr;
  int ret = 0;
  // Keeps the first failure: results of 0, 3 and -1 make build return 3.
  auto keep = [&ret](int r) {
    if (ret == 0 && r != 0) ret = r;
  };

  // The sample status, the slow timer's first client, shows what the DSP reported meanwhile.
  l._spl_proc_gui.init(*this);

  // One entry per parameter, sized before the managers get the list and before controls are bound
  // to its entries.
  d._mcl.resize(std::uint64_t(_nbr_param));
  d._master_mgr.set_mcl_ptr(&d._mcl);
  d._master_mgr.set_host_gui_ptr(_host_ptr);
  // No parameter is selected at first; copy and paste do nothing in that state.
  d._master_mgr.set_current_mgr_ptr(nullptr);
  d._master_mgr.set_dsp(*_dsp_ptr);

  d._hp_master_mgr.set_cmd_ptr(&l._hp_gui_cmd);
  d._hp_master_mgr.set_dsp_ptr(_dsp_ptr);
  d._hp_master_mgr.set_mcl_ptr(&l._hp_gui_mgr.use_hp_mcl());
  d._hp_master_mgr.set_mgr_ptr(&l._hp_gui_mgr);

  keep(d._ctrl_setup.init(*this));
  keep(d._gui_layout.init(*this));
  // The instance's own bank, which init or a restored state gave it (never the factory bank
  // pushed back over a restored one).
  keep(d._preset_mgr.init(*this, nullptr));

  keep(d._gui_tempo.init(*this));
  keep(d._gui_info.init(*this));
  keep(d._gui_midi.init(*this));

  d._gui_edit.set_gui(*this);
  keep(init_edition_sections());
  d._gui_mod.use_lfo().set_gui(*this);
  d._gui_mod.use_adsr().set_gui(*this);

  keep(d._gui_effect.init(*this));
  keep(d._oscillo_mgr.init(*this));
  keep(d._gui_master.init(*this));
  keep(d._gui_tessaly.init(*this));

  keep(d._gui_layout.build());

  keep(d._gui_tempo.build());
  keep(d._gui_info.build());
  keep(d._gui_midi.build());
  keep(d._gui_edit.build());
  d._gui_edit.show_idle_boxes(d._gui_layout.use_cgi(FbtGuiLayout::CGI_PARAM_EDIT));
  keep(build_edition_sections());
  keep(d._gui_effect.use_gui_pane().build());
  keep(d._gui_effect.use_keyboard().build());
  keep(d._oscillo_mgr.build());
  keep(d._gui_master.build());
  keep(d._gui_tessaly.build());
  keep(d._gui_info.post_build());
  // Asked once the sections are built, so an error met in any of them counts. It turns into -1
  // only when no step has returned a failure of its own.
  if (d._ctrl_setup.has_error()) keep(-1);
  long unbound = 0;
  // A parameter without a control only causes a warning: with 3 such entries the log says 3 and
  // the result stays as it was.
  for (std::uint64_t i = 0; i < d._mcl.size(); ++i) unbound += d._mcl[i].is_connected() ? 0 : 1;
  if (unbound > 0) ZOLT_LOG_WARNING("FBTessalyGui::build : %1% parameters have no control", unbound);

  // Both buttons' listeners share one clipboard, which is what lets paste find what copy stored.
  d._copy_paste.set_master_mgr(d._master_mgr);
  d._copy_listener.set_copy_paste(d._copy_paste);
  d._paste_listener.set_copy_paste(d._copy_paste);
  d._gui_edit.use_copy_pb().set_listener(&d._copy_listener);
  d._gui_edit.use_paste_pb().set_listener(&d._paste_listener);

  if (_msg_mgr_ptr != nullptr) {
    direzi::WindowInterface& win = *_msg_mgr_ptr;
    win.set_background_root(d._gui_layout.use_bks(0));
    d._gui_layout.use_bks(0).refresh_coord(direzi::Coord2D(0, 0));
    win.set_ctrl_group_root(d._gui_layout.use_cgs(0));
    d._gui_layout.use_cgs(0).refresh_coord(direzi::Coord2D(0, 0));
    win.set_max_size(direzi::Coord2D(_width, _height));
    win.set_size(direzi::Coord2D(_width, _height));
  } else {
    // A tree without a window counts as a failed build, which ensure_built then does not try
    // again.
    keep(-1);
  }
  return ret;
}

void FBTessalyGui::restore() {
  if (!_built_flag) return;
  FBTessalyGuiData& d = *_data_ptr;
  d._gui_info.restore();
  d._gui_effect.restore();
  d._preset_mgr.restore();
}

// The DSP's level and clip detection and the key LEDs run only for the editor: open switches them
// on and close switches them off. The second signal-detection flag also depends on
// BAND_INPUT_METERS.
void FBTessalyGui::set_metering(bool flag) {
  FBTessalyDsp& dsp = use_dsp();
  dsp.use_effect().use_clip_detector().activate_detection(flag);
  dsp.use_effect().activate_signal_detection(flag, flag && BAND_INPUT_METERS);
  dsp.use_mix_stage().activate_rms_detection(flag);
  if (rezi::TessLedMgrInterface* led = dsp.use_led_mgr()) led->activate(flag);
}

void FBTessalyGui::refresh_all_controls() {
  rezi::MetaControlList& mcl = _data_ptr->_mcl;
  for (std::uint64_t i = 0; i < mcl.size(); ++i) {
    rezi::MetaControl& mc = mcl[i];
    direzi::ControlInterface* ctrl = mc.use_control();
    rezi::NormalizedParamInterface* param = mc.use_param();
    // Entries without a control, which build merely warns about, are passed over here.
    if (ctrl == nullptr || param == nullptr) continue;
    ctrl->set_neutral_val(double(param->get_default_val_norm()));
    mc.update_param();
  }
}

int FBTessalyGui::open(void* parent_view) {
  if (_skin_failed_flag) {
    ZOLT_LOG_ERROR("FBTessalyGui::init() : Cannot initialize GUI.");
    return -1;
  }
  if (_msg_mgr_ptr == nullptr || _dsp_ptr == nullptr || ensure_built() != 0) {
    ZOLT_LOG_ERROR("FBTessalyGui::open : the editor is not built.");
    return -1;
  }
  // Opening an open editor succeeds without starting the timers or the meters a second time.
  if (_open_flag) return 0;
  FBTessalyGuiData& d = *_data_ptr;
  read_loaded_pics();
  // Parked changes are applied before refresh_all_controls reads the parameters, so the present
  // values have the last word over older parked ones.
  drain_pending();
  const double resize = _host_ptr != nullptr ? _host_ptr->get_property("can_resize_window") : 0.0;
  // Only an exact 0 fixes the window's size. A missing host gives 0.0 and so a fixed window; a
  // property of 1.0 makes it resizable.
  _msg_mgr_ptr->set_resize_flag(!(resize == 0.0));
  refresh_all_controls();
  d._gui_tempo.check_tempo_ctrl();
  // The current-preset name box names the program loaded now, from the first frame.
  use_preset_mgr().use_browser_mgr().show_cur_program_name();

  // On failure the open flag is still false and neither meters nor timers have started, so nothing
  // needs undoing and open may be called again.
  const int ret = _msg_mgr_ptr->open(parent_view);
  if (ret != 0) {
    ZOLT_LOG_ERROR("FBTessalyGui::open : the window did not open (%1%).", ret);
    return ret;
  }
  _open_flag = true;
  set_metering(true);

  // The oscilloscope and the fast timer share one period of 1/30 s, about 33 ms.
  const float refresh = 1.0f / 30;
  d._oscillo_mgr.set_refresh_period(refresh);
  d._oscillo_mgr.set_open_state(true);
  if (d._oscillo_mgr.is_display_enabled()) d._oscillo_mgr.start_drawing_internal();
  d._timer_multi_client_slow.start(0.5, *_msg_mgr_ptr);
  d._timer_multi_client_fast.start(double(refresh), *_msg_mgr_ptr);
  // What the slow timer's clients show after its first tick (the MIDI channel, the sample
  // states) is there in the first frame, not half a second later.
  direzi::Notify first_tick(d._timer_multi_client_slow.get_timer_id(), sys::get_time_stamp());
  d._timer_multi_client_slow.send_message(first_tick);

  set_ui_level_expert(true);
  d._gui_info.update_menu_items();
  use_dsp().set_gui_kbd_mgr(&d._gui_effect.use_kbd_mgr());
  return 0;
}

int FBTessalyGui::close() {
  if (!_open_flag) return 0;
  FBTessalyGuiData& d = *_data_ptr;
  // The DSP lets go of the on-screen keyboard first, then the timers stop while the window they
  // were started on is still open.
  use_dsp().set_gui_kbd_mgr(nullptr);
  d._timer_multi_client_slow.stop();
  d._timer_multi_client_fast.stop();
  d._oscillo_mgr.stop_drawing_internal();
  d._oscillo_mgr.set_open_state(false);
  set_metering(false);
  _msg_mgr_ptr->close();
  _open_flag = false;
  return 0;
}

// Indexes outside 0 to _nbr_param - 1 are ignored. On the main thread a value that comes before
// the aggregate exists is dropped, since the first open reads the parameters anyway.
void FBTessalyGui::set_param(int index, float norm_value, int priority) {
  if (index < 0 || index >= _nbr_param) return;
  if (!on_main_thread()) {
    if (_pending_params) _pending_params->post(index, norm_value, priority);
    return;
  }
  if (_data_ptr) _data_ptr->_mcl.set_param(index, double(norm_value), priority);
}

void FBTessalyGui::update_bank(const rezi::BankManager& bank) {
  if (!on_main_thread()) {
    _bank_pending->write(bank);
    return;
  }
  // Without the aggregate ensure_built takes the DSP's bank of then.
  if (_data_ptr) _data_ptr->_preset_mgr.set_bank_from_dsp(bank);
}

// The value itself is not used: the call only says that the tempo changed, so several calls off
// the main thread before a drain merge into one refresh. Parameter 0 is shown again along with the
// tempo control.
void FBTessalyGui::set_tempo(float) {
  if (!on_main_thread()) {
    _tempo_pending.store(true, std::memory_order_release);
    return;
  }
  if (!_data_ptr) return;
  _data_ptr->_gui_tempo.check_tempo_ctrl();
  if (_data_ptr->_mcl.size() > 0) _data_ptr->_mcl[0].update_param();
}

void FBTessalyGui::set_control_top_layer_pic(int index, int pic) {
  // The sign is tested before the cast to unsigned, and a call before the first build is dropped.
  if (!_data_ptr || index < 0 || std::uint64_t(index) >= _data_ptr->_mcl.size()) return;
  direzi::ControlInterface* ctrl = _data_ptr->_mcl[std::uint64_t(index)].use_control();
  if (ctrl != nullptr) ctrl->set_cur_top_layer_pic(pic);
}

void FBTessalyGui::drain_pending() {
  if (!on_main_thread()) return;
  // Before the aggregate exists nothing shows what is drained: ensure_built shows the values of then.
  FBTessalyGuiData* d = _data_ptr.get();
  if (_pending_params) {
    _pending_params->drain([d](int index, float val, int priority) {
      if (d != nullptr) d->_mcl.set_param(index, double(val), priority);
    });
  }
  _links_ptr->_hp_gui_mgr.drain_pending();
  // The exchange reads and clears the flag in one step, so a tempo change arriving just afterwards
  // raises it again for the next drain. This thread is the main one, so set_tempo acts at once
  // instead of parking again.
  if (_tempo_pending.exchange(false, std::memory_order_acq_rel)) set_tempo(0);
  _bank_pending->read_with([d](rezi::BankManager& bank) {
    if (d != nullptr) d->_preset_mgr.set_bank_from_dsp(bank);
  });
}

// Returns a reference into the DSP, so the assignment in change_time_unit changes the DSP's own
// unit.
rezi::TimeUnit& FBTessalyGui::get_time_unit() const { return dynamic_cast<FBTessalyDsp&>(*_dsp_ptr).get_time_unit(); }

rezi::FreqUnit& FBTessalyGui::get_freq_unit() const { return dynamic_cast<FBTessalyDsp&>(*_dsp_ptr).get_freq_unit(); }

void FBTessalyGui::change_time_unit(const rezi::TimeUnit& unit) {
  // Addresses are compared, not values: the overload without arguments passes the DSP's own unit,
  // which then needs no assignment, yet the panes are still told to show it.
  if (&get_time_unit() != &unit) get_time_unit() = unit;
  _data_ptr->_gui_effect.change_time_unit(unit);
  _data_ptr->_gui_tessaly.change_time_unit(unit);
}

void FBTessalyGui::change_time_unit() { change_time_unit(get_time_unit()); }

// Works like change_time_unit, but only the effect pane is told.
void FBTessalyGui::change_freq_unit(const rezi::FreqUnit& unit) {
  if (&get_freq_unit() != &unit) get_freq_unit() = unit;
  _data_ptr->_gui_effect.change_freq_unit(unit);
}

void FBTessalyGui::change_freq_unit() { change_freq_unit(get_freq_unit()); }

void FBTessalyGui::notify_delay_link(bool flag) { _data_ptr->_gui_effect.notify_delay_link(flag); }

void FBTessalyGui::notify_freq_link(bool flag) { _data_ptr->_gui_effect.notify_freq_link(flag); }

void FBTessalyGui::notify_band_path_changed() { _data_ptr->_gui_effect.notify_band_path_changed(); }

void FBTessalyGui::notify_param_modulated(bool flag) { _data_ptr->_gui_effect.notify_param_modulated(flag); }

// Needs the aggregate. The level is stored under its key before the effect pane is told, and a
// failed write does not stop the pane from following.
void FBTessalyGui::set_ui_level_expert(bool flag) {
  _ui_level_expert_flag = flag;
  write_expert_mode();
  _data_ptr->_gui_effect.set_ui_level_expert(flag);
}

// A key store that fails is logged and not passed on, so the level still holds for this instance.
void FBTessalyGui::write_expert_mode() const {
  if (_links_ptr->_pref_path.empty()) return;
  try {
    sys::PersistentKeyList keys(_links_ptr->_pref_path, false);
    keys.set_key(GuiConstants::_expert_mode_key_name_0, _ui_level_expert_flag ? "1" : "0");
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("FBTessalyGui::write_expert_mode : %1%", e.what());
  }
}

void FBTessalyGui::read_expert_mode() {
  if (_links_ptr->_pref_path.empty()) return;
  std::string value;
  try {
    sys::PersistentKeyList keys(_links_ptr->_pref_path, false);
    if (keys.get_key(GuiConstants::_expert_mode_key_name_0, value) != 0) return;
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("FBTessalyGui::read_expert_mode : %1%", e.what());
    return;
  }
  // Only the first character counts: "0" and an empty value switch the level off, "1" or other
  // text switches it on. The call writes the key again and needs the aggregate; a key that cannot
  // be read leaves the level unchanged.
  set_ui_level_expert(!value.empty() && value[0] != '0');
}

// Of the accessors from here on, those that go through _links_ptr work from construction, while
// those that go through _data_ptr may be called only once ensure_built has made the aggregate.
FbtGuiCtrlSetup& FBTessalyGui::use_ctrl_setup() { return _data_ptr->_ctrl_setup; }
FbtGuiLayout& FBTessalyGui::use_gui_layout() { return _data_ptr->_gui_layout; }
rezi::MetaControlList& FBTessalyGui::use_mcl() { return _data_ptr->_mcl; }
FbtHPGuiMgr& FBTessalyGui::use_hp_gui_mgr() { return _links_ptr->_hp_gui_mgr; }
rezi::HPGuiCmd& FBTessalyGui::use_hp_gui_cmd() { return _links_ptr->_hp_gui_cmd; }
direzi::TimerMultiClient& FBTessalyGui::use_timer_multi_client_slow() { return _data_ptr->_timer_multi_client_slow; }
direzi::TimerMultiClient& FBTessalyGui::use_timer_multi_client_fast() { return _data_ptr->_timer_multi_client_fast; }
FbtPresetMgr& FBTessalyGui::use_preset_mgr() { return _data_ptr->_preset_mgr; }
GuiOscilloMgr& FBTessalyGui::use_oscillo_mgr() { return _data_ptr->_oscillo_mgr; }
SplProcGuiInterface& FBTessalyGui::use_spl_proc_gui() { return _links_ptr->_spl_proc_gui; }
PaneMgrInterface& FBTessalyGui::use_pane_mgr() { return _data_ptr->_gui_effect.use_pane_mgr(); }
GuiPane& FBTessalyGui::use_gui_pane() { return _data_ptr->_gui_effect.use_gui_pane(); }
rezi::MidiGuiKeyboardMgr& FBTessalyGui::use_kbd_mgr() { return _data_ptr->_gui_effect.use_kbd_mgr(); }
direzi::MenuList& FBTessalyGui::use_tessaly_menu_list() { return _data_ptr->_gui_tessaly.use_menu_list(); }
GuiEdit& FBTessalyGui::use_gui_edit() { return _data_ptr->_gui_edit; }
GuiLfo& FBTessalyGui::use_gui_lfo() { return _data_ptr->_gui_mod.use_lfo(); }
GuiModAdsr& FBTessalyGui::use_gui_adsr() { return _data_ptr->_gui_mod.use_adsr(); }
GuiMidi& FBTessalyGui::use_gui_midi() { return _data_ptr->_gui_midi; }
rezi::SetupMgr& FBTessalyGui::use_setup_mgr() { return _links_ptr->_setup_mgr; }
