/*
 * Checks how groups place their children and pass messages down to them. Splits put children one
 * after another along an axis and find them again by coordinate; plain groups offer clicks to the
 * last control first and send redraws in the opposite direction, so that what is drawn on top is
 * also asked first. Shown state follows attaching, detaching and closing the window. As in the
 * control tests, the order of calls is read from a shared log, and drawing is checked on pixels in
 * memory.
 */
#include "RecordingControls.h"
#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/PicData24.h"
#include "support/direzi/PixelBuffer.h"
#include "support/direzi/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;
using direzi_test::Log;
using direzi_test::LogControl;

// A leaf that logs the redraws it receives.
class LogGroup : public direzi::CtrlGroupItem {
public:
  LogGroup(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
  // Logs before handing the message to the base class, so a parent's entry comes before those of
  // its children; other messages pass through without an entry.
  int do_send_message(direzi::MessageInterface& msg) override {
    if (auto* p = dynamic_cast<direzi::Redraw*>(&msg)) {
      _log.push_back(_name + ".redraw " + std::to_string(p->get_dest_rect()._x1));
    }
    return CtrlGroupItem::do_send_message(msg);
  }
  Log& _log;
  std::string _name;
};

TEST(LayoutTest, SplitPlacesChildrenAndFindsThem) {
  Log log;
  // Type 1 lays the children out along x, type 0 along y. The sizes add up on that axis, 100 + 50
  // = 150, and the second child starts where the first ends.
  for (int type : {1, 0}) {
    direzi::CtrlGroupSplit split(type);
    LogGroup a(log, "a");
    LogGroup b(log, "b");
    split.push_back(a, 100);
    split.push_back(b, 50);
    split.refresh_coord(Coord2D(0, 0));
    if (type == 1) {
      EXPECT_EQ(b.get_coord(), Coord2D(100, 0));
      EXPECT_EQ(split.get_area(), Rect(0, 0, 150, 536870911));
    } else {
      EXPECT_EQ(b.get_coord(), Coord2D(0, 100));
      EXPECT_EQ(split.get_area(), Rect(0, 0, 536870911, 150));
    }
    EXPECT_EQ(split.get_total_offset_to(1), 100);
    EXPECT_EQ(split.get_total_offset_to(0), 0);
  }
  direzi::CtrlGroupSplit split(1);
  // With no children there is no index to return; once there are some, coordinates outside are
  // clamped to the nearest child, so -5 gives 0 and 400 gives 1.
  EXPECT_EQ(split.get_subdiv_index_by_coord(Coord2D(3, 3)), -1);
  LogGroup a(log, "a");
  LogGroup b(log, "b");
  split.push_back(a, 100);
  split.push_back(b, 50);
  split.refresh_coord(Coord2D(0, 0));
  const struct {
    int x;
    int index;
  } cases[] = {{-5, 0}, {99, 0}, {100, 1}, {400, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(split.get_subdiv_index_by_coord(Coord2D(c.x, 0)), c.index) << c.x;
  }
  // The exclusive corner of (0, 0, 100, 10) still reaches the second child.
  zolt_test::PixelBuffer buf(Coord2D(100, 10));
  log.clear();
  direzi::Redraw redraw(buf, Rect(0, 0, 100, 10));
  EXPECT_EQ(split.send_message(redraw), 0);
  // Both entries show 0 because the rectangle is passed on as it is, not shifted to the child's
  // own position.
  EXPECT_EQ(log, (Log{"a.redraw 0", "b.redraw 0"}));
}

class GroupFixture : public ::testing::Test {
protected:
  void SetUp() override {
    _win.set_ctrl_group_root(_root);
    _root.push_back(_sub_1);
    _root.push_back(_sub_2);
    _sub_1.push_back(_in_sub_1);
    _sub_2.push_back(_in_sub_2);
    _root.push_back(_a);
    _root.push_back(_b);
    // Laid out before the window opens, since showing is a broadcast that skips controls without a
    // valid position. With the root at (10, 10), A covers (10, 10, 30, 30) and B covers (20, 20,
    // 40, 40), so they overlap between 20 and 30.
    _root.refresh_coord(Coord2D(10, 10));
    _win.open(nullptr);
    _log.clear();
  }

  zolt_test::TestWindow _win;
  Log _log;
  direzi::CtrlGroupItem _root;
  direzi::CtrlGroupItem _sub_1;
  direzi::CtrlGroupItem _sub_2;
  // Both sub-group controls sit at the same place, (110, 10) after layout and away from A and B,
  // so a click there shows the order between the groups.
  LogControl _in_sub_1{_log, "s1", Coord2D(100, 0)};
  LogControl _in_sub_2{_log, "s2", Coord2D(100, 0)};
  LogControl _a{_log, "A", Coord2D(0, 0), Coord2D(20, 20)};
  LogControl _b{_log, "B", Coord2D(10, 10), Coord2D(20, 20)};
};

TEST_F(GroupFixture, ClicksGoTopmostFirstAndStopAtAConsumer) {
  EXPECT_EQ(_b.get_coord(), Coord2D(20, 20));
  // The point lies in both A and B. B was added last and is asked first; its answer of 0 lets the
  // click go on to A, while the 1 set below ends the walk and comes back as the result of click().
  _win.click(Coord2D(25, 25), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(_log, (Log{"B.click", "A.click"}));
  _log.clear();
  _b._click_answer = 1;
  EXPECT_EQ(_win.click(Coord2D(25, 25), MouseMessage::MouseState_MAIN), 1);
  EXPECT_EQ(_log, (Log{"B.click"}));
  // Outside every control of the root: the sub-groups, last one first.
  _log.clear();
  _win.click(Coord2D(112, 12), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(_log, (Log{"s2.click", "s1.click"}));
}

TEST_F(GroupFixture, RedrawGoesToSubGroupsThenControlsInOrder) {
  zolt_test::PixelBuffer buf(Coord2D(256, 256));
  direzi::Redraw redraw(buf, Rect(0, 0, 256, 256));
  _root.send_message(redraw);
  EXPECT_EQ(_log, (Log{"s1.redraw 0,0", "s2.redraw 0,0", "A.redraw 0,0", "B.redraw 0,0"}));
  _log.clear();
  // Ends at 25, which reaches A and B (from 10 and 20) but not the sub-groups' controls at x =
  // 110. The tile below ends at 15 and so leaves out B as well.
  direzi::Redraw tile(buf, Rect(0, 0, 25, 25));
  _root.send_message(tile);
  EXPECT_EQ(_log, (Log{"A.redraw 0,0", "B.redraw 0,0"}));
  _log.clear();
  direzi::Redraw tile2(buf, Rect(0, 0, 15, 15));
  _root.send_message(tile2);
  EXPECT_EQ(_log, (Log{"A.redraw 0,0"}));
}

TEST_F(GroupFixture, ControlErasedDuringItsClickStopsTheWalk) {
  // The handler changes the list that the group is walking at that moment. The walk has to end
  // there: A also lies under the point but gets no click, and B receives its stop call on removal.
  _b._on_click = [this]() { _root.erase(_b); };
  _win.click(Coord2D(25, 25), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(_log, (Log{"B.click", "B.stop"}));
  EXPECT_EQ(_root.find_ctrl(_b), -1);
  EXPECT_EQ(_b.get_group(), nullptr);
  EXPECT_EQ(_root.erase(_b), -1);
}

TEST_F(GroupFixture, AttachingFollowsTheParentsShownState) {
  LogControl late(_log, "late");
  _root.push_back(late);
  EXPECT_TRUE(late.is_shown());
  direzi::CtrlGroupItem closed;
  LogControl early(_log, "early");
  closed.push_back(early);
  EXPECT_FALSE(early.is_shown());
  // Broadcasts reach only controls laid out inside -32000..32000.
  _root.push_back(closed);
  EXPECT_FALSE(early.is_shown());
  _root.erase(closed);
  // Gives the group and its control a valid position while detached; attaching it again now shows
  // the control, which the first attempt did not.
  closed.refresh_coord(Coord2D(10, 10));
  _root.push_back(closed);
  EXPECT_TRUE(early.is_shown());
  EXPECT_EQ(_root.erase(closed), 0);
  EXPECT_FALSE(early.is_shown());
  EXPECT_EQ(_root.erase(closed), -1);
  // The removed group keeps its father; a node without one gives up messages no receiver.
  direzi::Invalidate inv;
  EXPECT_EQ(closed.send_message(inv), 0);
  direzi::CtrlGroupItem orphan;
  EXPECT_EQ(orphan.send_message(inv), -1);
  // Closing hides the whole tree, including controls nested in sub-groups.
  _win.close();
  EXPECT_FALSE(_a.is_shown());
  EXPECT_FALSE(_in_sub_1.is_shown());
}

TEST(LayoutTest, BackgroundItemDrawsAtItsPositionAndAnswersZero) {
  std::vector<direzi::AlphaRGB> pix(4 * 2);
  for (int i = 0; i < 8; ++i) {
    // Each pixel's blue value is its index plus one, so a pixel read back tells which picture
    // point was drawn there.
    pix[i] = direzi::AlphaRGB(std::uint8_t(i + 1), 0, 0, 255);
  }
  const direzi::PicData24 data(Coord2D(4, 2), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  direzi::BackgroundSplit split(0);
  direzi::BackgroundItem top;
  direzi::BackgroundItem bottom;
  top.set_picture(pic);
  bottom.set_picture(pic);
  split.push_back(top, 2);
  split.push_back(bottom, 2);
  zolt_test::TestWindow win;
  win.set_background_root(split);
  split.refresh_coord(Coord2D(0, 0));
  zolt_test::PixelBuffer buf(Coord2D(4, 4));
  direzi::Redraw redraw(buf, Rect(0, 0, 4, 4));
  EXPECT_EQ(split.send_message(redraw), 0);  // drawn even though never shown
  EXPECT_EQ(buf.at(1, 0)._b, 2);
  // The lower item starts at y = 2, so buffer row 3 is its row 1: index 1 * 4 + 1 = 5, blue 6.
  EXPECT_EQ(buf.at(1, 3)._b, 6);
  direzi::MouseClick click(Rect(1, 1, 1, 1), Coord2D(1, 1), MouseMessage::MouseState_MAIN, MouseMessage::AltKeys_NONE,
                           MouseMessage::MouseState_RELEASED);
  EXPECT_EQ(bottom.send_message(click), 0);
  bottom.invalidate();
  ASSERT_EQ(win._invalid_arr.size(), 1u);
  // The area is the item's position with the picture's size, 4 by 2, and it reaches the window
  // although that was never opened.
  EXPECT_EQ(win._invalid_arr[0], Rect(0, 2, 4, 4));
}

}  // namespace
