#pragma once
// The standard edition's editor over the DSP rig on the edition's built bundle (skin, factory
// bank), opened in an offscreen window of the edition's size on the test clock (../StdEditorRig.h),
// with the picture comparisons of the pane tests.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../StdEditorRig.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"

namespace stdpanes {

using stdtest::WIN_H;
using stdtest::WIN_W;

// The rig opened in a host window.
class StdEditor : public stdtest::StdOpenEditor<guitest::GuiRig> {
protected:
  // The window's pixels, 0xAARRGGBB row by row, through a PNG file.
  std::vector<uint32_t> shot(const char* name = "std_panes.png") {
    return win->shot(zolt::test::temp_home() + "/" + name);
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

private:
  double _loop_clock = 0;
};

}  // namespace stdpanes
