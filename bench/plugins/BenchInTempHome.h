// The main of the editor benchmarks: editors write their settings into the key store, so the
// benchmarks run with a temporary home (in TMPDIR, or /tmp), removed when they are done.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zolt_bench {

inline int run_in_temp_home(int argc, char** argv, const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + "_XXXXXX";
  const bool made = mkdtemp(dir.data()) != nullptr;
  if (made) {
    setenv("HOME", dir.c_str(), 1);
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (made) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // does not follow links out of the home
  }
  return 0;
}

}  // namespace zolt_bench
