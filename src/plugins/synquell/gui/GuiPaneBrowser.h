#pragma once
// The browser pane: the bank tree view with its scroll bar, the load, save, save-as, autoscan
// and refresh buttons, the four part-filter switches, the root-folder box and the name, author
// and notes boxes of the selection. The load and save buttons and the switches are shown in
// expert mode only. The controls get their behaviour from the browser preset manager.

#include <GuiPart.h>
#include <PaneInterface.h>
#include <TextBoxMulti.h>
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "direzi/TreeView.h"

#include <string>

class BrowserPresetMgr;
class GuiPaneLayout;

class GuiPaneBrowser : public GuiPart, public PaneInterface {
public:
  static constexpr int ROOT_WIDTH = 51;
  static constexpr int NOTES_TB_N = 5;

  GuiPaneBrowser();
  ~GuiPaneBrowser() override = default;

  // Hands the controls to the browser preset manager of the window object's preset manager.
  int init(FBTessalyGui& gui);
  // Places the controls in the layout's browser group and builds the tree; -1 before init.
  int build(GuiPaneLayout& layout);
  void init_tb(direzi::TextBox& tb, int width, int height);
  void refresh_expert_controls();
  void set_ui_level_expert(bool flag);
  void show() override {}
  void hide() override {}
  void restore() {}
  // A sample path in the platform's form, shown relative to the instrument's sample folders.
  void tweak_spl_path_for_display(std::string& path);

  direzi::TreeView& use_tree_view() { return _tree_view; }
  direzi::PushButton& use_load_button() { return _load_pb; }
  direzi::PushButton& use_save_button() { return _save_pb; }
  direzi::PushButton& use_save_as_button() { return _save_as_pb; }
  direzi::PushButton& use_autoscan_button() { return _autoscan_pb; }
  direzi::PushButton& use_refresh_button() { return _refresh_pb; }
  direzi::FlipFlop& use_filter_switch(int index) { return _ff_arr[index]; }
  direzi::TextBox& use_root_tb() { return _root_tb; }
  direzi::TextBox& use_name_tb() { return _name_tb; }
  direzi::TextBox& use_author_tb() { return _author_tb; }
  TextBoxMulti& use_notes_tbm() { return _notes_tbm; }

private:
  bool _expert_flag = false;
  GuiPaneLayout* _layout_ptr = nullptr;
  direzi::TreeView _tree_view;
  direzi::PushButton _load_pb;
  direzi::PushButton _save_pb;
  direzi::PushButton _save_as_pb;
  direzi::PushButton _autoscan_pb;
  direzi::FlipFlop _ff_arr[4];
  direzi::PushButton _refresh_pb;
  direzi::TextBox _root_tb;
  direzi::TextBox _name_tb;
  direzi::TextBox _author_tb;
  TextBoxMulti _notes_tbm{NOTES_TB_N};
  BrowserPresetMgr* _browser_mgr_ptr = nullptr;
};
