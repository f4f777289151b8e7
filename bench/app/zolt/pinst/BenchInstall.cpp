// Install throughput: the install sequence copies a payload of 16 files of 2 MiB from the
// Resources folder into a fresh folder (read whole, written through a temporary file in chunks,
// moved into place, rights set), beside `cp -r` of the same payload folder. Both are counted in
// bytes per second of payload. The engine is stopped: the progress reports go nowhere.
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/InstallSequence.h"
#include "zolt/zdbg/LogMgr.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int nbr_files = 16;
constexpr size_t file_size = size_t(2) << 20;

int drop_log(int /*cmd*/, void* /*data_ptr*/) { return 0; }

// Without a bundle around it, the program's own folder holds its Contents/Resources.
std::string payload_folder() {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  return (exe.parent_path() / "Contents/Resources/bench_payload").string();
}

void make_payload() {
  const std::string dir = payload_folder();
  fs::create_directories(dir);
  std::mt19937 gen(7);
  std::vector<char> data(file_size);
  for (int i = 0; i < nbr_files; ++i) {
    for (char& c : data) {
      c = char(gen());
    }
    std::ofstream(dir + "/file_" + std::to_string(i), std::ios::binary).write(data.data(), std::streamsize(data.size()));
  }
}

std::string make_root() {
  char dir_0[] = "/tmp/zolt-bench-pinst-XXXXXX";
  return ::mkdtemp(dir_0) != nullptr ? std::string(dir_0) : std::string();
}

void InstallThroughput(benchmark::State& state) {
  zolt::zdbg::LogMgr::create_as_plugin("bench", &drop_log);
  make_payload();
  const std::string root = make_root();
  zolt::pinst::Engine engine;
  engine.stop();
  zolt::pinst::InstallSequence& seq = engine.use_install_sequence();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root + "/dst");
    for (int i = 0; i < nbr_files; ++i) {
      const std::string name = "file_" + std::to_string(i);
      seq.push_install_command("p", root + "/dst/Bench.vst/Contents/" + name, "bench_payload/" + name, "1", "r", 1);
    }
    state.ResumeTiming();
    if (!seq.install({ "p" })) {
      state.SkipWithError("the install failed");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * nbr_files * int64_t(file_size));
  fs::remove_all(root);
}

void CopyThroughput(benchmark::State& state) {
  make_payload();
  const std::string root = make_root();
  const std::string cmd = "cp -r '" + payload_folder() + "' '" + root + "/dst'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root + "/dst");
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("cp failed");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * nbr_files * int64_t(file_size));
  fs::remove_all(root);
}

}  // namespace

BENCHMARK(InstallThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();
