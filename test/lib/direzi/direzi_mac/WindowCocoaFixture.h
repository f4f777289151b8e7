#pragma once
// A Cocoa window on the offscreen window server whose roots are a probe that records what it
// is sent: the fixture of the window tests of both toolkit revisions.

#include <gtest/gtest.h>

#include <vector>

#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/SPTreeNodeInterface.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

namespace zolt_test {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;
namespace cg = platform::coregraphics;

// Both roots of the window: records the down messages it gets, paints each tile (first row
// red, the others by the tile's position) and, when asked, captures the mouse on a press.
class Probe : public direzi::BackgroundNodeInterface, public direzi::CtrlGroupNodeInterface {
public:
  int do_send_message(direzi::MessageInterface& msg) override {
    if (auto* r = dynamic_cast<direzi::Redraw*>(&msg)) {
      tiles.push_back(r->get_dest_rect());
      direzi::RenderingBufferInterface& buf = r->get_rend_buf_ref();
      const Rect& d = r->get_dest_rect();
      for (int y = 0; y < d.get_h(); ++y) {
        for (int x = 0; x < d.get_w(); ++x) {
          buf.get_data_ptr()[y * buf.get_stride() + x] =
              y == 0 ? direzi::AlphaRGB(0, 0, 0xFF, 0) : direzi::AlphaRGB(uint8_t(d._y1), uint8_t(d._x1 >> 2), 0x10, 0);
        }
      }
      return 0;
    }
    if (auto* c = dynamic_cast<direzi::MouseClick*>(&msg)) {
      clicks.push_back(*c);
      if (capture_type >= 0 && c->get_state() != MouseMessage::MouseState_RELEASED) {
        direzi::MouseCapture cap(*static_cast<direzi::CtrlGroupNodeInterface*>(this),
                                 direzi::MouseCapture::TrackingType(capture_type));
        send_message(cap);
      }
      return 1;
    }
    if (auto* m = dynamic_cast<direzi::MouseMove*>(&msg)) moves.push_back(m->get_pos());
    if (auto* w = dynamic_cast<direzi::MouseWheelMove*>(&msg)) wheels.push_back(*w);
    if (auto* n = dynamic_cast<direzi::Notify*>(&msg)) ticks.push_back(n->get_id());
    if (auto* f = dynamic_cast<direzi::TextInputFinished*>(&msg)) finished.push_back(*f);
    return 0;
  }

  std::vector<Rect> tiles;
  std::vector<direzi::MouseClick> clicks;
  std::vector<Coord2D> moves;
  std::vector<direzi::MouseWheelMove> wheels;
  std::vector<int> ticks;
  std::vector<direzi::TextInputFinished> finished;
  int capture_type = -1;
};

class WindowCocoaTest : public ::testing::Test {
protected:
  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    cg::reset_cursor();
    platform::cocoa::reset_mouse_buttons();
    platform::cocoa::clear_stand_in();
    // A 600 x 300 window, top-left at (100, 100) of the 1440 x 900 display; the host's view fills it.
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 600, 300), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 600, 300));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    win = new direzi::WindowCocoa(Coord2D(100, 100));
    win->set_background_root(probe);
    win->set_ctrl_group_root(probe);
    win->set_size(Coord2D(600, 300));
  }
  void TearDown() override {
    delete win;
    ns_win->release();
    pool->drain();
  }
  void open() {
    ASSERT_EQ(win->open(host_view), 0);
    ns_win->display();
  }
  int send(direzi::MessageInterface& msg) { return win->send_message(msg); }

  NSAutoreleasePool* pool = nullptr;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
  direzi::WindowCocoa* win = nullptr;
  Probe probe;
};

}  // namespace zolt_test
