#pragma once
// The presets section: eight preset memories with a store mode, the fade time between
// presets, the preset name and menu, and bank load and save, all behind the framework's preset
// manager over the bundle's "default_preset_bank". A bank the manager cannot read is logged;
// the memories then hold the current program and the whole section (name box and menu too)
// works on.

#include <GuiConstants.h>
#include <GuiPart.h>

#include "basic/DynArray.h"
#include "direzi/Coord2D.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "rezi/PresetManager.h"
#include "rezi/ProgStLd.h"

namespace rezi {
class DspInterface;
class HostGuiInterface;
}  // namespace rezi

class GuiPresets : public GuiSection {
public:
  static constexpr int NBR_PRESETS = 8;
  // The edition's box looks and fade-time format.
#include <GuiPresetsEdition.h>

  // The memories' bank before the section is built: the factory bank (the DSP's current program
  // where it has fewer programs than memories), handed to the host's program list and the DSP.
  // The section built later keeps it and sends the host nothing. 0 when the bank was read; a bank
  // that cannot be read is logged, the memories then hold the current program.
  int take_factory_bank(rezi::DspInterface& dsp, rezi::HostGuiInterface& host);
  bool has_taken_bank() const { return _bank_taken_flag; }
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
  // The build's last step, once every control has its look: the fade knob, the fade and name
  // boxes and the menu button placed at the edition's places, then all the controls into the
  // presets group (the memories, the bank buttons, the store switch, the fade knob and box, the
  // name box, the menu button).
  void place_and_push(const direzi::Coord2D& time_ctrl_at, const direzi::Coord2D& time_tb_at,
                      const direzi::Coord2D& name_tb_at, const direzi::Coord2D& menu_at);

  static constexpr const char* FACTORY_BANK = "default_preset_bank";
  static void log_unread_bank(int ret);

  rezi::PresetManager _preset_mgr{NBR_PRESETS};
  basic::DynArray<direzi::PushButton> _button_arr;
  direzi::FlipFlop _store_ctrl;
  direzi::Knob _time_ctrl;
  direzi::TextBox _time_tb;
  rezi::ProgStLdDefault _prog_st_ld;
  direzi::TextBox _name_tb;
  direzi::PushButton _menu_pb;
  int _init_ret = 0;
  bool _bank_taken_flag = false;
};
