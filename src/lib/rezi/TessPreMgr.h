#pragma once
// The preset front-end of an effect's editor: a row of n preset memories, each a push button; a
// flip-flop switching the buttons between recalling (0) and storing (1); an "all" button that
// stores the current sound into every memory; load and save buttons for bank files. A recall
// cross-fades the plug-in to the memory over the transition time and moves the key LEDs there.
// The memories start as the factory bank resource. Top pictures mark the memories stored since
// the last bank load or save, and the save button while such changes exist. GUI thread only.

#include <string>
#include <vector>

#include "basic/DynArray.h"
#include "rezi/BankManager.h"
#include "rezi/PresetBankDialogs.h"
#include "rezi/PresetGuiInterpolator.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/ProgStLd.h"
#include "sys/sys_cocoa/FileSelector.h"

namespace direzi {
class ControlInterface;
class FlipFlop;
class PushButton;
}  // namespace direzi

namespace rezi {

class BankConverterInterface;
class GuiInterface;
class HostGuiInterface;
class TessLedMgrInterface;
class TessPreListenerAll;
class TessPreListenerLoad;
class TessPreListenerMem;
class TessPreListenerNum;
class TessPreListenerSave;

// How the preset listeners reach each other; it owns none of them.
class TessPreListenerToolkit : public PresetListenerToolkitBase {
public:
  explicit TessPreListenerToolkit(int nbr_presets);
  ~TessPreListenerToolkit() override = default;

  void set_mem_listener(TessPreListenerMem& l) { _mem = &l; }
  TessPreListenerMem* use_mem_listener() const { return _mem; }
  void set_all_listener(TessPreListenerAll& l) { _all = &l; }
  TessPreListenerAll* use_all_listener() const { return _all; }
  // Indices outside 0 .. n - 1 set nothing and find nothing.
  void set_number_listener(int index, TessPreListenerNum& l);
  TessPreListenerNum* use_number_listener(int index) const;
  void set_load_listener(TessPreListenerLoad& l) { _load = &l; }
  TessPreListenerLoad* use_load_listener() const { return _load; }
  void set_save_listener(TessPreListenerSave& l) { _save = &l; }
  TessPreListenerSave* use_save_listener() const { return _save; }
  void set_led_mgr(TessLedMgrInterface& leds) { _leds = &leds; }
  TessLedMgrInterface* use_led_mgr() const { return _leds; }
  int get_nbr_presets() const { return _nbr_presets; }

private:
  TessPreListenerMem* _mem = nullptr;
  TessPreListenerAll* _all = nullptr;
  std::vector<TessPreListenerNum*> _num_arr;
  int _nbr_presets;
  TessPreListenerLoad* _load = nullptr;
  TessPreListenerSave* _save = nullptr;
  TessLedMgrInterface* _leds = nullptr;
};

// What the preset listeners share: storing into and recalling a memory, the top pictures. Each
// expects its toolkit to be a TessPreListenerToolkit (std::bad_cast otherwise).
class TessPreListenerSelBase : public virtual PresetListenerSelInterface, public PresetListenerBase {
public:
  ~TessPreListenerSelBase() override = default;

  // show_top_pic on every memory button, then on the save button.
  void set_ctrls_top_pic(bool show);

protected:
  // A memory outside the bank does nothing.
  void do_load_interpolate(int preset) override;
  void do_store(int preset) override;

  TessPreListenerToolkit& use_tess_toolkit();
  PresetStLdMgr& use_mgr();
};

class TessPreListenerNum : public TessPreListenerSelBase {
public:
  void set_number(int nbr) { _nbr = nbr; }
  int get_number() const { return _nbr; }
  // Event 0: store (store mode, then back to recall and the top pictures) or recall.
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr = -1;
};

class TessPreListenerAll : public TessPreListenerSelBase {
public:
  explicit TessPreListenerAll(int nbr_presets) : _nbr_presets(nbr_presets) {}
  // Enables or disables the button, then redraws it.
  void show_ci(bool enable_flag);
  // Event 0: asks, stores the current sound into every memory on OK; back to recall always.
  void send_custom_event(long id, void* data_ptr) override;

private:
  int _nbr_presets;
};

// The store/recall flip-flop's listener.
class TessPreListenerMem : public TessPreListenerSelBase {
public:
  enum Type { Type_RECALL = 0, Type_STORE = 1 };

  // Sets the flip-flop as a user change of priority 200.
  void set_action_type(Type type);
  Type get_action_type() const;
  // The all button is enabled in recall mode only.
  double change_num_val_user(double val, int priority) override;
};

class TessPreListenerLoad : public TessPreListenerSelBase {
public:
  TessPreListenerLoad(sys::FileSelector& selector, BankManager& bank) : _selector(selector), _bank(bank) {}
  void init(HostGuiInterface& host, BankConverterInterface* converter) {
    _host = &host;
    _converter = converter;
  }
  void register_load_bank_success_listener(LoadBankSuccessListener& l) { _success = &l; }
  // Event 0: the open dialog, then the file straight into the bank (strict counts).
  void send_custom_event(long id, void* data_ptr) override;

private:
  sys::FileSelector& _selector;
  BankManager& _bank;
  HostGuiInterface* _host = nullptr;
  BankConverterInterface* _converter = nullptr;
  LoadBankSuccessListener* _success = nullptr;
};

class TessPreListenerSave : public TessPreListenerSelBase {
public:
  TessPreListenerSave(sys::FileSelector& selector, BankManager& bank) : _selector(selector), _bank(bank) {}
  // Event 0: the save dialog, a question before overwriting, then the bank file.
  void send_custom_event(long id, void* data_ptr) override;

private:
  sys::FileSelector& _selector;
  BankManager& _bank;
};

class TessPreMgr {
public:
  static constexpr const char* RSC_TYPE = "ZWPB";

  explicit TessPreMgr(int nbr_presets);
  TessPreMgr(const TessPreMgr&) = delete;
  TessPreMgr& operator=(const TessPreMgr&) = delete;
  virtual ~TessPreMgr();

  // num_ctrl_arr holds n push buttons. 0, -1 when the named resource is missing, or the bank
  // reader's code for a resource that does not read (the memories are then left as they are).
  int init(GuiInterface& gui, ProgStLdInterface* strategy, direzi::ControlInterface** num_ctrl_arr,
           direzi::FlipFlop& mem_ctrl, direzi::PushButton& all_ctrl, direzi::PushButton& load_ctrl,
           direzi::PushButton& save_ctrl, TessLedMgrInterface& leds, const char* bank_rsc_name_0);

  // The first min(bank's count, n) programs of the bank become the memories.
  void set_bank_from_dsp(const BankManager& bank);
  // The same, then the memories go to the DSP.
  void set_bank(const BankManager& bank);
  // The dialogs open in dir, with the name they had.
  void set_bank_dir(const char* dir_0);
  // Stops a running cross-fade.
  void restore();
  void set_gui_transition_time(float t) { _ld_data.set_transition_time(t); }
  void register_load_bank_success_listener(LoadBankSuccessListener& l);
  int get_nbr_presets() const { return _ld_data.get_nbr_presets(); }

  ProgStLdInterface* use_strategy() const { return _strategy; }
  const BankManager& use_bank() const { return _bank; }
  const PresetStLdData& use_ld_data() const { return _ld_data; }
  const sys::FileSelector& use_selector() const { return _selector; }
  sys::FileSelector& use_selector() { return _selector; }
  const PresetGuiInterpolator& use_interpolator() const { return _interpolator; }

private:
  GuiInterface* _gui = nullptr;
  PresetStLdData _ld_data;
  PresetStLdMgr _stld_mgr;
  TessPreListenerToolkit _toolkit;
  ProgStLdInterface* _strategy = nullptr;
  ProgStLdDefault _default_strategy;
  sys::FileSelector _selector;
  PresetGuiInterpolator _interpolator;
  BankManager _bank;
  TessPreListenerMem _mem_listener;
  TessPreListenerAll _all_listener;
  basic::DynArray<TessPreListenerNum> _num_listener_arr;
  TessPreListenerLoad _load_listener;
  TessPreListenerSave _save_listener;
};

}  // namespace rezi
