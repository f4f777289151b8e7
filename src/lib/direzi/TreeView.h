/*
 * Holds the state of a scrolling tree list: the shared root, the flat list built from it, the
 * index of the top line and the two controls that show them. The lines' control and the bar's
 * listener call back through references to the view. After editing nodes directly, a user calls
 * refresh_display, with rebuild set if children or expanded states changed.
 */
#pragma once

#include "direzi/DefaultEventListener.h"
#include "direzi/ScrollBar.h"
#include "direzi/TreeViewIntCtrl.h"
#include "direzi/TreeViewNode.h"

#include <vector>

namespace direzi {

class CtrlGroupItem;

// A tree of text nodes shown as a scrolling list of lines: in tree mode every listed node on its
// own line, indented by its depth, children shown while their parent is expanded; in flat mode
// the leaves only. Two controls, the lines and a scroll bar, go into the user's control group.
class TreeView {
public:
  // Turns the scroll bar's events into a new top line of the view.
  class SBarListener : public DefaultEventListener {
  public:
    SBarListener(ScrollBar& sbar, TreeView& view) : _sbar(sbar), _view(view) {}
    void send_custom_event(long id, void* data_ptr) override;

  private:
    ScrollBar& _sbar;
    TreeView& _view;
  };

  static constexpr const char* INVALID_ROOT_TEXT = "*** invalid root directory ***";
  static constexpr long INVALID_ROOT_COLOR = 0xff0000;

  TreeView();
  // The lines' control and the bar's listener refer to this very object; in a copy they would
  // still refer to the source.
  TreeView(const TreeView&) = delete;
  TreeView& operator=(const TreeView&) = delete;
  virtual ~TreeView() = default;

  void set_tree(TreeViewNode::NodeSPtr root);
  void remove_tree();
  void set_flat_mode(bool flag);
  bool is_flat_mode() const { return _flat_flag; }
  void refresh_display(bool rebuild);
  // The listener is not owned and may be null, in which case clicks are ignored, folding still
  // works and keys answer 0.
  void set_listener(TreeViewListenerInterface* listener_ptr) { _listener_ptr = listener_ptr; }

  void set_text_info(const FontInterface& font, int line_spacing, long sel_color);
  // See TreeViewIntCtrl::set_dark_text_backing.
  void set_dark_text_backing(long color);
  void set_open_pic(const Picture& folded, const Picture& expanded, int indent_width);
  void set_size(const Coord2D& size);
  void set_rel_coord(const Coord2D& pos);
  // An offset from the view's own position, so the bar moves along with set_rel_coord.
  void set_scrollbar_pos(const Coord2D& pos);
  ScrollBar& use_scrollbar() { return _sbar; }
  TreeViewIntCtrl& use_int_ctrl() { return _int_ctrl; }

  void attach_to_group(CtrlGroupItem& group);
  void remove_from_group();
  void attach_controls();
  // The _now forms use the group without a test and need one to be set; attach_controls and
  // remove_controls do nothing without one.
  void attach_controls_now();
  void remove_controls();
  void remove_controls_now();

  void set_view_pos(long pos);
  long get_view_pos() const { return _view_pos; }
  long get_max_view_pos() const;
  long get_page_len() const { return _page_len; }
  void set_unit_len(long len) { _unit_len = len; }
  long get_unit_len() const { return _unit_len; }
  long get_list_len() const { return long(_full_list.size()); }
  // The index is not checked and must lie in 0 to get_list_len() - 1.
  TreeViewNode& use_node_from_list_pos(long index) { return _full_list[std::size_t(index)].use_node(); }
  const TreeViewNode& use_node_from_list_pos(long index) const { return _full_list[std::size_t(index)].use_node(); }
  int get_indent_lvl_from_list_pos(long index) const { return _full_list[std::size_t(index)].get_indent_lvl(); }

  // Here and in toggle_folding, line counts from the top visible line, not from the start of the
  // list.
  void click_on_line(long line, const MouseClick& click);
  void toggle_folding(long line, const MouseClick& click);
  int key_pressed(KeyPressed& msg);

  void update_tree();
  void update_display();

private:
  // The ancestors of the node being listed, used to stop at cycles.
  typedef std::vector<const TreeViewNode*> Path;

  void add_tree_rule(const TreeViewNode::NodeSPtr& node, int level, Path& path);
  void add_flat_rule(const TreeViewNode::NodeSPtr& node, Path& path);
  long clamp_view_pos(long pos) const;

  TreeViewListenerInterface* _listener_ptr = nullptr;
  Coord2D _pos;
  Coord2D _size = Coord2D(200, 200);
  TreeViewNode::NodeSPtr _root;
  // Built while the view is still under construction, which works because the control's
  // constructor just stores the reference.
  TreeViewIntCtrl _int_ctrl{*this};
  ScrollBar _sbar;
  Coord2D _sbar_ofs = Coord2D(20, 180);
  CtrlGroupItem* _group_ptr = nullptr;
  std::vector<TreeViewFlatItem> _full_list;
  // List index of the top visible line; update_display brings it back into 0 to
  // get_max_view_pos().
  long _view_pos = 0;
  long _page_len = 0;
  long _unit_len = 1;
  SBarListener _sbar_listener{_sbar, *this};
  bool _flat_flag = false;
};

}  // namespace direzi
