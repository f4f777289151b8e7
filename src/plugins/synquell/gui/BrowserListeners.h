#pragma once
// The browser pane's listeners. The tree listener owns the bank tree, shows it in the tree
// view, answers clicks on its lines (select, show the info, load a bank or a preset) and keeps
// the browser's root folder and selection; the others each serve one control: the root box,
// the refresh button, the part-filter switches, the program-change autoscan, save as, and the
// load and save buttons. They meet through the browser's toolkit.

#include "direzi/TreeViewNode.h"
#include "synquell/BankFileNode.h"
#include "synquell/BankFileStLd.h"

#include <string>

namespace direzi {
class TextBox;
class TreeView;
}  // namespace direzi
namespace sys {
class FileSelector;
}

class TextBoxMulti;

class BrowserTreeListener : public direzi::TreeViewListenerInterface, public BankFileStLd {
public:
  enum Selection { Selection_NONE = 0, Selection_BANK = 1, Selection_PRESET = 2 };

  ~BrowserTreeListener() override = default;

  // The root becomes default_root when none is set; the tree is built and shown (the root box
  // is left as it is).
  void set_tree_view(direzi::TreeView& view, const std::string& default_root);
  // 0, or -1 when the rebuild failed (the shown tree stays).
  int set_root_and_rescan(const std::string& path);
  int set_root_no_rescan(const std::string& path);
  std::string get_root() const { return _root_path; }
  bool is_root_set() const { return !_root_path.empty(); }
  int rescan();
  void update_tree_view_after_rescan();
  void update_tree_name_display();
  void clear_tree_selection();
  void set_ui_level_expert(bool flag);

  void set_root_tb(direzi::TextBox& tb, int width);
  void set_info_name_tb(direzi::TextBox& tb) { _name_tb_ptr = &tb; }
  void set_info_author_tb(direzi::TextBox& tb) { _author_tb_ptr = &tb; }
  void set_info_notes_tbm(TextBoxMulti& tbm) { _notes_tbm_ptr = &tbm; }

  bool is_bank_selected() const { return _sel_kind == Selection_BANK; }
  bool is_preset_selected() const { return _sel_kind == Selection_PRESET; }
  int get_preset_nbr() const { return _preset_nbr; }
  void get_bank_path(std::string& path) const { path = _bank_path; }
  BankFileTree& use_bank_tree() { return _tree; }
  // The line of the tree view that shows a model node, or null.
  direzi::TreeViewNode* use_disp_node(const BankFileNode& node);

protected:
  void do_click_on_line(direzi::TreeViewNode& node, long index, const direzi::MouseClick& click) override;
  void do_toggle_folding_pre(direzi::TreeViewNode& node, long index, const direzi::MouseClick& click,
                             bool new_state) override;
  int do_key_pressed(direzi::KeyPressed&) override { return 0; }
  void do_rescan_tree() override;

private:
  // After a rebuild of the model that returned ret (0 on success): the tree view's nodes for
  // the new model, each pointing back at its model node. Returns ret.
  int mirror_tree(int ret);
  direzi::TreeViewNode::NodeSPtr mirror(BankFileNode& node);
  // A bank read again: its line and its program lines follow the model.
  void remirror_bank(BankFileNode& bank, direzi::TreeViewNode& disp);
  void show_info(const std::string& name, const std::string& author, const std::string& notes);

  direzi::TreeView* _view_ptr = nullptr;
  direzi::TextBox* _root_tb_ptr = nullptr;
  direzi::TextBox* _name_tb_ptr = nullptr;
  direzi::TextBox* _author_tb_ptr = nullptr;
  TextBoxMulti* _notes_tbm_ptr = nullptr;
  std::string _root_path;
  std::string _bank_path;
  int _preset_nbr = -1;
  int _root_width = 0;
  Selection _sel_kind = Selection_NONE;
  BankFileTree _tree;
  direzi::TreeViewNode::NodeSPtr _disp_root;
  bool _expert_flag = false;
};

// A press on the root box: a folder dialog, then the new root and its tree.
class BrowserRootTbListener : public rezi::PresetListenerBase {
public:
  void change_tree_root();
  void send_custom_event(long id, void* data_ptr) override;
  void refresh_display() {}
};

class BrowserTreeRefreshListener : public rezi::PresetListenerBase {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// Sets (switch on) or clears its part flag in the browser filter's exclusion mask.
class PresetFilterListener : public rezi::PresetListenerBase {
public:
  void set_filter_flag(long flag) { _flag = flag; }
  long get_filter_flag() const { return _flag; }
  double change_num_val(double val, int priority) override;

private:
  long _flag = 0;
};

// Asks the program-change meta-patch loader to scan the browser's root folder.
class MetaPPcAutoscanListener : public rezi::PresetListenerBase {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// The GUI bank into a bank file chosen in a save dialog.
class PresetSaveAsListener : public rezi::PresetListenerBase {
public:
  explicit PresetSaveAsListener(sys::FileSelector& selector) : _selector(selector) {}
  void send_custom_event(long id, void* data_ptr) override;

private:
  sys::FileSelector& _selector;
};

// The bank or the preset selected in the tree, into the GUI bank or as the current program.
class PresetLoadListener : public BankFileStLd {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// The GUI bank or the current program into the bank file selected in the tree.
class PresetSaveListener : public BankFileStLd {
public:
  void send_custom_event(long id, void* data_ptr) override;

protected:
  void do_rescan_tree() override;
};
