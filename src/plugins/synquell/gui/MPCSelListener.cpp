/*
 * Pops up a menu of modulatable parameters and links each entry to the group that choosing it
 * selects. init() stores the two managers and sorts the parameter names into a tree kept for later
 * menus; a push then builds either a flat list or nested sub-menus from it. Both forms put their
 * nodes and listeners in _entries, which must outlive the menu on screen because the menu is given
 * references to them. The same filter, is_param_to_be_listed(), decides the contents of both.
 */
#include <MPCSelListener.h>

#include <string>

#include <GuiMenu.h>
#include "basic/RoundInt.h"
#include "direzi/MenuItem.h"
#include "rezi/DspInterface.h"
#include "rezi/HPListenerBase.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/MPCMidiSrcType.h"
#include "rezi/MPCSelMode.h"
#include "rezi/NormalizedParamInterface.h"

MPCSelListener::MPCSelListener(Type type) : _type(type) {}

void MPCSelListener::init(rezi::MPCMgrInterface& mpc_mgr, rezi::HPMasterMgr& master) {
  _mpc_mgr_ptr = &mpc_mgr;
  _master_ptr = &master;
  build_param_tree();
}

int MPCSelListener::get_nbr_params() const { return _mpc_mgr_ptr != nullptr ? _mpc_mgr_ptr->get_nbr_params() : 0; }

// Runs once: the flag is set only after a full pass, so a call made before the DSP is available
// leaves the tree open to a later try. The index stops at the smaller of the manager's and the
// DSP's counts, as both must know the parameter.
void MPCSelListener::build_param_tree() {
  if (_tree_built_flag || _master_ptr == nullptr || _master_ptr->use_dsp_ptr() == nullptr) return;
  rezi::DspInterface& dsp = *_master_ptr->use_dsp_ptr();
  const int nbr = get_nbr_params();
  for (int i = 0; i < nbr && i < dsp.get_nbr_param(); ++i) {
    char name[256] = "";
    dsp.get_param_ref(i).get_name(name, sizeof(name));
    _name_tree.insert_elt(name, i);
  }
  _tree_built_flag = true;
}

void MPCSelListener::send_custom_event(long type, void*) {
  if (type == 0) open_menu();
}

void MPCSelListener::open_menu() {
  direzi::MenuList* menu = nullptr;
  // The limit is inclusive: 50 used parameters still give the flat list, 51 give the tree.
  if (_type == Type_USED && count_used_param() <= MAX_FLAT_USED) {
    build_menu();
    menu = &_menu;
  } else {
    build_menu_tree();
    menu = dynamic_cast<direzi::MenuList*>(_entries.front()._node.get());
  }
  _last_menu_ptr = menu;
  if (menu != nullptr) popup_menu(use_ci(), *menu);
}

bool MPCSelListener::is_param_to_be_listed(int index) const {
  if (_mpc_mgr_ptr == nullptr || !_mpc_mgr_ptr->is_param_midi(index)) return false;
  switch (_type) {
    case Type_ALL:
      return true;
    case Type_USED:
      return _mpc_mgr_ptr->is_param_connected(index);
    case Type_FREE:
      return !_mpc_mgr_ptr->is_param_connected(index);
    default:
      return false;
  }
}

// Counts whatever the current type lists, so with Type_FREE it counts the unconnected parameters.
// build_menu() sizes _entries from it.
int MPCSelListener::count_used_param() const {
  int n = 0;
  const int nbr = get_nbr_params();
  for (int i = 0; i < nbr; ++i) n += is_param_to_be_listed(i) ? 1 : 0;
  return n;
}

void MPCSelListener::build_menu() {
  // The menu lets go of its items before _entries, which owns them, is cleared.
  _menu.clear();
  _title.set_label(_type == Type_USED   ? "Used params"
                   : _type == Type_FREE ? "Free params"
                                        : "!!! Run-time error !!! Unknown mode");
  _menu.push_back(_title);
  _entries.clear();
  _entries.resize(std::size_t(count_used_param()));
  const int nbr = get_nbr_params();
  std::size_t j = 0;
  // i runs over all parameters and j over the listed ones only. _entries already has its final
  // size, so no bundle moves while the menu is being filled.
  for (int i = 0; i < nbr && j < _entries.size(); ++i) {
    if (!is_param_to_be_listed(i)) continue;
    init_item(_entries[j], i);
    _menu.push_back(*_entries[j]._node);
    ++j;
  }
}

void MPCSelListener::init_item(ItemBundle& bundle, int index) {
  auto* item = new direzi::MenuItem;
  bundle._node = basic::SharedPtr<direzi::MenuNodeInterface>(item);
  std::string label;
  if (_master_ptr != nullptr && _master_ptr->use_dsp_ptr() != nullptr) {
    char name[48] = "";
    _master_ptr->use_dsp_ptr()->get_param_ref(index).get_name(name, sizeof(name));
    label = name;
  }
  // A connected parameter gets a tab and its source in brackets after the name; a source number
  // outside the valid range leaves the brackets empty.
  if (_mpc_mgr_ptr != nullptr && _mpc_mgr_ptr->is_param_connected(index)) {
    const int src = _mpc_mgr_ptr->get_param_src(index);
    label += "\t[";
    label += rezi::MPCMidiSrcType::is_valid(src) ? rezi::MPCMidiSrcType::_long_name_0_arr[src] : "";
    label += "]";
  }
  item->set_label(label.c_str());
  check_menu_item(bundle, index);
  connect_listener_to_menu(bundle, index);
}

void MPCSelListener::build_menu_tree() {
  // Drops the previous menu's nodes and leaves one empty bundle, so the root is always
  // _entries.front().
  _entries.assign(1, ItemBundle());
  build_menu_tree_rec(_entries.front(), _name_tree);
}

// Returns whether the node put anything in the menu. The parent uses this to leave out unlisted
// parameters and sub-menus that would be empty.
bool MPCSelListener::build_menu_tree_rec(ItemBundle& bundle, const NameTreeMakerNode& node) {
  if (node.is_dir()) return build_menu_tree_rec_list(bundle, node);
  if (is_param_to_be_listed(int(node.get_index()))) return build_menu_tree_rec_item(bundle, node);
  return false;
}

// bundle may refer to an element of _entries, so it is used only before the first emplace_back().
// After that the work goes through list, whose node is on the heap and stays put when the vector
// grows.
bool MPCSelListener::build_menu_tree_rec_list(ItemBundle& bundle, const NameTreeMakerNode& node) {
  auto* list = new direzi::MenuList(node.get_name().c_str());
  bundle._node = basic::SharedPtr<direzi::MenuNodeInterface>(list);
  bool added = false;
  for (const auto& child : node.use_child_list()) {
    if (!child) continue;
    const std::size_t size = _entries.size();
    _entries.emplace_back();
    // The vector may move while the child is built: the new entry is reached by its index.
    const bool ok = build_menu_tree_rec(_entries[size], *child);
    if (ok) {
      list->push_back(*_entries[size]._node);
      added = true;
    } else {
      // Cuts the vector back to its size before this child, which releases the child's unused
      // node.
      _entries.resize(size);
    }
  }
  return added;
}

bool MPCSelListener::build_menu_tree_rec_item(ItemBundle& bundle, const NameTreeMakerNode& node) {
  auto* item = new direzi::MenuItem;
  bundle._node = basic::SharedPtr<direzi::MenuNodeInterface>(item);
  item->set_label(node.get_name().empty() ? "Parameter" : node.get_name().c_str());
  check_menu_item(bundle, int(node.get_index()));
  connect_listener_to_menu(bundle, int(node.get_index()));
  return true;
}

void MPCSelListener::check_menu_item(ItemBundle& bundle, int index) {
  auto* item = dynamic_cast<direzi::MenuItem*>(bundle._node.get());
  if (item == nullptr) return;
  auto* current = _master_ptr != nullptr ? dynamic_cast<rezi::MCGroupMgr*>(_master_ptr->use_current_mgr_ptr()) : nullptr;
  // Ticks the entry whose parameter is the main one of the currently selected group; with no
  // current group nothing is ticked.
  item->set_check(current != nullptr && current->get_main_index() == index);
}

void MPCSelListener::connect_listener_to_menu(ItemBundle& bundle, int index) {
  auto* item = dynamic_cast<direzi::MenuItem*>(bundle._node.get());
  rezi::HPMetaControlList* list = _master_ptr != nullptr ? _master_ptr->use_mcl_ptr() : nullptr;
  // Each parameter's meta-control lies three places after the previous one's: index 0 gives 7,
  // index 1 gives 10, index 5 gives 22. The 64-bit type keeps the product from overflowing for a
  // large index.
  const std::int64_t hidden = 3 * std::int64_t(index) + 7;
  if (item == nullptr || list == nullptr || hidden < 0 || std::uint64_t(hidden) >= list->size()) return;
  auto* src_listener = dynamic_cast<rezi::MCListenerBase*>((*list)[std::uint64_t(hidden)].use_listener());
  rezi::MCParamMgr* slot = src_listener != nullptr ? src_listener->use_param_mgr() : nullptr;
  rezi::MCGroupMgr* group = slot != nullptr ? slot->use_parent_mgr() : nullptr;
  // If any link from meta-control to listener, slot and group is absent, the item stays in the
  // menu without a selection listener.
  if (group == nullptr) return;
  bundle._listener = basic::SharedPtr<rezi::MCSelMenuListener>(new rezi::MCSelMenuListener);
  bundle._listener->init(*group);
  item->set_listener(*bundle._listener);
}

double MPCSelModeListener::change_num_val_user(double val, int) {
  _mode.set_mode(basic::round_int(val));
  return val;
}
