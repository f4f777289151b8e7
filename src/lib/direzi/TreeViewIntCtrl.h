/*
 * Draws the visible part of a tree view's list and turns mouse positions back into line numbers.
 * The control keeps one line object per whole row that fits its height; refresh_item_list loads
 * them from the list, and each line reads fonts, pictures and sizes from the control when it lays
 * itself out or draws. Clicks and wheel moves are passed to the owning view, which alone knows the
 * scroll position.
 */
#pragma once

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaRGB.h"
#include "direzi/ControlInterface.h"
#include "direzi/PictureDrawableTpl.h"
#include "direzi/TextFrame.h"
#include "direzi/TreeViewNode.h"

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"

#include <vector>

namespace direzi {

class FontInterface;
class TreeView;
class TreeViewIntCtrl;

// One visible line of a tree view.
class TreeViewIntCtrlLine {
public:
  virtual ~TreeViewIntCtrlLine() = default;

  // Needed before the line can lay itself out or draw; until then both do nothing.
  void set_ctrl(TreeViewIntCtrl& ctrl) { _ctrl_ptr = &ctrl; }
  void set_data(const TreeViewFlatItem& item);
  // Just marks the line as blank; text, indent and flags keep their old values until the next
  // set_data.
  void clear() { _in_use_flag = false; }
  void update_layout();
  // 1 in the indent (the fold mark's place), 0 elsewhere.
  int get_hit(const Coord2D& pos) const { return pos._x < _indent_pix ? 1 : 0; }
  void redraw(RenderingBufferInterface& buf, const Rect& r) const;
  bool has_dark_text() const;
  const TextFrame& use_text_frame() const { return _frame; }
  bool is_in_use() const { return _in_use_flag; }
  int get_indent_lvl() const { return _indent_lvl; }
  bool is_foldable() const { return _foldable_flag; }
  bool is_expanded() const { return _expanded_flag; }

private:
  TextFrame _frame;
  TreeViewIntCtrl* _ctrl_ptr = nullptr;
  int _indent_lvl = 0;
  // The indent in pixels, at most the control's width; get_hit and redraw both rely on it, so mark
  // and click area agree.
  int _indent_pix = 0;
  bool _foldable_flag = false;
  // Refreshed for foldable lines only, and read when drawing only if _foldable_flag is set.
  bool _expanded_flag = false;
  bool _in_use_flag = false;
  bool _selected_flag = false;
};

// The control of a tree view that draws its visible lines and takes their clicks.
class TreeViewIntCtrl : public ControlInterface {
public:
  explicit TreeViewIntCtrl(TreeView& owner);
  ~TreeViewIntCtrl() override = default;

  void set_size(const Coord2D& size);
  const Coord2D& use_size() const { return _size; }
  // Keeps a pointer, so the font must outlive its use here. Without a font the lines draw no text.
  void set_font(const FontInterface& font) { _font_ptr = &font; }
  const FontInterface* use_font() const { return _font_ptr; }
  // A spacing below 1 is refused.
  void set_line_spacing(int spacing);
  int get_line_spacing() const { return _line_spacing; }
  void set_indent_width(int width);
  int get_indent_width() const { return _indent_width; }
  // Neither lays out the lines nor asks for a redraw; TreeView::set_open_pic does both afterwards.
  void set_expand_pic(const Picture& folded, const Picture& expanded) {
    _folded_pic = folded;
    _expanded_pic = expanded;
  }
  const Picture& use_folded_pic() const { return _folded_pic; }
  const Picture& use_expanded_pic() const { return _expanded_pic; }
  const Picture& use_selection_pic() const { return _selection_pic; }
  void set_selection_color(long color);
  // The plate drawn under the lines of dark text (0xAARRGGBB, alpha 0: none), so that a list on
  // a dark well keeps its dark-coloured lines legible.
  void set_dark_text_backing(long color);
  // Null for alpha 0, which tells the lines to draw no plate.
  const Picture* use_dark_text_backing() const { return _backing_color._a != 0 ? &_backing_pic : nullptr; }
  int get_nbr_lines() const { return int(_line_arr.size()); }
  const TreeViewIntCtrlLine& use_line(int index) const { return _line_arr[std::uint64_t(index)]; }
  // first is the list index of the top line.
  void refresh_item_list(const std::vector<TreeViewFlatItem>& list, long first);
  void update_line_list();
  void update_line_layout();
  void update_selection_pic();

  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int mouse_wheel_move(MouseWheelMove& msg) override;

private:
  typedef PictureDrawableTpl<AlphaPicData24> SelBuffer;

  // The owner holds this control as a member, so the reference lasts as long as the control.
  TreeView& _owner;
  basic::DynArray<TreeViewIntCtrlLine> _line_arr;
  Coord2D _size = Coord2D(100, 100);
  Picture _folded_pic;
  Picture _expanded_pic;
  Picture _selection_pic;
  // Keeps the pixels behind _selection_pic alive; _backing_buf does the same for _backing_pic.
  basic::SharedPtr<SelBuffer> _sel_buf;
  Picture _backing_pic;
  basic::SharedPtr<SelBuffer> _backing_buf;
  AlphaRGB _backing_color = AlphaRGB(0, 0, 0, 0);
  const FontInterface* _font_ptr = nullptr;
  // Stays at 1 or more, since it divides heights and mouse positions.
  int _line_spacing = 12;
  int _indent_width = 0;
  AlphaRGB _sel_color = AlphaRGB(0, 0, 0, 0x30);
};

}  // namespace direzi
