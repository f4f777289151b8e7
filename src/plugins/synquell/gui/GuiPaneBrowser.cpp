#include <GuiPaneBrowser.h>

#include <BrowserPresetMgr.h>
#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtPresetMgr.h>
#include <GuiPaneLayout.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/Picture.h"
#include "direzi/Rect.h"
#include "direzi/ScrollBar.h"
#include "rezi/HostGuiInterface.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SplPathDisplay.h"

#include <typeinfo>

namespace {

constexpr long TEXT_COLOR = 0x3E3E3E;

direzi::Picture pic_with_hot(const FBTessalyGui& gui, const char* name_0, int x, int y) {
  direzi::Picture pic = gui.get_pic(name_0);
  pic.set_hot(direzi::Coord2D(x, y));
  return pic;
}

}  // namespace

GuiPaneBrowser::GuiPaneBrowser() = default;

int GuiPaneBrowser::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _browser_mgr_ptr = &gui.use_preset_mgr().use_browser_mgr();
  _browser_mgr_ptr->connect_controls(_load_pb, _save_pb, _save_as_pb, _autoscan_pb, _ff_arr[0], _ff_arr[1], _ff_arr[2],
                                     _ff_arr[3], _tree_view, _refresh_pb, _root_tb, ROOT_WIDTH, _name_tb, _author_tb,
                                     _notes_tbm);
  return 0;
}

void GuiPaneBrowser::init_tb(direzi::TextBox& tb, int width, int height) {
  if (direzi::FontInterface* font_ptr = _gui_ptr->get_font(0)) {
    tb.set_font(*font_ptr);
  }
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(width, height));
  tb.set_justification(direzi::TextFrame::Justification(0));
  tb.set_font_color(TEXT_COLOR);
  tb.set_legend("a browser pane tb :");
  tb.set_box(direzi::Rect(0, 0, width, height));
  tb.set_text("");
}

// -1 before init (no window object to take the pictures from).
int GuiPaneBrowser::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  _layout_ptr = &layout;
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_pb_226(_load_pb);
  _load_pb.set_rel_coord(direzi::Coord2D(455, 201));
  setup.setup_pb_228(_save_pb);
  _save_pb.set_rel_coord(direzi::Coord2D(532, 201));
  setup.setup_pb_227(_save_as_pb);
  _save_as_pb.set_rel_coord(direzi::Coord2D(485, 201));
  setup.setup_pb_247(_autoscan_pb);
  _autoscan_pb.set_rel_coord(direzi::Coord2D(48, 134));
  setup.setup_pb_197(_refresh_pb);
  _refresh_pb.set_rel_coord(direzi::Coord2D(48, 59));
  setup.setup_ff_67(_ff_arr[0]);
  _ff_arr[0].set_rel_coord(direzi::Coord2D(473, 252));
  setup.setup_ff_68(_ff_arr[1]);
  _ff_arr[1].set_rel_coord(direzi::Coord2D(473, 263));
  setup.setup_ff_69(_ff_arr[2]);
  _ff_arr[2].set_rel_coord(direzi::Coord2D(473, 285));
  setup.setup_ff_70(_ff_arr[3]);
  _ff_arr[3].set_rel_coord(direzi::Coord2D(473, 274));

  init_tb(_root_tb, 292, 14);
  _root_tb.set_rel_coord(direzi::Coord2D(146, 17));
  init_tb(_name_tb, 120, 12);
  _name_tb.set_rel_coord(direzi::Coord2D(452, 303));
  init_tb(_author_tb, 120, 12);
  _author_tb.set_rel_coord(direzi::Coord2D(452, 315));
  _notes_tbm.set_dimension(120, 12);
  if (direzi::FontInterface* font_ptr = gui.get_font(0)) {
    _notes_tbm.set_text_attrib(*font_ptr, TEXT_COLOR, direzi::TextFrame::Justification(0));
    _tree_view.set_text_info(*font_ptr, 14, 0x30000000);
  }
  _notes_tbm.set_coord(452, 327);

  direzi::ScrollBar& sbar = _tree_view.use_scrollbar();
  sbar.set_direction(direzi::ScrollBar::Dir_VERTICAL);
  sbar.set_arrow_dec_pic_down(pic_with_hot(gui, "sb_02_up_0", -1, 0));
  sbar.set_arrow_dec_pic_up(pic_with_hot(gui, "sb_02_up_1", -6, -5));
  sbar.set_arrow_inc_pic_down(pic_with_hot(gui, "sb_02_dwn_0", -1, -334));
  sbar.set_arrow_inc_pic_up(pic_with_hot(gui, "sb_02_dwn_1", -6, -339));
  sbar.set_slider_pic(gui.get_pic("sb_02_hnd_0"));
  sbar.set_pix_len(320);
  sbar.set_virtual_len(100);
  sbar.set_slider_len(50);
  sbar.set_slider_pos(0);
  sbar.set_box(direzi::Rect(1, 0, 36, 364));
  _tree_view.set_size(direzi::Coord2D(333, 359));
  _tree_view.set_scrollbar_pos(direzi::Coord2D(334, -5));
  _tree_view.set_open_pic(pic_with_hot(gui, "tv_01_fol", 12, -1), pic_with_hot(gui, "tv_01_exp", 10, 0), 12);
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

  if (_browser_mgr_ptr != nullptr) {
    rezi::HostGuiInterface* host_ptr = gui.get_host();
    const std::string plugin_dir = (host_ptr != nullptr) ? host_ptr->get_plugin_dir() : std::string();
    if (!plugin_dir.empty() && !_browser_mgr_ptr->is_root_set()) {
      _browser_mgr_ptr->set_root_no_rescan(plugin_dir);
    }
    _browser_mgr_ptr->set_bank_dir(_browser_mgr_ptr->get_root().c_str());
    _browser_mgr_ptr->use_tree_listener().set_root_and_rescan(_browser_mgr_ptr->get_root());
  }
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

void GuiPaneBrowser::set_ui_level_expert(bool flag) {
  _expert_flag = flag;
  if (_browser_mgr_ptr != nullptr) {
    _browser_mgr_ptr->set_ui_level_expert(flag);
  }
  refresh_expert_controls();
}

void GuiPaneBrowser::tweak_spl_path_for_display(std::string& path) {
  rezi::DspInterface* dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
  if (dsp_ptr == nullptr) {
    throw std::bad_cast();
  }
  ::tweak_spl_path_for_display(path, *dsp_ptr);
}
