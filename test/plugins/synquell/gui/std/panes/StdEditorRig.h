#pragma once
// The standard edition's editor over the DSP rig on the edition's built bundle (skin, factory
// bank), opened in an offscreen window of the edition's size on the test clock. Its pictures are
// read back from PNG files.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../GuiRig.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"

namespace stdpanes {

constexpr int WIN_W = 607;
constexpr int WIN_H = 631;

// The editor built as the adapter builds it, in a window of the edition's size.
class StdGuiRig : public guitest::DspRig {
public:
  StdGuiRig() {
    if (!ok) return;
    gui.set_host(*new guitest::GuiHost(*host));  // owned by the GUI object
    gui.set_dsp(dsp);
    gui.set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(WIN_W, WIN_H)));
    ok = gui.init() == 0;
    if (ok) gui.set_default_state();
  }
  FBTessalyGuiData& data() { return gui.use_data(); }

  sys::LocalAutoreleasePool pool;  // drained after the editor is gone
  FBTessalyGui gui;
};

// The rig opened in a host window.
class StdEditor : public ::testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    ASSERT_TRUE(rig.ok);
    platform::cocoa::reset_mouse_buttons();
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 600, WIN_W, WIN_H), 0, 2,
                                                                           NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, WIN_W, WIN_H));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    ASSERT_EQ(rig.gui.open(host_view), 0);
    ns_win->display();
  }
  void TearDown() override {
    rig.gui.close();
    ns_win->release();
    zolt_test_clock_release();
  }

  // The window's pixels, 0xAARRGGBB row by row, through a PNG file.
  std::vector<uint32_t> shot(const char* name = "std_panes.png") {
    ns_win->display();
    const std::string path = zolt::test::temp_home() + "/" + name;
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, path, err)) << err;
    std::vector<uint32_t> pix;
    int w = 0;
    int h = 0;
    EXPECT_TRUE(platform::cocoa::read_png(path, pix, w, h, err)) << err;
    EXPECT_EQ(w, WIN_W);
    EXPECT_EQ(h, WIN_H);
    return pix;
  }
  // Summed colour difference of two pictures inside the rectangle (window pixels).
  static long diff_in(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int l, int t, int r, int btm) {
    long sum = 0;
    for (int y = std::max(t, 0); y < std::min(btm, WIN_H); ++y) {
      for (int x = std::max(l, 0); x < std::min(r, WIN_W); ++x) {
        const uint32_t p = a[size_t(y) * WIN_W + size_t(x)];
        const uint32_t q = b[size_t(y) * WIN_W + size_t(x)];
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
      }
    }
    return sum;
  }
  // The smallest rectangle holding every pixel that differs inside the given one, as text.
  static std::string diff_box(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int l, int t, int r,
                              int btm) {
    int x0 = WIN_W, y0 = WIN_H, x1 = -1, y1 = -1;
    for (int y = t; y < btm; ++y) {
      for (int x = l; x < r; ++x) {
        if (((a[size_t(y) * WIN_W + size_t(x)] ^ b[size_t(y) * WIN_W + size_t(x)]) & 0xFFFFFF) == 0) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    return x1 < 0 ? "none" : std::to_string(x0) + "," + std::to_string(y0) + " - " + std::to_string(x1) + "," + std::to_string(y1);
  }
  // The test clock and the main event loop (the editor's timers) moved on, then a display pass.
  void advance(double s) {
    zolt_test_clock_advance(uint64_t(s * 1e9));
    _loop_clock += s;
    zolt_event_loop_pump(_loop_clock);
    ns_win->display();
  }
  // Whether the editor's view has areas marked for the next display pass.
  bool has_marks() const { return !host_view->zw_subviews().at(0)->zw_dirty_rects().empty(); }

  StdGuiRig rig;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;

private:
  double _loop_clock = 0;
};

}  // namespace stdpanes
