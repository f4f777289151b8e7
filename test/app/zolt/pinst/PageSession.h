// The installer's pages as the page test and the page benchmark run them: the video thread in
// step mode on the offscreen window server (frames stepped from here), the animator and the
// fonts, an engine whose requests the main thread serves, and a boot script on a thread of its
// own.
#pragma once

#include "MainThreadFonts.h"
#include "ScriptThread.h"

#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/WidgetWindow.h"

#include "../../../lib/zolt/kival/TestFrames.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/corevideo/CoreVideo.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace zolt::pinst::test {

// While a view is set, marks all of it for redrawing at every frame (the clock ticks before the
// views draw).
class FullRedraw : public kival::ClockListener {
public:
  void init(double /*time*/) override {}
  void tick(double /*time*/) override {
    if (kival::View* const view_ptr = _view_ptr.load()) {
      view_ptr->invalidate(kiva::Rect(0, 0, 1e6f, 1e6f));
    }
  }
  std::atomic<kival::View*> _view_ptr { nullptr };
};

class PageSession : public ScriptThread {
public:
  PageSession() {
    platform::cocoa::clear_stand_in();
    zolt_cv_set_step_mode(true);
    _vt.run();
    with_frames([this] {
      kivak::TransactionMaster::use_instance();
      kivak::Animator::use_instance().init();
      kival::Clock::use_instance().add(_fonts, 0);
      kival::Clock::use_instance().add(_redraw, 0);
    });
    _engine_uptr = std::make_unique<Engine>();
  }
  virtual ~PageSession() {
    end_script(60);
    _redraw._view_ptr.store(nullptr);
    // The window's release waits for a frame on the main thread: frames go on meanwhile.
    with_ticker([this] {
      _engine_uptr.reset();
      _main.pump();
    });
    with_frames([this] {
      kivak::Animator::use_instance().restore();
      kival::Clock::use_instance().remove(_redraw);
      kival::Clock::use_instance().remove(_fonts);
    });
    _vt.stop();
    _main.pump();
    zolt_cv_set_step_mode(false);
    platform::carbon::reset_driver();
    platform::cocoa::clear_stand_in();
  }
  PageSession(const PageSession&) = delete;
  PageSession& operator=(const PageSession&) = delete;

  void frame() {
    _vt.request_vbr();
    _vt.wait_vbr();
  }
  // Runs what waits for the video thread on a thread of its own while frames go on here.
  void with_frames(const std::function<void()>& fn) {
    std::atomic<bool> done { false };
    std::thread waiter([&] {
      fn();
      done = true;
    });
    while (!done) {
      frame();
    }
    waiter.join();
  }
  // Runs fn here while another thread makes frames.
  void with_ticker(const std::function<void()>& fn) {
    std::atomic<bool> ticking { true };
    std::thread ticker([&] {
      while (ticking.load()) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    fn();
    ticking.store(false);
    ticker.join();
  }

  // Serves the script's requests, with frames, until the condition holds or the script ended.
  bool serve_until(const std::function<bool()>& cond, int seconds = 60) { return ScriptThread::serve_until(cond, seconds); }
  // Waits for the script's end, with frames (the window's release waits for one); a script
  // that does not end goes with the engine. False then.
  bool end_script(int seconds) {
    if (!_thread.joinable()) {
      return true;
    }
    bool done_flag = false;
    with_ticker([&] { done_flag = serve_until([this] { return _done_flag.load(); }, seconds); });
    if (!done_flag) {
      _engine_uptr.reset();
    }
    _thread.join();
    on_pass();
    return done_flag;
  }
  // The page is up when the script waits for a click.
  bool await_signal_wait() {
    return serve_until([this] { return _engine_uptr->is_waiting_signal(); });
  }
  WindowRef window() const {
    WidgetWindow* const w = _engine_uptr->get_current_window();
    return w == nullptr ? nullptr : w->get_system_window()->get_system_window();
  }
  // Every later frame redraws the whole of the current window, or again only what changed. Set
  // between frames, and off before the window goes.
  void set_full_redraw(bool on_flag) {
    WidgetWindow* const w = _engine_uptr->get_current_window();
    _redraw._view_ptr.store(on_flag && w != nullptr ? &w->get_bundle_view()->use_view() : nullptr);
  }

protected:
  void serve_pass() override {
    _main.pump();
    frame();
    on_pass();
  }
  // After each pass of serving.
  virtual void on_pass() {}

  kival::test::MainLoopFixture _main;
  VideoThreadFonts _fonts;
  FullRedraw _redraw;
  kival::VideoThread& _vt = kival::VideoThread::use_instance();
  std::unique_ptr<Engine> _engine_uptr;
};

}  // namespace zolt::pinst::test
