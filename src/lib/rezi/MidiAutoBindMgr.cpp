/*
 * Follows the last touched control and arms its parameter in the MIDI manager while learning is
 * on. A control's activate event reaches select_param, which stores the candidate, and
 * update_autobind passes it on or withdraws it. Text typed in an info box goes through
 * MidiAutoBindTbListener straight to the manager's bindings. Binding changes only raise a flag,
 * which the next send_message turns into fresh box texts. List position and parameter index are
 * used as the same number, so init needs a list in parameter order.
 */
#include "rezi/MidiAutoBindMgr.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "direzi/CtrlGroupItem.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"

namespace rezi {

void MidiAutoBindTbListener::init(int param, MidiMgr& midi, MidiAutoBindMgr& mgr) {
  _param = param;
  _midi_ptr = &midi;
  _mgr_ptr = &mgr;
}

void MidiAutoBindTbListener::send_custom_event(long type, void*) {
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  if (type != 2 || box == nullptr || _midi_ptr == nullptr) return;
  const char* txt = box->get_text();
  // The "---" shown for an unbound parameter reads back as unbound, and so does an emptied box.
  if (txt[0] == '\0' || txt[0] == '-') {
    _midi_ptr->dissociate_param(_param);
    return;
  }
  // "***" stands for a binding to 99 or 101, whose number the box does not show, so confirming it
  // untouched must not alter the binding.
  if (txt[0] == '*') return;
  char* end = nullptr;
  // strtol reports an overflow through errno but does not clear it, so an old ERANGE would be
  // taken for this call's.
  errno = 0;
  long n = std::strtol(txt, &end, 10);
  // Without any digits the box goes back to the current binding. Text after the digits is ignored:
  // "12abc" gives 12.
  if (end == txt) {
    _mgr_ptr->update_tb_display(*box, _param);
    return;
  }
  if (errno == ERANGE) n = n < 0 ? 0 : 127;  // an overflow counts as above 127
  n = n < 0 ? 0 : (n > 127 ? 127 : n);
  // 38 becomes 6, and 32 becomes 0, which the next test refuses, so the folding has to come first.
  if (n >= 32 && n <= 63) n -= 32;
  const bool refused = n == 0 || n == 96 || n == 97 || n == 120 || n == 121 || n >= 123;
  if (refused) {
    _mgr_ptr->update_tb_display(*box, _param);
  } else if (n == 98 || n == 99) {
    // 98 and 99 share one binding under 99, as 100 and 101 do under 101; update_tb_display looks
    // for just these two numbers.
    _midi_ptr->associate_param(_param, 99, 0);
  } else if (n == 100 || n == 101) {
    _midi_ptr->associate_param(_param, 101, 0);
  } else {
    _midi_ptr->associate_param(_param, int(n), 0);
  }
}

void MidiAutoBindListener::init(MidiAutoBindMgr& mgr, ListenerBase& main, bool text_box) {
  _mgr_ptr = &mgr;
  _main_ptr = &main;
  _param = main.get_param_index();
  if (main.use_ci() != nullptr) main.use_ci()->push_back_listener(this);
  MidiMgr* midi = mgr.use_midi();
  if (text_box && midi != nullptr) {
    // Box and listener sit in one shared block, so the listener address given to the box stays
    // valid while the box is in use.
    _info = basic::SharedPtr<InfoTb>(new InfoTb);
    _info->_box.set_listener(&_info->_listener);
    _info->_listener.init(_param, *midi, mgr);
  }
}

void MidiAutoBindListener::activate() {
  if (_mgr_ptr != nullptr) _mgr_ptr->select_param(_param);
}

MidiMgr* MidiAutoBindMgr::use_midi() const { return _host_ptr != nullptr ? _host_ptr->use_midi_interface() : nullptr; }

int MidiAutoBindMgr::autobind_mode() const {
  MidiMgr* midi = use_midi();
  return midi != nullptr ? midi->use_persistent_midi_settings().get_autobind_mode() : 1;
}

int MidiAutoBindMgr::init(MetaControlList& list, HostGuiInterface& host, bool text_boxes) {
  _host_ptr = &host;
  // The listeners register their own addresses with the controls, so the array must keep its size
  // once the loop below has run.
  _listener_arr.resize(list.size());
  _dep_arr.assign(std::size_t(list.size()), -1);
  _tb_flag = text_boxes && use_midi() != nullptr;
  for (std::uint64_t i = 0; i < list.size(); ++i) {
    ListenerBase* main = list[i].use_listener();
    if (main != nullptr) _listener_arr[i].init(*this, *main, _tb_flag);
  }
  if (_tb_flag) use_midi()->set_bind_cb(*this);
  _init_flag = true;
  return 0;
}

void MidiAutoBindMgr::activate_autobind(bool on_flag) {
  _active_flag = on_flag;
  update_autobind();
  if (_tb_flag) display_or_remove_textbox(on_flag);
}

bool MidiAutoBindMgr::is_autobind_activated() {
  check_already_done();
  return _active_flag;
}

void MidiAutoBindMgr::select_param(int param) {
  // The boxes come down before the candidate changes and go up again after, because _candidate
  // decides which dependent boxes may show. update_autobind can end learning, hence the second
  // look at _active_flag.
  if (_tb_flag) display_or_remove_textbox(false);
  _candidate = param;
  update_autobind();
  if (_tb_flag && _active_flag) display_or_remove_textbox(true);
}

NormalizedParamInterface* MidiAutoBindMgr::get_autobind_candidate_ref() const {
  if (_candidate < 0 || std::uint64_t(_candidate) >= _listener_arr.size()) return nullptr;
  ListenerBase* main = _listener_arr[std::uint64_t(_candidate)].use_main_listener();
  return main != nullptr ? main->use_param() : nullptr;
}

void MidiAutoBindMgr::make_param_dependant(int listener, int param) {
  if (listener >= 0 && std::size_t(listener) < _dep_arr.size()) _dep_arr[std::size_t(listener)] = param;
}

direzi::TextBox* MidiAutoBindMgr::use_info_tb(int listener) const {
  if (listener < 0 || std::uint64_t(listener) >= _listener_arr.size()) return nullptr;
  return _listener_arr[std::uint64_t(listener)].use_info_tb();
}

void MidiAutoBindMgr::update_autobind() {
  // A finished bind must be noticed before the clearing below wipes its record.
  check_already_done();
  MidiMgr* midi = use_midi();
  if (midi == nullptr) return;
  if (_active_flag && autobind_mode() == 0) midi->clear_latest_autobind_info();
  if (_active_flag && _candidate >= 0) {
    midi->set_autobind_param(_candidate);
  } else {
    midi->clear_cur_autobind();
  }
}

void MidiAutoBindMgr::check_already_done() {
  MidiMgr* midi = use_midi();
  // In mode 0 learning ends after one binding; in other modes it lasts until activate_autobind
  // switches it off.
  if (midi == nullptr || !_active_flag || autobind_mode() != 0) return;
  int param = -1;
  long id = 0;
  if (midi->get_latest_autobind_info(param, id)) {
    _active_flag = false;
    midi->clear_latest_autobind_info();
    midi->clear_cur_autobind();
  }
}

void MidiAutoBindMgr::display_or_remove_textbox(bool show_flag) {
  for (std::uint64_t i = 0; i < _listener_arr.size(); ++i) {
    MidiAutoBindListener& l = _listener_arr[i];
    direzi::TextBox* box = l.use_info_tb();
    if (box == nullptr) continue;
    direzi::ControlInterface* main_ctrl = l.use_main_listener()->use_ci();
    direzi::CtrlGroupItem* group = box->get_group();
    // A box that has no group yet goes into the group of its main control.
    if (group == nullptr && main_ctrl != nullptr) group = main_ctrl->get_group();
    if (group == nullptr) continue;
    const int dep = _dep_arr[std::size_t(i)];
    // With a dependency on 4 the box shows only while parameter 4 is the candidate; -1 sets no
    // condition.
    const bool may_show = dep == -1 || dep == _candidate;
    const bool in_flag = group->find_ctrl(*box) >= 0;
    if (show_flag && may_show) {
      if (in_flag) continue;
      if (main_ctrl != nullptr) box->set_rel_coord(main_ctrl->get_rel_coord());
      group->push_back(*box);
      group->refresh_child_coord();
      update_tb_display(*box, int(i));
      box->refresh_display();
    } else if (in_flag) {
      // This is also reached with show_flag set, when the box depends on a parameter other than
      // the candidate.
      group->erase(*box);
      group->invalidate_all();
    }
  }
}

void MidiAutoBindMgr::update_tb_display(direzi::TextBox& box, int param) const {
  MidiMgr* midi = use_midi();
  int controller = -1;
  int number = 0;
  if (midi == nullptr || !midi->get_binded_cc(param, controller, number)) {
    box.set_text("---");
  } else if (controller == 99 || controller == 101) {
    box.set_text("***");
  } else {
    box.set_text(std::to_string(controller).c_str());
  }
}

void MidiAutoBindMgr::check_update_all_tb_display() {
  // The flag is lowered before the texts are read, so a change signalled during the loop causes
  // another pass.
  if (!_tb_flag || !_changed_flag.exchange(false, std::memory_order_relaxed)) return;
  for (std::uint64_t i = 0; i < _listener_arr.size(); ++i) {
    direzi::TextBox* box = _listener_arr[i].use_info_tb();
    if (box == nullptr) continue;
    update_tb_display(*box, int(i));
    box->refresh_display();
  }
}

int MidiAutoBindMgr::send_message(direzi::MessageInterface&) {
  check_update_all_tb_display();
  return 0;
}

}  // namespace rezi
