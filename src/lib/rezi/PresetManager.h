#pragma once
// The preset section of an effect's editor: memory slots filled from the sound being played and
// recalled with a timed cross-fade, a store/recall flip-flop, a name box, a pop-up selector, a
// transition-time control with its text box, and load and save buttons for bank files. The
// listeners find each other through one PresetListenerRefList. GUI (main) thread only.

#include <vector>

#include "basic/DynArray.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MessageHandlerInterface.h"
#include "rezi/BankManager.h"
#include "rezi/PresetBankDialogs.h"
#include "rezi/ProgStLd.h"
#include "rezi/ProgramSlot.h"
#include "sys/sys_cocoa/FileSelector.h"

namespace direzi {
class ControlInterface;
class FlipFlop;
class PushButton;
class TextBox;
}  // namespace direzi

namespace rezi {

class DspInterface;
class GuiInterface;
class HostGuiInterface;
class PresetListenerRefBase;
class PresetLoadBankListener;
class PresetMemListener;
class PresetNumberListener;
class PresetSaveBankListener;
class PresetSelectorListener;
class PresetTimeDisplayListener;
class PresetTimeFaderListener;

// Base of every preset listener: the listener of one control, with the list of the others.
class GenericPresetListener : public virtual direzi::DefaultEventListener {
public:
  void set_listener_list(PresetListenerRefBase& list) { _list = &list; }
  PresetListenerRefBase* use_listener_list() const { return _list; }

private:
  PresetListenerRefBase* _list = nullptr;
};

// What the preset listeners share: the number of presets, the current one (-1 for none), the
// store/load strategy and the listeners that the others reach.
class PresetListenerRefBase {
public:
  explicit PresetListenerRefBase(int nbr_presets) : _nbr_presets(nbr_presets) {}
  PresetListenerRefBase(const PresetListenerRefBase&) = delete;
  PresetListenerRefBase& operator=(const PresetListenerRefBase&) = delete;
  virtual ~PresetListenerRefBase() = default;
  virtual void stop_transition() {}

  int get_nbr_presets() const { return _nbr_presets; }
  void set_cur_preset_nbr(int nbr) { _cur_preset_nbr = nbr; }
  int get_cur_preset_nbr() const { return _cur_preset_nbr; }

  void set_prog_stld_listener(ProgStLdInterface& stld) { _stld = &stld; }
  ProgStLdInterface* use_prog_stld_listener() const { return _stld; }

  void set_load_bank_listener(PresetLoadBankListener& l);
  void set_save_bank_listener(PresetSaveBankListener& l);
  void set_mem_listener(PresetMemListener& l);
  void set_time_display_listener(PresetTimeDisplayListener& l);
  void set_time_fader_listener(PresetTimeFaderListener& l);
  PresetLoadBankListener* use_load_bank_listener() const { return _load; }
  PresetSaveBankListener* use_save_bank_listener() const { return _save; }
  PresetMemListener* use_mem_listener() const { return _mem; }
  PresetTimeDisplayListener* use_time_display_listener() const { return _time_display; }
  PresetTimeFaderListener* use_time_fader_listener() const { return _time_fader; }

private:
  int _nbr_presets;
  int _cur_preset_nbr = -1;
  ProgStLdInterface* _stld = nullptr;
  PresetLoadBankListener* _load = nullptr;
  PresetSaveBankListener* _save = nullptr;
  PresetMemListener* _mem = nullptr;
  PresetTimeDisplayListener* _time_display = nullptr;
  PresetTimeFaderListener* _time_fader = nullptr;
};

class PresetListenerRefList : public PresetListenerRefBase {
public:
  explicit PresetListenerRefList(int nbr_presets);

  // Indices outside 0 .. n - 1 set nothing and find nothing.
  void set_number_listener(int index, PresetNumberListener& l);
  PresetNumberListener* use_number_listener(int index) const;
  void set_sel_listener(PresetSelectorListener& l);
  PresetSelectorListener* use_sel_listener() const { return _sel; }

  // Stops the fades of the number listeners in index order (an unset index is skipped), then
  // the selector's, so that at most one fade runs.
  void stop_transition() override;

private:
  std::vector<PresetNumberListener*> _num_arr;
  PresetSelectorListener* _sel = nullptr;
};

// ---- Bank files ---------------------------------------------------------------

class PresetLoadBankListener : public GenericPresetListener {
public:
  PresetLoadBankListener(sys::FileSelector& selector, BankManager& bank) : _selector(selector), _bank(bank) {}
  void init(HostGuiInterface& host) { _host = &host; }
  void register_success_listener(LoadBankSuccessListener& l) { _success = &l; }
  // Event 0: the open panel, the file into the slots (strict counts), the slots to the DSP.
  void send_custom_event(long id, void* data_ptr) override;

private:
  sys::FileSelector& _selector;
  BankManager& _bank;
  HostGuiInterface* _host = nullptr;
  LoadBankSuccessListener* _success = nullptr;
};

class PresetSaveBankListener : public GenericPresetListener {
public:
  PresetSaveBankListener(sys::FileSelector& selector, BankManager& bank) : _selector(selector), _bank(bank) {}
  // Event 0: the save panel, the overwrite question, the slots into the file.
  void send_custom_event(long id, void* data_ptr) override;

private:
  sys::FileSelector& _selector;
  BankManager& _bank;
};

// ---- Selection ----------------------------------------------------------------

// The store/recall flip-flop's listener.
class PresetMemListener : public GenericPresetListener {
public:
  enum Type { Type_LOAD = 0, Type_STORE = 1 };

  // Sets the flip-flop as a user change of priority 200.
  void set_action_type(Type type);
  Type get_action_type() const;
};

// Stores the current sound into a slot, or fades to a slot on a 0.1 s timer of its control.
class PresetSelectionListenerBase : public GenericPresetListener, public direzi::MessageHandlerInterface {
public:
  static constexpr float TICK_PERIOD = 0.1f;

  PresetSelectionListenerBase() = default;
  PresetSelectionListenerBase(const PresetSelectionListenerBase&) = delete;
  PresetSelectionListenerBase& operator=(const PresetSelectionListenerBase&) = delete;
  // Stops its own fade first.
  ~PresetSelectionListenerBase() override;

  // A slot outside the bank does nothing.
  void store(int index);
  void load_interpolate(int index);
  void stop();
  void stop_all();
  bool is_fading() const { return _timer_id >= 0; }

  // The ticks of its own timer; always 0.
  int send_message(direzi::MessageInterface& msg) override;

protected:
  ProgStLdInterface* use_stld() const;
  PresetMemListener* use_mem() const;
  // Shows the slot's name in the box and refreshes it.
  void show_name(direzi::TextBox* box, int index) const;

private:
  int _timer_id = -1;
  double _start_time = 0;
  ProgramSlot _start_prog;
  ProgramSlot _target_prog;
};

class PresetNumberListener : public PresetSelectionListenerBase {
public:
  void set_number(int nbr) { _nbr = nbr; }
  int get_number() const { return _nbr; }
  void set_preset_name_display(direzi::TextBox& box) { _name_box = &box; }
  // Event 0: store (store mode, then back to recall) or recall; every event shows the name.
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr = -1;
  direzi::TextBox* _name_box = nullptr;
};

class PresetNameTbListener : public PresetSelectionListenerBase {
public:
  // Event 2 (edit finished): change_preset_name.
  void send_custom_event(long id, void* data_ptr) override;
  // The box's text names the current slot (when there is one) and the DSP's current program.
  void change_preset_name();
};

class PresetSelectorMenuListener : public direzi::MenuListenerInterface {
public:
  void init(int index, PresetSelectorListener& sel) {
    _index = index;
    _sel = &sel;
  }
  int do_act() override;

private:
  PresetSelectorListener* _sel = nullptr;
  int _index = -1;
};

class PresetSelectorListener : public PresetSelectionListenerBase {
public:
  struct ItemBundle {
    direzi::MenuItem _item;
    PresetSelectorMenuListener _listener;
  };

  explicit PresetSelectorListener(PresetMemListener& mem) : _mem(mem) {}
  void set_preset_name_display(direzi::TextBox& box) { _name_box = &box; }
  // Event 0: the menu.
  void send_custom_event(long id, void* data_ptr) override;
  // The slot becomes current, then is stored into (store mode, then back to recall) or
  // recalled; the name box shows its name.
  void load_or_store(int index);
  // The title row ("Load preset" or "Store preset"), then one item per slot, the current one
  // checked.
  void build_menu();
  void open_menu_and_let_user_choose_preset();
  const direzi::MenuList& use_menu() const { return _menu; }

private:
  PresetMemListener& _mem;
  direzi::MenuList _menu{""};
  direzi::MenuDelimiter _title;
  basic::DynArray<ItemBundle> _item_arr;
  direzi::TextBox* _name_box = nullptr;
};

// ---- Transition time ----------------------------------------------------------

// The transition-time control's listener: it holds the time, 0 .. 99 s.
class PresetTimeFaderListener : public GenericPresetListener {
public:
  double get_transition_time() const { return _time; }
  static double normalize_time(double t);
  static double denormalize_time(double n);
  // The time follows the position; the display prints it.
  double change_num_val(double val, int priority) override;

private:
  double _time = 0;
};

// The transition-time text box's listener: prints the time and reads typed ones.
class PresetTimeDisplayListener : public GenericPresetListener {
public:
  virtual void print_time(double t);
  void set_digits_width(int width) { _width = width; }
  void set_nbr_decimal_digits(int nbr) { _nbr_decimals = nbr; }
  void set_right_align_flag(bool flag) { _right_align = flag; }
  static double scan_time(const char* txt_0);
  // Event 2 (edit finished): the typed time moves the time control (user change, 200).
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr_decimals = 0;
  int _width = 0;
  bool _right_align = false;
};

// ---- The manager --------------------------------------------------------------

class PresetManager {
public:
  static constexpr const char* RSC_TYPE = "ZWPB";

  explicit PresetManager(int nbr_presets);
  PresetManager(const PresetManager&) = delete;
  PresetManager& operator=(const PresetManager&) = delete;
  virtual ~PresetManager();

  // num_ctrl_arr holds one control per preset. 0, -1 when the named bank resource is missing,
  // or the bank reader's code; the slots then keep the DSP's current program. A manager already
  // initialised answers 0 and changes nothing. A manager that took its bank (take_bank_rsc)
  // keeps those slots; give it no bank name then.
  int init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
           direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
           direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, const char* bank_rsc_name_0);
  int init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
           direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
           direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, direzi::TextBox& name_tb,
           const char* bank_rsc_name_0);
  int init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
           direzi::FlipFlop& mem_ctrl, direzi::PushButton& load_ctrl, direzi::PushButton& save_ctrl,
           direzi::ControlInterface& time_ctrl, direzi::TextBox& time_tb, direzi::TextBox& name_tb,
           direzi::PushButton& sel_ctrl, const char* bank_rsc_name_0);

  // The first min(bank's count, n) programs become the slots (their flags stay): a bank the
  // host or the DSP already holds, such as a restored state's, built or not; nothing is sent.
  void set_bank_from_dsp(const BankManager& bank);
  // The same, then the slots go to the DSP.
  void set_bank(const BankManager& bank);
  // The slots before the controls exist, for an editor built later: the DSP's current program
  // in each, the named bank resource's first programs over them, and the slots to the host's
  // program list and the DSP; the slots stay for init. The result as init's; the slots keep the
  // DSP's current program and the host is told nothing when the bank cannot be read.
  int take_bank_rsc(DspInterface& dsp, HostGuiInterface& host, const char* bank_rsc_name_0);
  void set_bank_dir(const char* dir_0);
  // Stops the fades; the next init runs in full.
  void restore();
  int get_nbr_presets() const { return _list.get_nbr_presets(); }
  void set_nbr_decimal_digits_for_trans_time(int nbr) { _time_display.set_nbr_decimal_digits(nbr); }
  void set_digits_width_for_trans_time(int width, bool right_align_flag);

  void register_load_bank_success_listener(LoadBankSuccessListener& l) { _load_bank.register_success_listener(l); }
  const BankManager& use_bank() const { return _bank; }
  const PresetListenerRefList& use_listener_list() const { return _list; }
  const PresetTimeFaderListener& use_time_fader() const { return _time_fader; }
  const PresetSelectorListener& use_selector_listener() const { return _selector; }
  PresetSelectorListener& use_selector_listener() { return _selector; }
  const PresetNumberListener& use_number_listener(int index) const { return _num_arr[std::uint64_t(index)]; }
  ProgStLdInterface* use_strategy() const { return _strategy; }
  sys::FileSelector& use_file_selector() { return _file_selector; }

private:
  // Every slot to the DSP's current program.
  void fill_from_dsp(DspInterface& dsp);
  // -1 when the resource is missing, else the reader's code; the first programs of the bank
  // into the slots when it was read.
  int read_bank_rsc(const char* bank_rsc_name_0);

  GuiInterface* _gui = nullptr;
  PresetMemListener _mem;
  PresetSelectorListener _selector;
  basic::DynArray<PresetNumberListener> _num_arr;
  PresetNameTbListener _name;
  PresetTimeDisplayListener _time_display;
  PresetTimeFaderListener _time_fader;
  PresetLoadBankListener _load_bank;
  PresetSaveBankListener _save_bank;
  BankManager _bank;
  ProgStLdDefault _default_strategy;
  PresetListenerRefList _list;
  ProgStLdInterface* _strategy = nullptr;
  sys::FileSelector _file_selector;
  bool _init_flag = false;
  bool _bank_taken_flag = false;
};

}  // namespace rezi
