/*
 * Checks how a tree view turns a tree of shared nodes into a list of lines, draws it, scrolls it
 * and folds it. The fixture builds a small font and marks of known colours, so single pixels tell
 * text, mark and background apart. Mouse actions go through the window to the view, which calls a
 * recording listener for folds and line clicks; scrolling goes through the view's own scroll bar.
 * Nodes are held by shares, and some tests depend on who holds the last one.
 */
#include "direzi/TreeView.h"

#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <memory>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi::TreeView;
using direzi::TreeViewNode;
// A shared pointer: a node lives as long as a parent's child list, a view or a test holds a share.
typedef TreeViewNode::NodeSPtr Node;

Node make_node(const char* text, bool expanded = false) {
  Node n(new TreeViewNode);
  n->set_text(text);
  n->expand(expanded);
  return n;
}

// Records the calls in order. It can also swap the view's tree from inside the folding call, to
// test a listener that changes the view it is called from.
class FoldListener : public direzi::TreeViewListenerInterface {
public:
  struct Call {
    std::string kind;
    std::string text;
    long index;
    bool state;
  };
  void do_click_on_line(TreeViewNode& node, long index, const direzi::MouseClick& click) override {
    // Clicks have no folding state, so the last field is just false.
    calls.push_back({click.get_state() != 0 ? "press" : "release", node.get_text(), index, false});
  }
  void do_toggle_folding_pre(TreeViewNode& node, long index, const direzi::MouseClick&, bool new_state) override {
    // Recorded before the swap below, while the node is certain to be in the view's tree.
    calls.push_back({"fold", node.get_text(), index, new_state});
    if (replace_with != nullptr) view->set_tree(*replace_with);  // drops the old tree
  }
  // An unusual value, so that a test can tell the listener's answer was passed on.
  int do_key_pressed(direzi::KeyPressed&) override { return 7; }

  std::vector<Call> calls;
  TreeView* view = nullptr;
  // When null, folding is only recorded.
  Node* replace_with = nullptr;
};

// A tree view at (50, 20), 200 x 200, lines 14 pixels apart, fold marks 6 x 6 (folded green,
// expanded blue), 10 pixels of indent per level; '*' is a 4-pixel block in the font.
class TreeViewTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    std::vector<zolt_test::FontGlyph> glyphs = zolt_test::make_glyph_table();
    // Both glyphs are solid blocks at full coverage, 10 rows high, so a pixel inside one shows the
    // text colour with no soft edge.
    glyphs['*']._width = 4;
    glyphs['*']._pixels.assign(4 * 10, 255);
    glyphs['a']._width = 3;
    glyphs['a']._pixels.assign(3 * 10, 255);
    font_bytes = zolt_test::make_unicolor_font(10, glyphs);
    const direzi::ApicFile apic(font_bytes.data(), std::int64_t(font_bytes.size()), "tree_font");
    font.reset(direzi::FontFactory::create_from(apic, "tree_font"));
    tv.set_text_info(*font, 14, 0x30000000);
    tv.set_size(Coord2D(200, 200));
    direzi::Picture folded = pics.solid(6, 6, 0x00FF00);
    direzi::Picture expanded = pics.solid(6, 6, 0x0000FF);
    folded.set_hot(Coord2D(8, 0));  // 8 pixels left of the text
    expanded.set_hot(Coord2D(8, 0));
    tv.set_open_pic(folded, expanded, 10);
    tv.set_rel_coord(Coord2D(50, 20));
    tv.set_scrollbar_pos(Coord2D(200, 0));
    tv.use_scrollbar().set_box(Rect(0, 0, 10, 200));
    tv.set_listener(&listener);
    listener.view = &tv;
    tv.attach_to_group(ctrls);
    ctrls.refresh_coord(Coord2D(0, 0));
  }
  void TearDown() override {
    tv.remove_from_group();
    WidgetWindow::TearDown();
  }
  // A root with two children, the first with three of its own.
  Node six_lines() {
    Node root = make_node("a", true);
    Node first = make_node("a", true);
    for (int i = 0; i < 3; ++i) first->use_child_list().push_back(make_node("a"));
    root->use_child_list().push_back(first);
    root->use_child_list().push_back(make_node("a"));
    return root;
  }
  // n counts the root's line too, so the root gets n - 1 children.
  Node long_list(int n) {
    Node root = make_node("root", true);
    for (int i = 0; i < n - 1; ++i) root->use_child_list().push_back(make_node("a"));
    return root;
  }

  zolt_test::Bytes font_bytes;
  // Declared before the view and therefore destroyed after it, since the view is given a reference
  // to this font.
  std::unique_ptr<direzi::FontInterface> font;
  TreeView tv;
  FoldListener listener;
};

TEST_F(TreeViewTest, TreeAndFlatListsWithTheirFoldMarks) {
  Node root = six_lines();
  tv.set_tree(root);
  open();
  ASSERT_EQ(tv.get_list_len(), 6);
  const int levels[] = {0, 1, 2, 2, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tv.get_indent_lvl_from_list_pos(i), levels[i]) << i;
  const direzi::TreeViewIntCtrl& ctrl = tv.use_int_ctrl();
  // The root's line has no fold mark although the root has children.
  EXPECT_FALSE(ctrl.use_line(0).is_foldable());
  EXPECT_TRUE(ctrl.use_line(1).is_foldable());
  EXPECT_TRUE(ctrl.use_line(1).is_expanded());
  EXPECT_FALSE(ctrl.use_line(5).is_foldable());
  // The expanded mark where line 1's text begins, in pixels; the leaf's line has none.
  EXPECT_EQ(pixel(50 + 10 - 8 + 2, 20 + 14 + 2), 0x0000FFu);
  EXPECT_EQ(pixel(50 + 10 - 8 + 2, 20 + 5 * 14 + 2), 0x000000u);  // the leaf has none
  EXPECT_EQ(pixel(50 + 10 + 1, 20 + 5 * 14 + 2), 0x7F7F7Fu);      // its grey text
  EXPECT_EQ(pixel(50 + 1, 20 + 2), 0x7F7F7Fu);                    // the root's text
  tv.set_flat_mode(true);
  // Flat mode lists just the nodes without children, in tree order and without indent: the root
  // and its first child drop out, which leaves 6 - 2 = 4 lines.
  ASSERT_EQ(tv.get_list_len(), 4);
  const TreeViewNode* leaves[] = {root->use_child_list()[0]->use_child_list()[0].get(),
                                  root->use_child_list()[0]->use_child_list()[1].get(),
                                  root->use_child_list()[0]->use_child_list()[2].get(),
                                  root->use_child_list()[1].get()};
  for (int i = 0; i < 4; ++i) {
    // Compared by address, because the nodes all have the same text.
    EXPECT_EQ(&tv.use_node_from_list_pos(i), leaves[i]);
    EXPECT_EQ(tv.get_indent_lvl_from_list_pos(i), 0);
  }
  tv.set_tree(make_node("lonely"));
  // Flat mode is still on, and a root is not listed there even when it has no children.
  EXPECT_EQ(tv.get_list_len(), 0);
}

TEST_F(TreeViewTest, PagesUnitsDragsAndTheWheelScrollTheView) {
  tv.set_tree(long_list(100));
  open();
  // 200 / 14 is 14.28, and only whole lines count. The last view position is then 100 - 14 = 86,
  // which puts the final line at the bottom.
  EXPECT_EQ(tv.use_int_ctrl().get_nbr_lines(), 14);
  EXPECT_EQ(tv.get_page_len(), 14);
  EXPECT_EQ(tv.get_max_view_pos(), 86);
  direzi::ScrollBar& sb = tv.use_scrollbar();
  sb.send_custom_event(4, nullptr);
  // A page moves by one line less than the 14 shown, so the old last line becomes the new first
  // one.
  EXPECT_EQ(tv.get_view_pos(), 13);
  sb.send_custom_event(2, nullptr);
  EXPECT_EQ(tv.get_view_pos(), 14);
  tv.set_view_pos(500);
  EXPECT_EQ(tv.get_view_pos(), 86);
  sb.set_slider_pos(41.5);
  sb.send_custom_event(5, nullptr);
  // A slider position between lines is rounded, 41.5 to 42, and the rounded value is written back
  // to the scroll bar.
  EXPECT_EQ(tv.get_view_pos(), 42);
  EXPECT_EQ(sb.get_slider_pos(), 42.0);
  tv.set_unit_len(3);
  tv.set_view_pos(20);
  move_to(100, 100);
  wheel(2);
  // Two wheel steps of three lines each go back 6 lines, from 20 to 14.
  EXPECT_EQ(tv.get_view_pos(), 14);
  // Folding the root while at the end clamps to the new maximum.
  tv.set_view_pos(86);
  listener.calls.clear();
  // The index counts from the first visible line: with the view at 86, -86 is list position 0, the
  // root. One line remains after folding, so the view has to return to 0.
  tv.toggle_folding(-86, direzi::MouseClick(Rect(0, 0, 0, 0), Coord2D(0, 0), direzi::MouseMessage::MouseState_MAIN,
                                             direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED));
  EXPECT_EQ(tv.get_list_len(), 1);
  EXPECT_EQ(tv.get_view_pos(), 0);
}

TEST_F(TreeViewTest, IndentPressFoldsTextClicksGoToTheListener) {
  Node root = six_lines();
  tv.set_tree(root);
  open();
  // Line 2 (level 2): x below 20 folds, beyond clicks.
  move_to(50 + 15, 20 + 2 * 14 + 5);
  press();
  release();
  // One call for press and release together: a press in the indent folds at once and its release
  // is not reported.
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(listener.calls[0].kind, "fold");
  EXPECT_EQ(listener.calls[0].index, 2);
  // The state passed is the one the node is about to take. This leaf started folded, so it becomes
  // expanded, even though it has no children to show.
  EXPECT_TRUE(listener.calls[0].state);
  EXPECT_TRUE(tv.use_node_from_list_pos(2).is_expanded());
  move_to(50 + 40, 20 + 2 * 14 + 5);
  press();
  release();
  ASSERT_EQ(listener.calls.size(), 3u);
  EXPECT_EQ(listener.calls[1].kind, "press");
  EXPECT_EQ(listener.calls[1].index, 2);
  EXPECT_EQ(listener.calls[2].kind, "release");
  // Below the last listed line nothing reaches the listener.
  move_to(50 + 40, 20 + 10 * 14 + 5);
  press();
  release();
  EXPECT_EQ(listener.calls.size(), 3u);
  direzi::KeyPressed key(Rect(0, 0, 0, 0), 36, 0);
  EXPECT_EQ(tv.key_pressed(key), 7);
  tv.set_listener(nullptr);
  // Without a listener the view answers 0 itself.
  EXPECT_EQ(tv.key_pressed(key), 0);
}

TEST_F(TreeViewTest, FoldedNodeOutlivesATreeReplacedByTheListener) {
  Node replacement = long_list(3);
  {
    // The local share ends with this block, so replacing the view's tree later gives up the old
    // nodes.
    Node root = six_lines();
    tv.set_tree(root);
  }  // the tree view holds the only share now
  open();
  listener.replace_with = &replacement;
  move_to(50 + 5, 20 + 14 + 5);  // line 1's indent
  press();
  release();
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_FALSE(listener.calls[0].state);
  EXPECT_EQ(tv.get_list_len(), 3);  // the new tree
}

TEST_F(TreeViewTest, InvalidRootIsARedLineCyclesEndAndTinySpacingIsRefused) {
  tv.set_tree(Node());
  open();
  // A null root is not an empty list: the view makes one line of its own to show the message.
  ASSERT_EQ(tv.get_list_len(), 1);
  EXPECT_EQ(tv.use_node_from_list_pos(0).get_text(), "*** invalid root directory ***");
  EXPECT_EQ(pixel(50 + 1, 20 + 2), 0xFE0000u);  // red at coverage 255: (255 x 255) >> 8
  // A node listed among its own children is skipped there.
  Node root = make_node("a", true);
  Node child = make_node("a", true);
  root->use_child_list().push_back(child);
  child->use_child_list().push_back(root);
  tv.set_tree(root);
  // Root and child are listed once each; the root met again below the child is passed over,
  // otherwise the listing would not end.
  EXPECT_EQ(tv.get_list_len(), 2);
  tv.set_flat_mode(true);
  // Neither node is a leaf, since each has the other as its child, so flat mode finds nothing to
  // list.
  EXPECT_EQ(tv.get_list_len(), 0);
  // The recursive selection must also stop at the cycle while still reaching the child.
  root->select_rec(true);
  EXPECT_TRUE(child->is_selected());
  child->use_child_list().clear();  // break the cycle of shares
  tv.set_text_info(*font, 0, 0);
  // A spacing of 0 is ignored and the 14 from SetUp stays.
  EXPECT_EQ(tv.use_int_ctrl().get_line_spacing(), 14);
}

}  // namespace
