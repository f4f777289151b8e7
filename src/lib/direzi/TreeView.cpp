/*
 * Turns a tree of shared nodes into a flat list of lines and shows a scrolled window of it.
 * update_tree walks the tree into _full_list; update_display clamps the top position, places both
 * controls and has the lines' control load the visible items into its lines, which redraw then
 * paints. Clicks travel the other way: the control turns a pixel into a line number, and the view
 * adds _view_pos to get the list index and tells the listener. Changed child lists or expanded
 * states show only once update_tree has run again, while scrolling and moving need update_display
 * alone.
 */
#include "direzi/TreeView.h"

#include <cmath>

#include "direzi/CtrlGroupItem.h"
#include "direzi/FontInterface.h"
#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"

#include "basic/RoundInt.h"

#include <algorithm>

namespace direzi {

// ---- nodes

template <class F>
void TreeViewNode::apply_rec(F f, std::vector<const TreeViewNode*>& path) {
  // The node comes before its children, and path holds its ancestors. A child already on the path
  // is skipped, so a cycle among the shared nodes ends; a node with two parents is visited under
  // both.
  f(*this);
  path.push_back(this);
  for (NodeSPtr& child : _child_arr) {
    if (!child.is_null() && std::find(path.begin(), path.end(), child.get()) == path.end()) {
      child->apply_rec(f, path);
    }
  }
  // Popped so that the next sibling is checked against its own ancestors, not against nodes
  // already done.
  path.pop_back();
}

void TreeViewNode::select_rec(bool flag) {
  std::vector<const TreeViewNode*> path;
  apply_rec([flag](TreeViewNode& n) { n.select(flag); }, path);
}

void TreeViewNode::expand_rec(bool flag) {
  std::vector<const TreeViewNode*> path;
  apply_rec([flag](TreeViewNode& n) { n.expand(flag); }, path);
}

void TreeViewNode::set_color_rec(long color) {
  std::vector<const TreeViewNode*> path;
  apply_rec([color](TreeViewNode& n) { n.set_color(color); }, path);
}

// ---- lines

void TreeViewIntCtrlLine::set_data(const TreeViewFlatItem& item) {
  // The line takes over text, colour and states here, so a later change of the node shows only
  // after the next refresh_item_list.
  const TreeViewNode& node = item.use_node();
  _indent_lvl = item.get_indent_lvl();
  _frame.set_text(node.get_text().c_str());
  _frame.set_font_color(node.get_color());
  _selected_flag = node.is_selected();
  // Level 0 has no indent to hold a mark, so the root and the lines of flat mode get none.
  _foldable_flag = !node.use_child_list().empty() && _indent_lvl > 0;
  if (_foldable_flag) {
    _expanded_flag = node.is_expanded();
  }
  _in_use_flag = true;
  update_layout();
}

// Splits the control's width into indent and text. With width 200 and indent width 16, level 2
// gives 32 and 168; level 13 would need 208, so the indent stops at 200 and the text gets width 0.
// A line not yet tied to a control is left alone.
void TreeViewIntCtrlLine::update_layout() {
  if (_ctrl_ptr == nullptr) {
    return;
  }
  const int a = _indent_lvl * _ctrl_ptr->get_indent_width();
  const int w = _ctrl_ptr->use_size()._x;
  _indent_pix = std::min(w, a);
  _frame.set_size(Coord2D(w >= a ? w - a : 0, _ctrl_ptr->get_line_spacing()));
}

void TreeViewIntCtrlLine::redraw(RenderingBufferInterface& buf, const Rect& r) const {
  if (!_in_use_flag || _ctrl_ptr == nullptr) {
    return;
  }
  Rect rt = r;
  // The fold mark and the text are both placed from the end of the indent; the selection and the
  // backing use the unshifted r and so span the full width.
  rt._x1 -= _indent_pix;
  rt._x2 -= _indent_pix;
  if (_selected_flag) {
    _ctrl_ptr->use_selection_pic().blit(r, buf);
  } else if (const Picture* backing = _ctrl_ptr->use_dark_text_backing(); backing != nullptr && has_dark_text()) {
    backing->blit(r, buf);
  }
  if (_foldable_flag) {
    (_expanded_flag ? _ctrl_ptr->use_expanded_pic() : _ctrl_ptr->use_folded_pic()).blit(rt, buf);
  }
  if (const FontInterface* font = _ctrl_ptr->use_font()) {
    font->print(rt, buf, _frame);
  }
}

// ---- the lines' control

TreeViewIntCtrl::TreeViewIntCtrl(TreeView& owner) : _owner(owner) { set_size(_size); }

void TreeViewIntCtrl::set_size(const Coord2D& size) {
  _size = size;
  set_box(Rect(0, 0, size._x, size._y));
  update_line_list();
  update_selection_pic();
}

void TreeViewIntCtrl::set_line_spacing(int spacing) {
  if (spacing < 1) {
    return;
  }
  _line_spacing = spacing;
  update_line_list();
}

void TreeViewIntCtrl::set_indent_width(int width) {
  _indent_width = width;
  update_line_layout();
}

// Only whole lines count: height 100 at spacing 12 gives 8 lines, and the last 4 pixels stay
// empty. Lines added by the resize know no control yet, so set_ctrl must come before the layout.
void TreeViewIntCtrl::update_line_list() {
  const int n = _size._y > 0 ? _size._y / _line_spacing : 0;
  _line_arr.resize(std::uint64_t(n));
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    _line_arr[i].set_ctrl(*this);
  }
  update_line_layout();
}

void TreeViewIntCtrl::update_line_layout() {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    _line_arr[i].update_layout();
  }
}

namespace {

// Takes the bytes from the lowest up: blue, green, red, then alpha. A plain 0xRRGGBB value
// therefore has alpha 0.
AlphaRGB argb_of(long color) {
  const unsigned long c = (unsigned long)color;
  return AlphaRGB(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), std::uint8_t(c >> 24));
}

}  // namespace

// Dark: a relative luminance (sRGB) below 0.18, the middle of the contrast scale.
bool TreeViewIntCtrlLine::has_dark_text() const {
  // Bytes run blue, green, red from the lowest, which is the order of the weights. Pure blue
  // 0x0000ff gives 0.0722 and is dark; pure red 0xff0000 gives 0.2126 and is not.
  const unsigned long c = (unsigned long)_frame.get_font_color();
  double l = 0;
  const double weight[3] = {0.0722, 0.7152, 0.2126};
  for (int k = 0; k < 3; ++k) {
    const double v = double((c >> (8 * k)) & 0xFF) / 255.0;
    l += weight[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return l < 0.18;
}

void TreeViewIntCtrl::set_selection_color(long color) {
  _sel_color = argb_of(color);
  update_selection_pic();
}

void TreeViewIntCtrl::set_dark_text_backing(long color) {
  _backing_color = argb_of(color);
  update_selection_pic();
}

// Builds two one-line pictures of plain colour, as wide as the control, that the lines blit as
// their background. A negative width counts as 0, which leaves no pixels to fill.
void TreeViewIntCtrl::update_selection_pic() {
  const Coord2D size(std::max(_size._x, 0), _line_spacing);
  auto fill = [&](const AlphaRGB& colour, Picture& pic, basic::SharedPtr<SelBuffer>& keep) {
    basic::SharedPtr<SelBuffer> buf(new SelBuffer(size));
    AlphaRGB* pix = buf->get_data_ptr();
    for (std::int64_t i = 0; i < std::int64_t(size._x) * size._y; ++i) {
      pix[i] = colour;
    }
    pic.set_data(buf->do_use_pic_data());
    // The old buffer is let go only after the picture has been given the new data, so the picture
    // is never left on released pixels.
    keep = buf;
  };
  fill(_sel_color, _selection_pic, _sel_buf);
  fill(_backing_color, _backing_pic, _backing_buf);
}

void TreeViewIntCtrl::refresh_item_list(const std::vector<TreeViewFlatItem>& list, long first) {
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    const long index = first + long(i);
    if (index >= 0 && index < long(list.size())) {
      _line_arr[i].set_data(list[std::size_t(index)]);
    } else {
      _line_arr[i].clear();
    }
  }
  invalidate_all();
}

int TreeViewIntCtrl::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  for (std::uint64_t i = 0; i < _line_arr.size(); ++i) {
    Rect r = z;
    r._y1 -= int(i) * _line_spacing;
    r._y2 -= int(i) * _line_spacing;
    _line_arr[i].redraw(buf, r);
  }
  return 0;
}

int TreeViewIntCtrl::mouse_click(MouseClick& msg) {
  const int y = msg.get_pos()._y - get_coord()._y;
  const int line = y / _line_spacing;
  if (y < 0 || line >= get_nbr_lines()) {
    return 0;
  }
  const Coord2D p(msg.get_pos()._x - get_coord()._x, y - line * _line_spacing);
  if (_line_arr[std::uint64_t(line)].get_hit(p) == 1) {
    // The release is left out, as toggling on it too would undo what the press did. Clicks on the
    // text go to the owner in whatever state they have.
    if (msg.get_state() != MouseMessage::MouseState_RELEASED) {
      _owner.toggle_folding(line, msg);
    }
  } else {
    _owner.click_on_line(line, msg);
  }
  return 0;
}

// The wheel is handed to the scroll bar, so that the bar stays the one place where scrolling is
// worked out.
int TreeViewIntCtrl::mouse_wheel_move(MouseWheelMove& msg) {
  _owner.use_scrollbar().send_message(msg);
  return 0;
}

// ---- the tree view

TreeView::TreeView() {
  _sbar.set_listener(&_sbar_listener);
  _sbar.set_direction(ScrollBar::Dir_VERTICAL);
}

// Starts from the bar's own position, which is the whole answer for events other than the four
// steps. The result is clamped, and update_display writes it back to the bar, so the slider
// settles on a whole line.
void TreeView::SBarListener::send_custom_event(long id, void*) {
  long p = basic::round_int(_sbar.get_slider_pos());
  // A page step keeps one line of the old page in sight: with 8 lines it moves by 7. The floor of
  // 0 covers a page length of 0.
  const long step = std::max(_view._page_len - 1, 0L);
  switch (id) {
    case ScrollBar::Event_UNIT_DEC: p -= _view._unit_len; break;
    case ScrollBar::Event_UNIT_INC: p += _view._unit_len; break;
    case ScrollBar::Event_PAGE_DEC: p -= step; break;
    case ScrollBar::Event_PAGE_INC: p += step; break;
    default: break;
  }
  _view._view_pos = _view.clamp_view_pos(p);
  _view.update_display();
}

// Passing the current root again just rebuilds the list. A null root is replaced by a placeholder
// node carrying the error text, so _root is not null afterwards.
void TreeView::set_tree(TreeViewNode::NodeSPtr root) {
  if (root.get() != _root.get()) {
    _root = root;
  }
  if (_root.is_null()) {
    TreeViewNode::NodeSPtr invalid(new TreeViewNode);
    invalid->set_text(INVALID_ROOT_TEXT);
    invalid->set_color(INVALID_ROOT_COLOR);
    _root = invalid;
  }
  update_tree();
}

// Unlike set_tree with a null root, this leaves an empty list and no placeholder.
void TreeView::remove_tree() {
  _root = TreeViewNode::NodeSPtr();
  _full_list.clear();
  update_display();
}

void TreeView::set_flat_mode(bool flag) {
  _flat_flag = flag;
  update_tree();
}

void TreeView::refresh_display(bool rebuild) {
  if (rebuild) {
    update_tree();
  } else {
    update_display();
  }
}

// Lists the node, then its children one level deeper if it is expanded. An expanded root with a
// folded child A and a leaf B gives root at level 0, then A and B at level 1; what lies under A is
// left out. A folded root is the single line.
void TreeView::add_tree_rule(const TreeViewNode::NodeSPtr& node, int level, Path& path) {
  TreeViewFlatItem item;
  item.set_data(node, level);
  _full_list.push_back(item);
  if (!node->is_expanded()) {
    return;
  }
  path.push_back(node.get());
  for (const TreeViewNode::NodeSPtr& child : node->use_child_list()) {
    // A child already on the path would list its own ancestors forever.
    if (!child.is_null() && std::find(path.begin(), path.end(), child.get()) == path.end()) {
      add_tree_rule(child, level + 1, path);
    }
  }
  path.pop_back();
}

// Lists the leaves whatever the expanded flags say. The root is left out even when it has no
// children, so a lone root gives an empty list.
void TreeView::add_flat_rule(const TreeViewNode::NodeSPtr& node, Path& path) {
  if (node->use_child_list().empty()) {
    if (node.get() != _root.get()) {
      TreeViewFlatItem item;
      item.set_data(node, 0);
      _full_list.push_back(item);
    }
    return;
  }
  path.push_back(node.get());
  for (const TreeViewNode::NodeSPtr& child : node->use_child_list()) {
    if (!child.is_null() && std::find(path.begin(), path.end(), child.get()) == path.end()) {
      add_flat_rule(child, path);
    }
  }
  path.pop_back();
}

// Without a root the list is left as it stands. The bar learns the new length before
// update_display gives it a position.
void TreeView::update_tree() {
  if (!_root.is_null()) {
    _full_list.clear();
    Path path;
    if (_flat_flag) {
      add_flat_rule(_root, path);
    } else {
      add_tree_rule(_root, 0, path);
    }
    _sbar.set_virtual_len(double(_full_list.size()));
  }
  update_display();
}

long TreeView::get_max_view_pos() const { return std::max(get_list_len() - _page_len, 0L); }

long TreeView::clamp_view_pos(long pos) const { return std::min(std::max(pos, 0L), get_max_view_pos()); }

// The position is clamped again each time because the list may have shrunk: at position 30 with 8
// lines to a page, folding down to 10 items brings it back to 2.
void TreeView::update_display() {
  _view_pos = clamp_view_pos(_view_pos);
  _sbar.set_slider_pos(double(_view_pos));
  _sbar.set_rel_coord(_pos + _sbar_ofs);
  _int_ctrl.set_rel_coord(_pos);
  _int_ctrl.refresh_item_list(_full_list, _view_pos);
}

void TreeView::set_view_pos(long pos) {
  _view_pos = clamp_view_pos(pos);
  update_display();
}

void TreeView::set_open_pic(const Picture& folded, const Picture& expanded, int indent_width) {
  _int_ctrl.set_expand_pic(folded, expanded);
  _int_ctrl.set_indent_width(indent_width);
  update_display();
}

void TreeView::set_dark_text_backing(long color) {
  _int_ctrl.set_dark_text_backing(color);
  update_display();
}

void TreeView::set_text_info(const FontInterface& font, int line_spacing, long sel_color) {
  _int_ctrl.set_selection_color(sel_color);
  _int_ctrl.set_font(font);
  _int_ctrl.set_line_spacing(line_spacing);
  update_display();
}

void TreeView::set_size(const Coord2D& size) {
  _size = size;
  _int_ctrl.set_size(size);
  // Read after the control has its new size, since the page length is the number of lines it then
  // holds.
  _page_len = _int_ctrl.get_nbr_lines();
  _sbar.set_slider_len(double(_page_len));
  update_display();
}

void TreeView::set_rel_coord(const Coord2D& pos) {
  _pos = pos;
  update_display();
}

void TreeView::set_scrollbar_pos(const Coord2D& pos) {
  _sbar_ofs = pos;
  update_display();
}

// The controls leave the old group first, so that they do not end up in two.
void TreeView::attach_to_group(CtrlGroupItem& group) {
  if (_group_ptr != nullptr) {
    remove_controls_now();
  }
  _group_ptr = &group;
  update_display();
  attach_controls_now();
}

void TreeView::remove_from_group() {
  if (_group_ptr != nullptr) {
    remove_controls_now();
  }
  _group_ptr = nullptr;
}

void TreeView::attach_controls() {
  if (_group_ptr != nullptr) {
    attach_controls_now();
  }
}

void TreeView::attach_controls_now() {
  _group_ptr->push_back(_int_ctrl);
  _group_ptr->push_back(_sbar);
}

// Keeps _group_ptr, so attach_controls can put the controls back later; remove_from_group forgets
// the group as well.
void TreeView::remove_controls() {
  if (_group_ptr != nullptr) {
    remove_controls_now();
  }
}

void TreeView::remove_controls_now() {
  _group_ptr->erase(_sbar);
  _group_ptr->erase(_int_ctrl);
}

void TreeView::click_on_line(long line, const MouseClick& click) {
  const long index = line + _view_pos;
  if (_listener_ptr != nullptr && index >= 0 && index < get_list_len()) {
    _listener_ptr->click_on_line(_full_list[std::size_t(index)].use_node(), index, click);
  }
}

void TreeView::toggle_folding(long line, const MouseClick& click) {
  const long index = line + _view_pos;
  if (index < 0 || index >= get_list_len()) {
    return;
  }
  // A share of the node, so that it lives on if the listener replaces the tree.
  const TreeViewNode::NodeSPtr node = _full_list[std::size_t(index)].use_node_sptr();
  const bool new_state = !node->is_expanded();
  // The listener hears of the change before it is made, so children it adds to the node here are
  // already listed by the update_tree below.
  if (_listener_ptr != nullptr) {
    _listener_ptr->toggle_folding_pre(*node, index, click, new_state);
  }
  node->expand(new_state);
  update_tree();
}

int TreeView::key_pressed(KeyPressed& msg) { return _listener_ptr != nullptr ? _listener_ptr->key_pressed(msg) : 0; }

}  // namespace direzi
