#pragma once
// An offscreen window for widget tests: a 600 x 300 Cocoa window whose host view holds the
// toolkit window, one control group for the widgets under test, a key store in a temporary
// home, and the test clock, which the run loop is pumped on.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "direzi/ApicFile.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/PersistentMouseSettings.h"
#include "direzi/PicDataFactory.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Picture.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "skingen/apic/ApicWriter.h"

namespace zolt_test {

// Records what a control tells its listeners.
class RecListener : public direzi::DefaultEventListener {
public:
  struct Change {
    double _val;
    int _priority;
  };
  double change_num_val_user(double val, int priority) override {
    _user_arr.push_back({val, priority});
    return val;
  }
  void send_custom_event(long id, void* data_ptr) override {
    _event_arr.push_back(id);
    _data_arr.push_back(data_ptr);
  }
  bool can_num_val_be_changed(int priority) override { return !_refuse_flag && priority >= 0; }

  std::vector<Change> _user_arr;
  std::vector<long> _event_arr;
  std::vector<void*> _data_arr;
  bool _refuse_flag = false;
};

// Pictures made in code, kept alive for the test.
class PicStore {
public:
  ~PicStore() {
    for (direzi::PicDataInterface* d : _data_arr) delete d;
  }
  // A solid opaque picture of one colour (0xRRGGBB).
  direzi::Picture solid(int w, int h, std::uint32_t rgb) {
    return make(skingen::make_opaque24(w, h, std::vector<std::uint32_t>(std::size_t(w * h), 0xFF000000u | rgb)));
  }
  // The same with alpha pixel data (fully opaque), which the alpha and rotated forms blend.
  direzi::Picture solid_alpha(int w, int h, std::uint32_t rgb) {
    return make(skingen::make_alpha24(w, h, std::vector<std::uint32_t>(std::size_t(w * h), 0xFF000000u | rgb)));
  }
  direzi::Picture make(const skingen::Bytes& apic) {
    _bytes_arr.push_back(std::make_unique<skingen::Bytes>(apic));
    const skingen::Bytes& b = *_bytes_arr.back();
    const direzi::ApicFile file(b.data(), std::int64_t(b.size()), "test");
    direzi::PicDataInterface* d = direzi::PicDataFactory::create_from(file, "test");
    _data_arr.push_back(d);
    direzi::Picture p;
    p.set_data(*d);
    return p;
  }

private:
  std::vector<std::unique_ptr<skingen::Bytes>> _bytes_arr;
  std::vector<direzi::PicDataInterface*> _data_arr;
};

class WidgetWindow : public ::testing::Test {
protected:
  static constexpr double T0 = 1000.0;

  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    platform::coregraphics::reset_cursor();
    platform::cocoa::reset_mouse_buttons();
    platform::cocoa::clear_stand_in();
    set_clock(T0);
    // The window's top-left at (100, 100) of the display.
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 600, 300), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 600, 300));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    win = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
    win->set_background_root(bkg);
    win->set_ctrl_group_root(ctrls);
    bkg.refresh_coord(direzi::Coord2D(0, 0));
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
    win->set_size(direzi::Coord2D(600, 300));
    store_mouse_behaviour(0);
  }
  void TearDown() override {
    if (win != nullptr) {
      win->close();
      delete win;
    }
    ns_win->release();
    pool->drain();
    zolt_test_clock_release();
    direzi::PersistentMouseSettings::get_instance().forget_mouse_behaviour();
  }

  void add(direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    ctrls.push_back(ctrl);
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
  }
  // A solid background for the whole window, so that alpha blends have a known ground.
  void set_background(std::uint32_t rgb) {
    direzi::Picture p = pics.solid(600, 300, rgb);
    bkg.set_picture(p);
  }
  void open() {
    ASSERT_EQ(win->open(host_view), 0);
    display();
  }
  void display() { ns_win->display(); }

  void set_clock(double t) {
    now = t;
    zolt_test_clock_set(std::uint64_t(t * 1e9 + 0.5));
  }
  // The clock moves on by dt and the run loop is pumped then (timers due fire).
  void pump(double dt) {
    set_clock(now + dt);
    zolt_event_loop_pump(now);
    display();
  }
  // Pumps in steps until the clock has moved by total.
  void pump_for(double total, double step) {
    const double end = now + total;
    while (now + step <= end + 1e-9) pump(step);
  }

  NSWindow& w() { return *ns_win; }
  void move_to(double x, double y) { platform::cocoa::move_mouse_to(w(), x, y); }
  void press(int count = 1) {
    platform::cocoa::press_mouse(w(), platform::cocoa::MouseButton::LEFT, 0, count);
    zolt_event_loop_pump(now);  // a new timer takes the present time as its start
  }
  void release() { platform::cocoa::release_mouse(w(), platform::cocoa::MouseButton::LEFT); }
  void drag(double dx, double dy) { platform::cocoa::move_mouse_by(w(), dx, dy); }
  void wheel(double dy) { platform::cocoa::scroll_wheel(w(), 0, dy); }
  std::uint32_t pixel(int x, int y) { return ns_win->zw_pixel(x, y); }

  // The mouse behaviour stored in the key store before the first drag.
  void store_mouse_behaviour(int b) {
    direzi::PersistentMouseSettings::get_instance().set_mouse_behaviour(
        direzi::PersistentMouseSettings::MouseBehaviour(b));
    direzi::PersistentMouseSettings::get_instance().forget_mouse_behaviour();
  }

  NSAutoreleasePool* pool = nullptr;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
  direzi::WindowCocoa* win = nullptr;
  direzi::BackgroundItem bkg;
  direzi::CtrlGroupItem ctrls;
  PicStore pics;
  double now = T0;
};

}  // namespace zolt_test
