/*
 * Connects the preset browser's controls to a tree of BankFileNode objects and to its mirror of
 * TreeViewNode objects, which the view draws. A scan runs on the bank tree first and then rebuilds
 * the mirror, whose nodes lead back to their bank nodes through a custom pointer. A click records
 * the selected kind, bank path and preset number; the load and save listeners later read that
 * record through the toolkit. The listeners driven by custom events act on one id and ignore
 * others, and throw std::bad_cast when a toolkit part they need is absent.
 */
#include <BrowserListeners.h>

#include <TextBoxMulti.h>
#include "basic/fnc.h"
#include "direzi/MouseClick.h"
#include "direzi/TextBox.h"
#include "direzi/TreeView.h"
#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"
#include "rezi/MetaPLoader.h"
#include "rezi/MetaPMessageBox.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/FbtPresetBrowserToolkit.h"
#include "synquell/FbtPresetStLdMgr.h"
#include "sys/sys_cocoa/DirectorySelector.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

#include <typeinfo>

namespace {

FbtPresetBrowserToolkit& cast_browser_toolkit(rezi::PresetListenerBase& l) {
  rezi::PresetListenerToolkitBase* tk_ptr = l.use_toolkit();
  if (tk_ptr == nullptr) {
    throw std::bad_cast();
  }
  // A reference cast throws std::bad_cast on a wrong type, so a missing toolkit and an unsuitable
  // one fail in the same way.
  return dynamic_cast<FbtPresetBrowserToolkit&>(*tk_ptr);
}

BrowserTreeListener& use_tree_listener(rezi::PresetListenerBase& l) {
  BrowserTreeListener* tree_ptr = cast_browser_toolkit(l).use_tree_listener();
  if (tree_ptr == nullptr) {
    throw std::bad_cast();
  }
  return *tree_ptr;
}

void set_box_text(direzi::TextBox* tb_ptr, const std::string& txt) {
  if (tb_ptr != nullptr) {
    tb_ptr->set_text(txt.c_str());
    tb_ptr->refresh_display();
  }
}

// Depth-first search by the address of the bank node, not by its text, so equal names in different
// folders are not confused. Returns nullptr when the node has no mirror.
direzi::TreeViewNode* find_disp(direzi::TreeViewNode& disp, const BankFileNode& node) {
  if (disp.get_custom_ptr() == &node) {
    return &disp;
  }
  for (const direzi::TreeViewNode::NodeSPtr& child : disp.use_child_list()) {
    if (direzi::TreeViewNode* found = find_disp(*child, node)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

// ---- BrowserTreeListener ----------------------------------------------------

direzi::TreeViewNode::NodeSPtr BrowserTreeListener::mirror(BankFileNode& node) {
  direzi::TreeViewNode::NodeSPtr disp(new direzi::TreeViewNode);
  const BankFileNode::Display& look = node.use_disp_node();
  disp->set_text(look._text.c_str());
  disp->set_color(long(look._color));
  disp->expand(look._expanded);
  disp->select(false);
  // A raw pointer that owns nothing: the display node is usable only as long as the bank node it
  // mirrors exists.
  disp->set_custom_ptr(&node);
  for (const BankFileNode::NodeSPtr& child : node.use_child_list()) {
    disp->use_child_list().push_back(mirror(*child));
  }
  return disp;
}

// Rebuilds only what lies below the bank's line. The display node itself is kept, so its selection
// and expansion, and the reference the caller holds, stay valid.
void BrowserTreeListener::remirror_bank(BankFileNode& bank, direzi::TreeViewNode& disp) {
  disp.set_text(bank.use_disp_node()._text.c_str());
  disp.use_child_list().clear();
  for (const BankFileNode::NodeSPtr& child : bank.use_child_list()) {
    disp.use_child_list().push_back(mirror(*child));
  }
}

// Takes the return code of a scan and passes it on, so it can wrap the scan call. A non-zero code
// leaves the former mirror in place; an empty tree gets a blank root, so that the view still
// receives a node.
int BrowserTreeListener::mirror_tree(int ret) {
  if (ret == 0) {
    BankFileNode* root_ptr = _tree.use_root();
    _disp_root = (root_ptr != nullptr) ? mirror(*root_ptr) : direzi::TreeViewNode::NodeSPtr(new direzi::TreeViewNode);
  }
  return ret;
}

direzi::TreeViewNode* BrowserTreeListener::use_disp_node(const BankFileNode& node) {
  return (_disp_root.get() != nullptr) ? find_disp(*_disp_root, node) : nullptr;
}

void BrowserTreeListener::set_tree_view(direzi::TreeView& view, const std::string& default_root) {
  _view_ptr = &view;
  // The default applies only when no root was set before, for instance by set_root_no_rescan.
  if (_root_path.empty()) {
    _root_path = default_root;
  }
  if (mirror_tree(_tree.set_root_and_rescan(_root_path)) == 0) {
    view.set_tree(_disp_root);
  }
}

int BrowserTreeListener::set_root_and_rescan(const std::string& path) {
  _root_path = path;
  const int ret = mirror_tree(_tree.set_root_and_rescan(path));
  if (ret == 0) {
    update_tree_view_after_rescan();
  }
  return ret;
}

// Only remembers the path, which set_tree_view scans later. A rescan() in between still works on
// the root that _tree already has.
int BrowserTreeListener::set_root_no_rescan(const std::string& path) {
  _root_path = path;
  return 0;
}

int BrowserTreeListener::rescan() {
  const int ret = mirror_tree(_tree.rescan());
  if (ret == 0) {
    update_tree_view_after_rescan();
  }
  return ret;
}

// The view and the text box are set separately and either may still be absent when a scan ends.
void BrowserTreeListener::update_tree_view_after_rescan() {
  if (_view_ptr != nullptr && _disp_root.get() != nullptr) {
    _view_ptr->set_tree(_disp_root);
  }
  if (_root_tb_ptr != nullptr) {
    update_tree_name_display();
  }
}

void BrowserTreeListener::update_tree_name_display() {
  if (_root_tb_ptr != nullptr) {
    set_box_text(_root_tb_ptr, basic::compact_string_for_display(_root_path, _root_width, "/"));
  }
}

void BrowserTreeListener::clear_tree_selection() {
  if (_disp_root.get() != nullptr) {
    _disp_root->select_rec(false);
  }
}

void BrowserTreeListener::set_ui_level_expert(bool flag) {
  _expert_flag = flag;
  _tree.set_ui_level_expert(flag);
  // The level is handed to the tree first, so that this scan already runs with it.
  rescan();
}

void BrowserTreeListener::set_root_tb(direzi::TextBox& tb, int width) {
  _root_tb_ptr = &tb;
  _root_width = width;
}

void BrowserTreeListener::show_info(const std::string& name, const std::string& author, const std::string& notes) {
  set_box_text(_name_tb_ptr, name);
  set_box_text(_author_tb_ptr, author);
  if (_notes_tbm_ptr != nullptr) {
    _notes_tbm_ptr->set_text(notes.c_str());
    _notes_tbm_ptr->refresh_display();
  }
}

// Order matters here: the selection is updated, an unread bank is scanned, the selection record
// and texts are taken, and only then is anything loaded and the display refreshed.
void BrowserTreeListener::do_click_on_line(direzi::TreeViewNode& disp, long, const direzi::MouseClick& click) {
  BankFileNode* node_ptr = static_cast<BankFileNode*>(disp.get_custom_ptr());
  if (node_ptr == nullptr || !click.get_state()) {
    return;
  }
  if (node_ptr->is_dir()) {
    show_info("", "", "");
    return;
  }
  const bool dbl_flag = click.get_dbl_click();
  // A single click on a selected line deselects it; a double click leaves it selected, although
  // its first click may have selected it already.
  const bool new_state = !(disp.is_selected() && !dbl_flag);
  clear_tree_selection();
  disp.select(new_state);

  bool relayout_flag = false;
  // Banks are read on first use. The scan can add preset lines below this one, hence the new
  // mirror and the request for a new layout.
  if (node_ptr->is_bank() && !node_ptr->is_data_cached()) {
    node_ptr->scan_bank();
    remirror_bank(*node_ptr, disp);
    relayout_flag = true;
  }

  std::string name;
  if (node_ptr->is_bank()) {
    _sel_kind = Selection_BANK;
    _bank_path = node_ptr->get_name();
  } else {
    _sel_kind = Selection_PRESET;
    // A preset has no file of its own: the name of its parent bank serves as the path to load
    // from.
    _bank_path = (node_ptr->use_parent() != nullptr) ? node_ptr->use_parent()->get_name() : "";
    _preset_nbr = node_ptr->get_preset_index();
    name = node_ptr->get_name();
  }
  // The texts are taken before the load, which shows boxes and may read files.
  const std::string author = node_ptr->get_author();
  const std::string notes = node_ptr->get_notes();

  // In expert mode a single click only selects, and loading waits for a double click or the load
  // listener. Otherwise any click that gets here tries to load.
  if (dbl_flag || !_expert_flag) {
    if (_sel_kind == Selection_BANK) {
      if (node_ptr->get_preset_index() >= 0) {
        rezi::BankManager bank(0);
        if (load_bank_from_file(bank, _bank_path) == 0) {
          do_load_bank(bank, true);
        }
      }
    } else if (_preset_nbr >= 0) {
      rezi::BankManager bank(0);
      if (load_bank_from_file(bank, _bank_path) == 0) {
        do_load_preset(bank, _preset_nbr, false);
      }
    }
  }

  if (_view_ptr != nullptr) {
    _view_ptr->refresh_display(relayout_flag);
  }
  show_info(name, author, notes);
}

void BrowserTreeListener::do_toggle_folding_pre(direzi::TreeViewNode& disp, long, const direzi::MouseClick&,
                                                bool new_state) {
  BankFileNode* node_ptr = static_cast<BankFileNode*>(disp.get_custom_ptr());
  // Only the unfolding of a bank not yet read needs work. Its children must be mirrored now, or
  // the opened line would have nothing to show.
  if (!new_state || node_ptr == nullptr || !node_ptr->is_bank() || node_ptr->is_data_cached()) {
    return;
  }
  node_ptr->scan_bank();
  remirror_bank(*node_ptr, disp);
  if (_view_ptr != nullptr) {
    _view_ptr->refresh_display(true);
  }
}

void BrowserTreeListener::do_rescan_tree() { rescan(); }

// ---- Root, refresh, filter, autoscan ----------------------------------------

void BrowserRootTbListener::change_tree_root() {
  BrowserTreeListener& tree = use_tree_listener(*this);
  sys::DirectorySelector selector;
  selector.set_title("Select the root directory:");
  selector.set_dir_path(tree.get_root());
  // Any non-zero result, such as a cancelled dialog, leaves the present root as it is.
  if (selector.select_directory() == 0) {
    tree.set_root_and_rescan(selector.get_dir_path());
  }
}

void BrowserRootTbListener::send_custom_event(long id, void*) {
  if (id == 1) {
    change_tree_root();
  }
}

void BrowserTreeRefreshListener::send_custom_event(long id, void*) {
  if (id == 0) {
    use_tree_listener(*this).rescan();
  }
}

double PresetFilterListener::change_num_val(double val, int) {
  if (PresetStLdFilter* filter_ptr = cast_browser_toolkit(*this).use_stld_filter()) {
    const long mask = filter_ptr->get_exclusion_filter();
    // Sets or clears this listener's bits and keeps the others: with mask 5 and _flag 2, a value
    // of 1 gives 7, and a value of 0 then gives 5 again.
    filter_ptr->set_exclusion_filter((val >= 0.5) ? (mask | _flag) : (mask & ~_flag));
  }
  return val;
}

void MetaPPcAutoscanListener::send_custom_event(long id, void*) {
  if (id != 0) {
    return;
  }
  const std::string root = use_tree_listener(*this).get_root();
  rezi::PresetStLdMgr* mgr_ptr = cast_browser_toolkit(*this).use_stld_mgr();
  rezi::DspInterface* dsp_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_dsp() : nullptr;
  if (dsp_ptr == nullptr) {
    throw std::bad_cast();
  }
  rezi::MetaPProgChangeDspPart& part = dynamic_cast<rezi::MetaPProgChangeDspPart&>(*dsp_ptr);
  if (rezi::MetaPLoaderReqInterface* req_ptr = part.use_metapatch_loader_req()) {
    // The report target is set before the request, so that it is in place when the scan begins.
    part.set_metapatch_report(&rezi::MetaPMessageBox::use_instance());
    req_ptr->dir_scan_req(root);
  }
}

// ---- Save as, load, save ----------------------------------------------------

void PresetSaveAsListener::send_custom_event(long id, void*) {
  if (id != 0) {
    return;
  }
  _selector.set_title("Save preset bank");
  if (_selector.select_file_for_saving() != 0) {
    return;
  }
  const std::string path = _selector.get_filename();
  sys::SimpleMessageBox box;
  // The question comes up only for an existing file; any answer other than 0 ends the save before
  // the file is touched.
  if (sys::FileOp::is_existing(path) &&
      box.ask("Conflict", path + "\nalready exists. Overwrite ?", sys::SimpleMessageBox::Type_OK_CANCEL, 1) != 0) {
    return;
  }
  rezi::PresetStLdMgr* mgr_ptr = cast_browser_toolkit(*this).use_stld_mgr();
  const rezi::BankManager* bank_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_bank_man() : nullptr;
  if (bank_ptr == nullptr) {
    throw std::bad_cast();
  }
  const int ret = rezi::ZwpbFileOp::save_bank(path.c_str(), *bank_ptr);
  if (ret != 0) {
    box.ask("Error", "Can't save bank file\n" + path + "\n\nCode " + std::to_string(ret), sys::SimpleMessageBox::Type_OK,
            0);
    return;
  }
  // Reached only after a successful save, so that the new file can appear in the tree.
  use_tree_listener(*this).rescan();
}

void PresetLoadListener::send_custom_event(long id, void*) {
  if (id != 0) {
    return;
  }
  // Works from the record of the last click, not from the view. Without a recorded bank or preset
  // it returns before any file is read.
  const BrowserTreeListener& tree = use_tree_listener(*this);
  if (!tree.is_bank_selected() && !tree.is_preset_selected()) {
    return;
  }
  std::string path;
  tree.get_bank_path(path);
  rezi::BankManager bank(0);
  if (load_bank_from_file(bank, path) != 0) {
    return;
  }
  if (tree.is_bank_selected()) {
    do_load_bank(bank, false);
  } else {
    do_load_preset(bank, tree.get_preset_nbr(), false);
  }
}

void PresetSaveListener::send_custom_event(long id, void*) {
  if (id != 0) {
    return;
  }
  const BrowserTreeListener& tree = use_tree_listener(*this);
  std::string path;
  tree.get_bank_path(path);
  // A selected preset saves the current preset under its number in that bank file; a selected bank
  // saves the bank. With neither, nothing is written.
  if (tree.is_preset_selected()) {
    save_cur_preset(path, tree.get_preset_nbr());
  } else if (tree.is_bank_selected()) {
    save_bank(path);
  }
}

// This listener holds no tree, so the request is passed to the toolkit's tree listener, which also
// refreshes the view.
void PresetSaveListener::do_rescan_tree() { use_tree_listener(*this).rescan(); }
