#pragma once
// What the browser's listeners share beside the store/load manager and its data: the save-as
// and tree listeners, the key LEDs that show a loaded program and the part filter of disk
// loads. It owns nothing.

#include "rezi/PresetStLdMgr.h"

namespace rezi {
class TessLedMgrInterface;
}

class BrowserTreeListener;
class PresetSaveAsListener;
class PresetStLdFilter;

class FbtPresetBrowserToolkit : public rezi::PresetListenerToolkitBase {
public:
  ~FbtPresetBrowserToolkit() override = default;

  void set_tree_listener(BrowserTreeListener& l) { _tree_listener_ptr = &l; }
  BrowserTreeListener* use_tree_listener() const { return _tree_listener_ptr; }
  void set_save_as_listener(PresetSaveAsListener& l) { _save_as_listener_ptr = &l; }
  PresetSaveAsListener* use_save_as_listener() const { return _save_as_listener_ptr; }
  void set_led_mgr(rezi::TessLedMgrInterface& led) { _led_mgr_ptr = &led; }
  rezi::TessLedMgrInterface* use_led_mgr() const { return _led_mgr_ptr; }
  void set_stld_filter(PresetStLdFilter& filter) { _filter_ptr = &filter; }
  PresetStLdFilter* use_stld_filter() { return _filter_ptr; }
  const PresetStLdFilter* use_stld_filter() const { return _filter_ptr; }

private:
  BrowserTreeListener* _tree_listener_ptr = nullptr;
  PresetSaveAsListener* _save_as_listener_ptr = nullptr;
  rezi::TessLedMgrInterface* _led_mgr_ptr = nullptr;
  PresetStLdFilter* _filter_ptr = nullptr;
};
