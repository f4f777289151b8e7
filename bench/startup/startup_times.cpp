// One fresh start of a deliverable, as a host makes it: the bundle executable's dlopen, then the
// host's open and initialise (an Audio Unit: the component's creation, its stream format and
// Initialize; a VST 2 plug-in: the entry, effOpen, the rate, the block size and effMainsChanged).
// Prints the two wall times in milliseconds on one line. bench/startup/startup_times.sh runs it
// in fresh processes and takes the medians.
//
//   zolt_startup_times <bundle>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Vst2Host.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bundle>\n", argv[0]);
    return 2;
  }
  std::string bundle = argv[1];
  while (bundle.size() > 1 && bundle.back() == '/') bundle.pop_back();
  const std::string name = bundle.substr(bundle.rfind('/') + 1);
  const std::string exe = bundle + "/Contents/MacOS/" + name.substr(0, name.rfind('.'));

  const auto t0 = Clock::now();
  void* handle = dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto t1 = Clock::now();
  if (handle == nullptr) {
    const char* e = dlerror();
    std::fprintf(stderr, "dlopen failed: %s\n", e != nullptr ? e : "?");
    return 1;
  }

  // The host's own load finds the library already mapped; only open and initialise are timed.
  std::string err;
  double open_ms = 0.0;
  if (zolt::host::Vst2Host::is_vst2_path(bundle)) {
    zolt::host::Vst2Host host;
    if (!host.load(bundle, err)) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 1;
    }
    const auto a = Clock::now();
    if (!host.open(44100.0, 512, err)) {
      std::fprintf(stderr, "open failed: %s\n", err.c_str());
      return 1;
    }
    open_ms = ms_between(a, Clock::now());
  } else {
    zolt::host::AUHost host;
    if (!host.load(bundle, err)) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 1;
    }
    const auto a = Clock::now();
    if (!host.open(err) || host.set_format(44100.0, 2, 512) != 0 || host.initialize() != 0) {
      std::fprintf(stderr, "open failed: %s\n", err.c_str());
      return 1;
    }
    open_ms = ms_between(a, Clock::now());
  }
  std::printf("%.3f %.3f\n", ms_between(t0, t1), open_ms);
  return 0;
}
