#pragma once
// The presets section: eight preset memories with a store mode, the fade time between
// presets, the preset name and menu, and bank load and save, all behind the framework's preset
// manager over the bundle's "default_preset_bank". A bank the manager cannot read is logged;
// the memories then hold the current program and the whole section (name box and menu too)
// works on.

#include <GuiConstants.h>
#include <GuiPart.h>

#include "basic/DynArray.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "rezi/PresetManager.h"
#include "rezi/ProgStLd.h"

class GuiPresets : public GuiSection {
public:
  static constexpr int NBR_PRESETS = 8;
  // The edition's box looks and fade-time format.
#include <GuiPresetsEdition.h>

  int init(FourbrineGui& gui) override;
  int build() override;
  void restore() override { _preset_mgr.restore(); }
  void init_tb_time(direzi::TextBox& tb);
  void init_tb_preset_name(direzi::TextBox& tb);

  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }
  direzi::PushButton& use_button(int i) { return _button_arr[std::uint64_t(i)]; }
  direzi::FlipFlop& use_store_ctrl() { return _store_ctrl; }
  direzi::Knob& use_time_ctrl() { return _time_ctrl; }
  direzi::TextBox& use_time_tb() { return _time_tb; }
  direzi::TextBox& use_name_tb() { return _name_tb; }
  int get_init_result() const { return _init_ret; }

private:
  // The built controls into the presets group: the memories, the bank buttons, the store
  // switch, the fade knob and box, the name box and the menu button.
  void push_controls();

  rezi::PresetManager _preset_mgr{NBR_PRESETS};
  basic::DynArray<direzi::PushButton> _button_arr;
  direzi::FlipFlop _store_ctrl;
  direzi::Knob _time_ctrl;
  direzi::TextBox _time_tb;
  rezi::ProgStLdDefault _prog_st_ld;
  direzi::TextBox _name_tb;
  direzi::PushButton _menu_pb;
  int _init_ret = 0;
};
