// The standard edition's editor in the process, on the built bundle, open on the effect pane
// with a playing instrument and a modulated parameter selected: a full redraw of the 607 by 631
// window, and one fast tick (the 1/30 s timer's clients: twelve key LEDs and the keyboard, the
// four band rails; the three scopes' refresh) with the redraw of what it changed. The audio
// between ticks is rendered outside the timing.

#include <benchmark/benchmark.h>

#include "../BenchInTempHome.h"

#include <cstdlib>

#include <FBTessalyGuiData.h>
#include "SynqUnit.h"
#include "direzi/Rect.h"
#include "direzi/SetTimer.h"
#include "direzi/TimerMultiClient.h"
#include "direzi/WindowInterface.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FullFbtParamBase.h"

namespace {

struct Editor {
  Editor() {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    ok = u.init() == 0 && u.gui().is_built();
    pool = NSAutoreleasePool::alloc()->init();
    win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 600, 607, 631), 0, 2, NO);
    view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 607, 631));
    win->contentView()->addSubview(view);
    view->release();
    ok = ok && u.gui().open(view) == 0;
    if (!ok) return;
    FBTessalyGuiData& d = u.gui().use_data();
    u.gui().use_pane_mgr().show_pane(2);
    // A modulated cutoff of band 1 for the scopes, a chord for the meters and LEDs.
    const int cutoff = 652 + 15;
    param = u.dsp().get_fbt_param(&u.dsp().get_param_ref(cutoff));
    AudioUnitSetParameter(u.au(), cutoff + 2, kAudioUnitScope_Global, 0, 1.0f, 0);
    if (param != nullptr) d._oscillo_mgr.select(param);
    for (int n : {48, 55, 60, 64}) MusicDeviceMIDIEvent(u.au(), 0x90, UInt32(n), 110, 0);
    win->display();
  }
  ~Editor() {
    if (param != nullptr) u.gui().use_data()._oscillo_mgr.unselect(param);
    u.gui().close();
    win->release();
    pool->drain();
    zolt_test_clock_release();
  }
  synqtest::SynqUnit u;
  bool ok = false;
  FullFbtParamBase* param = nullptr;
  NSAutoreleasePool* pool = nullptr;
  NSWindow* win = nullptr;
  NSView* view = nullptr;
};

void BM_StdFullRedraw(benchmark::State& state) {
  Editor e;
  if (!e.ok) {
    state.SkipWithError("the editor did not open");
    return;
  }
  direzi::WindowInterface& win = *e.u.gui().use_window();
  for (auto _ : state) win.split_redraw(direzi::Rect(0, 0, 607, 631));
}
BENCHMARK(BM_StdFullRedraw)->Unit(benchmark::kMillisecond);

void BM_StdFastTick(benchmark::State& state) {
  Editor e;
  if (!e.ok) {
    state.SkipWithError("the editor did not open");
    return;
  }
  FBTessalyGuiData& d = e.u.gui().use_data();
  direzi::Notify tick(0, 0);
  int b = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.u.render(1470, 490, false);  // a tick's worth of audio at 44.1 kHz
    if (++b % 30 == 0) MusicDeviceMIDIEvent(e.u.au(), 0x90, UInt32(40 + b % 40), 100, 0);
    state.ResumeTiming();
    d._timer_multi_client_fast.send_message(tick);
    d._oscillo_mgr.send_message(tick);
    e.win->display();
  }
}
BENCHMARK(BM_StdFastTick)->Unit(benchmark::kMicrosecond);

}  // namespace

// The editor writes its expert level into the key store: a temporary home keeps it there.
int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_synquell_gui_std"); }
