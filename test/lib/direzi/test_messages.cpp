/*
 * Checks how messages are classified and routed, how bounding boxes answer hit tests, and how the
 * default event listener forwards to its manager. The routing test builds one table of messages,
 * each paired with an expected handler name, and sends them in turn to a control whose handlers
 * record their own names. For each message it also compares the cheap type queries with
 * dynamic_cast, so a message class and its reported type cannot drift apart. The other tests stand
 * alone, but timer ids come from one generator shared by the whole process.
 */
#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/ControlInterface.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/MenuList.h"
#include "direzi/Messages.h"
#include "direzi/MiscMgrInterface.h"
#include "support/direzi/PixelBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Rect;

// Stands in where a message constructor wants a handler reference. The test using it sends it
// nothing, so the returned 0 is not looked at.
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
  // Only the lower bound and the steps between ids are checked, never a fixed id: the generator is
  // a single instance, and other tests that build a SetTimer advance it too.
  EXPECT_GE(id_1, 1);
  EXPECT_EQ(id_2, id_1 + 1);
  EXPECT_EQ(t2.get_id(), id_2);
  EXPECT_EQ(direzi::SetTimer::TimerIdGenerator::get_instance().get_id(), id_2 + 1);

  const direzi::Notify n(7, 1.5);
  // Notify takes no destination, and its rectangle stays empty instead of becoming BROADCAST.
  EXPECT_EQ(n.get_dest_rect(), Rect(0, 0, 0, 0));
  EXPECT_EQ(direzi::MessageDown::BROADCAST, Rect(-32000, -32000, 32000, 32000));

  const direzi::MouseRelease plain(h);
  // A release without a position still returns (0, 0), so has_new_pos() is the only way to tell it
  // from a release that really moves to (0, 0).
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
  // The casts start from the root type on purpose. From click itself, the casts to its own bases
  // would be settled at compile time and would not exercise the run-time type.
  direzi::MessageInterface& msg = click;
  EXPECT_NE(dynamic_cast<direzi::MouseMessage*>(&msg), nullptr);
  EXPECT_NE(dynamic_cast<direzi::MessageDown*>(&msg), nullptr);
  EXPECT_EQ(dynamic_cast<direzi::MessageUp*>(&msg), nullptr);
  // A point has equal corners, as in (10, 20, 10, 20). A rectangle one unit wide and high, such as
  // (10, 20, 11, 21), no longer counts.
  EXPECT_TRUE(click.get_dest_rect().is_point());
  EXPECT_FALSE(Rect(10, 20, 11, 21).is_point());
  direzi::ShowObject show(direzi::MessageDown::BROADCAST, true);
  EXPECT_EQ(dynamic_cast<direzi::MouseMessage*>(static_cast<direzi::MessageInterface*>(&show)), nullptr);
}

// Messages of a plug-in's own: below the root, below MessageDown and below a toolkit message.
class OwnMessage : public direzi::MessageInterface {};
class OwnDown : public direzi::MessageDown {
public:
  OwnDown() : direzi::MessageDown(Rect(1, 2, 3, 4)) {}
};
// Adds nothing to Redraw, so it must still be recognised and delivered as one. The table expects
// "redraw" for it, which fails if routing asks for the exact class.
class OwnRedraw : public direzi::Redraw {
public:
  using direzi::Redraw::Redraw;
};

// Every message of the toolkit, with the name of the control handler it reaches.
struct MessageCase {
  // Either the name that a NamingControl handler records, or one of two markers, "up" and "none",
  // for messages that must reach no handler. The test expects the same of both markers: nothing
  // recorded and a result of -1.
  std::string handler;
  std::unique_ptr<direzi::MessageInterface> msg;
};

std::vector<MessageCase> every_message(direzi::ControlInterface& ctrl, direzi::RenderingBufferInterface& buf,
                                       direzi::MenuList& menu) {
  using namespace direzi;
  int id = 0;
  std::vector<MessageCase> arr;
  // Takes ownership of the raw pointer, so each message is freed with the table. The cases can
  // only be moved, as they hold a unique_ptr.
  auto add = [&arr](std::string handler, MessageInterface* msg) {
    arr.push_back({std::move(handler), std::unique_ptr<MessageInterface>(msg)});
  };
  add("invalidate", new Invalidate(Rect(1, 2, 3, 4)));
  add("redraw", new Redraw(buf, Rect(0, 0, 4, 4)));
  add("redraw_begin", new RedrawBegin(Rect(0, 0, 4, 4)));
  add("redraw_end", new RedrawEnd(Rect(0, 0, 4, 4)));
  add("mouse_capture", new MouseCapture(ctrl, MouseCapture::TrackingType_NORMAL));
  add("mouse_release", new MouseRelease(ctrl));
  add("mouse_capture_lost", new MouseCaptureLost(MessageDown::BROADCAST));
  add("mouse_move", new MouseMove(Rect(1, 1, 1, 1), Coord2D(1, 1)));
  add("mouse_click", new MouseClick(Rect(1, 1, 1, 1), Coord2D(1, 1), MouseMessage::MouseState_RELEASED,
                                    MouseMessage::AltKeys_NONE, MouseMessage::MouseState_RELEASED));
  add("mouse_wheel_move",
      new MouseWheelMove(Rect(1, 1, 1, 1), Coord2D(1, 1), 0.f, 1.f, MouseMessage::AltKeys_NONE));
  // Must come before the next two entries: the constructor writes the new timer id into id, which
  // ClearTimer and Notify then use. Built earlier, they would carry 0.
  add("set_timer", new SetTimer(ctrl, 0.1f, id));
  add("clear_timer", new ClearTimer(id));
  add("notify", new Notify(id, 1.0));
  add("key_pressed", new KeyPressed(MessageDown::BROADCAST, 65, 0));
  add("text_input_finished", new TextInputFinished("x", true));
  add("show_object", new ShowObject(MessageDown::BROADCAST, true));
  add("disconnecting", new Disconnecting());
  add("mouse_direct_capture", new MouseDirectCapture(ctrl));
  add("mouse_direct_release", new MouseDirectRelease(ctrl));
  add("mouse_direct_move", new MouseDirectMove(Rect(1, 1, 1, 1), Coord2D(1, 1)));
  add("up", new TextInputRequest(ctrl, "x", Rect(0, 0, 4, 4), "legend"));
  add("up", new TextInputStop(true));
  add("up", new MenuRequest(menu, Coord2D(1, 1)));
  add("up", new MenuStop());
  add("up", new MessageUp());
  // The group class itself is no concrete message, so the control has no handler for it even
  // though is_down() holds.
  add("none", new MessageDown(MessageDown::BROADCAST));
  add("none", new OwnMessage());
  add("none", new OwnDown());
  add("redraw", new OwnRedraw(buf, Rect(0, 0, 4, 4)));
  return arr;
}

// A control whose every handler writes its name.
class NamingControl : public direzi::ControlInterface {
public:
  // Name of the last handler that ran. It is not cleared here, so the test resets it before each
  // send.
  std::string _last;

  // None of these overrides calls its base version or reads the message, so they show only which
  // handler was chosen. A handler added to the control interface needs an override here and an
  // entry in every_message() to be covered.
  int invalidate(direzi::Invalidate&) override { return note("invalidate"); }
  int redraw_begin(direzi::RedrawBegin&) override { return note("redraw_begin"); }
  int redraw(direzi::Redraw&) override { return note("redraw"); }
  int redraw_end(direzi::RedrawEnd&) override { return note("redraw_end"); }
  int mouse_capture(direzi::MouseCapture&) override { return note("mouse_capture"); }
  int mouse_release(direzi::MouseRelease&) override { return note("mouse_release"); }
  int mouse_capture_lost(direzi::MouseCaptureLost&) override { return note("mouse_capture_lost"); }
  int mouse_move(direzi::MouseMove&) override { return note("mouse_move"); }
  int mouse_click(direzi::MouseClick&) override { return note("mouse_click"); }
  int set_timer(direzi::SetTimer&) override { return note("set_timer"); }
  int clear_timer(direzi::ClearTimer&) override { return note("clear_timer"); }
  int notify(direzi::Notify&) override { return note("notify"); }
  int key_pressed(direzi::KeyPressed&) override { return note("key_pressed"); }
  int text_input_finished(direzi::TextInputFinished&) override { return note("text_input_finished"); }
  int show_object(direzi::ShowObject&) override { return note("show_object"); }
  int disconnecting(direzi::Disconnecting&) override { return note("disconnecting"); }
  int mouse_direct_capture(direzi::MouseDirectCapture&) override { return note("mouse_direct_capture"); }
  int mouse_direct_release(direzi::MouseDirectRelease&) override { return note("mouse_direct_release"); }
  int mouse_direct_move(direzi::MouseDirectMove&) override { return note("mouse_direct_move"); }
  int mouse_wheel_move(direzi::MouseWheelMove&) override { return note("mouse_wheel_move"); }

private:
  int note(const char* name) {
    _last = name;
    // Differs from the -1 of an unhandled message, so the test also sees that send_message() hands
    // back the handler's own result.
    return 7;
  }
};

// A message is told by the type its class answers: each one is what a cast from the root says
// it is, and a control hands it to the handler of its class (the others up to its group, none
// here: -1).
TEST(MessagesTest, TypesAgreeWithTheClassesAndReachTheirHandlers) {
  using namespace direzi;
  zolt_test::PixelBuffer buf(Coord2D(4, 4));
  MenuList menu;
  NamingControl ctrl;
  // Shown, as the redraws reach only a shown control.
  ShowObject show(MessageDown::BROADCAST, true);
  // Has to precede the loop, since the table's redraw entries come before its ShowObject. That
  // entry passes true as well, so the control is still shown for the OwnRedraw at the end.
  ctrl.send_message(show);
  // The second argument is a null pointer used only to carry the type T. The result is true when
  // both casts succeed or both fail, for the mutable and the const pointer alike; the addresses
  // are not compared. For an OwnRedraw with T = Redraw, dynamic_cast succeeds, so msg_cast must
  // too.
  auto same = [](MessageInterface* m, auto* t) {
    using T = std::remove_pointer_t<decltype(t)>;
    return (dynamic_cast<T*>(m) != nullptr) == (msg_cast<T>(m) != nullptr) &&
           (dynamic_cast<const T*>(m) != nullptr) == (msg_cast<T>(static_cast<const MessageInterface*>(m)) != nullptr);
  };
  for (MessageCase& c : every_message(ctrl, buf, menu)) {
    MessageInterface* m = c.msg.get();
    // Adds the expected handler and the message's class to any failure below, as the checks
    // themselves do not say which entry they were on.
    SCOPED_TRACE(c.handler + " " + typeid(*m).name());
    EXPECT_EQ(m->is_up(), dynamic_cast<MessageUp*>(m) != nullptr);
    EXPECT_EQ(m->is_down(), dynamic_cast<MessageDown*>(m) != nullptr);
    EXPECT_EQ(m->is_mouse(), dynamic_cast<MouseMessage*>(m) != nullptr);
    // Each message is tried against every concrete class, so a type value shared by two classes
    // shows up as a cast that succeeds where dynamic_cast fails.
    EXPECT_TRUE(same(m, static_cast<Invalidate*>(nullptr)) && same(m, static_cast<Redraw*>(nullptr)) &&
                same(m, static_cast<RedrawBegin*>(nullptr)) && same(m, static_cast<RedrawEnd*>(nullptr)) &&
                same(m, static_cast<MouseCapture*>(nullptr)) && same(m, static_cast<MouseRelease*>(nullptr)) &&
                same(m, static_cast<MouseCaptureLost*>(nullptr)) && same(m, static_cast<MouseMove*>(nullptr)) &&
                same(m, static_cast<MouseClick*>(nullptr)) && same(m, static_cast<MouseWheelMove*>(nullptr)) &&
                same(m, static_cast<SetTimer*>(nullptr)) && same(m, static_cast<ClearTimer*>(nullptr)) &&
                same(m, static_cast<Notify*>(nullptr)) && same(m, static_cast<KeyPressed*>(nullptr)) &&
                same(m, static_cast<TextInputFinished*>(nullptr)) && same(m, static_cast<ShowObject*>(nullptr)) &&
                same(m, static_cast<Disconnecting*>(nullptr)) && same(m, static_cast<MouseDirectCapture*>(nullptr)) &&
                same(m, static_cast<MouseDirectRelease*>(nullptr)) &&
                same(m, static_cast<MouseDirectMove*>(nullptr)) && same(m, static_cast<TextInputRequest*>(nullptr)) &&
                same(m, static_cast<TextInputStop*>(nullptr)) && same(m, static_cast<MenuRequest*>(nullptr)) &&
                same(m, static_cast<MenuStop*>(nullptr)));
    // Without this reset, an undelivered message would leave the previous entry's name in place:
    // the first "up" entry would find "mouse_direct_move".
    ctrl._last = "none";
    const int ret = ctrl.send_message(*m);
    EXPECT_EQ(ctrl._last, c.handler == "up" ? "none" : c.handler);
    EXPECT_EQ(ret, c.handler == "up" || c.handler == "none" ? -1 : 7);
  }
}

TEST(BoundingBoxTest, EdgesDefaultAndCustomCheckers) {
  // The box starts at (0, 0) and excludes its far edges: with a size of 20 x 10, x runs from 0 to
  // 19 and y from 0 to 9, so (19, 9) hits while (20, 5) and (5, 10) miss.
  direzi::BoundingBoxDefaultChecker box(Coord2D(20, 10));
  EXPECT_TRUE(box.check_point(Coord2D(0, 0)));
  EXPECT_TRUE(box.check_point(Coord2D(19, 9)));
  EXPECT_FALSE(box.check_point(Coord2D(20, 5)));
  EXPECT_FALSE(box.check_point(Coord2D(5, 10)));

  const direzi::BoundingBoxDefaultChecker empty;
  // No int is smaller than INT_MIN, so this point would slip in if an empty box had its edges
  // there and tested them inclusively.
  EXPECT_FALSE(empty.check_point(Coord2D(INT_MIN, INT_MIN)));
  EXPECT_FALSE(empty.check_point(Coord2D(0, 0)));

  direzi::BoundingBoxNullChecker null_checker;
  // Attaching links both ways: the custom checker learns its default box, and the box lets it
  // decide. That is why (1, 1), well inside 20 x 10, is now refused.
  box.set_custom_checker(null_checker);
  EXPECT_EQ(null_checker.get_def(), &box);
  EXPECT_FALSE(box.check_point(Coord2D(1, 1)));
}

class RecordingMgr : public direzi::MiscMgrInterface {
public:
  // Returns nothing, so the value that change_num_val() gives back comes from the listener and not
  // from the manager.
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
  // With no manager set the value comes back unchanged and the call is not kept for later: the
  // count of one call below includes only the one made after set_misc_mgr().
  EXPECT_DOUBLE_EQ(l1.change_num_val(0.25, 200), 0.25);  // without a manager
  RecordingMgr mgr;
  l1.set_misc_mgr(mgr);
  EXPECT_EQ(mgr.get_def_list_ptr(), &l1);
  // The manager remembers the last listener attached, but the earlier one keeps its link: l1 still
  // forwards to mgr in the next call.
  l2.set_misc_mgr(mgr);
  EXPECT_EQ(mgr.get_def_list_ptr(), &l2);
  EXPECT_DOUBLE_EQ(l1.change_num_val(0.25, 200), 0.25);
  // An ASSERT, not an EXPECT, because the lines after it index the first element and must not run
  // on an empty vector.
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
