/*
 * Drives a test window through redrawing by tiles, mouse capture, timers, opening, teardown and
 * text input. The logging roots and LogControl append a short text per message to a Log they hold
 * by reference, so comparing that list checks both what arrived and in which order. Redraws run
 * down from the window to its two roots, while a timer request runs up from a control through its
 * fathers to the window. Positions come from refresh_coord() on a control or its root, so it has
 * to run before a test relies on them.
 */
#include "RecordingControls.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"
#include "support/AllocCounter.h"
#include "support/direzi/TestLineEditor.h"
#include "support/direzi/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi_test::Log;
using direzi_test::LogControl;

// Roots that log every tile they are asked to draw.
class TileLogBkg : public direzi::BackgroundItem {
public:
  explicit TileLogBkg(Log& log) : _log(log) {}
  // Tiles are logged by corners, x1,y1,x2,y2, so the log shows how the area was cut. The message
  // stops here: the base class is not called.
  int do_send_message(direzi::MessageInterface& msg) override {
    if (auto* p = dynamic_cast<direzi::Redraw*>(&msg)) {
      const Rect& d = p->get_dest_rect();
      _log.push_back("bkg " + std::to_string(d._x1) + "," + std::to_string(d._y1) + "," + std::to_string(d._x2) + "," +
                     std::to_string(d._y2));
    } else if (dynamic_cast<direzi::RedrawBegin*>(&msg) != nullptr) {
      _log.push_back("bkg begin");
    } else if (dynamic_cast<direzi::RedrawEnd*>(&msg) != nullptr) {
      _log.push_back("bkg end");
    }
    return 0;
  }
  // Held by reference: the log has to be declared before the root so that it outlives it.
  Log& _log;
};

class TileLogCtrl : public direzi::CtrlGroupItem {
public:
  explicit TileLogCtrl(Log& log) : _log(log) {}
  // Logs no coordinates, as the background entry just before it in the log already names the tile.
  // Unlike the background root it passes the message on to the group, so child controls would
  // still be reached.
  int do_send_message(direzi::MessageInterface& msg) override {
    if (dynamic_cast<direzi::Redraw*>(&msg) != nullptr) {
      _log.push_back("ctrl");
    }
    return CtrlGroupItem::do_send_message(msg);
  }
  Log& _log;
};

TEST(WindowTest, SplitRedrawCutsTilesColumnByColumn) {
  Log log;
  zolt_test::TestWindow win(Coord2D(600, 300));
  TileLogBkg bkg(log);
  TileLogCtrl ctrl(log);
  win.set_background_root(bkg);
  win.set_ctrl_group_root(ctrl);
  // Tiles are at most 256 on a side: x is cut at 256 and 512, y at 256, which gives three columns
  // of two tiles, each column done from top to bottom. Begin and end come once for the whole area,
  // not per tile.
  win.split_redraw(Rect(0, 0, 600, 300));
  EXPECT_EQ(log, (Log{"bkg begin", "bkg 0,0,256,256", "ctrl", "bkg 0,256,256,300", "ctrl", "bkg 256,0,512,256",
                      "ctrl", "bkg 256,256,512,300", "ctrl", "bkg 512,0,600,256", "ctrl", "bkg 512,256,600,300",
                      "ctrl", "bkg end"}));
  // The edge tiles take what is left: 600 - 512 = 88 wide in the last column, 300 - 256 = 44 high
  // in the bottom row.
  const Coord2D sizes[6] = {{256, 256}, {256, 44}, {256, 256}, {256, 44}, {88, 256}, {88, 44}};
  const Coord2D poss[6] = {{0, 0}, {0, 256}, {256, 0}, {256, 256}, {512, 0}, {512, 256}};
  ASSERT_EQ(win._buffer._blit_arr.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(win._buffer._blit_arr[i]._size, sizes[i]) << i;
    EXPECT_EQ(win._buffer._blit_arr[i]._pos, poss[i]) << i;
  }
  // An empty rectangle still brackets; a window without roots still blits every tile.
  log.clear();
  // x1 and x2 are both 10, so the width is zero and no tile comes out, although the height is 40.
  win.split_redraw(Rect(10, 10, 10, 50));
  EXPECT_EQ(log, (Log{"bkg begin", "bkg end"}));
  zolt_test::TestWindow bare(Coord2D(600, 300));
  // 300 x 10 gives the tiles 0 to 256 and 256 to 300, hence two blits.
  bare.split_redraw(Rect(0, 0, 300, 10));
  EXPECT_EQ(bare._buffer._blit_arr.size(), 2u);
}

TEST(WindowTest, CaptureHandOverAndOrigin) {
  Log log;
  zolt_test::TestWindow win;
  LogControl a(log, "a");
  LogControl b(log, "b");
  const Coord2D org(7, 8);
  // An origin passed with a NORMAL capture is not kept: the window goes on reporting (0, 0).
  win.capture_mouse(a, direzi::MouseCapture::TrackingType_NORMAL, &org);
  EXPECT_EQ(win.get_org_mouse_pos(), Coord2D(0, 0));
  // A second request from the control that already holds the capture changes nothing: the type
  // stays NORMAL and no loss is sent.
  win.capture_mouse(a, direzi::MouseCapture::TrackingType_ENDLESS, &org);
  EXPECT_EQ(win.get_capture_type(), direzi::MouseCapture::TrackingType_NORMAL);
  EXPECT_TRUE(log.empty());
  // b takes over: a is told before b holds the capture.
  struct Probe : LogControl {
    using LogControl::LogControl;
    // Reads the window's capturer at the very moment of the loss, then lets the base class write
    // its log entry.
    int mouse_capture_lost(direzi::MouseCaptureLost& m) override {
      _capturer_at_lost = _win_ptr->get_mouse_capturer();
      return LogControl::mouse_capture_lost(m);
    }
    zolt_test::TestWindow* _win_ptr = nullptr;
    // Starts as a non-null address, so the later check for nullptr can pass only if the loss
    // message really came in.
    direzi::MessageHandlerInterface* _capturer_at_lost = &dummy;
    LogControl dummy{_log, "dummy"};
  };
  Probe p(log, "p");
  p._win_ptr = &win;
  win.release_mouse();
  win.capture_mouse(p, direzi::MouseCapture::TrackingType_HIDDEN, nullptr);
  // p holds a HIDDEN capture here. The window clears its capturer, tells p, and then installs b,
  // this time keeping the origin because the type is ENDLESS.
  win.capture_mouse(b, direzi::MouseCapture::TrackingType_ENDLESS, &org);
  EXPECT_EQ(p._capturer_at_lost, nullptr);
  EXPECT_EQ(win.get_mouse_capturer(), &b);
  EXPECT_EQ(win.get_org_mouse_pos(), Coord2D(7, 8));
  EXPECT_EQ(log, (Log{"a.lost", "p.lost"}));
  win.release_mouse();
  // Nobody holds the capture any more, so the second release sends no further loss.
  win.release_mouse();
  EXPECT_EQ(log, (Log{"a.lost", "p.lost", "b.lost"}));
}

TEST(WindowTest, TimersDirectMovesAndOpening) {
  Log log;
  zolt_test::TestWindow win;
  LogControl a(log, "a");
  LogControl b(log, "b");
  win.set_timer(5, a);
  // Same id, other handler: the later registration replaces the earlier one, and so the tick
  // reaches b alone.
  win.set_timer(5, b);
  win.tick(5, 1.0);
  EXPECT_EQ(log, (Log{"b.notify 5"}));
  EXPECT_EQ(win.clear_timer(5), 0);
  EXPECT_EQ(win.clear_timer(5), -1);
  EXPECT_EQ(win.get_component_with_timer_id(5), nullptr);

  log.clear();
  a.refresh_coord(Coord2D(100, 40));
  win.capture_direct_mouse(a);
  // Registering twice must not deliver twice: the single move below gives a single entry.
  win.capture_direct_mouse(a);
  // The position arrives relative to the control: (0, 0) - (100, 40) = (-100, -40).
  win.mouse_direct_move(Coord2D(0, 0));
  EXPECT_EQ(log, (Log{"a.direct -100,-40"}));
  win.release_direct_mouse(a);
  win.mouse_direct_move(Coord2D(0, 0));
  EXPECT_EQ(log.size(), 1u);

  direzi::CtrlGroupItem root;
  root.push_back(b);
  win.set_ctrl_group_root(root);
  root.refresh_coord(Coord2D(0, 0));
  // A failing open hands its status back to the caller and leaves the controls hidden.
  win._open_status = -3;
  int parent = 0;
  EXPECT_EQ(win.open(&parent), -3);
  EXPECT_FALSE(b.is_shown());
  win._open_status = 0;
  EXPECT_EQ(win.open(&parent), 0);
  EXPECT_EQ(win._parent_ptr, &parent);
  EXPECT_TRUE(b.is_shown());
  win.close();
  EXPECT_FALSE(b.is_shown());
  EXPECT_EQ(win._nbr_close, 1);
}

// Editors start and stop timers while they animate: once the window has held as many timers at
// once, registering, replacing and clearing them allocates nothing, and the registry stays an
// ordered map of the current ids.
TEST(WindowTest, TimerRegistryReusesItsEntriesOnceWarm) {
  Log log;
  zolt_test::TestWindow win;
  LogControl a(log, "a");
  LogControl b(log, "b");
  constexpr int nbr_timers = 11;  // more than one growth of the spare entries
  // Warm-up outside the counted region: eleven timers live at once, then cleared, leave enough
  // spare entries for the rounds below.
  for (int id = 0; id < nbr_timers; ++id) win.set_timer(id, a);
  for (int id = 0; id < nbr_timers; ++id) EXPECT_EQ(win.clear_timer(id), 0);

  std::vector<int> ids;
  // Reserved before the counter starts, otherwise the growth of this vector would be counted as
  // well.
  ids.reserve(nbr_timers);
  zolt::test::AllocCounter counter;
  for (int round = 0; round < 3; ++round) {
    // 7 and 11 share no factor, so each id comes up exactly once: 100, 107, 103, 110, 106 and so
    // on.
    for (int k = 0; k < nbr_timers; ++k) win.set_timer(100 + (7 * k) % nbr_timers, a);  // 100 to 110, in no order
    win.set_timer(100, b);                                                                // replaced
    EXPECT_EQ(win.get_component_with_timer_id(100), &b);
    // Brings the count from 11 down to 10, so that adding id 1 returns to 11 and never exceeds the
    // warmed-up number.
    EXPECT_EQ(win.clear_timer(107), 0);
    EXPECT_EQ(win.clear_timer(107), -1);
    win.set_timer(1, a);  // re-added on the freed entry
    ids.clear();
    for (const auto& [id, handler] : win.get_timer_list()) ids.push_back(id);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.size(), std::size_t(nbr_timers));
    // Id 1 was added last but sorts before 100, which shows that a reused entry lands at its place
    // in the order.
    EXPECT_EQ(ids.front(), 1);
    while (!win.get_timer_list().empty()) EXPECT_EQ(win.clear_timer(win.get_timer_list().begin()->first), 0);
  }
  EXPECT_EQ(counter.count(), 0);

  // The entries still route ticks to their handlers.
  win.set_timer(9, b);
  // The log is still empty before this tick: registering, replacing and clearing told the handlers
  // nothing.
  win.tick(9, 2.0);
  EXPECT_EQ(log, (Log{"b.notify 9"}));
}

// The window owns neither tree: deleted first, it leaves its roots without a father, so a
// control asking for a timer afterwards is refused; a root deleted first is forgotten by the
// window, which then neither draws nor detaches it.
TEST(WindowTest, WindowAndTreesMayGoInEitherOrder) {
  Log log;
  direzi::CtrlGroupItem root;
  direzi::BackgroundItem bkg;
  LogControl a(log, "a");
  root.push_back(a);
  // On the heap, so that it can go while both roots and the control are still alive.
  auto* win = new zolt_test::TestWindow;
  win->set_ctrl_group_root(root);
  win->set_background_root(bkg);
  root.refresh_coord(Coord2D(0, 0));
  int id = -1;
  direzi::SetTimer ask(a, 0.1f, id);
  // The request climbs from the control through its root to the window, which grants it. The timer
  // is still registered when the window is deleted.
  EXPECT_EQ(a.send_message(ask), 0);
  delete win;
  EXPECT_EQ(root.get_father(), nullptr);
  EXPECT_EQ(bkg.get_father(), nullptr);
  direzi::SetTimer again(a, 0.1f, id);
  EXPECT_EQ(a.send_message(again), -1);

  auto* root2 = new direzi::CtrlGroupItem;
  auto* bkg2 = new direzi::BackgroundItem;
  zolt_test::TestWindow win2;
  win2.set_ctrl_group_root(*root2);
  win2.set_background_root(*bkg2);
  delete root2;
  delete bkg2;
  EXPECT_EQ(win2.get_ctrl_group_root(), nullptr);
  EXPECT_EQ(win2.get_background_root(), nullptr);
  // Has no expectation of its own: the redraw simply has to get through with both root pointers
  // null.
  win2.split_redraw(Rect(0, 0, 10, 10));
  // A root set again replaces the one before, which no longer points to the window.
  direzi::CtrlGroupItem r1;
  // Declared after win2 and so destroyed before it, which runs the case of a root leaving first
  // once more.
  direzi::CtrlGroupItem r2;
  win2.set_ctrl_group_root(r1);
  win2.set_ctrl_group_root(r2);
  EXPECT_EQ(r1.get_father(), nullptr);
  EXPECT_EQ(r2.get_father(), &win2);
}

TEST(WindowTest, BroadcastsMissFarControlsAndAnswersNeedTheControlTree) {
  Log log;
  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  // The root sits at (0, 0), so these are absolute positions too. The pair brackets the limit:
  // 31990 still gets the show broadcast, 32000 no longer does.
  LogControl near_ctrl(log, "near", Coord2D(31990, 0));
  LogControl far_ctrl(log, "far", Coord2D(32000, 0));
  root.push_back(near_ctrl);
  root.push_back(far_ctrl);
  root.refresh_coord(Coord2D(0, 0));
  win.set_ctrl_group_root(root);
  win.open(nullptr);
  EXPECT_TRUE(near_ctrl.is_shown());
  EXPECT_FALSE(far_ctrl.is_shown());

  // The editor's answer goes straight to its target, and only while a control tree is set.
  zolt_test::TestWindow bare;
  zolt_test::TestLineEditor editor;
  editor.set_window(bare);
  bare.set_text_line_editor(&editor);
  // A plain handler outside any control tree, so an answer can reach it only directly. It marks a
  // validated text with + and a cancelled one with -.
  struct Target : direzi::MessageHandlerInterface {
    int send_message(direzi::MessageInterface& m) override {
      if (auto* p = dynamic_cast<direzi::TextInputFinished*>(&m)) {
        _answers.push_back(p->get_text() + (p->is_validated() ? "+" : "-"));
      }
      return 0;
    }
    std::vector<std::string> _answers;
  } target;
  direzi::TextInputRequest req(target, "old", Rect(0, 0, 1, 1), "");
  editor.begin(req);
  editor.finish(true, "new");
  // Without a control tree the answer is dropped, yet the editor is stopped all the same.
  EXPECT_TRUE(target._answers.empty());
  EXPECT_EQ(editor._nbr_stop, 1);
  // An empty group is enough: the target need not be in it.
  direzi::CtrlGroupItem root2;
  bare.set_ctrl_group_root(root2);
  editor.begin(req);
  editor.finish(true, "new");
  editor.begin(req);
  // A cancelled edit answers with the text of the request, hence "old-". The same request object
  // serves for all three edits.
  editor.finish(false);
  EXPECT_EQ(target._answers, (std::vector<std::string>{"new+", "old-"}));
}

}  // namespace
