// The browser pane of the first edition: every control in the one browser group.

#include <GuiPaneBrowser.h>

#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>

#include "direzi/Rect.h"

// Positions are relative to the browser group. Load, save-as and save share the row at y 201, at x
// 455, 485 and 532.
const int GuiPaneBrowser::LOAD_CTRL_X = 455, GuiPaneBrowser::LOAD_CTRL_Y = 201;
const int GuiPaneBrowser::SAVE_CTRL_X = 532, GuiPaneBrowser::SAVE_CTRL_Y = 201;
const int GuiPaneBrowser::SAVE_AS_CTRL_X = 485, GuiPaneBrowser::SAVE_AS_CTRL_Y = 201;
const int GuiPaneBrowser::AUTOSCAN_CTRL_X = 48, GuiPaneBrowser::AUTOSCAN_CTRL_Y = 134;
const int GuiPaneBrowser::REFRESH_CTRL_X = 48, GuiPaneBrowser::REFRESH_CTRL_Y = 59;
// The switches form a column with a step of 11: 252, 263, 274, 285. MIDI is at 285 and filter at
// 274, so the order on screen differs from the index order, where MIDI is 2 and filter 3.
const int GuiPaneBrowser::SYNTH_FLT_CTRL_X = 473, GuiPaneBrowser::SYNTH_FLT_CTRL_Y = 252;
const int GuiPaneBrowser::SAMPLE_FLT_CTRL_X = 473, GuiPaneBrowser::SAMPLE_FLT_CTRL_Y = 263;
const int GuiPaneBrowser::MIDI_FLT_CTRL_X = 473, GuiPaneBrowser::MIDI_FLT_CTRL_Y = 285;
const int GuiPaneBrowser::FILTER_FLT_CTRL_X = 473, GuiPaneBrowser::FILTER_FLT_CTRL_Y = 274;
const int GuiPaneBrowser::ROOT_TB_X = 146, GuiPaneBrowser::ROOT_TB_Y = 17;
const int GuiPaneBrowser::ROOT_TB_W = 292, GuiPaneBrowser::ROOT_TB_H = 14;
const int GuiPaneBrowser::ROOT_TB_MAX_LEN = 51;
// The three boxes are stacked without a gap: 303 + 12 = 315 for the author and 315 + 12 = 327 for
// the notes. A change of height means moving the boxes below.
const int GuiPaneBrowser::NAME_TB_X = 452, GuiPaneBrowser::NAME_TB_Y = 303;
const int GuiPaneBrowser::NAME_TB_W = 120, GuiPaneBrowser::NAME_TB_H = 12;
const int GuiPaneBrowser::AUTHOR_TB_X = 452, GuiPaneBrowser::AUTHOR_TB_Y = 315;
const int GuiPaneBrowser::AUTHOR_TB_W = 120, GuiPaneBrowser::AUTHOR_TB_H = 12;
const int GuiPaneBrowser::NOTES_TB_X = 452, GuiPaneBrowser::NOTES_TB_Y = 327;
const int GuiPaneBrowser::NOTES_TB_W = 120, GuiPaneBrowser::NOTES_TB_H = 12;
// A constant initialiser gives this its value before any dynamic initialisation, so the _notes_tbm
// member can read it while a pane is being constructed.
const int GuiPaneBrowser::NOTES_TB_N = 5;
const int GuiPaneBrowser::TB_FONT = 0;
const long GuiPaneBrowser::TB_TEXT_COLOR = 0x3E3E3E;

// The values are matched to TreeDesign's fields by position, so both must keep the same order. The
// increment arrow's hot points are the decrement arrow's moved by -334 in y: 0 becomes -334 and -5
// becomes -339. The bar's x of 334 puts it just past the view's width of 333.
const GuiPaneBrowser::TreeDesign GuiPaneBrowser::TREE_DESIGN = {"sb_02",
                                                                  {{-1, 0}, {-6, -5}, {-1, -334}, {-6, -339}},
                                                                  320,
                                                                  direzi::Rect(1, 0, 36, 364),
                                                                  {333, 359},
                                                                  {334, -5},
                                                                  {12, -1},
                                                                  {10, 0},
                                                                  {68, 36},
                                                                  14};

void GuiPaneBrowser::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_pb_226(_load_pb);
  setup.setup_pb_228(_save_pb);
  setup.setup_pb_227(_save_as_pb);
  setup.setup_pb_247(_autoscan_pb);
  setup.setup_pb_197(_refresh_pb);
  setup.setup_ff_67(_ff_arr[0]);
  setup.setup_ff_68(_ff_arr[1]);
  setup.setup_ff_69(_ff_arr[2]);
  setup.setup_ff_70(_ff_arr[3]);
}

// Both parts are the same group here, and both read _layout_ptr, so neither may be called before
// build has stored it.
direzi::CtrlGroupItem& GuiPaneBrowser::use_main_part() { return _layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER); }
direzi::CtrlGroupItem& GuiPaneBrowser::use_side_part() { return _layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER); }
