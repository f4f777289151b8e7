// Boot to first native: from handing a boot script to the binding (a fresh isolate, the zolt
// object's templates, the context, compiling) until the script's first native call arrives.
// The engine is stopped, so nothing waits for a GUI thread.
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/zdbg/LogMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

std::chrono::steady_clock::time_point first_native;

int note_log(int /*cmd*/, void* /*data_ptr*/) {
  first_native = std::chrono::steady_clock::now();
  return 0;
}

void BootToFirstNative(benchmark::State& state) {
  zolt::zdbg::LogMgr::create_as_plugin("bench", &note_log);
  zolt::pinst::Engine engine;
  engine.stop();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    zolt::pinst::V8Wrapper::use_instance().run_boot("zolt.console.log('first');");
    state.SetIterationTime(std::chrono::duration<double>(first_native - start).count());
  }
}

}  // namespace

BENCHMARK(BootToFirstNative)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
