/*
 * Connects a preset section's controls to a bank of programs. Number buttons and a menu store the
 * current program in a slot or recall one, and a recall fades to the slot's program on a timer.
 * The listeners find each other through the listener list, which also carries the current preset
 * number, and they reach programs through the ProgStLdInterface strategy. The flip-flop decides
 * between store and recall; load_interpolate starts the timer and send_message makes each step
 * until the fade time has passed. PresetManager::init does the wiring and has to run before the
 * controls can act.
 */
#include "rezi/PresetManager.h"

#include <algorithm>
#include <cstdint>

#include "direzi/ControlInterface.h"
#include "direzi/FlipFlop.h"
#include "direzi/MenuRequest.h"
#include "direzi/PushButton.h"
#include "direzi/SetTimer.h"
#include "direzi/TextBox.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PresetGuiInterpolator.h"
#include "rezi/PresetPaneRules.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/fnc.h"

namespace rezi {

namespace {
// Goes with values set on behalf of something the user did: a store that switches the mode back,
// or a typed time.
constexpr int USER_PRIORITY = 200;
// Goes with the fade time that init sets by itself.
constexpr int AUTO_PRIORITY = 255;
}  // namespace

// ---- Listener references ------------------------------------------------------

void PresetListenerRefBase::set_load_bank_listener(PresetLoadBankListener& l) {
  // This setter and those below link both ways: the list keeps a plain pointer, which it does not
  // own, and the listener gets the list through which it finds the others.
  _load = &l;
  l.set_listener_list(*this);
}

void PresetListenerRefBase::set_save_bank_listener(PresetSaveBankListener& l) {
  _save = &l;
  l.set_listener_list(*this);
}

void PresetListenerRefBase::set_mem_listener(PresetMemListener& l) {
  _mem = &l;
  l.set_listener_list(*this);
}

void PresetListenerRefBase::set_time_display_listener(PresetTimeDisplayListener& l) {
  _time_display = &l;
  l.set_listener_list(*this);
}

void PresetListenerRefBase::set_time_fader_listener(PresetTimeFaderListener& l) {
  _time_fader = &l;
  l.set_listener_list(*this);
}

PresetListenerRefList::PresetListenerRefList(int nbr_presets) : PresetListenerRefBase(nbr_presets) {
  // A negative count gives an empty array. Entries stay null until set_number_listener fills them,
  // so readers have to check for null.
  _num_arr.assign(std::size_t(std::max(nbr_presets, 0)), nullptr);
}

void PresetListenerRefList::set_number_listener(int index, PresetNumberListener& l) {
  // An index outside the array is ignored, and the listener is then not linked to this list
  // either.
  if (index < 0 || index >= int(_num_arr.size())) return;
  _num_arr[std::size_t(index)] = &l;
  l.set_listener_list(*this);
}

PresetNumberListener* PresetListenerRefList::use_number_listener(int index) const {
  return index >= 0 && index < int(_num_arr.size()) ? _num_arr[std::size_t(index)] : nullptr;
}

void PresetListenerRefList::set_sel_listener(PresetSelectorListener& l) {
  _sel = &l;
  l.set_listener_list(*this);
}

void PresetListenerRefList::stop_transition() {
  // Each number listener and the selector run a timer of their own. Stopping them all is what
  // keeps two fades from sending programs in turn.
  for (PresetNumberListener* l : _num_arr) {
    if (l != nullptr) l->stop();
  }
  if (_sel != nullptr) _sel->stop();
}

// ---- Bank files ---------------------------------------------------------------

void PresetLoadBankListener::send_custom_event(long id, void*) {
  if (id != 0) return;
  // A cancelled or failed load ends here, so the host and the success listener hear only of a bank
  // that was really read. The host is told first, so the DSP update has been requested by the time
  // the listener is notified.
  if (!PresetBankDialogs::load_bank(_selector, _bank, nullptr)) return;
  if (_host != nullptr) _host->update_dsp_bank(_bank);
  if (_success != nullptr) _success->notify_load_bank_success();
}

void PresetSaveBankListener::send_custom_event(long id, void*) {
  if (id != 0) return;
  // The result is not needed: save_bank has already shown an alert for an error, and nothing else
  // depends on the file.
  PresetBankDialogs::save_bank(_selector, _bank);
}

// ---- Store/recall flip-flop ---------------------------------------------------

void PresetMemListener::set_action_type(Type type) {
  // The mode has no copy of its own here; the flip-flop's value is the mode, 1 for store and 0 for
  // load, so display and behaviour cannot drift apart.
  if (direzi::ControlInterface* ctrl = use_ci()) ctrl->set_val_user(type == Type_STORE ? 1.0 : 0.0, USER_PRIORITY);
}

PresetMemListener::Type PresetMemListener::get_action_type() const {
  const direzi::ControlInterface* ctrl = use_ci();
  // A value of exactly 0.5 counts as store. Without a control the answer is load, which leaves the
  // slots as they are.
  return ctrl != nullptr && ctrl->get_val() >= 0.5 ? Type_STORE : Type_LOAD;
}

// ---- Selection ----------------------------------------------------------------

PresetSelectionListenerBase::~PresetSelectionListenerBase() { stop(); }

// Null until the listener has been put into a list and the list has been given a strategy; callers
// have to check.
ProgStLdInterface* PresetSelectionListenerBase::use_stld() const {
  PresetListenerRefBase* list = use_listener_list();
  return list != nullptr ? list->use_prog_stld_listener() : nullptr;
}

PresetMemListener* PresetSelectionListenerBase::use_mem() const {
  PresetListenerRefBase* list = use_listener_list();
  return list != nullptr ? list->use_mem_listener() : nullptr;
}

void PresetSelectionListenerBase::show_name(direzi::TextBox* box, int index) const {
  ProgStLdInterface* stld = use_stld();
  // With anything missing, or an index outside the bank, the box keeps the text it has.
  if (box == nullptr || stld == nullptr || stld->use_bank_man() == nullptr) return;
  const BankManager& bank = *stld->use_bank_man();
  if (index < 0 || index >= bank.get_nbr_prog()) return;
  box->set_text(bank[index].get_name());
  box->refresh_display();
}

void PresetSelectionListenerBase::store(int index) {
  ProgStLdInterface* stld = use_stld();
  // The index is checked against the programs in the bank, which may differ from the number of
  // buttons.
  if (stld == nullptr || stld->use_bank_man() == nullptr || index < 0 || index >= stld->use_bank_man()->get_nbr_prog()) {
    return;
  }
  ProgramSlot prog;
  stld->get_cur_program(prog);
  stld->store(index, prog);
}

void PresetSelectionListenerBase::load_interpolate(int index) {
  ProgStLdInterface* stld = use_stld();
  if (stld == nullptr || stld->use_bank_man() == nullptr || index < 0 || index >= stld->use_bank_man()->get_nbr_prog()) {
    return;
  }
  // Comes before the programs are read: a fade still running elsewhere would go on sending its own
  // steps against the new one.
  stop_all();
  stld->get_cur_program(_start_prog);
  // Both ends are kept in members because the ticks need them long after this call has returned.
  stld->load(index, _target_prog);
  _start_time = sys::get_time_stamp();
  direzi::ControlInterface* ctrl = use_ci();
  if (ctrl == nullptr) return;
  int id = -1;
  direzi::SetTimer msg(*this, TICK_PERIOD, id);
  // The interpolate calls are all made in send_message, so even a fade time of 0 waits for the
  // first tick.
  if (ctrl->send_message(msg) == 0) _timer_id = id;
}

void PresetSelectionListenerBase::stop() {
  if (_timer_id < 0) return;
  direzi::ClearTimer msg(_timer_id);
  // Forgetting the id first makes a second stop() a no-op and lets send_message drop a tick that
  // is still on its way.
  _timer_id = -1;
  if (direzi::ControlInterface* ctrl = use_ci()) ctrl->send_message(msg);
}

void PresetSelectionListenerBase::stop_all() {
  // Without a list no other listener can be reached, so only this one's own fade is stopped.
  if (PresetListenerRefBase* list = use_listener_list()) {
    list->stop_transition();
  } else {
    stop();
  }
}

int PresetSelectionListenerBase::send_message(direzi::MessageInterface& msg) {
  const auto* notify = direzi::msg_cast<direzi::Notify>(&msg);
  // Other messages, ticks of other timers and ticks that come after stop() all end here.
  if (notify == nullptr || _timer_id < 0 || notify->get_id() != _timer_id) return 0;
  PresetListenerRefBase* list = use_listener_list();
  const PresetTimeFaderListener* fader = list != nullptr ? list->use_time_fader_listener() : nullptr;
  // The time is asked for on each tick, so moving the fader acts on a running fade: 1 s into a 4 s
  // fade the position is 0.25, and with the fader now at 2 s the same moment gives 0.5. Without a
  // fader the duration is 0 and the first tick goes straight to the target.
  const double duration = fader != nullptr ? fader->get_transition_time() : 0;
  const double elapsed = notify->get_time_stamp() - _start_time;
  if (ProgStLdInterface* stld = use_stld()) {
    stld->interpolate(_start_prog, _target_prog, PresetGuiInterpolator::fade_position(elapsed, duration));
  }
  // Checked after interpolate, so the target itself, position 1, has been passed on before the
  // timer goes.
  if (duration <= elapsed) stop();
  return 0;
}

void PresetNumberListener::send_custom_event(long id, void*) {
  if (id == 0) {
    PresetMemListener* mem = use_mem();
    if (mem != nullptr && mem->get_action_type() == PresetMemListener::Type_STORE) {
      store(_nbr);
      // Store mode lasts for one press: the next one recalls again, unless the user sets the
      // flip-flop once more.
      mem->set_action_type(PresetMemListener::Type_LOAD);
    } else {
      load_interpolate(_nbr);
    }
    if (PresetListenerRefBase* list = use_listener_list()) list->set_cur_preset_nbr(_nbr);
  }
  // Stands outside the test of id, so the name box shows this slot's name on other events too,
  // without making the slot current.
  show_name(_name_box, _nbr);
}

void PresetNameTbListener::send_custom_event(long id, void*) {
  if (id == 2) change_preset_name();
}

void PresetNameTbListener::change_preset_name() {
  // Null both for a missing control and for one that is not a text box; either way the name is
  // left alone.
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  ProgStLdInterface* stld = use_stld();
  PresetListenerRefBase* list = use_listener_list();
  if (box == nullptr || stld == nullptr || list == nullptr) return;
  const char* txt_0 = box->get_text();
  const int cur = list->get_cur_preset_nbr();
  BankManager* bank = stld->use_bank_man();
  // With no valid current preset, for example -1, this slot is skipped and only the current
  // program is renamed.
  if (bank != nullptr && cur >= 0 && cur < bank->get_nbr_prog()) (*bank)[cur].set_name(txt_0);
  // The current program needs the new name as well: store() copies that program whole, so a later
  // store would otherwise bring the old name back into the bank. It is read, renamed and written
  // back to keep its other data.
  ProgramSlot prog;
  stld->get_cur_program(prog);
  prog.set_name(txt_0);
  stld->set_cur_program(prog);
}

int PresetSelectorMenuListener::do_act() {
  // The item only knows its index; whether that means store or recall is decided by the selector
  // when the item is chosen.
  if (_sel != nullptr) _sel->load_or_store(_index);
  return 0;
}

void PresetSelectorListener::send_custom_event(long id, void*) {
  if (id == 0) open_menu_and_let_user_choose_preset();
}

void PresetSelectorListener::load_or_store(int index) {
  if (PresetListenerRefBase* list = use_listener_list()) list->set_cur_preset_nbr(index);
  // Same rule as for the number buttons, one store and then back to load, but the flip-flop
  // listener is the one given at construction, not looked up in the list.
  if (_mem.get_action_type() == PresetMemListener::Type_STORE) {
    store(index);
    _mem.set_action_type(PresetMemListener::Type_LOAD);
  } else {
    load_interpolate(index);
  }
  show_name(_name_box, index);
}

void PresetSelectorListener::build_menu() {
  // Emptied first, since the entries of the last build belong to the items that are resized below.
  _menu.clear();
  const bool store_flag = _mem.get_action_type() == PresetMemListener::Type_STORE;
  PresetListenerRefBase* list = use_listener_list();
  // Without a list there is no current preset and no slot, so the menu holds just its title.
  const int cur = list != nullptr ? list->get_cur_preset_nbr() : -1;
  const int nbr = list != nullptr ? list->get_nbr_presets() : 0;
  _title.set_label(PresetPaneRules::selector_title(store_flag));
  _menu.push_back(_title);
  // Sized once, before the loop: each item is linked to the listener beside it in the same
  // element, and growing the array later could move them.
  _item_arr.resize(std::uint64_t(std::max(nbr, 0)));
  ProgStLdInterface* stld = use_stld();
  const BankManager* bank = stld != nullptr ? stld->use_bank_man() : nullptr;
  for (int i = 0; i < nbr; ++i) {
    ItemBundle& b = _item_arr[std::uint64_t(i)];
    b._listener.init(i, *this);
    // There may be more presets than programs in the bank; those slots pass a null name, and the
    // label is made from the index alone.
    const char* name_0 = bank != nullptr && i < bank->get_nbr_prog() ? (*bank)[i].get_name() : nullptr;
    b._item.set_label(PresetPaneRules::selector_label(i, name_0).c_str());
    b._item.set_listener(b._listener);
    b._item.set_checkable(true);
    b._item.set_check(PresetPaneRules::is_selector_checked(i, cur));
    _menu.push_back(b._item);
  }
}

void PresetSelectorListener::open_menu_and_let_user_choose_preset() {
  direzi::ControlInterface* ctrl = use_ci();
  if (ctrl == nullptr) return;
  direzi::MenuStop stop_msg;
  // A menu still open has to go before build_menu, which clears and refills the same _menu and
  // _item_arr. Building anew on each opening keeps names, check mark and title in step with the
  // bank and the mode.
  ctrl->send_message(stop_msg);
  build_menu();
  direzi::MenuRequest req(_menu, direzi::Coord2D(0, 0));
  ctrl->send_message(req);
}

// ---- Transition time ----------------------------------------------------------

double PresetTimeFaderListener::normalize_time(double t) { return PresetPaneRules::normalize_time(t); }

double PresetTimeFaderListener::denormalize_time(double n) { return PresetPaneRules::denormalize_time(n); }

double PresetTimeFaderListener::change_num_val(double val, int) {
  // val is the control's normalized position; _time holds the time it stands for. The position is
  // returned unchanged, and the display, if there is one, follows at once.
  _time = denormalize_time(val);
  PresetListenerRefBase* list = use_listener_list();
  if (list != nullptr && list->use_time_display_listener() != nullptr) list->use_time_display_listener()->print_time(_time);
  return val;
}

void PresetTimeDisplayListener::print_time(double t) {
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  if (box == nullptr) return;
  char txt[64];
  PresetPaneRules::print_time(txt, sizeof(txt), t, _nbr_decimals, _width, _right_align);
  box->set_text(txt);
}

double PresetTimeDisplayListener::scan_time(const char* txt_0) { return PresetPaneRules::scan_time(txt_0); }

void PresetTimeDisplayListener::send_custom_event(long id, void*) {
  if (id != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  PresetListenerRefBase* list = use_listener_list();
  PresetTimeFaderListener* fader = list != nullptr ? list->use_time_fader_listener() : nullptr;
  if (box == nullptr || fader == nullptr || fader->use_ci() == nullptr) return;
  const double t = scan_time(box->get_text());
  // The typed time goes to the fader's control rather than into _time, so the control is set as if
  // the user had moved it. It takes normalized values, hence the conversion.
  fader->use_ci()->set_val_user(PresetTimeFaderListener::normalize_time(t), USER_PRIORITY);
}

// ---- The manager --------------------------------------------------------------

PresetManager::PresetManager(int nbr_presets)
    : _selector(_mem),
      _load_bank(_file_selector, _bank),
      _save_bank(_file_selector, _bank),
      _bank(0),
      _list(nbr_presets) {
  PresetBankDialogs::set_bank_filter(_file_selector);
  // Gives the save panel a name to offer, and set_bank_dir a file-name part to put behind the
  // folder.
  if (_file_selector.get_filename().empty()) _file_selector.set_filename("untitled");
}

PresetManager::~PresetManager() {
  // Fades are stopped while the list and all its listeners still exist. After restore() there is
  // nothing left to stop.
  if (_init_flag) _list.stop_transition();
}

int PresetManager::init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
                        direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
                        direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, const char* bank_rsc_name_0) {
  // A repeated call keeps the first wiring, whatever controls it is given; restore() has to come
  // in between.
  if (_init_flag) return 0;
  _gui = &gui;
  _strategy = strategy != nullptr ? strategy : &_default_strategy;
  // Both pointers are used without a check, so gui must already have its host and its DSP.
  // Likewise num_ctrl_arr must hold a valid control for each preset.
  HostGuiInterface& host = *gui.get_host();
  DspInterface& dsp = *gui.get_dsp();
  _load_bank.init(host);

  const int nbr = std::max(get_nbr_presets(), 0);
  _num_arr.resize(std::uint64_t(nbr));
  // Gives each slot a program before a resource is read. After take_bank_rsc this is left out, as
  // it would overwrite the bank taken there.
  if (!_bank_taken_flag) fill_from_dsp(dsp);
  for (int i = 0; i < nbr; ++i) _num_arr[std::uint64_t(i)].set_number(i);
  // The strategy gets its bank, host and DSP before any listener can call on it.
  _strategy->set_bank_man(_bank);
  _strategy->set_host(host);
  _strategy->set_dsp(dsp);

  mem_ctrl.set_listener(&_mem);
  time_tb.set_listener(&_time_display);
  time_ctrl.set_listener(&_time_fader);
  load_ctrl.set_listener(&_load_bank);
  save_ctrl.set_listener(&_save_bank);
  for (int i = 0; i < nbr; ++i) num_ctrl_arr[i]->set_listener(&_num_arr[std::uint64_t(i)]);

  // Links the listeners to each other; until then a listener has no list and its lookups give
  // null.
  _list.set_prog_stld_listener(*_strategy);
  _list.set_mem_listener(_mem);
  _list.set_time_display_listener(_time_display);
  _list.set_time_fader_listener(_time_fader);
  _list.set_load_bank_listener(_load_bank);
  _list.set_save_bank_listener(_save_bank);
  for (int i = 0; i < nbr; ++i) _list.set_number_listener(i, _num_arr[std::uint64_t(i)]);

  _time_display.print_time(_time_fader.get_transition_time());
  // Set before the resource is read, so the wiring counts as done even if that read fails.
  _init_flag = true;

  int ret = 0;
  if (bank_rsc_name_0 != nullptr) {
    ret = read_bank_rsc(bank_rsc_name_0);
    if (ret == 0) host.update_dsp_bank(_bank);
  }
  // The fade time starts at 1.0, sent as the position that stands for it.
  time_ctrl.set_val_auto(PresetTimeFaderListener::normalize_time(1.0), AUTO_PRIORITY);
  return ret;
}

int PresetManager::init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
                        direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
                        direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, direzi::TextBox& name_tb,
                        const char* bank_rsc_name_0) {
  const int ret = init(gui, strategy, num_ctrl_arr, mem_ctrl, load_ctrl, save_ctrl, time_ctrl, time_tb, bank_rsc_name_0);
  if (ret != 0) return ret;
  name_tb.set_listener(&_name);
  // The list has no entry for the name listener; this one-way link is enough, since only _name
  // needs to look the others up.
  _name.set_listener_list(_list);
  for (std::uint64_t i = 0; i < _num_arr.size(); ++i) _num_arr[i].set_preset_name_display(name_tb);
  return 0;
}

int PresetManager::init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
                        direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
                        direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, direzi::TextBox& name_tb,
                        direzi::PushButton& sel_ctrl, const char* bank_rsc_name_0) {
  const int ret =
      init(gui, strategy, num_ctrl_arr, mem_ctrl, load_ctrl, save_ctrl, time_ctrl, time_tb, name_tb, bank_rsc_name_0);
  if (ret != 0) return ret;
  sel_ctrl.set_listener(&_selector);
  _selector.set_preset_name_display(name_tb);
  // Puts the selector in the list, so that stop_transition also ends a fade started from the menu.
  _list.set_sel_listener(_selector);
  return 0;
}

void PresetManager::set_bank_from_dsp(const BankManager& bank) {
  // The smallest of the three counts wins: 16 programs for 8 presets fill 8 slots. Before the bank
  // has been filled it has no slots, and nothing is copied. The host is not told, as the data came
  // from the DSP.
  const int nbr = std::min(bank.get_nbr_prog(), get_nbr_presets());
  for (int i = 0; i < nbr && i < _bank.get_nbr_prog(); ++i) _bank[i] = bank[i];
}

void PresetManager::set_bank(const BankManager& bank) {
  set_bank_from_dsp(bank);
  // Unlike set_bank_from_dsp this passes the bank on, but only once init has provided the GUI;
  // before that only the local copy changes.
  if (_gui != nullptr && _gui->get_host() != nullptr) _gui->get_host()->update_dsp_bank(_bank);
}

int PresetManager::take_bank_rsc(DspInterface& dsp, HostGuiInterface& host, const char* bank_rsc_name_0) {
  // Has to come first: read_bank_rsc only replaces slots that exist, and the bank starts with
  // none.
  fill_from_dsp(dsp);
  // Set whatever the read returns, so a later init keeps this bank even when the resource could
  // not be read.
  _bank_taken_flag = true;
  const int ret = read_bank_rsc(bank_rsc_name_0);
  if (ret == 0) host.update_dsp_bank(_bank);
  return ret;
}

void PresetManager::fill_from_dsp(DspInterface& dsp) {
  const int nbr = std::max(get_nbr_presets(), 0);
  _bank.set_nbr_prog(nbr);
  for (int i = 0; i < nbr; ++i) {
    ProgramSlot prog;
    read_dsp_program(dsp, prog);
    // Each slot receives the DSP's current program, so they all start out alike.
    _bank[i] = prog;
  }
}

int PresetManager::read_bank_rsc(const char* bank_rsc_name_0) {
  // Counts not strict.
  BankManager tmp(0);
  // Read into a bank of its own, so a failure leaves _bank as it was.
  const int ret = ZwpbFileOp::load_bank_rsc(bank_rsc_name_0, tmp, nullptr);
  if (ret != 0) return ret;
  // The number of slots never changes here: a resource with 4 programs replaces slots 0 to 3 of 8,
  // and slots 4 to 7 keep what they had.
  const int nbr = std::min(tmp.get_nbr_prog(), _bank.get_nbr_prog());
  for (int i = 0; i < nbr; ++i) _bank[i] = tmp[i];
  return 0;
}

void PresetManager::set_bank_dir(const char* dir_0) { PresetBankDialogs::set_bank_dir(_file_selector, dir_0); }

void PresetManager::restore() {
  if (!_init_flag) return;
  _list.stop_transition();
  // Lets init run again with new controls. The bank and the links in the list stay as they are
  // until then.
  _init_flag = false;
}

void PresetManager::set_digits_width_for_trans_time(int width, bool right_align_flag) {
  _time_display.set_digits_width(width);
  _time_display.set_right_align_flag(right_align_flag);
}

}  // namespace rezi
