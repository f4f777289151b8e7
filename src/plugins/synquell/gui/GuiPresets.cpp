/*
 * Owns the preset controls and hands them to the preset manager's pane manager, which works on
 * them from then on. init() does the whole binding and needs the window's preset manager to be
 * ready, as the number of buttons comes from it.
 */
#include <GuiPresets.h>

#include <FBTessalyGui.h>
#include <FbtPresetMgr.h>
#include "direzi/Rect.h"

#include <vector>

int GuiPresets::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  FbtPresetMgr& preset_mgr = gui.use_preset_mgr();
  _pane_mgr_ptr = &preset_mgr.use_pane_mgr();
  const int nbr = _pane_mgr_ptr->get_nbr_presets();
  // One extra button at the end is the all button: 12 presets give 13 buttons, with it at index
  // 12. The array must have its final size before the addresses below are taken, because a later
  // resize could move the buttons.
  _pb_arr.resize(std::uint64_t(nbr + 1));
  std::vector<direzi::ControlInterface*> preset_arr(std::size_t(nbr), nullptr);
  for (int i = 0; i < nbr; ++i) {
    preset_arr[std::size_t(i)] = &_pb_arr[std::uint64_t(i)];
  }
  _pane_mgr_ptr->connect_controls(preset_arr.data(), _mem_ff, _scope_ff, _pb_arr[std::uint64_t(nbr)], _time_knob,
                                  _time_tb, _name_tb, _sel_pb);
  _pb_arr[std::uint64_t(nbr)].disable();
  preset_mgr.use_browser_mgr().set_cur_preset_name_tb(_name_tb);
  return 0;
}

void GuiPresets::init_tb_preset_name(direzi::TextBox& tb) {
  if (_gui_ptr != nullptr) {
    if (direzi::FontInterface* font_ptr = _gui_ptr->get_font(1)) {
      tb.set_font(*font_ptr);
    }
  }
  tb.set_frame_size(direzi::Coord2D(NAME_TB_W, NAME_TB_H));
  tb.set_box(direzi::Rect(0, 0, NAME_TB_W, NAME_TB_H));
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(NAME_TB_TEXT_COLOR);
  tb.set_legend("Preset Name :");
}

int GuiPresets::build() { return 0; }
