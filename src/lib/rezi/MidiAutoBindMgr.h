/*
 * Connects controls, info boxes and the MIDI manager for controller learning. A
 * MidiAutoBindListener reports its control's activation to MidiAutoBindMgr and may own an info
 * box, whose typed text a MidiAutoBindTbListener handles. init has to run before the other calls,
 * since it creates the listeners and stores the host through which the MIDI manager is found. The
 * binding callback touches nothing but an atomic flag, so the boxes are updated later, from
 * send_message.
 */
#pragma once
// The GUI side of MIDI learn ("Auto-bind"): the parameter whose control the user touched last
// is armed in the MIDI manager while learning is on, and small boxes over the controls show
// and edit the controller that drives each parameter.

#include <atomic>
#include <vector>

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/TextBox.h"
#include "rezi/MidiMgr.h"

namespace rezi {

class HostGuiInterface;
class ListenerBase;
class MetaControlList;
class MidiAutoBindMgr;
class NormalizedParamInterface;

// Applies a typed controller number to one parameter; until init has run, its events have no
// effect.
class MidiAutoBindTbListener : public direzi::DefaultEventListener {
public:
  void init(int param, MidiMgr& midi, MidiAutoBindMgr& mgr);
  void send_custom_event(long type, void* data_ptr) override;

private:
  int _param = -1;
  MidiMgr* _midi_ptr = nullptr;
  MidiAutoBindMgr* _mgr_ptr = nullptr;
};

class MidiAutoBindListener : public direzi::DefaultEventListener {
public:
  struct InfoTb {
    direzi::TextBox _box;
    MidiAutoBindTbListener _listener;
  };

  void init(MidiAutoBindMgr& mgr, ListenerBase& main, bool text_box);
  void activate() override;
  ListenerBase* use_main_listener() const { return _main_ptr; }
  bool has_info_tb() const { return !_info.is_null(); }
  // Null when the listener was set up without a text box; otherwise the box belongs to _info.
  direzi::TextBox* use_info_tb() const { return _info.is_null() ? nullptr : &_info->_box; }

private:
  MidiAutoBindMgr* _mgr_ptr = nullptr;
  ListenerBase* _main_ptr = nullptr;
  int _param = -1;
  basic::SharedPtr<InfoTb> _info;
};

class MidiAutoBindMgr : public MidiBindParamCbInterface, public direzi::MessageHandlerInterface {
public:
  int init(MetaControlList& list, HostGuiInterface& host, bool text_boxes);
  void activate_autobind(bool on_flag);
  bool is_autobind_activated();
  void select_param(int param);
  int get_autobind_candidate_index() const { return _candidate; }
  // Null when no parameter was selected, the index lies outside the list or the entry has no main
  // listener.
  NormalizedParamInterface* get_autobind_candidate_ref() const;
  void make_param_dependant(int listener, int param);
  direzi::TextBox* use_info_tb(int listener) const;
  HostGuiInterface* use_host_gui() const { return _host_ptr; }
  MidiMgr* use_midi() const;

  void update_autobind();
  void check_already_done();
  void display_or_remove_textbox(bool show_flag);
  void update_tb_display(direzi::TextBox& box, int param) const;
  void check_update_all_tb_display();
  int send_message(direzi::MessageInterface& msg) override;

protected:
  // Any thread: only a flag for the GUI.
  void do_signal_param_bind_update(int) override { _changed_flag.store(true, std::memory_order_relaxed); }

private:
  int autobind_mode() const;

  basic::DynArray<MidiAutoBindListener> _listener_arr;
  // For each listener, the candidate that its box needs in order to show, or -1 for no condition.
  std::vector<int> _dep_arr;
  HostGuiInterface* _host_ptr = nullptr;
  int _candidate = -1;
  bool _init_flag = false;
  bool _active_flag = false;
  // Set only if boxes were asked for and a MIDI manager exists.
  bool _tb_flag = false;
  std::atomic<bool> _changed_flag{false};
};

}  // namespace rezi
