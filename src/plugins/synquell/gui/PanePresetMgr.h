#pragma once
// The preset pane: one listener for each of its controls (the preset buttons, the store and
// scope switches, the all button, the preset menu, the preset-name box, the transition-time
// fader and its display) and the toolkit through which they meet. The controls belong to the
// section that hands them in; the listeners serve the controls of the last connect_controls.

#include <FbtPresetPaneToolkit.h>
#include <GuiPart.h>
#include <PresetPaneListeners.h>
#include "basic/DynArray.h"
#include "synquell/FbtPresetStLdMgr.h"

namespace direzi {
class ControlInterface;
class FlipFlop;
class PushButton;
class TextBox;
}  // namespace direzi
namespace rezi {
class TessLedMgrInterface;
}

class FBTessalyGui;

class PanePresetMgr : public GuiPart {
public:
  explicit PanePresetMgr(int nbr_presets);
  ~PanePresetMgr() override = default;

  // The instrument's DSP gives the key LEDs (std::bad_cast for any other DSP).
  void init(FBTessalyGui& gui, rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data);
  // The toolkit's store/load side, the pane's own part filter and the key LEDs (may be null).
  void connect_stld(rezi::TessLedMgrInterface* led_ptr, rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data);
  // preset_arr holds get_nbr_presets () controls and is read during the call only.
  void connect_controls(direzi::ControlInterface* const* preset_arr, direzi::FlipFlop& mem, direzi::FlipFlop& scope,
                        direzi::ControlInterface& all, direzi::ControlInterface& fader, direzi::TextBox& time_display,
                        direzi::TextBox& name, direzi::PushButton& selector);
  int get_nbr_presets() const;
  void set_nbr_decimal_digits_for_trans_time(int nbr) { _time_display_listener.set_nbr_decimal_digits(nbr); }
  void set_digits_width_for_trans_time(int width, bool flag) {
    _time_display_listener.set_digits_width(width);
    _time_display_listener.set_right_align_flag(flag);
  }
  FbtPresetPaneToolkit& use_toolkit() { return _toolkit; }

private:
  PresetMemListener _mem_listener;
  PresetScopeListener _scope_listener;
  PresetAllListener _all_listener;
  PresetSelectorListener _sel_listener{_mem_listener};
  basic::DynArray<PresetNumberListener> _number_listener_arr;
  PresetNameTbListener _name_tb_listener;
  PresetTimeDisplayListener _time_display_listener;
  PresetTimeFaderListener _time_fader_listener;
  FbtPresetPaneToolkit _toolkit;
  PresetStLdFilter _filter;
};
