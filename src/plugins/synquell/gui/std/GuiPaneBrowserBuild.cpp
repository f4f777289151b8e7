// The browser pane of the standard edition: tree, buttons and root folder in the main part (in
// place of the pane band and the parameter editors), the part filters, name, author and notes
// in the side part above the right column.

#include <GuiPaneBrowser.h>

#include <FbtGuiCtrlSetup.h>
#include <GuiConstants.h>
#include <GuiPaneLayout.h>

#include "direzi/Rect.h"

const int GuiPaneBrowser::LOAD_CTRL_X = 453, GuiPaneBrowser::LOAD_CTRL_Y = 27;
const int GuiPaneBrowser::SAVE_CTRL_X = 453, GuiPaneBrowser::SAVE_CTRL_Y = 121;
const int GuiPaneBrowser::SAVE_AS_CTRL_X = 453, GuiPaneBrowser::SAVE_AS_CTRL_Y = 67;
const int GuiPaneBrowser::AUTOSCAN_CTRL_X = 453, GuiPaneBrowser::AUTOSCAN_CTRL_Y = 160;
const int GuiPaneBrowser::REFRESH_CTRL_X = 400, GuiPaneBrowser::REFRESH_CTRL_Y = 17;
const int GuiPaneBrowser::SYNTH_FLT_CTRL_X = 11, GuiPaneBrowser::SYNTH_FLT_CTRL_Y = 31;
const int GuiPaneBrowser::SAMPLE_FLT_CTRL_X = 11, GuiPaneBrowser::SAMPLE_FLT_CTRL_Y = 48;
const int GuiPaneBrowser::MIDI_FLT_CTRL_X = 11, GuiPaneBrowser::MIDI_FLT_CTRL_Y = 82;
const int GuiPaneBrowser::FILTER_FLT_CTRL_X = 11, GuiPaneBrowser::FILTER_FLT_CTRL_Y = 65;
const int GuiPaneBrowser::ROOT_TB_X = 97, GuiPaneBrowser::ROOT_TB_Y = 12;
const int GuiPaneBrowser::ROOT_TB_W = 296, GuiPaneBrowser::ROOT_TB_H = 10;
const int GuiPaneBrowser::ROOT_TB_MAX_LEN = 50;
const int GuiPaneBrowser::NAME_TB_X = 6, GuiPaneBrowser::NAME_TB_Y = 109;
const int GuiPaneBrowser::NAME_TB_W = 120, GuiPaneBrowser::NAME_TB_H = 10;
const int GuiPaneBrowser::AUTHOR_TB_X = 6, GuiPaneBrowser::AUTHOR_TB_Y = 133;
const int GuiPaneBrowser::AUTHOR_TB_W = 120, GuiPaneBrowser::AUTHOR_TB_H = 10;
const int GuiPaneBrowser::NOTES_TB_X = 6, GuiPaneBrowser::NOTES_TB_Y = 159;
const int GuiPaneBrowser::NOTES_TB_W = 120, GuiPaneBrowser::NOTES_TB_H = 10;
const int GuiPaneBrowser::NOTES_TB_N = 8;
const int GuiPaneBrowser::TB_FONT = GuiConstants::BROWSER_FONT;
const long GuiPaneBrowser::TB_TEXT_COLOR = GuiConstants::DEFAULT_FONT_COLOR;

namespace {

constexpr int BROWSE_VIEW_W = 434;
constexpr int BROWSE_VIEW_H = 391;
constexpr int SB_CTRL_W = 16;
constexpr int SB_CTRL_H = 391;
constexpr int TREE_CTRL_OFFSET_X = 5;
// The tree starts below the root folder's row.
constexpr int TREE_CTRL_OFFSET_Y = 27;
constexpr int TREE_CTRL_LINE_H = 12;

}  // namespace

// The scroll bar beside the view, the height of the browse view; the view inset by its offset.
const GuiPaneBrowser::TreeDesign GuiPaneBrowser::TREE_DESIGN = {
    "sb_01",
    {{-2, 0}, {-2, -1}, {-2, 10 - BROWSE_VIEW_H}, {-2, 9 - BROWSE_VIEW_H}},
    BROWSE_VIEW_H - 18,
    direzi::Rect(0, 0, SB_CTRL_W, SB_CTRL_H),
    {BROWSE_VIEW_W - SB_CTRL_W - TREE_CTRL_OFFSET_X, BROWSE_VIEW_H - TREE_CTRL_OFFSET_Y},
    {BROWSE_VIEW_W - SB_CTRL_W - TREE_CTRL_OFFSET_X + 1, -TREE_CTRL_OFFSET_Y},
    {12, -2},
    {10, -1},
    {TREE_CTRL_OFFSET_X, TREE_CTRL_OFFSET_Y},
    TREE_CTRL_LINE_H};

void GuiPaneBrowser::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_pb_145(_load_pb);
  setup.setup_pb_147(_save_pb);
  setup.setup_pb_146(_save_as_pb);
  setup.setup_pb_158(_autoscan_pb);
  setup.setup_pb_144(_refresh_pb);
  for (direzi::FlipFlop& ff : _ff_arr) {
    setup.setup_ff_04(ff);
  }
}

direzi::CtrlGroupItem& GuiPaneBrowser::use_main_part() {
  return _layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER_MAIN);
}
direzi::CtrlGroupItem& GuiPaneBrowser::use_side_part() {
  return _layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER_SIDE);
}
