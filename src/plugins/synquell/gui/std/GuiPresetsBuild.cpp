// The preset section of the standard edition, at the top of the right column: twelve preset
// buttons laid out like the keys of one octave under the all button, the memory flip-flop, the
// preset-name box and the preset menu button.

#include <GuiPresets.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

#include <algorithm>

const long GuiPresets::NAME_TB_TEXT_COLOR = 0x101808;

namespace {

// Button, base x and slot of the twelve preset buttons, bottom row first, in the order the
// buttons are set up.
struct PstPb {
  int index;
  int base_x;
  int y;
  int slot;
};

constexpr PstPb PST_PB_ARR[] = {
    {0, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 0},
    {2, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 1},
    {4, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 2},
    {5, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 3},
    {7, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 4},
    {9, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 5},
    {11, GuiPresets::PST_CTRL_BASE_BTM_X, GuiPresets::PST_CTRL_BASE_BTM_Y, 6},
    {1, GuiPresets::PST_CTRL_BASE_TOP_L_X, GuiPresets::PST_CTRL_BASE_TOP_Y, 0},
    {3, GuiPresets::PST_CTRL_BASE_TOP_L_X, GuiPresets::PST_CTRL_BASE_TOP_Y, 1},
    {6, GuiPresets::PST_CTRL_BASE_TOP_R_X, GuiPresets::PST_CTRL_BASE_TOP_Y, 0},
    {8, GuiPresets::PST_CTRL_BASE_TOP_R_X, GuiPresets::PST_CTRL_BASE_TOP_Y, 1},
    {10, GuiPresets::PST_CTRL_BASE_TOP_R_X, GuiPresets::PST_CTRL_BASE_TOP_Y, 2},
};

}  // namespace

// The layout has room for one octave: with fewer presets the missing buttons are left out, with
// more the buttons past the octave stay connected but unplaced and out of the window.
int GuiPresets::build() {
  if (_gui_ptr == nullptr || _pane_mgr_ptr == nullptr) {
    return -1;
  }
  const int nbr = _nbr_presets;
  for (const PstPb& pb : PST_PB_ARR) {
    if (pb.index < nbr) {
      build_pst_pb(pb.index, pb.base_x, PST_CTRL_X_OFFSET, pb.y, pb.slot);
    }
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::PushButton& all_pb = use_all_button();
  setup.setup_pb_131_143(all_pb, 0);
  all_pb.set_rel_coord(direzi::Coord2D(ALL_CTRL_X, ALL_CTRL_Y));
  all_pb.disable();
  setup.setup_ff_47(_mem_ff);
  _mem_ff.set_rel_coord(direzi::Coord2D(MEM_CTRL_X, MEM_CTRL_Y));
  init_tb_preset_name(_name_tb);
  _name_tb.set_rel_coord(direzi::Coord2D(NAME_TB_X, NAME_TB_Y));
  setup.setup_pb_106(_sel_pb);
  _sel_pb.set_rel_coord(direzi::Coord2D(MENU_CTRL_X, MENU_CTRL_Y));

  direzi::CtrlGroupItem& cgi = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_TESSALY);
  const int nbr_placed = std::min(nbr, NBR_PLACED_PRESETS);
  for (int i = 0; i < nbr_placed; ++i) {
    cgi.push_back(use_preset_button(i));
  }
  cgi.push_back(all_pb);
  cgi.push_back(_mem_ff);
  cgi.push_back(_name_tb);
  cgi.push_back(_sel_pb);
  return 0;
}

void GuiPresets::build_pst_pb(int index, int base_x, int x_step, int y, int slot) {
  if (_gui_ptr == nullptr || index < 0 || index >= std::min(_nbr_presets, NBR_PLACED_PRESETS)) {
    return;
  }
  direzi::PushButton& pb = use_preset_button(index);
  _gui_ptr->use_ctrl_setup().setup_pb_131_143(pb, index + 1);
  pb.set_rel_coord(direzi::Coord2D(base_x + x_step * slot, y));
}
