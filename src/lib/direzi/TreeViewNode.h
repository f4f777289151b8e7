#pragma once

#include "basic/SharedPtr.h"

#include <string>
#include <vector>

namespace direzi {

class KeyPressed;
class MouseClick;

// One node of a tree view: its text, colour, states and children, which it shares.
class TreeViewNode {
public:
  typedef basic::SharedPtr<TreeViewNode> NodeSPtr;
  typedef std::vector<NodeSPtr> ChildList;

  virtual ~TreeViewNode() = default;

  const std::string& get_text() const { return _text; }
  void set_text(const char* text_0) {
    // Appended rather than assigned: GCC 12 at -O3 reports a false overlap (-Wrestrict) in the
    // assignment from a pointer that may point at a literal.
    _text.clear();
    if (text_0 != nullptr) {
      _text += text_0;
    }
  }
  void set_custom_ptr(void* ptr) { _custom_ptr = ptr; }
  void* get_custom_ptr() const { return _custom_ptr; }
  void set_color(long color) { _color = color; }
  long get_color() const { return _color; }
  void select(bool flag) { _selected_flag = flag; }
  bool is_selected() const { return _selected_flag; }
  void expand(bool flag) { _expanded_flag = flag; }
  bool is_expanded() const { return _expanded_flag; }
  ChildList& use_child_list() { return _child_arr; }
  const ChildList& use_child_list() const { return _child_arr; }

  // The node itself, then every child recursively.
  void select_rec(bool flag);
  void expand_rec(bool flag);
  void set_color_rec(long color);

private:
  template <class F>
  void apply_rec(F f, std::vector<const TreeViewNode*>& path);

  std::string _text;
  ChildList _child_arr;
  void* _custom_ptr = nullptr;
  long _color = 0x808080;
  bool _selected_flag = false;
  bool _expanded_flag = false;
};

// One line of the full list of a tree view: the node (shared while listed) and its level.
class TreeViewFlatItem {
public:
  virtual ~TreeViewFlatItem() = default;

  void set_data(const TreeViewNode::NodeSPtr& node, int indent_lvl) {
    _node = node;
    _indent_lvl = indent_lvl;
  }
  TreeViewNode& use_node() { return *_node; }
  const TreeViewNode& use_node() const { return *_node; }
  const TreeViewNode::NodeSPtr& use_node_sptr() const { return _node; }
  int get_indent_lvl() const { return _indent_lvl; }

private:
  TreeViewNode::NodeSPtr _node;
  int _indent_lvl = 0;
};

// The user of a tree view: clicks on lines, fold requests and keys.
class TreeViewListenerInterface {
public:
  virtual ~TreeViewListenerInterface() = default;

  void click_on_line(TreeViewNode& node, long index, const MouseClick& click) { do_click_on_line(node, index, click); }
  void toggle_folding_pre(TreeViewNode& node, long index, const MouseClick& click, bool new_state) {
    do_toggle_folding_pre(node, index, click, new_state);
  }
  int key_pressed(KeyPressed& msg) { return do_key_pressed(msg); }

protected:
  virtual void do_click_on_line(TreeViewNode& node, long index, const MouseClick& click) = 0;
  // The node stays alive until its new expanded state is set, even if the tree is replaced.
  virtual void do_toggle_folding_pre(TreeViewNode& node, long index, const MouseClick& click, bool new_state) = 0;
  virtual int do_key_pressed(KeyPressed& msg) = 0;
};

}  // namespace direzi
