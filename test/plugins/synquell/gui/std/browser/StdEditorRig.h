#pragma once
// The standard edition's editor built over the DSP rig as the adapter builds it, on the
// edition's bundle, with a host bridge that names a plug-in folder of the test's choice and a
// browser folder stored in the preferences before the build when the test gives one. It opens in an offscreen
// window of the editor's size on the test clock, where the test clicks and reads pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BrowserPresetMgr.h>
#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>
#include <FbtGuiLayout.h>
#include <GuiPane.h>

#include "../StdEditorRig.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace stdtest {

// The test clock at its start and the host window, made before the editor.
struct StdEditorStart {
  static constexpr double T0 = 1000.0;
  StdEditorStart() {
    zolt_test_clock_set(std::uint64_t(T0 * 1e9 + 0.5));
    platform::cocoa::reset_mouse_buttons();
    win.emplace(100, 700);
  }
  std::optional<StdWindow> win;
};

class StdEditorRig : private StdEditorStart, public guitest::GuiRig {
public:
  static constexpr int W = WIN_W;
  static constexpr int H = WIN_H;
  using StdEditorStart::T0;

  explicit StdEditorRig(const std::string& plugin_dir = "", const std::string& stored_root = "")
      : GuiRig(plugin_dir, [&stored_root](GuiRig& rig) {
          // A folder kept from an earlier editor, where the browser's build reads it.
          if (!stored_root.empty()) {
            sys::PersistentKeyList(rig.dsp.get_pref_path(), true).set_key(BrowserPresetMgr::_browser_path_key_0, stored_root);
          }
        }),
        ns_win(win->ns_win),
        host_view(win->host_view) {}
  ~StdEditorRig() {
    gui.close();
    win.reset();
    zolt_test_clock_release();
  }

  GuiPane& pane() { return gui.use_gui_pane(); }
  direzi::CtrlGroupItem& group(int index) { return gui.use_gui_layout().use_cgi(index); }

  void open() {
    ASSERT_EQ(gui.open(host_view), 0);
    ns_win->display();
  }
  void set_clock(double t) {
    now = t;
    zolt_test_clock_set(std::uint64_t(t * 1e9 + 0.5));
  }
  // The clock moves on by dt and the run loop is pumped then.
  void pump(double dt) {
    set_clock(now + dt);
    zolt_event_loop_pump(now);
    ns_win->display();
  }
  void move_to(double x, double y) { platform::cocoa::move_mouse_to(*ns_win, x, y); }
  void press() {
    platform::cocoa::press_mouse(*ns_win, platform::cocoa::MouseButton::LEFT, 0, 1);
    zolt_event_loop_pump(now);
  }
  void release() { platform::cocoa::release_mouse(*ns_win, platform::cocoa::MouseButton::LEFT); }
  void click(int x, int y) {
    move_to(x, y);
    press();
    release();
    ns_win->display();
  }
  // The window's pixels (0xRRGGBB) in a rectangle, row by row.
  std::vector<std::uint32_t> grab(int left, int top, int right, int bottom) {
    ns_win->display();
    std::vector<std::uint32_t> pix;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) pix.push_back(ns_win->zw_pixel(x, y) & 0xFFFFFF);
    }
    return pix;
  }

  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
  double now = T0;
};

}  // namespace stdtest
