#pragma once
// The standard edition's editor (the GUI rig built over the DSP rig on the edition's bundle) and
// the offscreen host window it opens in, of the edition's size, whose pixels the tests read back
// from PNG files.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../GuiRig.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"

namespace stdtest {

constexpr int WIN_W = 607;
constexpr int WIN_H = 631;

// A host window of the editor's size with the host's view in it, the view's top-left corner at
// (left, top) on the screen.
class StdWindow {
public:
  explicit StdWindow(double left = 100, double top = 600)
      : ns_win(NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(left, top, WIN_W, WIN_H), 0, 2,
                                                                             NO)),
        host_view(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, WIN_W, WIN_H))) {
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
  }
  ~StdWindow() { ns_win->release(); }
  StdWindow(const StdWindow&) = delete;
  StdWindow& operator=(const StdWindow&) = delete;

  // The window's pixels, 0xAARRGGBB row by row, through a PNG file written at path.
  std::vector<std::uint32_t> shot(const std::string& path) {
    ns_win->display();
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, path, err)) << err;
    std::vector<std::uint32_t> pix;
    int w = 0;
    int h = 0;
    EXPECT_TRUE(platform::cocoa::read_png(path, pix, w, h, err)) << err;
    EXPECT_EQ(w, WIN_W);
    EXPECT_EQ(h, WIN_H);
    return pix;
  }

  NSWindow* ns_win;
  NSView* host_view;
};

// A test with the rig's editor open in a host window on the test clock; with an own pool, the test
// also holds an autorelease pool of its own while the editor is open, as a host's event loop does.
template <class Rig>
class StdOpenEditor : public ::testing::Test {
protected:
  explicit StdOpenEditor(bool own_pool = false) : _own_pool(own_pool) {}
  void SetUp() override {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    ASSERT_TRUE(rig.ok);
    if (_own_pool) pool = NSAutoreleasePool::alloc()->init();
    platform::cocoa::reset_mouse_buttons();
    win.emplace();
    ns_win = win->ns_win;
    host_view = win->host_view;
    ASSERT_EQ(rig.gui.open(host_view), 0);
    ns_win->display();
  }
  void TearDown() override {
    rig.gui.close();
    win.reset();
    if (pool != nullptr) pool->drain();
    zolt_test_clock_release();
  }

  Rig rig;
  NSAutoreleasePool* pool = nullptr;
  std::optional<StdWindow> win;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;

private:
  const bool _own_pool;
};

}  // namespace stdtest
