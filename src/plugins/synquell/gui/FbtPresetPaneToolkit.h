#pragma once
// What the preset pane's listeners share beside the store/load manager and its data: each
// other (every listener setter also attaches the listener to this toolkit), the key LEDs that
// show a loaded preset and the part filter of partial loads and stores. It owns nothing.

#include "rezi/PresetStLdMgr.h"

#include <vector>

namespace rezi {
class TessLedMgrInterface;
}

class PresetAllListener;
class PresetMemListener;
class PresetNameTbListener;
class PresetNumberListener;
class PresetScopeListener;
class PresetSelectorListener;
class PresetStLdFilter;
class PresetTimeDisplayListener;
class PresetTimeFaderListener;

class FbtPresetPaneToolkit : public rezi::PresetListenerToolkitBase {
public:
  explicit FbtPresetPaneToolkit(int nbr_presets);
  ~FbtPresetPaneToolkit() override = default;

  void set_time_display_listener(PresetTimeDisplayListener& l);
  void set_time_fader_listener(PresetTimeFaderListener& l);
  void set_scope_listener(PresetScopeListener& l);
  void set_mem_listener(PresetMemListener& l);
  void set_all_listener(PresetAllListener& l);
  void set_sel_listener(PresetSelectorListener& l);
  void set_name_tb_listener(PresetNameTbListener& l);
  // Slots outside 0 .. n-1 are ignored.
  void set_number_listener(int slot, PresetNumberListener& l);
  void set_led_mgr(rezi::TessLedMgrInterface& led) { _led_mgr_ptr = &led; }
  void set_stld_filter(PresetStLdFilter& filter) { _filter_ptr = &filter; }

  PresetTimeDisplayListener* use_time_display_listener() const { return _time_display_ptr; }
  PresetTimeFaderListener* use_time_fader_listener() const { return _time_fader_ptr; }
  PresetScopeListener* use_scope_listener() const { return _scope_ptr; }
  PresetMemListener* use_mem_listener() const { return _mem_ptr; }
  PresetAllListener* use_all_listener() const { return _all_ptr; }
  PresetSelectorListener* use_sel_listener() const { return _sel_ptr; }
  PresetNameTbListener* use_name_tb_listener() const { return _name_tb_ptr; }
  // Null for a slot outside 0 .. n-1 or not set.
  PresetNumberListener* use_number_listener(int slot) const;
  rezi::TessLedMgrInterface* use_led_mgr() const { return _led_mgr_ptr; }
  PresetStLdFilter* use_stld_filter() { return _filter_ptr; }
  const PresetStLdFilter* use_stld_filter() const { return _filter_ptr; }

private:
  template <class L>
  void attach(L*& member, L& l) {
    member = &l;
    l.set_toolkit(*this);
  }

  PresetTimeDisplayListener* _time_display_ptr = nullptr;
  PresetTimeFaderListener* _time_fader_ptr = nullptr;
  PresetScopeListener* _scope_ptr = nullptr;
  PresetMemListener* _mem_ptr = nullptr;
  PresetAllListener* _all_ptr = nullptr;
  std::vector<PresetNumberListener*> _number_arr;
  PresetSelectorListener* _sel_ptr = nullptr;
  PresetNameTbListener* _name_tb_ptr = nullptr;
  rezi::TessLedMgrInterface* _led_mgr_ptr = nullptr;
  PresetStLdFilter* _filter_ptr = nullptr;
};
