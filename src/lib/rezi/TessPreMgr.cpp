/*
 * Runs the preset buttons of the editor: a click arrives as custom event 0 at a listener, which
 * stores, recalls, loads or saves. The listeners hold no links to each other; they go through one
 * shared toolkit, which also leads to the store/load manager, the LEDs and the transition data.
 * TessPreMgr owns the listeners, the toolkit and the bank they work on. Its init must run before
 * any click, since it fills the toolkit and only then attaches the listeners to their controls.
 */
#include "rezi/TessPreMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "direzi/ControlInterface.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PresetBankDialogs.h"
#include "rezi/SetupMLEntries.h"
#include "rezi/TessLedMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

namespace rezi {

namespace {

constexpr int USER_PRIORITY = 200;

template <class L>
direzi::ControlInterface* control_of(L* l) {
  // Lets a listener missing from the toolkit pass as a null control, which show_top_pic then
  // ignores, as it does a control that is not a push button.
  return l != nullptr ? l->use_ci() : nullptr;
}

void show_top_pic(direzi::ControlInterface* ctrl, bool show) {
  if (auto* button = dynamic_cast<direzi::PushButton*>(ctrl)) button->show_top_pic(show);
}

}  // namespace

// ---- Toolkit ------------------------------------------------------------------

TessPreListenerToolkit::TessPreListenerToolkit(int nbr_presets) : _nbr_presets(nbr_presets) {
  // A zero or negative count leaves the table empty, so every index is refused by the two
  // accessors below.
  if (nbr_presets > 0) _num_arr.assign(std::size_t(nbr_presets), nullptr);
}

void TessPreListenerToolkit::set_number_listener(int index, TessPreListenerNum& l) {
  if (index >= 0 && index < int(_num_arr.size())) _num_arr[std::size_t(index)] = &l;
}

TessPreListenerNum* TessPreListenerToolkit::use_number_listener(int index) const {
  return index >= 0 && index < int(_num_arr.size()) ? _num_arr[std::size_t(index)] : nullptr;
}

// ---- Shared listener operations -----------------------------------------------

TessPreListenerToolkit& TessPreListenerSelBase::use_tess_toolkit() {
  PresetListenerToolkitBase* tk = use_toolkit();
  // A missing toolkit raises the same exception as one of the wrong type, so callers meet a single
  // kind of failure.
  if (tk == nullptr) throw std::bad_cast();
  return dynamic_cast<TessPreListenerToolkit&>(*tk);
}

PresetStLdMgr& TessPreListenerSelBase::use_mgr() {
  PresetStLdMgr* mgr = use_tess_toolkit().use_stld_mgr();
  if (mgr == nullptr) throw std::bad_cast();
  return *mgr;
}

void TessPreListenerSelBase::set_ctrls_top_pic(bool show) {
  TessPreListenerToolkit& tk = use_tess_toolkit();
  for (int i = 0; i < tk.get_nbr_presets(); ++i) show_top_pic(control_of(tk.use_number_listener(i)), show);
  show_top_pic(control_of(tk.use_save_listener()), show);
}

void TessPreListenerSelBase::do_store(int preset) {
  PresetStLdMgr& mgr = use_mgr();
  const BankManager* bank = mgr.use_bank_man();
  // The range comes from the bank, not from the number of buttons, so a button beyond the bank's
  // programs does nothing.
  if (bank == nullptr || preset < 0 || preset >= bank->get_nbr_prog()) return;
  ProgramSlot prog;
  mgr.get_cur_program(prog);
  mgr.store(preset, prog, true);
  if (TessLedMgrInterface* leds = use_tess_toolkit().use_led_mgr()) leds->reset_async(preset);
}

void TessPreListenerSelBase::do_load_interpolate(int preset) {
  PresetStLdMgr& mgr = use_mgr();
  const BankManager* bank = mgr.use_bank_man();
  if (bank == nullptr || preset < 0 || preset >= bank->get_nbr_prog()) return;
  const PresetStLdData* data = use_tess_toolkit().use_stld_data();
  // Without transition data the recall uses a time of 0.
  const float time = data != nullptr ? data->get_transition_time() : 0.0f;
  PresetGuiInterpolator* interp = mgr.use_interpolator();
  // A running fade is stopped before the memory is read, so that two fades never compete; the new
  // one starts last, with the loaded program as its target. Without an interpolator the LEDs still
  // move but no fade starts.
  if (interp != nullptr) interp->stop_interpolation();
  ProgramSlot prog;
  mgr.load(preset, prog);
  if (TessLedMgrInterface* leds = use_tess_toolkit().use_led_mgr()) leds->reset_async(preset);
  if (interp != nullptr) interp->start_interpolation(prog, time);
}

// ---- Memory buttons -------------------------------------------------------------

void TessPreListenerNum::send_custom_event(long id, void*) {
  if (id != 0) return;
  TessPreListenerToolkit& tk = use_tess_toolkit();
  TessPreListenerMem* mem = tk.use_mem_listener();
  // The mode is read at the click. A missing flip-flop listener counts as recall, so nothing can
  // be overwritten by default.
  if (mem != nullptr && mem->get_action_type() == TessPreListenerMem::Type_STORE) {
    store(_nbr);
    // Storing is one-shot: the flip-flop returns to recall, and the next click on a memory plays
    // it instead of overwriting it.
    mem->set_action_type(TessPreListenerMem::Type_RECALL);
    show_top_pic(use_ci(), true);
    show_top_pic(control_of(tk.use_save_listener()), true);
  } else {
    load_interpolate(_nbr);
  }
  // Reached after a store as well as a recall, so the clicked memory becomes the current one
  // either way.
  if (PresetStLdData* data = tk.use_stld_data()) data->set_cur_preset_nbr(_nbr);
}

// ---- All button -----------------------------------------------------------------

void TessPreListenerAll::show_ci(bool enable_flag) {
  direzi::ControlInterface* ctrl = use_ci();
  if (ctrl == nullptr) return;
  if (enable_flag) {
    ctrl->enable();
  } else {
    ctrl->disable();
  }
  ctrl->refresh_display();
}

void TessPreListenerAll::send_custom_event(long id, void*) {
  if (id != 0) return;
  // An answer of 0 is OK; with any other, the memories and their top pictures stay as they were.
  if (sys::SimpleMessageBox().ask("Warning", "This will overwrite the whole meta-patch.\nAre you sure?",
                                  sys::SimpleMessageBox::Type_OK_CANCEL, 1) == 0) {
    for (int i = 0; i < _nbr_presets; ++i) store(i);
    set_ctrls_top_pic(true);
  }
  if (TessPreListenerMem* mem = use_tess_toolkit().use_mem_listener()) {
    mem->set_action_type(TessPreListenerMem::Type_RECALL);
  }
}

// ---- Store/recall flip-flop -----------------------------------------------------

void TessPreListenerMem::set_action_type(Type type) {
  // The flip-flop's own value is the only record of the mode; get_action_type reads it back, so
  // the two cannot drift apart.
  if (direzi::ControlInterface* ctrl = use_ci()) ctrl->set_val_user(type == Type_STORE ? 1.0 : 0.0, USER_PRIORITY);
}

TessPreListenerMem::Type TessPreListenerMem::get_action_type() const {
  const direzi::ControlInterface* ctrl = use_ci();
  // The threshold of 0.5 matches the one in change_num_val_user, so the all button's state and the
  // mode agree. Without a control the mode is recall.
  return ctrl != nullptr && ctrl->get_val() >= 0.5 ? Type_STORE : Type_RECALL;
}

double TessPreListenerMem::change_num_val_user(double val, int) {
  // Works from the incoming value, not from get_action_type: 1 disables the all button, 0 enables
  // it. The value itself is passed back unchanged.
  if (TessPreListenerAll* all = use_tess_toolkit().use_all_listener()) all->show_ci(val < 0.5);
  return val;
}

// ---- Bank files -----------------------------------------------------------------

void TessPreListenerLoad::send_custom_event(long id, void*) {
  if (id != 0) return;
  // A failed or cancelled load ends here: no bank goes to the DSP, the top pictures keep marking
  // unsaved memories, and the success listener is not called.
  if (!PresetBankDialogs::load_bank(_selector, _bank, _converter)) return;
  if (_host != nullptr) _host->update_dsp_bank(_bank);
  set_ctrls_top_pic(false);
  // Called last, when the DSP update has been requested and the pictures are cleared.
  if (_success != nullptr) _success->notify_load_bank_success();
}

void TessPreListenerSave::send_custom_event(long id, void*) {
  if (id != 0) return;
  // The marks go only after a successful save, so a cancelled dialog still shows what is unsaved.
  if (PresetBankDialogs::save_bank(_selector, _bank)) set_ctrls_top_pic(false);
}

// ---- Manager --------------------------------------------------------------------

TessPreMgr::TessPreMgr(int nbr_presets)
    : _ld_data(nbr_presets),
      _toolkit(nbr_presets),
      _bank(nbr_presets > 0 ? nbr_presets : 0),
      _all_listener(nbr_presets),
      _num_listener_arr(std::uint64_t(nbr_presets > 0 ? nbr_presets : 0)),
      _load_listener(_selector, _bank),
      _save_listener(_selector, _bank) {
  // The load and save listeners refer to this one selector, so the filter set here, and a
  // directory set later, serve both dialogs. Such references and pointers between members are why
  // the manager cannot be copied: a copy would still point into the first one.
  PresetBankDialogs::set_bank_filter(_selector);
}

TessPreMgr::~TessPreMgr() = default;

int TessPreMgr::init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
                     direzi::FlipFlop& mem_ctrl, direzi::PushButton& all_ctrl, direzi::PushButton& load_ctrl,
                     direzi::PushButton& save_ctrl, TessLedMgrInterface& leds, const char* bank_rsc_name_0) {
  _gui = &gui;
  // The GUI must already have its DSP and host, as both pointers are dereferenced at once.
  DspInterface& dsp = *gui.get_dsp();
  HostGuiInterface& host = *gui.get_host();
  // A given strategy is not owned and must outlive the manager; null selects the built-in default.
  _strategy = strategy != nullptr ? strategy : &_default_strategy;
  const int nbr = get_nbr_presets();
  _bank.set_nbr_prog(nbr);
  _interpolator.init(dsp, host, mem_ctrl);
  _stld_mgr.set_bank_man(_bank);
  _stld_mgr.set_dsp(dsp);
  _stld_mgr.set_host(host);
  _stld_mgr.set_interpolator(_interpolator);
  _load_listener.init(host, dsp.get_converter());

  _toolkit.set_stld_data(_ld_data);
  _toolkit.set_stld_mgr(_stld_mgr);
  _toolkit.set_led_mgr(leds);
  _toolkit.set_mem_listener(_mem_listener);
  _toolkit.set_all_listener(_all_listener);
  _toolkit.set_load_listener(_load_listener);
  _toolkit.set_save_listener(_save_listener);
  // A listener without its toolkit would throw std::bad_cast on its first click, so a new kind of
  // listener needs a line here as well.
  _mem_listener.set_toolkit(_toolkit);
  _all_listener.set_toolkit(_toolkit);
  _load_listener.set_toolkit(_toolkit);
  _save_listener.set_toolkit(_toolkit);
  for (int i = 0; i < nbr; ++i) {
    TessPreListenerNum& l = _num_listener_arr[std::uint64_t(i)];
    // Slot and number must be the same i: the slot is how set_ctrls_top_pic finds the button, the
    // number is the memory that its click stores or recalls.
    _toolkit.set_number_listener(i, l);
    l.set_toolkit(_toolkit);
    l.set_number(i);
  }

  int ret = 0;
  if (bank_rsc_name_0 != nullptr) {
    // The resource is read into a temporary bank, so a failed read cannot leave the memories half
    // replaced.
    BankManager factory(0);
    ret = ZwpbFileOp::load_bank_rsc(bank_rsc_name_0, factory, dsp.get_converter());
    if (ret == 0) {
      set_bank_from_dsp(factory);
      // The whole bank is sent, including memories that the resource had no program for.
      host.update_dsp_bank(_bank);
    }
  }
  _ld_data.set_transition_time(0);

  // The controls are connected last, so no click can reach a listener before the toolkit and the
  // bank are ready. This also happens after a failed resource read: the buttons work and only the
  // return value tells.
  for (int i = 0; i < nbr; ++i) num_ctrl_arr[i]->set_listener(&_num_listener_arr[std::uint64_t(i)]);
  mem_ctrl.set_listener(&_mem_listener);
  all_ctrl.set_listener(&_all_listener);
  load_ctrl.set_listener(&_load_listener);
  save_ctrl.set_listener(&_save_listener);
  return ret;
}

void TessPreMgr::set_bank_from_dsp(const BankManager& bank) {
  // With 8 programs given and 16 memories, the first 8 are replaced and the other 8 keep their
  // contents; surplus programs are ignored.
  const int nbr = std::min(bank.get_nbr_prog(), _bank.get_nbr_prog());
  for (int i = 0; i < nbr; ++i) _bank[i] = bank[i];
}

void TessPreMgr::set_bank(const BankManager& bank) {
  set_bank_from_dsp(bank);
  // Before init there is no GUI yet, so only the memories change.
  if (_gui != nullptr && _gui->get_host() != nullptr) _gui->get_host()->update_dsp_bank(_bank);
}

void TessPreMgr::set_bank_dir(const char* dir_0) {
  PresetBankDialogs::set_bank_dir(_selector, dir_0);
}

void TessPreMgr::restore() { _interpolator.stop_interpolation(); }

void TessPreMgr::register_load_bank_success_listener(LoadBankSuccessListener& l) {
  // One listener is held at a time, by pointer: a second registration replaces the first, and the
  // object must outlive the manager's use of it.
  _load_listener.register_load_bank_success_listener(l);
}

}  // namespace rezi
