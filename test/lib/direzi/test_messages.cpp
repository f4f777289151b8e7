#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Messages.h"
#include "direzi/MiscMgrInterface.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Rect;

class NullHandler : public direzi::MessageHandlerInterface {
public:
  int send_message(direzi::MessageInterface&) override { return 0; }
};

TEST(MessagesTest, ConstructorsAndCategories) {
  NullHandler h;
  int id_1 = 0;
  int id_2 = 0;
  direzi::SetTimer t1(h, 0.5f, id_1);
  direzi::SetTimer t2(h, 0.25f, id_2);
  EXPECT_GE(id_1, 1);
  EXPECT_EQ(id_2, id_1 + 1);
  EXPECT_EQ(t2.get_id(), id_2);
  EXPECT_EQ(direzi::SetTimer::TimerIdGenerator::get_instance().get_id(), id_2 + 1);

  const direzi::Notify n(7, 1.5);
  EXPECT_EQ(n.get_dest_rect(), Rect(0, 0, 0, 0));
  EXPECT_EQ(direzi::MessageDown::BROADCAST, Rect(-32000, -32000, 32000, 32000));

  const direzi::MouseRelease plain(h);
  EXPECT_FALSE(plain.has_new_pos());
  EXPECT_EQ(plain.get_new_pos(), Coord2D(0, 0));
  const direzi::MouseRelease moved(h, Coord2D(3, 4));
  EXPECT_TRUE(moved.has_new_pos());
  EXPECT_EQ(moved.get_new_pos(), Coord2D(3, 4));

  EXPECT_EQ(direzi::Invalidate().get_zone(), Rect(0, 0, 0, 0));
  EXPECT_EQ(direzi::Invalidate(Coord2D(1, 2), Coord2D(3, 4)).get_zone(), Rect(1, 2, 3, 4));

  // Categories are found by cross-casting from the root.
  direzi::MouseClick click(Rect(10, 20, 10, 20), Coord2D(10, 20), direzi::MouseMessage::MouseState_MAIN,
                           direzi::MouseMessage::AltKeys_SHIFT, direzi::MouseMessage::MouseState_RELEASED);
  direzi::MessageInterface& msg = click;
  EXPECT_NE(dynamic_cast<direzi::MouseMessage*>(&msg), nullptr);
  EXPECT_NE(dynamic_cast<direzi::MessageDown*>(&msg), nullptr);
  EXPECT_EQ(dynamic_cast<direzi::MessageUp*>(&msg), nullptr);
  EXPECT_TRUE(click.get_dest_rect().is_point());
  EXPECT_FALSE(Rect(10, 20, 11, 21).is_point());
  direzi::ShowObject show(direzi::MessageDown::BROADCAST, true);
  EXPECT_EQ(dynamic_cast<direzi::MouseMessage*>(static_cast<direzi::MessageInterface*>(&show)), nullptr);
}

TEST(BoundingBoxTest, EdgesDefaultAndCustomCheckers) {
  direzi::BoundingBoxDefaultChecker box(Coord2D(20, 10));
  EXPECT_TRUE(box.check_point(Coord2D(0, 0)));
  EXPECT_TRUE(box.check_point(Coord2D(19, 9)));
  EXPECT_FALSE(box.check_point(Coord2D(20, 5)));
  EXPECT_FALSE(box.check_point(Coord2D(5, 10)));

  const direzi::BoundingBoxDefaultChecker empty;
  EXPECT_FALSE(empty.check_point(Coord2D(INT_MIN, INT_MIN)));
  EXPECT_FALSE(empty.check_point(Coord2D(0, 0)));

  direzi::BoundingBoxNullChecker null_checker;
  box.set_custom_checker(null_checker);
  EXPECT_EQ(null_checker.get_def(), &box);
  EXPECT_FALSE(box.check_point(Coord2D(1, 1)));
}

class RecordingMgr : public direzi::MiscMgrInterface {
public:
  void misc_change_num_val(double val, int priority) override { _calls.push_back({val, priority}); }
  void misc_spy_message_pre(const direzi::MessageInterface&) override { ++_nbr_pre; }
  void misc_spy_message_post(const direzi::MessageInterface&) override { ++_nbr_post; }
  struct Call {
    double _val;
    int _priority;
  };
  std::vector<Call> _calls;
  int _nbr_pre = 0;
  int _nbr_post = 0;
};

TEST(DefaultEventListenerTest, ForwardsToItsManager) {
  direzi::DefaultEventListener l1;
  direzi::DefaultEventListener l2;
  EXPECT_DOUBLE_EQ(l1.change_num_val(0.25, 200), 0.25);  // without a manager
  RecordingMgr mgr;
  l1.set_misc_mgr(mgr);
  EXPECT_EQ(mgr.get_def_list_ptr(), &l1);
  l2.set_misc_mgr(mgr);
  EXPECT_EQ(mgr.get_def_list_ptr(), &l2);
  EXPECT_DOUBLE_EQ(l1.change_num_val(0.25, 200), 0.25);
  ASSERT_EQ(mgr._calls.size(), 1u);
  EXPECT_DOUBLE_EQ(mgr._calls[0]._val, 0.25);
  EXPECT_EQ(mgr._calls[0]._priority, 200);
  const direzi::Disconnecting msg;
  l1.spy_message_pre(msg);
  l1.spy_message_post(msg);
  EXPECT_EQ(mgr._nbr_pre, 1);
  EXPECT_EQ(mgr._nbr_post, 1);
  EXPECT_DOUBLE_EQ(l1.change_num_val_user(0.7, 1), 0.7);
  EXPECT_TRUE(l1.can_num_val_be_changed(0));
  EXPECT_EQ(l1.use_ci(), nullptr);
}

}  // namespace
