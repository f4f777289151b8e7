#pragma once
// The preset section: a complete set of the preset pane's controls (twelve preset buttons laid
// out like the keys of an octave and the all button, the store and scope switches, the
// transition-time fader and display, the preset-name box and the menu button), bound to the
// pane manager of the editor's preset manager. The first edition places none of them: its
// keyboard section binds the pane instead.

#include <GuiPart.h>
#include "basic/DynArray.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"

class PanePresetMgr;

class GuiPresets : public GuiPart {
public:
  static constexpr int NAME_TB_X = 11;
  static constexpr int NAME_TB_Y = 20;
  static constexpr int NAME_TB_W = 112;
  static constexpr int NAME_TB_H = 10;
  static constexpr long NAME_TB_TEXT_COLOR = 0x3E3E3E;
  static constexpr int MENU_CTRL_X = 10;
  static constexpr int MENU_CTRL_Y = 30;
  static constexpr int MEM_CTRL_X = 63;
  static constexpr int MEM_CTRL_Y = 37;
  static constexpr int ALL_CTRL_X = 54;
  static constexpr int ALL_CTRL_Y = 52;
  static constexpr int PST_CTRL_BASE_BTM_X = 8;
  static constexpr int PST_CTRL_BASE_BTM_Y = 79;
  static constexpr int PST_CTRL_BASE_TOP_L_X = 16;
  static constexpr int PST_CTRL_BASE_TOP_R_X = 64;
  static constexpr int PST_CTRL_BASE_TOP_Y = 65;
  static constexpr int PST_CTRL_X_OFFSET = 16;

  GuiPresets() = default;
  ~GuiPresets() override = default;

  int init(FBTessalyGui& gui);
  void init_tb_preset_name(direzi::TextBox& tb);
  // The first edition places nothing.
  int build();
  void build_pst_pb(int index, int base_x, int x_step, int y, int column) {
    (void)index, (void)base_x, (void)x_step, (void)y, (void)column;
  }
  void restore() {}

  direzi::PushButton& use_preset_button(int index) { return _pb_arr[std::uint64_t(index)]; }
  direzi::FlipFlop& use_mem_switch() { return _mem_ff; }
  direzi::TextBox& use_name_tb() { return _name_tb; }

private:
  PanePresetMgr* _pane_mgr_ptr = nullptr;
  basic::DynArray<direzi::PushButton> _pb_arr;
  direzi::FlipFlop _mem_ff;
  direzi::FlipFlop _scope_ff;
  direzi::Knob _time_knob;
  direzi::TextBox _time_tb;
  direzi::TextBox _name_tb;
  direzi::PushButton _sel_pb;
};
