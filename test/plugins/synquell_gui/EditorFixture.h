// The instrument with its editor open in an offscreen window of the editor's size (either
// edition's), on the test clock.
#pragma once

#include <gtest/gtest.h>

#include "SynqUnit.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"

namespace synqtest {

// Builds an initialised instrument and a window sized by its GUI for each test, but leaves the
// editor shut until the test calls open(). advance() then moves the test clock, pumps the event
// loop and redraws, in that order, so the handlers have run at the new time before the window is
// drawn again.
class EditorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    ASSERT_EQ(u.init(), 0);
    pool = NSAutoreleasePool::alloc()->init();
    platform::cocoa::reset_mouse_buttons();
    int w = 0;
    int h = 0;
    u.gui().get_window_size(w, h);
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 600, w, h), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
    ns_win->contentView()->addSubview(host_view);
    // The superview holds its own reference, so host_view stays valid until the window goes.
    host_view->release();
  }
  void TearDown() override {
    u.gui().close();
    ns_win->release();
    pool->drain();
    zolt_test_clock_release();
  }
  int open() {
    const int r = u.gui().open(host_view);
    ns_win->display();
    return r;
  }
  void advance(double s) {
    zolt_test_clock_advance(uint64_t(s * 1e9));
    pump(s);
    ns_win->display();
  }

  SynqUnit u;
  NSAutoreleasePool* pool = nullptr;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
};

}  // namespace synqtest
