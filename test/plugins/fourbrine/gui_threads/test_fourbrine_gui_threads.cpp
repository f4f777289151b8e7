// The modulation-block pane's activity watcher under ThreadSanitizer: the audio thread renders
// and its channel containers report activity changes while the main thread opens and closes
// the editor (installing and removing the watcher) and runs the 10 ms poll that reads the
// channels and sets the selectors.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <FourbrineGui.h>
#include <GuiModBlock.h>

#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/ModulationStage.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "rezi/ModChannelContainer.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"

namespace {

struct Rig : zolt::test::EditorRig<fourbrine::FourbrineDsp, FourbrineGui> {
  Rig() : EditorRig("Fourbrine.component", FOURBRINE_SKIN_DIR, 1.0) {}
};

TEST(FourbrineGuiThreads, ActivityNotificationsWhileTheEditorOpensAndPolls) {
  Rig rig;
  fourbrine::ModulationStage& stage = rig.dsp->use_mod_stage();
  GuiModBlock& mb = rig.gui->use_gui_effect().use_gui_expert();
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<float> in(128), l(128), r(128);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = float(std::sin(0.05 * double(i)));
    while (!stop.load(std::memory_order_acquire)) {
      float* dst[2] = {l.data(), r.data()};
      const float* src[2] = {in.data(), in.data()};
      rig.dsp->do_process_replacing(dst, src, 128, false);
      // What a channel whose activity changed does, on this thread.
      stage.use_ef_channels().channel_status_changed();
      stage.use_event_channels().channel_status_changed();
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });
  zolt::test::HostView host(560, 560);
  double now = 5000.0;
  for (int cycle = 0; cycle < 20; ++cycle) {
    ASSERT_EQ(rig.gui->open(host.view), 0);
    for (int i = 0; i < 10; ++i) {
      // Stale selector LEDs, as the poll finds them after a change: it sets them again.
      for (int b = 0; b < GuiModBlock::NBR_BLOCKS; ++b) mb.use_sel(b).set_state(i % 2 == 0 ? direzi::LedButton::State_ON : 0);
      now += 0.011;
      zolt_event_loop_pump(now);
      std::this_thread::yield();
    }
    rig.gui->close();
    EXPECT_EQ(stage.use_ef_channels().get_activity_watcher(), nullptr);
  }
  while (blocks.load(std::memory_order_relaxed) < 50) std::this_thread::yield();
  stop.store(true, std::memory_order_release);
  audio.join();
  EXPECT_EQ(mb.get_poll_timer_id(), -1);
}

}  // namespace
