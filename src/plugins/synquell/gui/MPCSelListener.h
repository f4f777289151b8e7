#pragma once
// The parameter selector of the MIDI-modulation section: its button pops up a menu of the
// listed parameters (type 0 all MIDI-modulatable ones, 1 those with a MIDI source, 2 those
// without). Up to 50 used parameters make a flat list naming each one's source; more, or the
// other types, a tree of sub-menus built from the words of the names. Choosing an entry selects
// that parameter's group. The menus are rebuilt at every push.

#include <vector>

#include "basic/SharedPtr.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuList.h"
#include "rezi/MCGroupMgr.h"
#include "synquell/BankFileNode.h"

namespace rezi {
class HPMasterMgr;
class MPCMgrInterface;
class MPCSelMode;
}  // namespace rezi

class MPCSelListener : public direzi::DefaultEventListener {
public:
  enum Type { Type_ALL = 0, Type_USED, Type_FREE };
  static constexpr int MAX_FLAT_USED = 50;

  // A menu node (item or sub-list) and the listener of an item, kept alive until the next menu.
  struct ItemBundle {
    basic::SharedPtr<direzi::MenuNodeInterface> _node;
    basic::SharedPtr<rezi::MCSelMenuListener> _listener;
  };

  explicit MPCSelListener(Type type);

  void init(rezi::MPCMgrInterface& mpc_mgr, rezi::HPMasterMgr& master);
  void build_param_tree();
  void send_custom_event(long type, void* data_ptr) override;
  void open_menu();
  bool is_param_to_be_listed(int index) const;
  // Listed parameters among the manager's parameters.
  int count_used_param() const;
  void build_menu();
  void init_item(ItemBundle& bundle, int index);
  void build_menu_tree();
  bool build_menu_tree_rec(ItemBundle& bundle, const NameTreeMakerNode& node);
  bool build_menu_tree_rec_list(ItemBundle& bundle, const NameTreeMakerNode& node);
  bool build_menu_tree_rec_item(ItemBundle& bundle, const NameTreeMakerNode& node);
  void check_menu_item(ItemBundle& bundle, int index);
  void connect_listener_to_menu(ItemBundle& bundle, int index);

  // The menu the last push built (the flat menu or the tree's root), null before.
  direzi::MenuList* use_last_menu() const { return _last_menu_ptr; }
  const NameTreeMakerNode& use_name_tree() const { return _name_tree; }

private:
  int get_nbr_params() const;

  rezi::MPCMgrInterface* _mpc_mgr_ptr = nullptr;
  rezi::HPMasterMgr* _master_ptr = nullptr;
  direzi::MenuList _menu;
  direzi::MenuDelimiter _title;
  std::vector<ItemBundle> _entries;
  Type _type;
  NameTreeMakerNode _name_tree;
  bool _tree_built_flag = false;
  direzi::MenuList* _last_menu_ptr = nullptr;
};

// The selection-mode flip-flop: mode 1 lets the modulation editors' selection move the
// section too.
class MPCSelModeListener : public direzi::DefaultEventListener {
public:
  explicit MPCSelModeListener(rezi::MPCSelMode& mode) : _mode(mode) {}
  double change_num_val_user(double val, int priority) override;

private:
  rezi::MPCSelMode& _mode;
};
