// The installer's pages on the offscreen window server, drawn by the video thread on Mesa
// (llvmpipe) in step mode, as the installer-pages test runs them. Each page case runs a small
// boot script that loads the page scripts from the bundle's Resources, opens the installer's
// window and shows that one page; once the page waits for a click, 300 frames are stepped and
// timed one by one ("mean_ms", "worst_ms"), then Continue is clicked and the script ends.
// "StartToFirstFrame" times the start: the video thread, the engine, the window and the welcome
// page built, until the first frame stepped after the page is up has been drawn; its first
// repetition is the process's cold start. A stepped frame draws what changed: on a page at rest
// that is little, the progress page's bar glows.
#include "zolt/kival/Clock.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/freetype/FTLibrary.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/pinst/WidgetWindow.h"
#include "zolt/task/Clock.h"
#include "zolt/zdbg/LogMgr.h"

#include "../../../../test/lib/zolt/kival/TestFrames.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/corevideo/CoreVideo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace drv = platform::carbon;
using clock_type = std::chrono::steady_clock;

constexpr int nbr_frames = 300;
// The Continue button of the button bar (window content coordinates).
constexpr double next_x = 572;
constexpr double next_y = 392;

int quiet_log(int /*cmd*/, void* /*data_ptr*/) { return 0; }

// Registers the video thread for fonts when it joins the clock, as the application does.
class VideoThreadFonts : public zolt::kival::ClockListener {
public:
  void init(double /*time*/) override {
    zolt::kival::FontManager::use_instance().register_video_thread();
    zolt::kival::FTLibrary::use_instance().register_video_thread();
  }
  void tick(double /*time*/) override {}
};

// A boot script showing one page, with a payload of the eight products in both forms (the
// progress page installs none of them: nothing is chosen there).
std::string page_script(const std::string& page) {
  return "var PAYLOAD = [];\n"
         "['Synquell', 'Grindace', 'Fourbrine', 'Clawmere', 'Sanguel', 'Tapfellows', 'Driftling', 'Gaspwell']"
         ".forEach(function (n) {\n"
         "  PAYLOAD.push({ product: n, form: 'au', pack: n + '_au', bundle: n + '.component', files: [] });\n"
         "  PAYLOAD.push({ product: n, form: 'vst2', pack: n + '_vst2', bundle: n + '.vst', files: [] });\n"
         "});\n"
         "zolt.execute_js('rsrc://page_common.js');\n"
         "zolt.execute_js('rsrc://page_" + page + ".js');\n"
         "var state = { products: products_of(PAYLOAD), chosen: {}, result: null,\n"
         "              destination: { au: AUDIO_PLUGINS + '/Components', vst2: AUDIO_PLUGINS + '/VST' } };\n"
         "if ('" + page + "' !== 'progress') {\n"
         "  for (var i = 0; i < PAYLOAD.length; ++i) { state.chosen[PAYLOAD[i].pack] = true; }\n"
         "}\n"
         "var shell = open_shell();\n"
         "page_" + page + "(shell, state);\n"
         "close_shell(shell);\n";
}

// The video thread in step mode, the engine, and the page's script on a thread of its own.
class Session {
public:
  Session() {
    platform::cocoa::clear_stand_in();
    zolt_cv_set_step_mode(true);
    _vt.run();
    with_frames([this] {
      zolt::kivak::TransactionMaster::use_instance();
      zolt::kivak::Animator::use_instance().init();
      zolt::kival::Clock::use_instance().add(_fonts, 0);
    });
    _engine_uptr = std::make_unique<zolt::pinst::Engine>();
  }
  ~Session() {
    // The window's release waits for a frame on the main thread: frames go on meanwhile, until
    // the engine is gone.
    std::atomic<bool> ticking { true };
    std::thread ticker([&] {
      while (ticking.load()) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    finish();
    _engine_uptr.reset();
    if (_thread.joinable()) {
      _thread.join();
    }
    _main.pump();
    ticking.store(false);
    ticker.join();
    with_frames([this] {
      zolt::kivak::Animator::use_instance().restore();
      zolt::kival::Clock::use_instance().remove(_fonts);
    });
    _vt.stop();
    _main.pump();
    zolt_cv_set_step_mode(false);
    drv::reset_driver();
    platform::cocoa::clear_stand_in();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void frame() {
    _vt.request_vbr();
    _vt.wait_vbr();
  }
  void start(const std::string& script) {
    _thread = std::thread([this, script] {
      zolt::pinst::V8Wrapper::use_instance().run_boot(script);
      _done_flag.store(true);
    });
  }
  // Serves the script's requests, with frames, until the condition holds or the script ended.
  bool serve_until(const std::function<bool()>& cond, int seconds = 60) {
    const auto t0 = clock_type::now();
    while (clock_type::now() - t0 < std::chrono::seconds(seconds)) {
      const bool done_flag = _done_flag.load();
      _main.pump();
      if (cond() || done_flag) {
        return cond();
      }
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool await_page() {
    return serve_until([this] { return _engine_uptr->is_waiting_signal(); });
  }
  // One frame stepped (requests served first), in milliseconds.
  double timed_frame() {
    _main.pump();
    const auto t0 = clock_type::now();
    frame();
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
  }
  // Continue clicked (once more if the first click is not taken), then the script's end.
  void finish() {
    if (!_thread.joinable()) {
      return;
    }
    for (int i = 0; i < 2 && !_done_flag.load() && _engine_uptr->is_waiting_signal(); ++i) {
      const WindowRef w = window();
      if (w != nullptr) {
        drv::move_mouse_to(w, next_x, next_y);
        drv::press_mouse(w, kEventMouseButtonPrimary);
        drv::release_mouse(w, kEventMouseButtonPrimary);
      }
      serve_until([this] { return !_engine_uptr->is_waiting_signal(); }, 3);
    }
    if (!serve_until([this] { return _done_flag.load(); }, 10)) {
      std::fprintf(stderr, "the page's script did not end: the engine goes first\n");
    }
  }

private:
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
  WindowRef window() const {
    zolt::pinst::WidgetWindow* const w = _engine_uptr->get_current_window();
    return w == nullptr ? nullptr : w->get_system_window()->get_system_window();
  }

  zolt::kival::test::MainLoopFixture _main;
  VideoThreadFonts _fonts;
  zolt::kival::VideoThread& _vt = zolt::kival::VideoThread::use_instance();
  std::unique_ptr<zolt::pinst::Engine> _engine_uptr;
  std::thread _thread;
  std::atomic<bool> _done_flag { false };
};

void PageFrames(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    Session session;
    session.start(page_script(page));
    if (!session.await_page()) {
      state.SkipWithError("the page never came up");
      break;
    }
    double sum = 0;
    double worst = 0;
    for (int i = 0; i < nbr_frames; ++i) {
      const double ms = session.timed_frame();
      sum += ms;
      worst = std::max(worst, ms);
    }
    state.SetIterationTime(sum / 1000.0);
    state.counters["mean_ms"] = sum / nbr_frames;
    state.counters["worst_ms"] = worst;
  }
}

void StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = clock_type::now();
    Session session;
    session.start(page_script("welcome"));
    if (!session.await_page()) {
      state.SkipWithError("the page never came up");
      break;
    }
    session.timed_frame();
    const double s = std::chrono::duration<double>(clock_type::now() - t0).count();
    state.SetIterationTime(s);
    state.counters["start_ms"] = s * 1000.0;
  }
}

}  // namespace

// First, so that its first repetition is a cold start (V8 and Mesa set up for the first time).
BENCHMARK(StartToFirstFrame)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
#define ZOLT_PAGE_BENCH(name)                                                                  \
  BENCHMARK_CAPTURE(PageFrames, name, std::string(#name))                                      \
    ->Iterations(1)                                                                            \
    ->UseManualTime()                                                                          \
    ->Unit(benchmark::kMillisecond)
ZOLT_PAGE_BENCH(welcome);
ZOLT_PAGE_BENCH(licence);
ZOLT_PAGE_BENCH(products);
ZOLT_PAGE_BENCH(destination);
ZOLT_PAGE_BENCH(progress);
ZOLT_PAGE_BENCH(finish);

int main(int argc, char** argv) {
  zolt::zdbg::LogMgr::create_as_plugin("pinst bench", &quiet_log);
  zolt::kival::FontManager::use_instance().register_user_input_thread();
  zolt::kival::FTLibrary::use_instance().register_user_input_thread();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zolt::kival::FontManager::use_instance().release_all();
  zolt::kival::FTLibrary::use_instance().unregister_video_thread();
  zolt::kival::FTLibrary::use_instance().unregister_user_input_thread();
  // The run-time clock thread ends before the singletons go, as the installer's main does.
  zolt::task::Clock::use_instance().release();
  zolt::task::Clock::use_instance().wait_for_death(5.0);
  return 0;
}
