// The browser pane of the first edition: every control in the one browser group.

#include <GuiPaneBrowser.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"
#include "direzi/ScrollBar.h"

const int GuiPaneBrowser::LOAD_CTRL_X = 455, GuiPaneBrowser::LOAD_CTRL_Y = 201;
const int GuiPaneBrowser::SAVE_CTRL_X = 532, GuiPaneBrowser::SAVE_CTRL_Y = 201;
const int GuiPaneBrowser::SAVE_AS_CTRL_X = 485, GuiPaneBrowser::SAVE_AS_CTRL_Y = 201;
const int GuiPaneBrowser::AUTOSCAN_CTRL_X = 48, GuiPaneBrowser::AUTOSCAN_CTRL_Y = 134;
const int GuiPaneBrowser::REFRESH_CTRL_X = 48, GuiPaneBrowser::REFRESH_CTRL_Y = 59;
const int GuiPaneBrowser::SYNTH_FLT_CTRL_X = 473, GuiPaneBrowser::SYNTH_FLT_CTRL_Y = 252;
const int GuiPaneBrowser::SAMPLE_FLT_CTRL_X = 473, GuiPaneBrowser::SAMPLE_FLT_CTRL_Y = 263;
const int GuiPaneBrowser::MIDI_FLT_CTRL_X = 473, GuiPaneBrowser::MIDI_FLT_CTRL_Y = 285;
const int GuiPaneBrowser::FILTER_FLT_CTRL_X = 473, GuiPaneBrowser::FILTER_FLT_CTRL_Y = 274;
const int GuiPaneBrowser::ROOT_TB_X = 146, GuiPaneBrowser::ROOT_TB_Y = 17;
const int GuiPaneBrowser::ROOT_TB_W = 292, GuiPaneBrowser::ROOT_TB_H = 14;
const int GuiPaneBrowser::ROOT_TB_MAX_LEN = 51;
const int GuiPaneBrowser::NAME_TB_X = 452, GuiPaneBrowser::NAME_TB_Y = 303;
const int GuiPaneBrowser::NAME_TB_W = 120, GuiPaneBrowser::NAME_TB_H = 12;
const int GuiPaneBrowser::AUTHOR_TB_X = 452, GuiPaneBrowser::AUTHOR_TB_Y = 315;
const int GuiPaneBrowser::AUTHOR_TB_W = 120, GuiPaneBrowser::AUTHOR_TB_H = 12;
const int GuiPaneBrowser::NOTES_TB_X = 452, GuiPaneBrowser::NOTES_TB_Y = 327;
const int GuiPaneBrowser::NOTES_TB_W = 120, GuiPaneBrowser::NOTES_TB_H = 12;
const int GuiPaneBrowser::NOTES_TB_N = 5;
const int GuiPaneBrowser::TB_FONT = 0;
const long GuiPaneBrowser::TB_TEXT_COLOR = 0x3E3E3E;

// -1 before init (no window object to take the pictures from).
int GuiPaneBrowser::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  _layout_ptr = &layout;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_pb_226(_load_pb);
  _load_pb.set_rel_coord(direzi::Coord2D(LOAD_CTRL_X, LOAD_CTRL_Y));
  setup.setup_pb_228(_save_pb);
  _save_pb.set_rel_coord(direzi::Coord2D(SAVE_CTRL_X, SAVE_CTRL_Y));
  setup.setup_pb_227(_save_as_pb);
  _save_as_pb.set_rel_coord(direzi::Coord2D(SAVE_AS_CTRL_X, SAVE_AS_CTRL_Y));
  setup.setup_pb_247(_autoscan_pb);
  _autoscan_pb.set_rel_coord(direzi::Coord2D(AUTOSCAN_CTRL_X, AUTOSCAN_CTRL_Y));
  setup.setup_pb_197(_refresh_pb);
  _refresh_pb.set_rel_coord(direzi::Coord2D(REFRESH_CTRL_X, REFRESH_CTRL_Y));
  setup.setup_ff_67(_ff_arr[0]);
  _ff_arr[0].set_rel_coord(direzi::Coord2D(SYNTH_FLT_CTRL_X, SYNTH_FLT_CTRL_Y));
  setup.setup_ff_68(_ff_arr[1]);
  _ff_arr[1].set_rel_coord(direzi::Coord2D(SAMPLE_FLT_CTRL_X, SAMPLE_FLT_CTRL_Y));
  setup.setup_ff_69(_ff_arr[2]);
  _ff_arr[2].set_rel_coord(direzi::Coord2D(MIDI_FLT_CTRL_X, MIDI_FLT_CTRL_Y));
  setup.setup_ff_70(_ff_arr[3]);
  _ff_arr[3].set_rel_coord(direzi::Coord2D(FILTER_FLT_CTRL_X, FILTER_FLT_CTRL_Y));

  init_tb(_root_tb, ROOT_TB_W, ROOT_TB_H);
  _root_tb.set_rel_coord(direzi::Coord2D(ROOT_TB_X, ROOT_TB_Y));
  init_tb(_name_tb, NAME_TB_W, NAME_TB_H);
  _name_tb.set_rel_coord(direzi::Coord2D(NAME_TB_X, NAME_TB_Y));
  init_tb(_author_tb, AUTHOR_TB_W, AUTHOR_TB_H);
  _author_tb.set_rel_coord(direzi::Coord2D(AUTHOR_TB_X, AUTHOR_TB_Y));
  _notes_tbm.set_dimension(NOTES_TB_W, NOTES_TB_H);
  if (direzi::FontInterface* font_ptr = gui.get_font(TB_FONT)) {
    _notes_tbm.set_text_attrib(*font_ptr, TB_TEXT_COLOR, direzi::TextFrame::Justification(0));
    _tree_view.set_text_info(*font_ptr, 14, 0x30000000);
  }
  _notes_tbm.set_coord(NOTES_TB_X, NOTES_TB_Y);

  direzi::ScrollBar& sbar = _tree_view.use_scrollbar();
  sbar.set_direction(direzi::ScrollBar::Dir_VERTICAL);
  sbar.set_arrow_dec_pic_down(pic_with_hot("sb_02_up_0", -1, 0));
  sbar.set_arrow_dec_pic_up(pic_with_hot("sb_02_up_1", -6, -5));
  sbar.set_arrow_inc_pic_down(pic_with_hot("sb_02_dwn_0", -1, -334));
  sbar.set_arrow_inc_pic_up(pic_with_hot("sb_02_dwn_1", -6, -339));
  sbar.set_slider_pic(gui.get_pic("sb_02_hnd_0"));
  sbar.set_pix_len(320);
  sbar.set_virtual_len(100);
  sbar.set_slider_len(50);
  sbar.set_slider_pos(0);
  sbar.set_box(direzi::Rect(1, 0, 36, 364));
  _tree_view.set_size(direzi::Coord2D(333, 359));
  _tree_view.set_scrollbar_pos(direzi::Coord2D(334, -5));
  _tree_view.set_open_pic(pic_with_hot("tv_01_fol", 12, -1), pic_with_hot("tv_01_exp", 10, 0), 12);
  _tree_view.set_rel_coord(direzi::Coord2D(68, 36));
  direzi::CtrlGroupItem& cgi = layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);
  _tree_view.attach_to_group(cgi);

  cgi.push_back(_autoscan_pb);
  cgi.push_back(_refresh_pb);
  cgi.push_back(_root_tb);
  cgi.push_back(_save_as_pb);
  cgi.push_back(_author_tb);
  _notes_tbm.attach_to(cgi);
  cgi.push_back(_name_tb);
  refresh_expert_controls();
  open_bank_dir();
  return 0;
}

void GuiPaneBrowser::refresh_expert_controls() {
  if (_layout_ptr == nullptr) {
    return;
  }
  direzi::CtrlGroupItem& cgi = _layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER);
  direzi::ControlInterface* const expert_arr[] = {&_load_pb, &_ff_arr[0], &_ff_arr[1], &_ff_arr[2], &_ff_arr[3],
                                                  &_save_pb};
  for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
    cgi.erase(*ctrl_ptr);
  }
  if (_expert_flag) {
    for (direzi::ControlInterface* ctrl_ptr : expert_arr) {
      cgi.push_back(*ctrl_ptr);
    }
  }
  for (int i = 0; i < 2; ++i) {
    cgi.refresh_coord(cgi.get_coord());
    cgi.invalidate();
  }
}
