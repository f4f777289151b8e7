/*
 * Wires the preset pane together: listeners are attached to the controls and registered in the
 * toolkit, where they find each other, the preset data and the store/load manager. connect_stld(),
 * which init() calls, has to come before connect_controls(), because the number of preset buttons
 * is taken from the data it sets.
 */
#include <PanePresetMgr.h>

#include <FBTessalyGui.h>
#include "direzi/ControlInterface.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "synquell/FBTessalyDsp.h"

#include <typeinfo>

PanePresetMgr::PanePresetMgr(int nbr_presets) : _toolkit(nbr_presets) {}

void PanePresetMgr::init(FBTessalyGui& gui, rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data) {
  rezi::DspInterface* dsp_ptr = gui.get_dsp();
  if (dsp_ptr == nullptr) {
    // A null DSP raises the same exception as the reference cast below does for another DSP type,
    // so callers handle one case. Both happen before any member is changed.
    throw std::bad_cast();
  }
  FBTessalyDsp& dsp = dynamic_cast<FBTessalyDsp&>(*dsp_ptr);
  _gui_ptr = &gui;
  connect_stld(dsp.use_led_mgr(), mgr, data);
}

void PanePresetMgr::connect_stld(rezi::TessLedMgrInterface* led_ptr, rezi::PresetStLdMgr& mgr,
                                 rezi::PresetStLdData& data) {
  _toolkit.set_stld_data(data);
  _toolkit.set_stld_filter(_filter);
  _toolkit.set_stld_mgr(mgr);
  if (led_ptr != nullptr) {
    _toolkit.set_led_mgr(*led_ptr);
  }
  _all_listener.set_nbr_preset(data.get_nbr_presets());
}

// Gives 0 until the data is set, in which case connect_controls() attaches no preset button.
int PanePresetMgr::get_nbr_presets() const {
  const rezi::PresetStLdData* data_ptr = _toolkit.use_stld_data();
  return (data_ptr != nullptr) ? data_ptr->get_nbr_presets() : 0;
}

void PanePresetMgr::connect_controls(direzi::ControlInterface* const* preset_arr, direzi::FlipFlop& mem,
                                     direzi::FlipFlop& scope, direzi::ControlInterface& all,
                                     direzi::ControlInterface& fader, direzi::TextBox& time_display,
                                     direzi::TextBox& name, direzi::PushButton& selector) {
  const int nbr = get_nbr_presets();
  // Sized before the loops because the controls and the toolkit are handed references to the
  // elements.
  _number_listener_arr.resize(std::uint64_t(nbr));
  for (int i = 0; i < nbr; ++i) {
    PresetNumberListener& l = _number_listener_arr[std::uint64_t(i)];
    l.set_number(i);
    preset_arr[i]->set_listener(&l);
    l.set_preset_name_display(name);
  }
  mem.set_listener(&_mem_listener);
  scope.set_listener(&_scope_listener);
  all.set_listener(&_all_listener);
  time_display.set_listener(&_time_display_listener);
  fader.set_listener(&_time_fader_listener);
  name.set_listener(&_name_tb_listener);
  selector.set_listener(&_sel_listener);
  _sel_listener.set_preset_name_display(name);

  _toolkit.set_time_fader_listener(_time_fader_listener);
  _toolkit.set_time_display_listener(_time_display_listener);
  _toolkit.set_scope_listener(_scope_listener);
  _toolkit.set_mem_listener(_mem_listener);
  _toolkit.set_all_listener(_all_listener);
  _toolkit.set_sel_listener(_sel_listener);
  _toolkit.set_name_tb_listener(_name_tb_listener);
  for (int i = 0; i < nbr; ++i) {
    _toolkit.set_number_listener(i, _number_listener_arr[std::uint64_t(i)]);
  }

  if (const rezi::PresetStLdData* data_ptr = _toolkit.use_stld_data()) {
    // print_time() writes through the listener's own control, so the display must have been given
    // its listener first.
    _time_display_listener.print_time(data_ptr->get_transition_time());
  }
  // The fader's listener looks up the display and the data through the toolkit and throws without
  // one, so the fader is moved only after the registrations above.
  fader.set_val_auto(0, 255);
}
