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

GuiPaneBrowser::GuiPaneBrowser() = default;

int GuiPaneBrowser::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  _browser_mgr_ptr = &gui.use_preset_mgr().use_browser_mgr();
  _browser_mgr_ptr->connect_controls(_load_pb, _save_pb, _save_as_pb, _autoscan_pb, _ff_arr[0], _ff_arr[1], _ff_arr[2],
                                     _ff_arr[3], _tree_view, _refresh_pb, _root_tb, ROOT_TB_MAX_LEN, _name_tb, _author_tb,
                                     _notes_tbm);
  return 0;
}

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

direzi::Picture GuiPaneBrowser::pic_with_hot(const char* name_0, int x, int y) const {
  direzi::Picture pic = _gui_ptr->get_pic(name_0);
  pic.set_hot(direzi::Coord2D(x, y));
  return pic;
}

void GuiPaneBrowser::open_bank_dir() {
  if (_browser_mgr_ptr == nullptr) {
    return;
  }
  rezi::HostGuiInterface* host_ptr = _gui_ptr->get_host();
  const std::string plugin_dir = (host_ptr != nullptr) ? host_ptr->get_plugin_dir() : std::string();
  if (!plugin_dir.empty() && !_browser_mgr_ptr->is_root_set()) {
    _browser_mgr_ptr->set_root_no_rescan(plugin_dir);
  }
  _browser_mgr_ptr->set_bank_dir(_browser_mgr_ptr->get_root().c_str());
  _browser_mgr_ptr->use_tree_listener().set_root_and_rescan(_browser_mgr_ptr->get_root());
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
