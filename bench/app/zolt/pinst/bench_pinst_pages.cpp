// The installer's pages on the offscreen window server, drawn by the video thread on Mesa
// (llvmpipe) in step mode, as the installer-pages test runs them. Each page case runs a small
// boot script that loads the page scripts from the bundle's Resources, opens the installer's
// window and shows that one page; once the page waits for a click, 300 frames are stepped and
// timed one by one ("mean_ms", "worst_ms"), then Continue is clicked and the script ends.
// "StartToFirstFrame" times the start: the video thread, the engine, the window and the welcome
// page built, until the first frame stepped after the page is up has been drawn; its first
// repetition is the process's cold start. A stepped frame draws what changed: on a page at rest
// that is little, the progress page's bar glows; each page's "_full" case marks the whole window
// for redrawing at every frame (as an exposure does), the cost of drawing the page.
#include "zolt/task/Clock.h"
#include "zolt/zdbg/LogMgr.h"

#include "../../../../test/app/zolt/pinst/PageSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

namespace drv = platform::carbon;
using clock_type = std::chrono::steady_clock;
using zolt::pinst::test::PageSession;

constexpr int nbr_frames = 300;
// The Continue button of the button bar (window content coordinates).
constexpr double next_x = 572;
constexpr double next_y = 392;

int quiet_log(int /*cmd*/, void* /*data_ptr*/) { return 0; }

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

// The page's session; it ends with Continue clicked (once more if the first click is not taken).
class Session : public PageSession {
public:
  ~Session() override {
    // The window's release waits for a frame on the main thread: frames go on meanwhile.
    with_ticker([this] {
      for (int i = 0; i < 2 && _thread.joinable() && !_done_flag.load() && _engine_uptr->is_waiting_signal(); ++i) {
        const WindowRef w = window();
        if (w != nullptr) {
          drv::move_mouse_to(w, next_x, next_y);
          drv::press_mouse(w, kEventMouseButtonPrimary);
          drv::release_mouse(w, kEventMouseButtonPrimary);
        }
        serve_until([this] { return !_engine_uptr->is_waiting_signal(); }, 3);
      }
    });
    if (!end_script(10)) {
      std::fprintf(stderr, "the page's script did not end: the engine goes first\n");
    }
  }
  // One frame stepped (requests served first), in milliseconds.
  double timed_frame() {
    _main.pump();
    const auto t0 = clock_type::now();
    frame();
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
  }
};

// full_flag: every frame redraws the whole window, as after an exposure; else a frame draws what
// changed.
void PageFrames(benchmark::State& state, const std::string& page, bool full_flag) {
  for (auto _ : state) {
    Session session;
    session.start_boot(page_script(page));
    if (!session.await_signal_wait()) {
      state.SkipWithError("the page never came up");
      break;
    }
    session.set_full_redraw(full_flag);
    double sum = 0;
    double worst = 0;
    for (int i = 0; i < nbr_frames; ++i) {
      const double ms = session.timed_frame();
      sum += ms;
      worst = std::max(worst, ms);
    }
    // Before Continue: the window goes with the page.
    session.set_full_redraw(false);
    state.SetIterationTime(sum / 1000.0);
    state.counters["mean_ms"] = sum / nbr_frames;
    state.counters["worst_ms"] = worst;
  }
}

void StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = clock_type::now();
    Session session;
    session.start_boot(page_script("welcome"));
    if (!session.await_signal_wait()) {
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
  BENCHMARK_CAPTURE(PageFrames, name, std::string(#name), false)                               \
    ->Iterations(1)                                                                            \
    ->UseManualTime()                                                                          \
    ->Unit(benchmark::kMillisecond);                                                           \
  BENCHMARK_CAPTURE(PageFrames, name##_full, std::string(#name), true)                         \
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
  zolt::pinst::test::register_main_thread_fonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zolt::pinst::test::release_fonts();
  // The run-time clock thread ends before the singletons go, as the installer's main does.
  zolt::task::Clock::use_instance().release();
  zolt::task::Clock::use_instance().wait_for_death(5.0);
  return 0;
}
