// A full redraw of an editor's window (every control and background drawn into the toolkit's
// buffer, the tiles put on the window by the Core Graphics stand-in), in nanoseconds per window
// pixel ("ns_per_px"), beside a memcpy of the window's bytes timed in the same run over as many
// iterations ("memcpy_ns_per_px"), with the editor of a bundle open in the headless host through
// the Audio Unit or the VST 2 road.
//
//   void BM_MyEditor(benchmark::State& state) { zolt_bench::bench_au_editor_redraw(state, MY_BUNDLE); }
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cocoa/NSView.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt_bench {

inline void mark_dirty(NSView* view) {
  view->setNeedsDisplay(YES);
  for (NSView* sub : view->zw_subviews()) mark_dirty(sub);
}

// Times the redraw, then the memcpy of the same bytes as often.
inline void time_redraw(benchmark::State& state, zolt::host::Editor& editor) {
  NSWindow& win = *editor.use_window();
  const NSSize size = win.contentView()->frame().size;
  const std::size_t nbr_px = std::size_t(size.width) * std::size_t(size.height);
  const auto redraw_start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mark_dirty(win.contentView());
    win.display();
  }
  const double redraw_ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - redraw_start).count();
  std::vector<uint32_t> from(nbr_px, 0x123456u);
  std::vector<uint32_t> to(nbr_px);
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    std::memcpy(to.data(), from.data(), nbr_px * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  const double memcpy_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double px = double(nbr_px) * double(state.iterations());
  state.counters["ns_per_px"] = redraw_ns / px;
  state.counters["memcpy_ns_per_px"] = memcpy_ns / px;
  state.counters["px"] = double(nbr_px);
}

inline void bench_au_editor_redraw(benchmark::State& state, const char* bundle) {
  zolt::host::AUHost host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(err) || host.set_format(44100, 2, 512) != 0 || host.initialize() != 0) {
    state.SkipWithError(err.empty() ? "the unit did not open" : err.c_str());
    return;
  }
  zolt::host::Editor editor;
  if (!editor.open(host.use_unit(), err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  time_redraw(state, editor);
  editor.close();
  host.close();
}

inline void bench_vst2_editor_redraw(benchmark::State& state, const char* bundle) {
  zolt::host::Vst2Host host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(44100, 512, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  zolt::host::Editor editor;
  if (!editor.open(host.effect(), err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  time_redraw(state, editor);
  editor.close();
  host.close();
}

}  // namespace zolt_bench
