/*
 * Carries out the preset pane's actions: loading with a glide, storing, renaming and setting the
 * transition time. The listeners keep little state of their own; they reach the switches, the data
 * and the manager through the shared toolkit at each event. The store and scope switches are
 * themselves the mode flags, read at the moment of the action. A store from a preset button or the
 * menu switches store mode off again, so the next choice loads.
 */
#include <PresetPaneListeners.h>

#include <FbtPresetPaneToolkit.h>
#include "direzi/ControlInterface.h"
#include "direzi/MenuRequest.h"
#include "direzi/TextBox.h"
#include "rezi/DspInterface.h"
#include "rezi/TessLedMgr.h"
#include "synquell/FbtPresetStLdMgr.h"
#include "synquell/PresetGlide.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"

#include <cmath>
#include <typeinfo>

namespace {

constexpr int USER_PRIORITY = 200;

// Throws std::bad_cast both when no toolkit is set and when it is of another type, so callers can
// use the reference without a test.
FbtPresetPaneToolkit& cast_pane_toolkit(rezi::PresetListenerBase& l) {
  rezi::PresetListenerToolkitBase* tk_ptr = l.use_toolkit();
  if (tk_ptr == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FbtPresetPaneToolkit&>(*tk_ptr);
}

// The control of a toolkit's listener, or null.
template <class L>
direzi::ControlInterface* control_of(L* l_ptr) {
  return (l_ptr != nullptr) ? l_ptr->use_ci() : nullptr;
}

}  // namespace

// A missing control counts as off, while a NaN value counts as on; 0.5 is the first value that is
// on.
bool is_preset_switch_on(const direzi::ControlInterface* ctrl_ptr) {
  if (ctrl_ptr == nullptr) {
    return false;
  }
  const double v = ctrl_ptr->get_val();
  return std::isnan(v) || v >= 0.5;
}

// ---- PresetSelPaneListenerBase ----------------------------------------------

FbtPresetPaneToolkit& PresetSelPaneListenerBase::use_pane_toolkit() { return cast_pane_toolkit(*this); }

// Looks the manager up on each call, so a manager replaced in the toolkit is used from the next
// action on. A missing or different manager throws std::bad_cast.
FbtPresetStLdMgr& PresetSelPaneListenerBase::use_fbt_mgr() {
  rezi::PresetStLdMgr* mgr_ptr = use_pane_toolkit().use_stld_mgr();
  if (mgr_ptr == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FbtPresetStLdMgr&>(*mgr_ptr);
}

rezi::PresetStLdData& PresetSelPaneListenerBase::use_data() {
  rezi::PresetStLdData* data_ptr = use_pane_toolkit().use_stld_data();
  if (data_ptr == nullptr) {
    throw std::bad_cast();
  }
  return *data_ptr;
}

bool PresetSelPaneListenerBase::is_store_on() {
  return is_preset_switch_on(control_of(use_pane_toolkit().use_mem_listener()));
}

void PresetSelPaneListenerBase::switch_store_off() {
  if (direzi::ControlInterface* ctrl_ptr = control_of(use_pane_toolkit().use_mem_listener())) {
    ctrl_ptr->set_val_user(0.0, USER_PRIORITY);
  }
}

bool PresetSelPaneListenerBase::is_scope_on() {
  return is_preset_switch_on(control_of(use_pane_toolkit().use_scope_listener()));
}

// Without a filter the mask is 0.
long PresetSelPaneListenerBase::get_mask() {
  const PresetStLdFilter* filter_ptr = use_pane_toolkit().use_stld_filter();
  return (filter_ptr != nullptr) ? filter_ptr->get_exclusion_filter() : 0;
}

// An index outside the bank leaves the box showing its previous text.
void PresetSelPaneListenerBase::show_name(direzi::TextBox* tb_ptr, int preset) {
  const rezi::BankManager* bank_ptr = use_fbt_mgr().use_bank_man();
  if (tb_ptr == nullptr || bank_ptr == nullptr || preset < 0 || preset >= bank_ptr->get_nbr_prog()) {
    return;
  }
  tb_ptr->set_text((*bank_ptr)[preset].get_name());
  tb_ptr->refresh_display();
}

// Builds the target program in prog, then lets the glide move to it over the transition time. The
// index is checked before the running glide is touched, so an invalid preset changes nothing.
void PresetSelPaneListenerBase::do_load_interpolate(int preset) {
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  const rezi::BankManager* bank_ptr = mgr.use_bank_man();
  if (bank_ptr == nullptr || preset < 0 || preset >= bank_ptr->get_nbr_prog()) {
    return;
  }
  const bool scope_flag = is_scope_on();
  const float time = use_data().get_transition_time();
  // The previous glide must end before the current program is captured below; otherwise it would
  // still be moving the values being read.
  preset_glide_stop(mgr);
  rezi::ProgramSlot prog;
  if (scope_flag) {
    // prog starts as the current sound, so whatever load_part() leaves out keeps its present value
    // and does not glide elsewhere.
    mgr.get_cur_program(prog);
    mgr.load_part(preset, prog, get_mask());
  } else {
    mgr.load(preset, prog);
    if (rezi::TessLedMgrInterface* led_ptr = use_pane_toolkit().use_led_mgr()) {
      led_ptr->reset_async(preset);
    }
  }
  preset_glide_start(mgr, prog, time);
}

// Mirrors loading. With scope on, prog starts as the stored preset and only the selected parts are
// taken from the current sound, so the preset's other parts survive; with scope off the whole
// current program replaces it.
void PresetSelPaneListenerBase::do_store(int preset) {
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  const rezi::BankManager* bank_ptr = mgr.use_bank_man();
  if (bank_ptr == nullptr || preset < 0 || preset >= bank_ptr->get_nbr_prog()) {
    return;
  }
  rezi::ProgramSlot prog;
  if (is_scope_on()) {
    const long mask = get_mask();
    prog = (*bank_ptr)[preset];
    mgr.get_cur_program_part(prog, mask);
    mgr.store_part(preset, prog, mask, true);
  } else {
    mgr.get_cur_program(prog);
    mgr.store(preset, prog, true);
    if (rezi::TessLedMgrInterface* led_ptr = use_pane_toolkit().use_led_mgr()) {
      led_ptr->reset_async(preset);
    }
  }
}

// ---- Buttons ----------------------------------------------------------------

void PresetNumberListener::send_custom_event(long id, void*) {
  // Only id 0 loads or stores; other events just show this button's preset name. The name is
  // written last so that it is read from the bank after a store.
  if (id == 0) {
    if (is_store_on()) {
      store(_nbr);
      switch_store_off();
    } else {
      load_interpolate(_nbr);
    }
    use_data().set_cur_preset_nbr(_nbr);
  }
  show_name(_name_tb_ptr, _nbr);
}

void PresetAllListener::show_ci(bool flag) {
  if (direzi::ControlInterface* ctrl_ptr = use_ci()) {
    if (flag) {
      ctrl_ptr->enable();
    } else {
      ctrl_ptr->disable();
    }
    ctrl_ptr->refresh_display();
  }
}

// Stores to every preset in turn, but only if the box returns 0. Store mode is switched off even
// when the user declines.
void PresetAllListener::send_custom_event(long id, void*) {
  if (id != 0) {
    return;
  }
  sys::SimpleMessageBox box;
  if (box.ask("Warning", "This will overwrite the whole meta-patch.\nAre you sure?",
              sys::SimpleMessageBox::Type_OK_CANCEL, 1) == 0) {
    for (int i = 0; i < _nbr_preset; ++i) {
      store(i);
    }
  }
  switch_store_off();
}

// ---- Switches ---------------------------------------------------------------

PresetMemListener::Type PresetMemListener::get_action_type() const {
  return is_preset_switch_on(use_ci()) ? Type_STORE : Type_LOAD;
}

void PresetMemListener::set_action_type(Type type) {
  if (direzi::ControlInterface* ctrl_ptr = use_ci()) {
    ctrl_ptr->set_val_user((type == Type_STORE) ? 1.0 : 0.0, USER_PRIORITY);
  }
}

// The control still holds its old value here.
double PresetMemListener::change_num_val_user(double val, int) {
  const direzi::ControlInterface* ctrl_ptr = use_ci();
  // Leaving load means entering store, so an old value below 0.5 makes the "all" button available
  // and any other disables it. This relies on each user edit flipping the switch, since val itself
  // is not examined.
  const bool was_load = (ctrl_ptr != nullptr) && ctrl_ptr->get_val() < 0.5;
  if (PresetAllListener* all_ptr = cast_pane_toolkit(*this).use_all_listener()) {
    all_ptr->show_ci(was_load);
  }
  return val;
}

PresetScopeListener::Type PresetScopeListener::get_scope_type() const {
  return is_preset_switch_on(use_ci()) ? Type_PARTS : Type_WHOLE;
}

void PresetScopeListener::set_scope_type(Type type) {
  if (direzi::ControlInterface* ctrl_ptr = use_ci()) {
    ctrl_ptr->set_val_user((type == Type_PARTS) ? 1.0 : 0.0, USER_PRIORITY);
  }
}

// ---- Preset menu ------------------------------------------------------------

int PresetSelectorMenuListener::do_act() {
  // The owner is set by init() when the menu is built; an item without one does nothing.
  if (_owner_ptr != nullptr) {
    _owner_ptr->load_or_store(_index);
  }
  return 0;
}

void PresetSelectorListener::send_custom_event(long id, void*) {
  if (id == 0) {
    open_menu_and_let_user_choose_preset();
  }
}

void PresetSelectorListener::open_menu_and_let_user_choose_preset() {
  direzi::ControlInterface* ctrl_ptr = use_ci();
  if (ctrl_ptr == nullptr) {
    return;
  }
  direzi::MenuStop stop;
  // Any open menu is closed before build_menu() clears and relabels the items it may still be
  // showing.
  ctrl_ptr->send_message(stop);
  build_menu();
  direzi::MenuRequest request(_menu, ctrl_ptr->get_coord());
  ctrl_ptr->send_message(request);
}

void PresetSelectorListener::build_menu() {
  _menu.clear();
  _title.set_label(rezi::PresetPaneRules::selector_title(is_store_on()));
  _menu.push_back(_title);
  const int nbr = use_data().get_nbr_presets();
  // A negative count gives an empty array, and the loop below then does not run. The array gets
  // its size before any item is pushed, as the menu is given the elements themselves.
  _item_arr.resize(std::uint64_t(nbr < 0 ? 0 : nbr));
  const int cur = use_data().get_cur_preset_nbr();
  const rezi::BankManager* bank_ptr = use_fbt_mgr().use_bank_man();
  for (int i = 0; i < nbr; ++i) {
    ItemBundle& b = _item_arr[std::uint64_t(i)];
    b._listener.init(i, *this);
    // The data may count more presets than the bank holds; those beyond it get a label made
    // without a name.
    const bool named = bank_ptr != nullptr && i < bank_ptr->get_nbr_prog();
    const std::string label = rezi::PresetPaneRules::selector_label(i, named ? (*bank_ptr)[i].get_name() : nullptr);
    b._item.set_label(label.c_str());
    b._item.set_listener(b._listener);
    b._item.set_check(rezi::PresetPaneRules::is_selector_checked(i, cur));
    _menu.push_back(b._item);
  }
}

void PresetSelectorListener::load_or_store(int preset) {
  use_data().set_cur_preset_nbr(preset);
  // The switch is read when the item is chosen, not when the menu was built, so its state at that
  // moment decides between storing and loading.
  if (is_store_on()) {
    store(preset);
    switch_store_off();
  } else {
    load_interpolate(preset);
  }
  show_name(_name_tb_ptr, preset);
}

// ---- Preset name ------------------------------------------------------------

void PresetNameTbListener::send_custom_event(long id, void*) {
  // Id 2 is the event on which the text boxes here take over their edited text.
  if (id != 2) {
    return;
  }
  const int cur = use_data().get_cur_preset_nbr();
  const direzi::TextBox* tb_ptr = dynamic_cast<const direzi::TextBox*>(use_ci());
  if (tb_ptr == nullptr) {
    return;
  }
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  // With no current preset only the DSP's running program is renamed; otherwise the stored preset
  // gets the same name, keeping the two in step.
  if (cur >= 0) {
    mgr.set_preset_name(cur, tb_ptr->get_text());
  }
  if (rezi::DspInterface* dsp_ptr = mgr.use_dsp()) {
    dsp_ptr->set_program_name(tb_ptr->get_text());
  }
}

// ---- Transition time --------------------------------------------------------

double PresetTimeFaderListener::normalize_time(double t) { return rezi::PresetPaneRules::normalize_time(t); }

double PresetTimeFaderListener::denormalize_time(double x) { return rezi::PresetPaneRules::denormalize_time(x); }

// Converts the fader position to a time, then prints and stores it; either step is skipped if its
// target is absent from the toolkit. The position is returned unchanged.
double PresetTimeFaderListener::change_num_val(double val, int) {
  const float t = float(denormalize_time(val));
  FbtPresetPaneToolkit& tk = cast_pane_toolkit(*this);
  if (PresetTimeDisplayListener* disp_ptr = tk.use_time_display_listener()) {
    disp_ptr->print_time(t);
  }
  if (rezi::PresetStLdData* data_ptr = tk.use_stld_data()) {
    data_ptr->set_transition_time(t);
  }
  return val;
}

void PresetTimeDisplayListener::print_time(double t) {
  char txt_0[32];
  rezi::PresetPaneRules::print_time(txt_0, sizeof(txt_0), t, _nbr_decimals, _digits_width, _right_align_flag);
  if (direzi::TextBox* tb_ptr = dynamic_cast<direzi::TextBox*>(use_ci())) {
    tb_ptr->set_text(txt_0);
    tb_ptr->refresh_display();
  }
}

double PresetTimeDisplayListener::scan_time(const std::string& txt) { return rezi::PresetPaneRules::scan_time(txt.c_str()); }

// The typed time is not stored here. It becomes a fader position, and the fader's change_num_val()
// is what prints and stores the time, so fader, display and data agree.
void PresetTimeDisplayListener::send_custom_event(long id, void*) {
  if (id != 2) {
    return;
  }
  const direzi::TextBox* tb_ptr = dynamic_cast<const direzi::TextBox*>(use_ci());
  if (tb_ptr == nullptr) {
    return;
  }
  const double t = scan_time(tb_ptr->get_text());
  if (direzi::ControlInterface* fader_ptr = control_of(cast_pane_toolkit(*this).use_time_fader_listener())) {
    fader_ptr->set_val_user(PresetTimeFaderListener::normalize_time(t), USER_PRIORITY);
  }
}
