// The open editor under ThreadSanitizer as a host runs it: the audio thread renders noise while
// a host thread automates band cutoffs, drives, levels and the routing on the DSP object (as the
// VST adapter does off the main thread), and the main thread runs the editor's timers (meters,
// scopes, LEDs, routing) through the event loop and shows the host's values in the controls.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <FourbrineGui.h>

#include "fourbrine/FourbrineDsp.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "support/EditorRig.h"

namespace {

struct Rig : zolt::test::EditorRig<fourbrine::FourbrineDsp, FourbrineGui> {
  Rig() : EditorRig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0) {}
};

// Parameters the host moves: band cutoffs, drives, resonances, levels, the routing codes.
constexpr int MOVED[] = {245, 275, 443, 22, 7, 38, 69, 100, 1, 2, 3, 4};

TEST(FourbrineEditorRace, TimersRunWhileTheAudioRendersAndTheHostAutomates) {
  Rig rig;
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0}, changes{0};
  // The last value the host set, per moved parameter, for the main thread to show.
  std::vector<std::atomic<float>> shown(std::size(MOVED));
  for (auto& v : shown) v.store(-1.0f);
  std::thread audio([&] {
    std::vector<float> in(256), l(256), r(256);
    uint32_t seed = 1;
    while (!stop.load(std::memory_order_acquire)) {
      for (float& x : in) {
        seed = seed * 1664525u + 1013904223u;
        x = float(int32_t(seed)) * (0.5f / 2147483648.0f);
      }
      float* dst[2] = {l.data(), r.data()};
      const float* src[2] = {in.data(), in.data()};
      rig.dsp->do_process_replacing(dst, src, 256, false);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });
  std::thread host([&] {
    long k = 0;
    while (!stop.load(std::memory_order_acquire)) {
      const std::size_t m = std::size_t(k) % std::size(MOVED);
      const float v = 0.2f + 0.6f * float((k * 7) % 11) / 10.0f;
      rig.dsp->get_param_ref(MOVED[m]).set_val_norm(v);
      shown[m].store(v, std::memory_order_release);
      changes.fetch_add(1, std::memory_order_relaxed);
      ++k;
      std::this_thread::yield();
    }
  });
  zolt::test::HostView view(560, 560);
  double now = 8000.0;
  for (int cycle = 0; cycle < 4; ++cycle) {
    ASSERT_EQ(rig.gui->open(view.view), 0);
    for (int i = 0; i < 40; ++i) {
      for (std::size_t m = 0; m < std::size(MOVED); ++m) {
        const float v = shown[m].exchange(-1.0f, std::memory_order_acq_rel);
        if (v >= 0.0f) rig.gui->set_param(MOVED[m], v, 1);
      }
      now += 0.011;
      zolt_event_loop_pump(now);
      std::this_thread::yield();
    }
    rig.gui->close();
  }
  while (blocks.load(std::memory_order_relaxed) < 50 || changes.load(std::memory_order_relaxed) < 100) {
    std::this_thread::yield();
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  host.join();
}

}  // namespace
