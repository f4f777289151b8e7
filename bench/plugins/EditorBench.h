// The editor benchmarks' timings, on an editor open in the headless host (tools/zolt_host):
// a full redraw of its window (every control and background drawn into the toolkit's buffer,
// the tiles put on the window by the Core Graphics stand-in), in nanoseconds per window pixel
// ("ns_per_px"), beside a memcpy of the window's bytes timed in the same run over as many
// iterations ("memcpy_ns_per_px"); and the editor's open and close as a host does them.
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

// An Audio Unit bundle opened and initialised at 44.1 kHz in stereo, or the benchmark skipped.
inline bool open_au(benchmark::State& state, zolt::host::AUHost& host, const char* bundle) {
  std::string err;
  if (!host.load(bundle, err) || !host.open(err) || host.set_format(44100, 2, 512) != 0 || host.initialize() != 0) {
    state.SkipWithError(err.empty() ? "the unit did not open" : err.c_str());
    return false;
  }
  return true;
}

// A full redraw of an Audio Unit's editor.
inline void bench_au_redraw(benchmark::State& state, const char* bundle) {
  zolt::host::AUHost host;
  if (!open_au(state, host, bundle)) return;
  zolt::host::Editor editor;
  std::string err;
  if (!editor.open(host.use_unit(), err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  time_redraw(state, editor);
  editor.close();
  host.close();
}

// An Audio Unit's editor opened (its view made by the view factory, shown once) and closed.
inline void bench_au_open(benchmark::State& state, const char* bundle) {
  zolt::host::AUHost host;
  if (!open_au(state, host, bundle)) return;
  std::string err;
  for (auto _ : state) {
    zolt::host::Editor editor;
    if (!editor.open(host.use_unit(), err)) {
      state.SkipWithError(err.c_str());
      break;
    }
    editor.close();
  }
  host.close();
}

// The same redraw with the editor of a VST 2 bundle.
inline void bench_vst2_redraw(benchmark::State& state, const char* bundle) {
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
