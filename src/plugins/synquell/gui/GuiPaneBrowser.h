#pragma once
// The browser pane: the bank tree view with its scroll bar, the load, save, save-as, autoscan
// and refresh buttons, the four part-filter switches, the root-folder box and the name, author
// and notes boxes of the selection. The load and save buttons and the switches are shown in
// expert mode only. The controls get their behaviour from the browser preset manager. The
// layout constants, the build and the expert controls' re-layout are each edition's own
// (GuiPaneBrowserBuild.cpp).

#include <GuiPart.h>
#include <PaneInterface.h>
#include <TextBoxMulti.h>
#include "direzi/FlipFlop.h"
#include "direzi/Picture.h"
#include "direzi/PushButton.h"
#include "direzi/Rect.h"
#include "direzi/TextBox.h"
#include "direzi/TreeView.h"

#include <string>

class BrowserPresetMgr;
class FbtGuiCtrlSetup;
class GuiPaneLayout;

class GuiPaneBrowser : public GuiPart, public PaneInterface {
public:
  static const int LOAD_CTRL_X, LOAD_CTRL_Y;
  static const int SAVE_CTRL_X, SAVE_CTRL_Y;
  static const int SAVE_AS_CTRL_X, SAVE_AS_CTRL_Y;
  static const int AUTOSCAN_CTRL_X, AUTOSCAN_CTRL_Y;
  static const int REFRESH_CTRL_X, REFRESH_CTRL_Y;
  static const int SYNTH_FLT_CTRL_X, SYNTH_FLT_CTRL_Y;
  static const int SAMPLE_FLT_CTRL_X, SAMPLE_FLT_CTRL_Y;
  static const int MIDI_FLT_CTRL_X, MIDI_FLT_CTRL_Y;
  static const int FILTER_FLT_CTRL_X, FILTER_FLT_CTRL_Y;
  static const int ROOT_TB_X, ROOT_TB_Y, ROOT_TB_W, ROOT_TB_H;
  // The longest root folder text the preset manager shows.
  static const int ROOT_TB_MAX_LEN;
  static const int NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H;
  static const int AUTHOR_TB_X, AUTHOR_TB_Y, AUTHOR_TB_W, AUTHOR_TB_H;
  static const int NOTES_TB_X, NOTES_TB_Y, NOTES_TB_W, NOTES_TB_H;
  static const int NOTES_TB_N;
  // Skin font and colour of the pane's texts.
  static const int TB_FONT;
  static const long TB_TEXT_COLOR;
  // The light plate under the tree's dark lines (0xAARRGGBB), the cream of the panels' text wells.
  static constexpr long TREE_DARK_TEXT_BACKING = 0xFFD6CEB4;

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
  // The edition's geometry of the tree view and its scroll bar: the picture family
  // ("sb_01", ...), the hot points of the decrement arrow pressed and released and of the
  // increment arrow pressed and released, the bar's pixel length and hit box, the view's size,
  // the bar's place beside it, the hot points of the folded and the expanded marks and the
  // view's place.
  struct TreeDesign {
    const char* _sb_family_0;
    direzi::Coord2D _arrow_hot_arr[4];
    int _sb_pix_len;
    direzi::Rect _sb_box;
    direzi::Coord2D _size;
    direzi::Coord2D _sb_pos;
    direzi::Coord2D _folded_hot;
    direzi::Coord2D _expanded_hot;
    direzi::Coord2D _pos;
    int _line_h;
  };

  static const TreeDesign TREE_DESIGN;

  // The edition's groups: the main part (tree, buttons, root) and the side part (name, author,
  // notes, filters); the same group in the first edition.
  direzi::CtrlGroupItem& use_main_part();
  direzi::CtrlGroupItem& use_side_part();
  // The edition's skin set-ups of the buttons and the filter switches.
  void setup_skin(FbtGuiCtrlSetup& setup);
  direzi::Picture pic_with_hot(const char* name_0, const direzi::Coord2D& hot) const;
  // Starts the tree on the stored bank folder, or on the host's plug-in folder when none is
  // stored yet.
  void open_bank_dir();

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
