// The main of the editor benchmarks: editors write their settings into the key store, so the
// benchmarks run with a temporary home.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace zolt_bench {

inline int run_in_temp_home(int argc, char** argv, const char* name) {
  std::string dir = std::string("/tmp/") + name + "_XXXXXX";
  if (mkdtemp(dir.data()) != nullptr) {
    setenv("HOME", dir.c_str(), 1);
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zolt_bench
