#include "RecordingControls.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CursorManager.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/ApicFile.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/TextBox.h"
#include "direzi/TimerMultiClient.h"
#include "skingen/apic/ApicWriter.h"
#include "support/AllocCounter.h"
#include "support/direzi/TestLineEditor.h"
#include "support/direzi/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;
using direzi_test::Log;
using direzi_test::LogListener;

// An editable text box at (100, 40) in an open window with a line editor.
class TextBoxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    _win.set_ctrl_group_root(_group);
    _win.set_text_line_editor(&_editor);
    _editor.set_window(_win);
    _box.set_box(Rect(0, 0, 60, 14));
    _box.set_rel_coord(Coord2D(100, 40));
    _box.set_text_hot_point(Coord2D(2, 3));
    _box.set_frame_size(Coord2D(60, 14));
    _box.set_text("1.0");
    _box.set_editable_flag(true);
    _box.set_legend("Gain");
    _box.set_listener(&_listener);
    _group.push_back(_box);
    _group.refresh_coord(Coord2D(0, 0));
    _win.open(nullptr);
    _log.clear();
  }

  zolt_test::TestWindow _win;
  zolt_test::TestLineEditor _editor;
  direzi::CtrlGroupItem _group;
  direzi::TextBox _box;
  Log _log;
  LogListener _listener{_log, "l"};
};

TEST_F(TextBoxFixture, ClickStartsAnEditOverTheFrame) {
  EXPECT_EQ(_win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN), 1);
  ASSERT_EQ(_editor._zone_arr.size(), 1u);
  EXPECT_EQ(_editor._zone_arr[0], Rect(98, 37, 158, 51));
  EXPECT_EQ(_editor.get_text(), "1.0");
  EXPECT_EQ(_editor._legend, "Gain");
  EXPECT_TRUE(_box.is_editing());
  // While editing, clicks and releases are not handled.
  EXPECT_EQ(_win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN), 0);
  EXPECT_EQ(_win.click(Coord2D(101, 41), MouseMessage::MouseState_RELEASED), 0);
  EXPECT_EQ(_editor._zone_arr.size(), 1u);

  const std::size_t nbr_inv = _win._invalid_arr.size();
  _editor.finish(true, "12.5");
  EXPECT_STREQ(_box.get_text(), "12.5");
  EXPECT_FALSE(_box.is_editing());
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "l.event 2"), 1);
  EXPECT_GT(_win._invalid_arr.size(), nbr_inv);
}

TEST_F(TextBoxFixture, CancelHideAndRefusal) {
  _win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN);
  _editor.finish(false);
  EXPECT_STREQ(_box.get_text(), "1.0");
  EXPECT_FALSE(_box.is_editing());
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "l.event 2"), 0);

  // Hiding during an edit stops it without validation.
  _win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN);
  ASSERT_TRUE(_editor.is_running());
  _win.close();
  EXPECT_FALSE(_editor.is_running());
  EXPECT_FALSE(_box.is_editing());
  EXPECT_STREQ(_box.get_text(), "1.0");

  // A refused request leaves the box idle; a box that is not editable reports the click.
  _win.open(nullptr);
  _editor._begin_status = -1;
  EXPECT_EQ(_box.begin_editing(), -1);
  EXPECT_FALSE(_box.is_editing());
  _box.set_editable_flag(false);
  EXPECT_EQ(_win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN), 1);
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "l.event 1"), 1);
  _box.disable();
  EXPECT_EQ(_win.click(Coord2D(101, 41), MouseMessage::MouseState_MAIN), 0);
}

TEST_F(TextBoxFixture, DrawsBackgroundTextAndNothingWithoutFont) {
  zolt_test::PixelBuffer buf(Coord2D(60, 14), zolt_test::argb(0x00102030));
  direzi::Redraw msg(buf, Rect(98, 37, 158, 51));
  EXPECT_EQ(_box.send_message(msg), 0);  // no font: no text, nothing else set
  EXPECT_EQ(buf.word(10, 5), 0x00102030u);

  std::vector<skingen::FontGlyph> glyphs = skingen::make_glyph_table();
  glyphs['1']._width = 2;
  glyphs['1']._pixels.assign(2 * 4, 255);
  const skingen::Bytes fb = skingen::make_unicolor_font(4, glyphs);
  const direzi::ApicFile apic(fb.data(), std::int64_t(fb.size()), "f");
  const std::unique_ptr<direzi::FontInterface> font(direzi::FontFactory::create_from(apic, "f"));
  _box.set_font(*font);
  _box.set_font_color(0xFFFFFF);
  _box.set_text("1");
  _box.send_message(msg);
  // The frame's top-left corner is the control's position minus the hot point.
  EXPECT_EQ(buf.word(0, 0), 0x00FEFEFEu);
  EXPECT_EQ(buf.word(1, 3), 0x00FEFEFEu);
  EXPECT_EQ(buf.word(2, 0), 0x00102030u);
  EXPECT_EQ(buf.word(0, 4), 0x00102030u);
}

class CountListener : public direzi::MenuListenerInterface {
public:
  int do_act() override { return ++_nbr; }
  int _nbr = 0;
};

TEST(MenuTest, IdsCopiesAndSearch) {
  direzi::MenuItem a("a", false, true, false);
  direzi::MenuItem b;
  EXPECT_EQ(b.get_id(), a.get_id() + 1);
  CountListener l;
  a.set_listener(l);
  EXPECT_EQ(l.use_item(), &a);
  const direzi::MenuItem copy(a);
  EXPECT_EQ(copy.get_id(), b.get_id() + 1);
  EXPECT_EQ(copy.use_listener(), &l);
  EXPECT_EQ(copy.get_label(), "a");
  const int b_id = b.get_id();
  b = a;
  EXPECT_EQ(b.get_id(), b_id);
  EXPECT_EQ(b.use_listener(), &l);

  direzi::MenuList root("root");
  direzi::MenuList sub("sub");
  direzi::MenuDelimiter heading("Waveform");
  direzi::MenuItem hidden("hidden", false, true, false);
  hidden.set_visible(false);
  EXPECT_EQ(sub.push_back(hidden), 1);
  EXPECT_EQ(root.push_back(heading), 1);
  EXPECT_EQ(root.push_back(sub), 2);
  EXPECT_EQ(root.push_back(a), 3);
  EXPECT_EQ(root.insert(a, 0), 4);
  EXPECT_EQ(direzi::Menu::find_item(root, hidden.get_id()), &hidden);
  EXPECT_EQ(direzi::Menu::find_item(root, a.get_id()), &a);
  EXPECT_EQ(direzi::Menu::find_item(root, 999999), nullptr);
  EXPECT_EQ(root.erase(a), 2);
  EXPECT_EQ(root.erase(0), 1);
  EXPECT_EQ(&root.use_node(0), &sub);
  root.clear();
  EXPECT_EQ(root.get_size(), 0);
}

// A back end that picks one id during its showing, as a modal popup would.
class PickMenu : public direzi::Menu {
public:
  int do_begin(const direzi::MenuRequest& request) override {
    set_menu_data(request.use_menu_data());
    _pos = request.get_pos();
    if (direzi::MenuItem* item = find_item(request.use_menu_data(), _pick_id)) {
      if (item->use_listener() != nullptr) {
        item->use_listener()->act();
      }
    }
    return _begin_status;
  }
  int do_stop() override {
    ++_nbr_stop;
    return 0;
  }
  int _pick_id = 0;
  int _begin_status = 0;
  int _nbr_stop = 0;
  Coord2D _pos;
};

TEST(MenuTest, RequestReachesTheBackEndThroughTheTree) {
  zolt_test::TestWindow win;
  PickMenu menu;
  win.set_menu(&menu);
  direzi::CtrlGroupItem group;
  win.set_ctrl_group_root(group);
  Log log;
  direzi_test::LogControl ctrl(log, "c");
  group.push_back(ctrl);
  direzi::MenuList list;
  direzi::MenuItem saw("Saw", false, true, false);
  CountListener l;
  saw.set_listener(l);
  list.push_back(saw);
  menu._pick_id = saw.get_id();
  direzi::MenuRequest req(list, Coord2D(30, 40));
  EXPECT_EQ(ctrl.send_message(req), 0);
  EXPECT_EQ(l._nbr, 1);
  EXPECT_EQ(menu._nbr_stop, 1);
  EXPECT_EQ(menu.use_menu_data(), &list);
  EXPECT_EQ(menu._pos, Coord2D(30, 40));
  menu._begin_status = -1;
  EXPECT_EQ(ctrl.send_message(req), -1);
  EXPECT_EQ(menu._nbr_stop, 1);
}

class CursorRecorder : public direzi::CursorPlatformInterface {
public:
  void set_local_events_suppression_interval(double s) override { _log.push_back("suppress " + std::to_string(int(s))); }
  void warp_cursor(const Coord2D& p) override {
    _log.push_back("warp " + std::to_string(p._x) + "," + std::to_string(p._y));
  }
  void show_cursor() override { _log.push_back("show"); }
  void hide_cursor() override { _log.push_back("hide"); }
  Log _log;
};

TEST(CursorTest, EndlessDragMeasuresMovementsAndWarpsBack) {
  CursorRecorder rec;
  {
    direzi::CursorManager cm(rec);
    cm.set_mouse_location(Coord2D(100, 100));
    cm.capture(direzi::MouseCapture::TrackingType_ENDLESS);
    cm.set_mouse_location(Coord2D(103, 98));
    EXPECT_EQ(cm.get_delta_mouse_move(), Coord2D(3, -2));
    EXPECT_EQ(cm.get_mouse_location(), Coord2D(100, 100));
    cm.set_mouse_location(Coord2D(101, 99));
    EXPECT_EQ(cm.get_delta_mouse_move(), Coord2D(1, -1));
    cm.release(Coord2D(50, 60));
    EXPECT_FALSE(cm.is_mouse_captured());
    EXPECT_EQ(rec._log, (Log{"suppress 0", "hide", "warp 100,100", "warp 100,100", "warp 50,60", "show"}));

    rec._log.clear();
    cm.capture(direzi::MouseCapture::TrackingType_NORMAL);
    EXPECT_TRUE(cm.is_mouse_captured());
    cm.release();
    cm.capture(direzi::MouseCapture::TrackingType_HIDDEN);
    cm.release(Coord2D(1, 2));
    EXPECT_EQ(rec._log, (Log{"hide", "show"}));
    // Destroyed during an endless drag: the cursor comes back where the drag began.
    rec._log.clear();
    cm.set_mouse_location(Coord2D(7, 8));
    cm.capture(direzi::MouseCapture::TrackingType_ENDLESS);
  }
  EXPECT_EQ(rec._log, (Log{"hide", "warp 7,8", "show"}));
}

namespace {

// A timer client that counts its ticks and may, on its tick, detach another client or send the
// timer a tick of its own.
struct TickClient : direzi::MessageHandlerInterface {
  int ticks = 0;
  direzi::TimerMultiClient* timer = nullptr;
  TickClient* detach = nullptr;
  bool nest = false;
  int send_message(direzi::MessageInterface& msg) override {
    ++ticks;
    if (timer != nullptr && detach != nullptr) timer->remove_client(*detach);
    if (timer != nullptr && nest) {
      nest = false;
      timer->send_message(msg);
    }
    return 0;
  }
};

}  // namespace

// Ticks allocate nothing once the clients' list has been made; a client detached during a tick
// gets no more of it, a tick sent from inside a tick reaches every client.
TEST(TimerTest, MultiClientTicksAllocateNothingAndClientsMayLeaveDuringATick) {
  direzi::TimerMultiClient tmc;
  TickClient clients[4];
  for (TickClient& c : clients) tmc.add_client(c);
  direzi::Notify tick(3, 0.0);
  tmc.send_message(tick);
  {
    zolt::test::AllocCounter count;
    for (int i = 0; i < 50; ++i) tmc.send_message(tick);
    EXPECT_EQ(count.count(), 0);
  }
  for (TickClient& c : clients) EXPECT_EQ(c.ticks, 51);
  // Each client detaches the next one in address order when it ticks, and so the one after it
  // gets no tick; the first one asks for a nested tick.
  TickClient* sorted[4] = {&clients[0], &clients[1], &clients[2], &clients[3]};
  std::sort(sorted, sorted + 4);
  for (TickClient& c : clients) c.ticks = 0;
  sorted[0]->timer = &tmc;
  sorted[0]->detach = sorted[1];
  sorted[0]->nest = true;
  tmc.send_message(tick);
  // The nested tick: sorted[0] again, then sorted[2] and sorted[3]; the outer tick goes on with
  // them as well.
  EXPECT_EQ(sorted[0]->ticks, 2);
  EXPECT_EQ(sorted[1]->ticks, 0);
  EXPECT_EQ(sorted[2]->ticks, 2);
  EXPECT_EQ(sorted[3]->ticks, 2);
}

namespace {

// A client that deletes the timer it is a client of, on its tick or on the tick it sends from
// inside its tick.
struct DeletingClient : direzi::MessageHandlerInterface {
  direzi::TimerMultiClient* timer = nullptr;
  bool nest = false;
  int ticks = 0;
  int send_message(direzi::MessageInterface& msg) override {
    ++ticks;
    if (timer == nullptr) return 0;
    if (nest) {
      nest = false;
      timer->send_message(msg);
      return 0;
    }
    direzi::TimerMultiClient* t = timer;
    timer = nullptr;
    delete t;
    return 0;
  }
};

}  // namespace

// A client may delete the timer from inside its tick, also from a nested tick: the tick ends
// there, the other clients get no more of it, and the timer's window timer is withdrawn.
TEST(TimerTest, MultiClientDeletedFromInsideItsOwnTick) {
  for (const bool nest : {false, true}) {
    SCOPED_TRACE(nest ? "nested tick" : "tick");
    zolt_test::TestWindow win;
    auto* tmc = new direzi::TimerMultiClient;
    TickClient others[3];
    DeletingClient killer;
    killer.timer = tmc;
    killer.nest = nest;
    for (TickClient& c : others) tmc->add_client(c);
    tmc->add_client(killer);
    ASSERT_EQ(tmc->start(0.1, win), 0);
    const int id = tmc->get_timer_id();
    direzi::Notify tick(id, 0.0);
    tmc->send_message(tick);
    EXPECT_EQ(killer.ticks, nest ? 2 : 1);
    EXPECT_EQ(killer.timer, nullptr);
    for (const TickClient& c : others) EXPECT_LE(c.ticks, 2);
    EXPECT_EQ(win._cleared_arr, (std::vector<int>{id}));
  }
}

TEST(TimerTest, MultiClientSharesOneTimer) {
  zolt_test::TestWindow win;
  direzi::TimerMultiClient tmc;
  Log log;
  direzi_test::LogControl a(log, "a");
  direzi_test::LogControl b(log, "b");
  direzi_test::LogControl c(log, "c");
  tmc.stop();  // nothing started: nothing sent
  EXPECT_TRUE(win._cleared_arr.empty());
  direzi::Notify tick(3, 0.0);
  EXPECT_EQ(tmc.send_message(tick), 0);
  tmc.add_client(a);
  tmc.add_client(b);
  tmc.add_client(c);
  tmc.add_client(b);
  ASSERT_EQ(tmc.start(1.0 / 30, win), 0);
  ASSERT_EQ(win._timer_arr.size(), 1u);
  EXPECT_FLOAT_EQ(win._timer_arr[0]._delay, float(1.0 / 30));
  const int id = tmc.get_timer_id();
  EXPECT_EQ(win._timer_arr[0]._id, id);
  win.tick(id, 2.0);
  EXPECT_EQ(log.size(), 3u);
  // Starting again stops the running timer first.
  ASSERT_EQ(tmc.start(0.5, win), 0);
  EXPECT_EQ(win._cleared_arr, (std::vector<int>{id}));
  EXPECT_EQ(win.get_component_with_timer_id(id), nullptr);
  // A refusal leaves no timer.
  win._refuse_timers_flag = true;
  EXPECT_EQ(tmc.start(0.5, win), -1);
  EXPECT_EQ(tmc.get_timer_id(), -1);
  tmc.remove_client(a);
  tmc.remove_client(a);
}

}  // namespace
