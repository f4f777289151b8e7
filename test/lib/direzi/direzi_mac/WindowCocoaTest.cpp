/*
 * Drives a plug-in window both by messages sent to it directly and by events injected at the
 * offscreen window server, then checks what came out: messages and tiles recorded by the probe,
 * pixels, cursor state, menu runs and the way a text edit ends. The fixture prepares the window
 * but leaves it closed, so a test must call open() before it expects a view, and two tests first
 * check what a closed window answers. One probe serves as both roots, so a redraw delivered to
 * both shows up twice in its list.
 */
#include "direzi/direzi_mac/WindowCocoa.h"

#include "WindowCocoaFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "direzi/Menu.h"
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuListenerInterface.h"
#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/SPTreeNodeInterface.h"
#include "direzi/direzi_mac/RenderingBufferCocoa.h"
#include "direzi/direzi_mac/TextLineEditorCocoa.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/NSTextView.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "support/AllocCounter.h"

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;
using platform::cocoa::MouseButton;
namespace cg = platform::coregraphics;
using zolt_test::Probe;
using zolt_test::WindowCocoaTest;

TEST_F(WindowCocoaTest, OpeningDrawsTheWholeWindowTileByTileEachFirstRowAtItsViewRow) {
  direzi::Invalidate closed(0, 0, 10, 10);
  EXPECT_EQ(send(closed), 0);  // no view yet: nothing to mark
  open();
  ASSERT_EQ(host_view->zw_subviews().size(), 1u);
  // rfind from position 0 can match only at the start, so this tests the class name's prefix and
  // ignores what follows.
  EXPECT_EQ(std::string(object_getClassName(win->ns_view())).rfind("PluginView_", 0), 0u);
  // Tiles are at most 256 pixels a side and go down each column before moving right; the last
  // column is 600 - 512 = 88 wide and the bottom row 300 - 256 = 44 high.
  const std::vector<Rect> expected = {Rect(0, 0, 256, 256),   Rect(0, 256, 256, 300), Rect(256, 0, 512, 256),
                                      Rect(256, 256, 512, 300), Rect(512, 0, 600, 256), Rect(512, 256, 600, 300)};
  // Both roots are the probe. Drawn straight on the window's pixels, the background root takes
  // the whole window at once, then the control root each tile.
  ASSERT_EQ(probe.tiles.size(), 7u);
  EXPECT_EQ(probe.tiles[0], Rect(0, 0, 600, 300));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(probe.tiles[1 + i], expected[i]) << i;
  // The control root paints after the background, so its per-tile pattern must remain: (300, 256)
  // is in the first row of the tile at (256, 256) and therefore red, while the background's
  // whole-window pass has full red only in row 0. For (599, 299) and (520, 1) the tile starts at x
  // = 512, so green is 512 >> 2 = 0x80.
  const auto check_pixels = [this] {
    EXPECT_EQ(ns_win->zw_pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(ns_win->zw_pixel(300, 256), 0xFF0000u);
    EXPECT_EQ(ns_win->zw_pixel(300, 257), 0x104000u | 0x00u);  // red 0x10, green 256 >> 2, blue 256 & 255
    EXPECT_EQ(ns_win->zw_pixel(599, 299), 0x108000u | 0x00u);
    EXPECT_EQ(ns_win->zw_pixel(520, 1), 0x108000u);
  };
  check_pixels();
  // Through the buffer, both roots take each tile in turn, with the same pixels.
  probe.tiles.clear();
  direzi::RenderingBufferCocoa::use_context_pixels(false);
  direzi::Invalidate all(0, 0, 600, 300);
  send(all);
  ns_win->display();
  // Put back before the next ASSERT, which could otherwise leave the test with the class-wide
  // switch still off for later tests.
  direzi::RenderingBufferCocoa::use_context_pixels(true);
  ASSERT_EQ(probe.tiles.size(), 12u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(probe.tiles[2 * i], expected[i]) << i;
    EXPECT_EQ(probe.tiles[2 * i + 1], expected[i]) << i;
  }
  check_pixels();
  // A fractional rectangle is cut by truncation.
  probe.tiles.clear();
  // The edges are cut, not the width: the right one is 0.5 + 10.7 = 11.2, so 11, where cutting
  // 10.7 alone would give 10.
  win->draw_rect(CGRectMake(0.5, 2, 10.7, 3));
  ASSERT_FALSE(probe.tiles.empty());
  EXPECT_EQ(probe.tiles[0], Rect(0, 2, 11, 5));
}

TEST_F(WindowCocoaTest, ModifierBitsStatesAndClickCounts) {
  open();
  NSWindow& w = *ns_win;
  platform::cocoa::move_mouse_to(w, 50, 60);
  // The masks map to the window's own bits: Control 1, Shift 2, Command 4, so Command with Shift
  // reads 6, and Option adds nothing. Control also turns a left press into a secondary one.
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 1 << 18);            // Control
  platform::cocoa::release_mouse(w, MouseButton::LEFT);
  platform::cocoa::press_mouse(w, MouseButton::LEFT, (1 << 20) | (1 << 17));  // Command and Shift
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 1 << 19);            // Option alone
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 0, 2);
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 0, 3);               // nothing
  platform::cocoa::press_mouse(w, MouseButton::RIGHT, 0, 2);              // nothing
  platform::cocoa::press_mouse(w, MouseButton::RIGHT, 1 << 17, 1);
  platform::cocoa::scroll_wheel(w, 0.5, -3, 1 << 20);
  const auto& c = probe.clicks;
  // Eight button events went in; the triple left click and the double right click are dropped,
  // which leaves six. The ASSERT guards the indexing that follows.
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].get_state(), MouseMessage::MouseState_SECONDARY);
  EXPECT_EQ(c[0].get_alt_keys(), 1);
  EXPECT_EQ(c[0].get_pos(), Coord2D(50, 60));
  EXPECT_EQ(c[0].get_dest_rect(), Rect(50, 60, 50, 60));
  EXPECT_EQ(c[1].get_state(), MouseMessage::MouseState_RELEASED);
  EXPECT_EQ(c[2].get_state(), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(c[2].get_alt_keys(), 6);
  EXPECT_EQ(c[3].get_alt_keys(), 0);
  EXPECT_EQ(c[4].get_dbl_click(), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(c[5].get_state(), MouseMessage::MouseState_SECONDARY);
  EXPECT_EQ(c[5].get_alt_keys(), 2);
  ASSERT_EQ(probe.wheels.size(), 1u);
  EXPECT_EQ(probe.wheels[0].get_delta_x(), 0.5f);
  EXPECT_EQ(probe.wheels[0].get_delta_y(), -3.0f);
  EXPECT_EQ(probe.wheels[0].get_alt_keys(), 4);
  EXPECT_TRUE(probe.moves.empty());  // no capture: no moves
  // The plug-in view took the keyboard with the press but handles no keys.
  EXPECT_EQ(ns_win->firstResponder(), win->ns_view());
  platform::cocoa::press_key(w, 12, "q");
  EXPECT_EQ(ns_win->zw_nbr_unhandled_keys(), 1);
}

TEST_F(WindowCocoaTest, EndlessDragsDeliverDeltasAndPutTheCursorBack) {
  open();
  // Makes the probe answer a press by capturing the mouse with tracking type 2; without a capture
  // it would get no moves at all.
  probe.capture_type = 2;
  NSWindow& w = *ns_win;
  platform::cocoa::move_mouse_to(w, 50, 60);  // display (150, 160)
  cg::take_cursor_calls();
  platform::cocoa::press_mouse(w, MouseButton::LEFT);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  platform::cocoa::move_mouse_by(w, 3, -2);
  platform::cocoa::move_mouse_by(w, 1, 1);
  ASSERT_EQ(probe.moves.size(), 2u);
  EXPECT_EQ(probe.moves[0], Coord2D(3, -2));
  EXPECT_EQ(probe.moves[1], Coord2D(1, 1));
  // The two moves add up to (4, -1), yet the cursor is held at the press position instead of
  // ending at (154, 159).
  EXPECT_EQ(cg::get_cursor_position().x, 150);
  EXPECT_EQ(cg::get_cursor_position().y, 160);
  // The release carries a position within the window; with the window's corner at (100, 100) on
  // the display, (20, 30) becomes (120, 130). It also undoes the single hide made by the press.
  direzi::MouseRelease rel(static_cast<direzi::CtrlGroupNodeInterface&>(probe), Coord2D(20, 30));
  EXPECT_EQ(send(rel), 0);
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  EXPECT_EQ(cg::get_cursor_position().x, 120);  // the new position, on the display
  EXPECT_EQ(cg::get_cursor_position().y, 130);
}

TEST_F(WindowCocoaTest, TimersTickFromTheRunLoopAndAreWithdrawnWhenNoneIsMade) {
  int id = 0;
  direzi::SetTimer closed_timer(static_cast<direzi::CtrlGroupNodeInterface&>(probe), 0.1f, id);
  EXPECT_EQ(send(closed_timer), -1);  // no view to fire at
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  open();
  int id2 = 0;
  direzi::SetTimer timer(static_cast<direzi::CtrlGroupNodeInterface&>(probe), 0.0f, id2);
  ASSERT_EQ(send(timer), 0);
  // The first pass ticks nothing, the second ticks once, and the third, after the close, ticks
  // again: two in all.
  zolt_event_loop_pump(5000);
  zolt_event_loop_pump(5000.001);
  win->close();  // a closed window still gets its ticks
  zolt_event_loop_pump(5000.002);
  ASSERT_EQ(probe.ticks.size(), 2u);
  EXPECT_EQ(probe.ticks[0], id2);
  direzi::ClearTimer clear(id2);
  EXPECT_EQ(send(clear), 0);
  EXPECT_EQ(send(clear), -1);
  zolt_event_loop_pump(5001);
  EXPECT_EQ(probe.ticks.size(), 2u);
  direzi::MenuStop stop;
  EXPECT_EQ(send(stop), -1);
}

// An animating widget asks for a timer and gives it back again and again: after the first
// time, starting, firing and stopping the window's timers allocates nothing, and a timer
// stopped from inside its own tick ticks no more.
TEST_F(WindowCocoaTest, TimersStartFireAndStopWithoutAllocatingOnceWarm) {
  open();
  auto& target = static_cast<direzi::CtrlGroupNodeInterface&>(probe);
  // Room made up front keeps the probe's own push_back from being counted: a round records eight
  // ticks, and clear() keeps the capacity.
  probe.ticks.reserve(64);
  double now = 6000;
  // Three timers tick; the first stops and a fourth starts; all tick, then all stop. A timer
  // ticks from the second pass of the run loop that sees it.
  auto round = [&](std::array<int, 4>& ids) {
    for (int k = 0; k < 3; ++k) {
      direzi::SetTimer timer(target, 0.0f, ids[k]);
      EXPECT_EQ(send(timer), 0);
    }
    zolt_event_loop_pump(now += 0.001);
    zolt_event_loop_pump(now += 0.001);
    direzi::ClearTimer first(ids[0]);
    EXPECT_EQ(send(first), 0);
    direzi::SetTimer timer(target, 0.0f, ids[3]);
    EXPECT_EQ(send(timer), 0);
    zolt_event_loop_pump(now += 0.001);
    zolt_event_loop_pump(now += 0.001);
    for (int k = 1; k < 4; ++k) {
      direzi::ClearTimer clear(ids[k]);
      EXPECT_EQ(send(clear), 0);
    }
    zolt_event_loop_pump(now += 0.001);
  };
  std::array<int, 4> ids = {};
  round(ids);  // warm-up
  for (int k = 0; k < 2; ++k) {
    probe.ticks.clear();
    zolt::test::AllocCounter counter;
    round(ids);
    // Read before the expectations, since building the expected vector allocates too.
    const std::int64_t nbr_allocs = counter.count();
    EXPECT_EQ(nbr_allocs, 0);
    // In order: the first three tick, then the two left after the first stops, then those two and
    // the fourth, which was only seen in the pass between. The round's closing pass adds nothing
    // because all are stopped.
    EXPECT_EQ(probe.ticks, (std::vector<int>{ids[0], ids[1], ids[2], ids[1], ids[2], ids[1], ids[2], ids[3]}));
    EXPECT_TRUE(win->get_timer_list().empty());
  }
}

class CountingListener : public direzi::MenuListenerInterface {
public:
  int do_act() override {
    ++nbr_acts;
    return 0;
  }
  int nbr_acts = 0;
};

TEST_F(WindowCocoaTest, PopupChoiceReachesItsListenerAndHeadingsAreFortyCharacters) {
  open();
  direzi::MenuList list;
  direzi::MenuItem sine("Sine", false, false, true);  // checked though not checkable
  direzi::MenuItem hidden("Hidden", false, true, false);
  hidden.set_visible(false);
  direzi::MenuDelimiter heading("Waveforms!");
  direzi::MenuDelimiter line;
  direzi::MenuItem saw("Saw", false, true, false);
  CountingListener listener;
  saw.set_listener(listener);
  list.push_back(heading);
  list.push_back(sine);
  list.push_back(hidden);
  list.push_back(line);
  list.push_back(saw);
  // The menu runs to its end inside send(), so the answer has to be waiting beforehand.
  platform::cocoa::push_menu_answer({{"Saw"}, nullptr});
  direzi::MenuRequest req(list, Coord2D(0, 0));
  EXPECT_EQ(send(req), 0);
  EXPECT_EQ(listener.nbr_acts, 1);
  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "direzi::WindowCocoa popup menu");
  ASSERT_EQ(runs[0].items.size(), 4u);
  EXPECT_EQ(runs[0].items[0].title, "--- Waveforms! " + std::string(25, '-'));
  EXPECT_FALSE(runs[0].items[0].enabled);
  EXPECT_EQ(runs[0].items[1].state, 1);
  EXPECT_EQ(runs[0].items[1].tag, sine.get_id());
  EXPECT_TRUE(runs[0].items[2].separator);
  EXPECT_EQ(runs[0].modifier_flags, 0x10F701u);
  EXPECT_EQ(runs[0].location.y, 300);  // the view's top left in window base coordinates
  // Nothing queued: dismissed, the request still answers 0.
  EXPECT_EQ(send(req), 0);
  EXPECT_EQ(listener.nbr_acts, 1);
  // A disabled item cannot be chosen.
  saw.disable(true);
  platform::cocoa::push_menu_answer({{"Saw"}, nullptr});
  EXPECT_EQ(send(req), 0);
  EXPECT_EQ(listener.nbr_acts, 1);
  // An empty list still pops up.
  direzi::MenuList empty;
  direzi::MenuRequest empty_req(empty, Coord2D(0, 0));
  EXPECT_EQ(send(empty_req), 0);
  const auto later = platform::cocoa::take_menu_runs();
  // Runs since the last take: the dismissed menu, the one with Saw disabled, and the empty one. In
  // the second, index 3 is Saw, since Hidden takes no place.
  ASSERT_EQ(later.size(), 3u);
  EXPECT_FALSE(later[1].items[3].enabled);
  EXPECT_TRUE(later[2].items.empty());
}

TEST_F(WindowCocoaTest, HeadingsRunOnWithDashesToFortyCharacters) {
  open();
  const std::string l35(35, 'x');
  const std::string l40(40, 'y');
  const std::string l130(130, 'z');
  // Forty is a fill length, not a limit: 4 + 6 + 1 = 11 leaves 29 dashes, 35 characters with the
  // space reach 40 exactly, and 40 characters give a title of 44 with no space after. Only the
  // 130-character label is cut, at 4 + 122 = 126.
  const struct {
    std::string label;
    std::string title;
  } cases[] = {{"abcdef", "--- abcdef " + std::string(29, '-')},
               {l35, "--- " + l35 + " "},
               {l40, "--- " + l40},
               {l130, "--- " + l130.substr(0, 122)}};
  for (const auto& c : cases) {
    direzi::MenuList list;
    direzi::MenuDelimiter heading(c.label.c_str());
    list.push_back(heading);
    direzi::MenuRequest req(list, Coord2D(0, 0));
    EXPECT_EQ(send(req), 0);
    const auto runs = platform::cocoa::take_menu_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].items[0].title, c.title) << c.label.size();
  }
}

struct EditCase {
  const char* typed;
  // 0 means no key but a press elsewhere in the window. As 0 is also the virtual key code of A,
  // that key cannot serve as an ending here.
  unsigned short end_key;
  bool validated;
  const char* text;
};

class WindowCocoaEditTest : public WindowCocoaTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(WindowCocoaEditTest, TheLineEditorEndsAsItsKeySays) {
  const EditCase& c = GetParam();
  open();
  direzi::TextInputRequest req(static_cast<direzi::CtrlGroupNodeInterface&>(probe), "-12.0", Rect(98, 37, 158, 51), "");
  ASSERT_EQ(send(req), 0);
  NSTextView* tv = dynamic_cast<direzi::TextLineEditorCocoa*>(win->use_text_line_editor())->use_text_view();
  EXPECT_EQ(tv->superview(), win->ns_view());
  EXPECT_EQ(tv->frame().origin.x, 98);
  EXPECT_EQ(tv->frame().size.height, 14);
  // All five characters of "-12.0" are selected at the start, so the typing that follows replaces
  // them.
  EXPECT_EQ(tv->selectedRange().length, 5u);
  platform::cocoa::type_text(*ns_win, c.typed);
  if (c.end_key != 0) {
    platform::cocoa::press_key(*ns_win, c.end_key);
  } else {
    platform::cocoa::click_at(*ns_win, 10, 10);  // a press elsewhere cancels
  }
  // Exactly one message: the end of an edit must not be reported a second time.
  ASSERT_EQ(probe.finished.size(), 1u);
  EXPECT_EQ(probe.finished[0].is_validated(), c.validated);
  EXPECT_EQ(probe.finished[0].get_text(), c.text);
  EXPECT_EQ(tv->superview(), nullptr);
  EXPECT_FALSE(win->use_text_line_editor()->is_running());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowCocoaEditTest,
    ::testing::Values(EditCase{"12.5", kVK_Return, true, "12.5"}, EditCase{"12.5", kVK_Tab, true, "12.5"},
                      EditCase{"7", kVK_ANSI_KeypadEnter, true, "7"}, EditCase{"12.5", kVK_Escape, false, "-12.0"},
                      EditCase{"12.5", 0, false, "-12.0"},
                      // Not readable in Mac OS Roman: the edit ends not validated.
                      EditCase{"\xE4\xB8\xAD", kVK_Return, false, "-12.0"}));

TEST_F(WindowCocoaTest, ClosingAndDestroyingTakeTheViewOutOfTheHostsView) {
  open();
  win->close();
  EXPECT_TRUE(host_view->zw_subviews().empty());
  EXPECT_EQ(win->ns_view(), nullptr);
  open();
  EXPECT_EQ(host_view->zw_subviews().size(), 1u);
  delete win;  // still open
  // TearDown deletes win again; on a null pointer that does nothing.
  win = nullptr;
  EXPECT_TRUE(host_view->zw_subviews().empty());
  // A bare instance initialised with initWithFrame: has no window and ignores events.
  NSView* bare = direzi::DynObjcPluginView::use_instance().create_instance();
  // objc_msgSend has to be called through a pointer of the method's exact type for the CGRect to
  // be passed correctly, and the result is kept because an init method may return another object.
  bare = reinterpret_cast<NSView* (*)(id, SEL, CGRect)>(&objc_msgSend)(bare, sel_registerName("initWithFrame:"),
                                                                      CGRectMake(0, 0, 50, 50));
  host_view->addSubview(bare);
  // The superview retains the view, so it stays valid below after this gives up the creating
  // reference.
  bare->release();
  platform::cocoa::click_at(*ns_win, 5, 5);
  platform::cocoa::msg_send<void>(bare, "fireTimer:", static_cast<id>(nullptr));
  bare->setNeedsDisplay(YES);
  ns_win->display();
  EXPECT_TRUE(probe.clicks.empty());
}

}  // namespace
