/*
 * Sets up the preset browser's controls, places them in the layout's groups and starts the tree on
 * a bank folder. init hands the controls to the browser preset manager and must run before build,
 * which dresses and positions them from the edition's constants, attaches the permanent ones and
 * starts a scan. The load, save and filter controls are handled apart: refresh_expert_controls
 * takes them out and puts them back according to a flag, both at the end of build and when the
 * user level changes.
 */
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

// What the name, author and notes boxes say until a line of the tree is clicked.
const char* const IDLE_NAME_0 = "No preset selected";
const char* const IDLE_INFO_0 = "-";

}  // namespace

GuiPaneBrowser::GuiPaneBrowser() = default;

int GuiPaneBrowser::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _browser_mgr_ptr = &gui.use_preset_mgr().use_browser_mgr();
  // The four switches go in index order synth, sample, MIDI, filter. build and setup_skin use the
  // same indices, so a reordering has to be made in all three places.
  _browser_mgr_ptr->connect_controls(_load_pb, _save_pb, _save_as_pb, _autoscan_pb, _ff_arr[0], _ff_arr[1], _ff_arr[2],
                                     _ff_arr[3], _tree_view, _refresh_pb, _root_tb, ROOT_TB_MAX_LEN, _name_tb, _author_tb,
                                     _notes_tbm);
  return 0;
}

// The box starts at (0, 0) because callers give the position separately with set_rel_coord. The
// text is emptied at the end, so any starting text must be set after this call. Without the skin
// font, the other settings still apply.
void GuiPaneBrowser::init_tb(direzi::TextBox& tb, int width, int height) {
  if (direzi::FontInterface* font_ptr = _gui_ptr->get_font(TB_FONT)) {
    tb.set_font(*font_ptr);
  }
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(width, height));
  tb.set_justification(direzi::TextFrame::Justification(0));
  tb.set_font_color(TB_TEXT_COLOR);
  tb.set_legend("a browser pane tb :");
  tb.set_box(direzi::Rect(0, 0, width, height));
  tb.set_text("");
}

direzi::Picture GuiPaneBrowser::pic_with_hot(const char* name_0, const direzi::Coord2D& hot) const {
  direzi::Picture pic = _gui_ptr->get_pic(name_0);
  pic.set_hot(hot);
  return pic;
}

// -1 before init (no window object to take the pictures from).
int GuiPaneBrowser::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  // Stored before anything else is built, since use_main_part and use_side_part reach the groups
  // through it and refresh_expert_controls takes null to mean that there is nothing to lay out
  // yet.
  _layout_ptr = &layout;
  FBTessalyGui& gui = *_gui_ptr;
  const TreeDesign& design = TREE_DESIGN;
  setup_skin(gui.use_ctrl_setup());
  _load_pb.set_rel_coord(direzi::Coord2D(LOAD_CTRL_X, LOAD_CTRL_Y));
  _save_pb.set_rel_coord(direzi::Coord2D(SAVE_CTRL_X, SAVE_CTRL_Y));
  _save_as_pb.set_rel_coord(direzi::Coord2D(SAVE_AS_CTRL_X, SAVE_AS_CTRL_Y));
  _autoscan_pb.set_rel_coord(direzi::Coord2D(AUTOSCAN_CTRL_X, AUTOSCAN_CTRL_Y));
  _refresh_pb.set_rel_coord(direzi::Coord2D(REFRESH_CTRL_X, REFRESH_CTRL_Y));
  _ff_arr[0].set_rel_coord(direzi::Coord2D(SYNTH_FLT_CTRL_X, SYNTH_FLT_CTRL_Y));
  _ff_arr[1].set_rel_coord(direzi::Coord2D(SAMPLE_FLT_CTRL_X, SAMPLE_FLT_CTRL_Y));
  _ff_arr[2].set_rel_coord(direzi::Coord2D(MIDI_FLT_CTRL_X, MIDI_FLT_CTRL_Y));
  _ff_arr[3].set_rel_coord(direzi::Coord2D(FILTER_FLT_CTRL_X, FILTER_FLT_CTRL_Y));

  init_tb(_root_tb, ROOT_TB_W, ROOT_TB_H);
  _root_tb.set_rel_coord(direzi::Coord2D(ROOT_TB_X, ROOT_TB_Y));
  init_tb(_name_tb, NAME_TB_W, NAME_TB_H);
  _name_tb.set_rel_coord(direzi::Coord2D(NAME_TB_X, NAME_TB_Y));
  init_tb(_author_tb, AUTHOR_TB_W, AUTHOR_TB_H);
  _author_tb.set_rel_coord(direzi::Coord2D(AUTHOR_TB_X, AUTHOR_TB_Y));
  _notes_tbm.set_dimension(NOTES_TB_W, NOTES_TB_H);
  // Without the font, the notes box gets no text attributes and the tree gets neither its line
  // height nor the light plate; the rest of the build goes on.
  if (direzi::FontInterface* font_ptr = gui.get_font(TB_FONT)) {
    _notes_tbm.set_text_attrib(*font_ptr, TB_TEXT_COLOR, direzi::TextFrame::Justification(0));
    _tree_view.set_text_info(*font_ptr, design._line_h, 0x30000000);
    // The tree lies on a dark well, under the programs' grey lines; the folders' and banks'
    // dark lines get a light plate.
    _tree_view.set_dark_text_backing(TREE_DARK_TEXT_BACKING);
  }
  _notes_tbm.set_coord(NOTES_TB_X, NOTES_TB_Y);
  // Nothing of the new tree is selected yet.
  _name_tb.set_text(IDLE_NAME_0);
  _author_tb.set_text(IDLE_INFO_0);
  _notes_tbm.set_text(IDLE_INFO_0);

  // Picture names are made from the family and a suffix: "sb_02" gives "sb_02_up_0" for the
  // pressed decrement arrow and "sb_02_dwn_1" for the released increment arrow. The hot points
  // follow the same order, indices 0 to 3.
  const std::string family = design._sb_family_0;
  direzi::ScrollBar& sbar = _tree_view.use_scrollbar();
  sbar.set_direction(direzi::ScrollBar::Dir_VERTICAL);
  sbar.set_arrow_dec_pic_down(pic_with_hot((family + "_up_0").c_str(), design._arrow_hot_arr[0]));
  sbar.set_arrow_dec_pic_up(pic_with_hot((family + "_up_1").c_str(), design._arrow_hot_arr[1]));
  sbar.set_arrow_inc_pic_down(pic_with_hot((family + "_dwn_0").c_str(), design._arrow_hot_arr[2]));
  sbar.set_arrow_inc_pic_up(pic_with_hot((family + "_dwn_1").c_str(), design._arrow_hot_arr[3]));
  sbar.set_slider_pic(gui.get_pic((family + "_hnd_0").c_str()));
  sbar.set_pix_len(design._sb_pix_len);
  sbar.set_virtual_len(100);
  sbar.set_slider_len(50);
  sbar.set_slider_pos(0);
  sbar.set_box(design._sb_box);
  _tree_view.set_size(design._size);
  _tree_view.set_scrollbar_pos(design._sb_pos);
  _tree_view.set_open_pic(pic_with_hot("tv_01_fol", design._folded_hot), pic_with_hot("tv_01_exp", design._expanded_hot),
                          12);
  _tree_view.set_rel_coord(design._pos);
  // Where both references name the same group, the pushes below go into one list, so their order
  // across the two parts counts as well.
  direzi::CtrlGroupItem& main_part = use_main_part();
  direzi::CtrlGroupItem& side_part = use_side_part();
  _tree_view.attach_to_group(main_part);

  main_part.push_back(_autoscan_pb);
  main_part.push_back(_refresh_pb);
  main_part.push_back(_root_tb);
  main_part.push_back(_save_as_pb);
  side_part.push_back(_author_tb);
  _notes_tbm.attach_to(side_part);
  side_part.push_back(_name_tb);
  // The load, save and filter controls were not pushed above; this call adds them if expert mode
  // was already chosen. The folder is opened last, when the tree has its size, pictures and group.
  refresh_expert_controls();
  open_bank_dir();
  return 0;
}

// Load and save leave the main part, the filters the side part; in expert mode they come back
// in that order.
void GuiPaneBrowser::refresh_expert_controls() {
  // Before build there are no groups to change. The flag stays stored, and build applies it
  // through this same method.
  if (_layout_ptr == nullptr) {
    return;
  }
  direzi::CtrlGroupItem& main_part = use_main_part();
  direzi::CtrlGroupItem& side_part = use_side_part();
  // Removing comes first in both modes, so that repeated calls with the flag set do not add a
  // control twice. On the first build these controls are not in the groups yet, so erase also gets
  // items that are absent.
  main_part.erase(_load_pb);
  for (direzi::FlipFlop& ff : _ff_arr) {
    side_part.erase(ff);
  }
  main_part.erase(_save_pb);
  if (_expert_flag) {
    main_part.push_back(_load_pb);
    for (direzi::FlipFlop& ff : _ff_arr) {
      side_part.push_back(ff);
    }
    main_part.push_back(_save_pb);
  }
  // Each group is given its own current coordinates, so it stays where it is while its changed
  // contents are laid out. When both parts are one group, this simply runs twice on it.
  for (direzi::CtrlGroupItem* cgi_ptr : {&main_part, &side_part}) {
    cgi_ptr->refresh_coord(cgi_ptr->get_coord());
    cgi_ptr->invalidate();
  }
}

void GuiPaneBrowser::open_bank_dir() {
  if (_browser_mgr_ptr == nullptr) {
    return;
  }
  // With no host, the folder string is empty and the manager's root is left as it is.
  rezi::HostGuiInterface* host_ptr = _gui_ptr->get_host();
  const std::string plugin_dir = (host_ptr != nullptr) ? host_ptr->get_plugin_dir() : std::string();
  // A root that is already set wins over the plug-in folder. The variant without a rescan is
  // enough here, because the last statement of this method scans in either case.
  if (!plugin_dir.empty() && !_browser_mgr_ptr->is_root_set()) {
    _browser_mgr_ptr->set_root_no_rescan(plugin_dir);
  }
  _browser_mgr_ptr->set_bank_dir(_browser_mgr_ptr->get_root().c_str());
  _browser_mgr_ptr->use_tree_listener().set_root_and_rescan(_browser_mgr_ptr->get_root());
}

void GuiPaneBrowser::set_ui_level_expert(bool flag) {
  // Stored before the null checks, so a level chosen before init or build is not lost.
  _expert_flag = flag;
  if (_browser_mgr_ptr != nullptr) {
    _browser_mgr_ptr->set_ui_level_expert(flag);
  }
  refresh_expert_controls();
}

// Rewrites path in place. With no window object or no DSP object it throws std::bad_cast and
// leaves path untouched, so callers must be ready for that. The free function needs its leading ::
// because this member has the same name and would hide it.
void GuiPaneBrowser::tweak_spl_path_for_display(std::string& path) {
  rezi::DspInterface* dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
  if (dsp_ptr == nullptr) {
    throw std::bad_cast();
  }
  ::tweak_spl_path_for_display(path, *dsp_ptr);
}
