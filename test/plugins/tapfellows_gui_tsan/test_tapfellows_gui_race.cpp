// The adapters pass a host tempo change to the editor from the render path: the editor only
// raises a flag there, and its idle tick on the main thread shows the change. ThreadSanitizer
// finds no race between the two while the main thread also shows the tempo parameter.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "support/BankHost.h"
#include "support/HostDspDouble.h"
#include "support/SkinBundle.h"
#include "tapfellows/Algo.h"
#include <OrbitladsGui.h>

TEST(TapfellowsGuiRace, TempoFromTheRenderPathBesideIdleTicks) {
  ASSERT_TRUE(zolt::test::use_skin_bundle("Tapfellows.component", TAPFELLOWS_SKIN_DIR));
  zolt::test::HostDspDouble& host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  host.can_tempo = 1.0;
  Algo dsp;
  dsp.set_host(host);
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(44100);
  OrbitladsGui gui;
  gui.set_host(*new zolt::test::BankHost);
  gui.set_dsp(dsp);
  gui.set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
  ASSERT_EQ(gui.init(), 0);
  gui.set_default_state();

  std::atomic<bool> done{false};
  std::thread render([&] {
    for (int k = 0; k < 2000; ++k) gui.set_tempo(100.0f + float(k % 50));
    done.store(true);
  });
  // The main thread shows the tempo parameter meanwhile, as a host's change would.
  int ticks = 0;
  while (!done.load() || ticks < 10) {
    gui.set_param(1, ticks % 2 == 0 ? 0.25f : 0.5f, 1);
    gui.idle();
    ++ticks;
  }
  render.join();
  gui.idle();
  EXPECT_FALSE(gui.use_misc().is_tempo_spin_shown());
}
