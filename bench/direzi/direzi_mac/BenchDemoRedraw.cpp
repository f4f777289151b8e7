// A full redraw of the test product's editor: every view of the window marked, then one display
// pass (the toolkit's tiles through the 256 x 256 buffer, each shown with Core Graphics).
// The figure is per redraw; pixels/s counts the window's pixels.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cocoa/NSView.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

namespace {

void mark_all(NSView* v) {
  v->setNeedsDisplay(YES);
  for (NSView* s : v->zw_subviews()) mark_all(s);
}

void BM_DemoFullRedraw(benchmark::State& state) {
  zolt::host::AUHost host;
  zolt::host::Editor editor;
  std::string err;
  if (!host.load(ZOLT_TEST_BUNDLE, err) || !host.open(err) || host.set_format(48000, 2, 256) != 0 ||
      host.initialize() != 0 || !editor.open(host.use_unit(), err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  NSWindow* w = editor.use_window();
  for (auto _ : state) {
    mark_all(w->contentView());
    w->display();
    benchmark::DoNotOptimize(w->zw_pixel(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * w->zw_width() * w->zw_height());
  state.counters["pixels"] = double(w->zw_width() * w->zw_height());
  editor.close();
  host.close();
}
BENCHMARK(BM_DemoFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
