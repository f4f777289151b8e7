#include <FbtPresetPaneToolkit.h>

#include <PresetPaneListeners.h>

FbtPresetPaneToolkit::FbtPresetPaneToolkit(int nbr_presets)
    : _number_arr(std::size_t(nbr_presets > 0 ? nbr_presets : 0), nullptr) {}

void FbtPresetPaneToolkit::set_time_display_listener(PresetTimeDisplayListener& l) { attach(_time_display_ptr, l); }
void FbtPresetPaneToolkit::set_time_fader_listener(PresetTimeFaderListener& l) { attach(_time_fader_ptr, l); }
void FbtPresetPaneToolkit::set_scope_listener(PresetScopeListener& l) { attach(_scope_ptr, l); }
void FbtPresetPaneToolkit::set_mem_listener(PresetMemListener& l) { attach(_mem_ptr, l); }
void FbtPresetPaneToolkit::set_all_listener(PresetAllListener& l) { attach(_all_ptr, l); }
void FbtPresetPaneToolkit::set_sel_listener(PresetSelectorListener& l) { attach(_sel_ptr, l); }
void FbtPresetPaneToolkit::set_name_tb_listener(PresetNameTbListener& l) { attach(_name_tb_ptr, l); }

void FbtPresetPaneToolkit::set_number_listener(int slot, PresetNumberListener& l) {
  if (slot >= 0 && slot < int(_number_arr.size())) {
    attach(_number_arr[std::size_t(slot)], l);
  }
}

PresetNumberListener* FbtPresetPaneToolkit::use_number_listener(int slot) const {
  return (slot >= 0 && slot < int(_number_arr.size())) ? _number_arr[std::size_t(slot)] : nullptr;
}
