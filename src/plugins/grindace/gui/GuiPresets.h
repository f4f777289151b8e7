#pragma once
// The preset and morph page: twelve program memories as the keys of a one-octave keyboard, each
// a button with an LED that shows how much the memory weighs in the keyboard morph; the memory
// switch, the "all", load and save buttons and the load-success indicator, all run by the
// framework's preset front-end. Beside them the morph's mode and time knobs with the text boxes
// of the knob activated last, and the "Tessaly settings" menu (mapping, sensitivity, density,
// channel) that the information section hangs into the setup menu.

#include <vector>

#include "GuiPart.h"
#include "TessalyEdit.h"
#include "basic/DynArray.h"
#include "direzi/Diode.h"
#include "direzi/FlipFlop.h"
#include "direzi/MenuList.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeter.h"
#include "rezi/MetaControl.h"
#include "rezi/PresetBankDialogs.h"
#include "rezi/ProgStLd.h"
#include "rezi/TessParamMgr.h"
#include "rezi/TessParams.h"
#include "rezi/TessPreMgr.h"
#include "rezi/TessalyListeners.h"
#include "rezi/TimeUnit.h"

namespace direzi {
class Rect;
}  // namespace direzi

class GrindaceGui;

namespace rezi {
class DspInterface;
class HostGuiInterface;
}

class GuiPresets : public GuiPart {
public:
  enum { NBR_PRESETS = 12, NBR_MODES = 7, NBR_TIME_NOTCHES = 36 };
  enum HiddenParam : int { HP_MODE = 0, HP_CHANNEL = 1, HP_MAPPING = 2, HP_SENS = 3, HP_TIME = 4 };

  using TimeListener = rezi::TessalyListenerCtrlNotch<rezi::TessalyListenerCtrl,
                                                      rezi::ParamMKbdTime<rezi::TimeUnit::UnitType_BEAT>>;
  using ModeBundle = rezi::CtrlBundle<direzi::PotInterp, rezi::TessalyParamMgr, rezi::TessalyListenerCtrl>;

  // Morph times in beats; the fifth is 1/92, and there is no 1/48 nor 1/96.
  static constexpr const double (&_morph_time_notch_list)[NBR_TIME_NOTCHES] = rezi::TessalyMorphTimeNotches::_beat_arr;

  // After a bank file loaded, clicks the indicator button.
  class TessPresetLoadBankSuccessListener : public rezi::LoadBankSuccessListener {
  public:
    void set_button(direzi::PushButton& pb) { _pb = &pb; }
    void notify_load_bank_success() override;

  private:
    direzi::PushButton* _pb = nullptr;
  };

  struct KeyLed {
    direzi::VuMeterLed _led;
    TessalyVuListener _listener;
  };

  GuiPresets();
  ~GuiPresets() override = default;

  // The DSP must be the effect's and the hidden-parameter manager the editor's (std::bad_cast
  // otherwise). 0.
  int init(GrindaceGui& gui);
  // The memories' bank before the section is built: the factory bank, handed to the host's
  // program list and the DSP. A bank the DSP takes later (a restored state) reaches the
  // memories through the editor's update_bank, built or not. 0 when the bank was read.
  int take_factory_bank(rezi::DspInterface& dsp, rezi::HostGuiInterface& host);
  int build();
  // Stops a running preset cross-fade.
  void restore() { _tess_pre_mgr.restore(); }
  // The morph-time knob's notches and unit follow the unit.
  void change_time_unit(const rezi::TimeUnit& tu);

  rezi::TessPreMgr& use_tess_preset_mgr() { return _tess_pre_mgr; }
  direzi::MenuList& use_tessaly_menu_list() { return _menu_list; }

  // For the editor's tests and scripts.
  int get_nbr_buttons() const { return int(_pb_arr.size()); }
  direzi::PushButton& use_button(int i) { return _pb_arr[std::size_t(i)]; }
  direzi::FlipFlop& use_mem_switch() { return _ff_mem; }
  direzi::PushButton& use_load_success_button() { return _pb_load_success; }
  direzi::VuMeterLed& use_led(int i) { return _led_arr[std::size_t(i)]._led; }
  TessalyVuListener& use_led_listener(int i) { return _led_arr[std::size_t(i)]._listener; }
  direzi::PotInterp& use_mode_knob() { return _mode._ctrl; }
  direzi::PotInterp& use_time_knob() { return _time_knob; }
  direzi::TextBox& use_mode_tb() { return _mode_tb; }
  direzi::TextBox& use_time_tb() { return _time_tb; }
  direzi::TextBox& use_time_unit_tb() { return _time_unit_tb; }
  const std::vector<double>& use_mode_notches() const { return _mode_notches; }
  TimeListener& use_time_listener() { return _time_listener; }
  TessListenerOffset& use_offset_listener() { return _offset_listener; }
  rezi::TessalyListenerChn& use_chn_listener() { return _chn_listener; }
  rezi::TessalyListenerSens& use_sens_listener() { return _sens_listener; }
  TessalyEditMgr& use_edit_mgr() { return _edit_mgr; }
  TessalyEditListener& use_mode_edit_listener() { return _mode_edit_listener; }
  TessalyEditListener& use_time_edit_listener() { return _time_edit_listener; }
  TessalyEditElement& use_mode_edit_element() { return _mode_edit; }
  TessalyEditElement& use_time_edit_element() { return _time_edit; }

private:
  void init_leds();
  void build_leds();
  void build_notch_lists();
  void init_tb(direzi::TextBox& tb, const direzi::Rect& rect);
  void connect_tessaly_param(int index, direzi::PotInterp& knob, rezi::TessalyParamMgr& mgr,
                             rezi::TessalyListenerCtrl& ctrl_listener, TessalyEditElement& edit,
                             TessalyEditListener& edit_listener, direzi::TextBox& tb,
                             rezi::TessalyListenerTb& tb_listener, direzi::TextBox* unit_tb);
  void connect_tessaly_menu_param(int index, direzi::EmptyCtrl& ctrl, rezi::HPListenerBase& listener);

  rezi::TessPreMgr _tess_pre_mgr{NBR_PRESETS};
  basic::DynArray<direzi::PushButton> _pb_arr;
  direzi::FlipFlop _ff_mem;
  direzi::PushButton _pb_load_success;
  TessPresetLoadBankSuccessListener _load_success_listener;
  rezi::ProgStLdDefault _prog_st_ld;
  ModeBundle _mode;
  direzi::TextBox _mode_tb;
  rezi::TessalyListenerTb _mode_tb_listener;
  std::vector<double> _mode_notches;
  direzi::PotInterp _time_knob;
  rezi::TessalyParamMgr _time_mgr;
  TimeListener _time_listener;
  direzi::TextBox _time_tb;
  direzi::TextBox _time_unit_tb;
  rezi::TessalyListenerTb _time_tb_listener;
  KeyLed _led_arr[NBR_PRESETS];
  rezi::TessalyListenerChn _chn_listener;
  direzi::EmptyCtrl _chn_ctrl;
  rezi::TessalyListenerSens _sens_listener;
  direzi::EmptyCtrl _sens_ctrl;
  TessListenerOffset _offset_listener;
  direzi::EmptyCtrl _offset_ctrl;
  TessalyEditMgr _edit_mgr;
  TessalyEditElement _mode_edit;
  TessalyEditListener _mode_edit_listener;
  TessalyEditElement _time_edit;
  TessalyEditListener _time_edit_listener;
  direzi::MenuList _menu_list;
  rezi::TessalyDensMenuMgr _dens_menu_mgr;
};
