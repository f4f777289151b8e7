// Install throughput: the install sequence copies a payload of 16 files of 2 MiB from the
// Resources folder into a fresh folder (copied in chunks through a temporary file, moved into
// place, rights set), beside `cp -r` of the same payload folder. Both are counted in bytes per
// second of payload. The engine is stopped: the progress reports go nowhere.
//
// The real payload, when the build made the installer: every pack of its payload.js installed as
// the installer's progress page does (each bundle staged and put in place, into a fresh folder,
// the log written to a file as the installer's is), beside `cp -r` of the tree it installed: the
// same files. The ratio of the two is the installer's cost beyond copying.
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/InstallSequence.h"
#include "zolt/zdbg/LogMgr.h"

#include "support/PayloadList.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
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

#ifdef ZOLT_PINST_APP_RESOURCES

// One file of the payload: its resource, its target below the destination, its rights.
struct PayloadFile {
  std::string rsrc;
  std::string target;
  std::string rights;
  int64_t bytes = 0;
};

struct Payload {
  std::vector<std::string> packs;
  std::vector<std::string> tops;  // each pack's bundle below the destination
  std::vector<std::vector<PayloadFile>> files;
  int64_t bytes = 0;
};

// payload.js as the build writes it; the bundles of a form in a folder of its name.
const Payload& payload() {
  static const Payload p = [] {
    Payload r;
    for (const zolt::test::PayloadListPack& l :
         zolt::test::read_payload_list(std::string(ZOLT_PINST_APP_RESOURCES) + "/payload.js")) {
      r.packs.push_back(l.pack);
      r.tops.push_back(l.form + "/" + l.bundle);
      r.files.emplace_back();
      for (const zolt::test::PayloadListFile& f : l.files) {
        r.files.back().push_back({ f.rsrc, r.tops.back() + "/" + f.path, f.rights, f.bytes });
        r.bytes += f.bytes;
      }
    }
    return r;
  }();
  return p;
}

// The real payload's resources below the program's own Resources folder, as the installer has them.
void link_payload() {
  const fs::path res = fs::path(payload_folder()).parent_path();
  fs::create_directories(res);
  std::error_code ec;
  fs::remove(res / "payload", ec);
  fs::create_directory_symlink(fs::path(ZOLT_PINST_APP_RESOURCES) / "payload", res / "payload");
}

// The installer's log in a file of a home of its own, as the installer writes it.
void log_to_file(const std::string& root) {
  ::setenv("HOME", (root + "/home").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (root + "/home/.local/state").c_str(), 1);
  zolt::zdbg::LogMgr::Config config;
  zolt::zdbg::LogMgr::create_as_util_library_logs("ZoltWerks", "bench.log.txt", config);
}

bool install_payload(zolt::pinst::InstallSequence& seq, const std::string& dst) {
  const Payload& p = payload();
  for (size_t i = 0; i < p.packs.size(); ++i) {
    seq.push_erase_command(p.packs[i], dst + "/" + p.tops[i]);
    for (const PayloadFile& f : p.files[i]) {
      seq.push_install_command(p.packs[i], dst + "/" + f.target, f.rsrc, "1", f.rights, std::max<int64_t>(1, f.bytes));
    }
  }
  return seq.install(p.packs);
}

// Each iteration times step into a fresh root/dst (what was there removed and synced untimed);
// the bytes counted are the payload's.
void time_into_fresh(benchmark::State& state, const std::string& root, const std::function<bool()>& step,
                     const char* error_0) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root + "/dst");
    ::sync();
    state.ResumeTiming();
    if (!step()) {
      state.SkipWithError(error_0);
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * payload().bytes);
}

bool have_payload(benchmark::State& state) {
  if (payload().packs.empty()) {
    state.SkipWithError("no payload.js");
    return false;
  }
  link_payload();
  return true;
}

void InstallPayload(benchmark::State& state) {
  if (!have_payload(state)) {
    return;
  }
  const std::string root = make_root();
  log_to_file(root);
  zolt::pinst::Engine engine;
  engine.stop();
  zolt::pinst::InstallSequence& seq = engine.use_install_sequence();
  time_into_fresh(state, root, [&] { return install_payload(seq, root + "/dst"); }, "the install failed");
  state.counters["files"] = double(std::count_if(fs::recursive_directory_iterator(root + "/dst"), {},
                                                 [](const fs::directory_entry& e) { return e.is_regular_file(); }));
  zolt::zdbg::LogMgr::create_as_plugin("bench", &drop_log);
  fs::remove_all(root);
}

// cp -r of the tree the install made: the same files, once each.
void CopyPayload(benchmark::State& state) {
  if (!have_payload(state)) {
    return;
  }
  const std::string root = make_root();
  zolt::zdbg::LogMgr::create_as_plugin("bench", &drop_log);
  {
    zolt::pinst::Engine engine;
    engine.stop();
    if (!install_payload(engine.use_install_sequence(), root + "/ref")) {
      state.SkipWithError("the install failed");
      fs::remove_all(root);
      return;
    }
  }
  const std::string cmd = "cp -r '" + root + "/ref' '" + root + "/dst'";
  time_into_fresh(state, root, [&] { return std::system(cmd.c_str()) == 0; }, "cp failed");
  fs::remove_all(root);
}

#endif

}  // namespace

BENCHMARK(InstallThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef ZOLT_PINST_APP_RESOURCES
BENCHMARK(InstallPayload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyPayload)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
