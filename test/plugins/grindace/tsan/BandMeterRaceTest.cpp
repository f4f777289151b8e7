// The audio thread running a band's dynamics with metering while the editor's thread polls the
// meters and the main thread moves the band's parameters.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "../../../lib/rezi/mod/StubDsp.h"
#include "grindace/BandDynamic.h"
#include "grindace/LevelDetector.h"

namespace {

// The alignment sits on the type, so make_unique gets 64-byte aligned storage through C++17's
// aligned new.
struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

TEST(BandMeterRace, MetersPolledAndParametersMovedWhileRendering) {
  rezi::test::StubDsp plugin;
  auto bufs = std::make_unique<AlignedBufs>();
  BandDynamic dyn;
  ASSERT_EQ(dyn.init(plugin, bufs->arr, 0), 0);
  dyn.set_sample_freq(44100);
  // Set before the threads start, so the flag itself isn't part of the race.
  dyn.set_rms_flag(true);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> l(128, 0.01f);
    std::vector<float> r(128, 0.02f);
    for (int b = 0; b < 3000; ++b) {
      dyn.tick(128);
      dyn.process_dynamics_stereo(l.data(), r.data(), 128);
      dyn.process_limiter_stereo(l.data(), r.data(), 128);
      // Processing works in place; refilling gives each of the 3000 blocks the same input instead
      // of the previous output.
      std::fill(l.begin(), l.end(), 0.01f);
      std::fill(r.begin(), r.end(), 0.02f);
    }
    // Ends the editor's polling and, if still running, the parameter loop.
    done = true;
  });
  std::thread editor([&] {
    float sum = 0;
    while (!done) {
      sum += dyn.use_rms_dynamic()->get_cur_level() + dyn.use_rms_limiter()->get_cur_level();
    }
    // Uses the sum, so the reads count, and fails on NaN.
    EXPECT_GE(sum, 0);
  });
  for (int i = 0; i < 200 && !done; ++i) {
    plugin.use_param(0).set_val(0.25 + 0.5 * (i % 2));
    plugin.use_param(1).set_val(0.1 * (i % 10));
    std::this_thread::yield();
  }
  audio.join();
  editor.join();
  // Read after both joins, so this access races with nothing; a positive level shows the metering
  // really ran.
  EXPECT_GT(dyn.use_rms_dynamic()->get_cur_level(), 0);
}

}  // namespace
