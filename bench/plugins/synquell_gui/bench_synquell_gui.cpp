// The instrument's editor in the process, on the built bundle: opening it (every one of the
// 1216 meta-controls refreshed from its parameter; those the editor leaves unbound get a knob
// here), a full redraw of the 965 by 565 window, and one host change reaching its control.

#include <benchmark/benchmark.h>

#include "../BenchInTempHome.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "../../../test/plugins/synquell_gui/SynqUnit.h"
#include "direzi/Knob.h"
#include "direzi/Rect.h"
#include "direzi/WindowInterface.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"

namespace {

struct Editor {
  Editor() {
    ok = u.init() == 0 && u.gui().is_built();
    pool = NSAutoreleasePool::alloc()->init();
    win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 600, 965, 565), 0, 2, NO);
    view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 965, 565));
    win->contentView()->addSubview(view);
    view->release();
    FBTessalyGui& gui = u.gui();
    rezi::MetaControlList& mcl = gui.use_mcl();
    for (std::uint64_t i = 0; i < mcl.size(); ++i) {
      if (mcl[i].is_connected()) continue;
      auto& k = extra.emplace_back(std::make_unique<Bound>());
      k->listener.set_meta_list(mcl);
      k->listener.set_host(*gui.get_host());
      k->listener.associate_param(int(i), gui.get_dsp()->get_param_ref(int(i)));
      mcl[i].connect(k->knob, k->listener);
    }
  }
  ~Editor() {
    u.gui().close();
    win->release();
    pool->drain();
  }
  struct Bound {
    direzi::Knob knob;
    rezi::ListenerBase listener;
  };
  synqtest::SynqUnit u;
  bool ok = false;
  NSAutoreleasePool* pool = nullptr;
  NSWindow* win = nullptr;
  NSView* view = nullptr;
  std::vector<std::unique_ptr<Bound>> extra;
};

void BM_Open(benchmark::State& state) {
  Editor e;
  if (!e.ok) {
    state.SkipWithError("the editor was not built");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.u.gui().open(e.view));
    state.PauseTiming();
    e.u.gui().close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
  Editor e;
  if (!e.ok || e.u.gui().open(e.view) != 0) {
    state.SkipWithError("the editor did not open");
    return;
  }
  direzi::WindowInterface& win = *e.u.gui().use_window();
  for (auto _ : state) win.split_redraw(direzi::Rect(0, 0, 965, 565));
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_HostChangeReachesItsControl(benchmark::State& state) {
  Editor e;
  if (!e.ok || e.u.gui().open(e.view) != 0) {
    state.SkipWithError("the editor did not open");
    return;
  }
  const direzi::ControlInterface* ctrl = e.u.gui().use_mcl()[667].use_control();
  float v = 0;
  for (auto _ : state) {
    v = v > 0.9f ? 0.0f : v + 0.01f;
    AudioUnitSetParameter(e.u.au(), 667, kAudioUnitScope_Global, 0, v, 0);
    benchmark::DoNotOptimize(ctrl->get_val());
  }
  if (ctrl->get_val() != double(v)) state.SkipWithError("the control did not follow");
}
BENCHMARK(BM_HostChangeReachesItsControl)->Unit(benchmark::kMicrosecond);

}  // namespace

// The editor writes its expert level into the key store: a temporary home keeps it there.
int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_synquell_gui"); }
