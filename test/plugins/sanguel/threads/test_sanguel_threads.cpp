// Edits on the main thread while the audio thread renders: parameter changes, programs, clears
// and LFO phase requests reach the render only through the notification flags and atomics; a
// host tempo that the render path reports to the editor is only handed over, and the editor's
// main thread shows it.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <SanguelGui.h>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "plugins/sanguel/SanguelRig.h"
#include "rezi/ProgramSlot.h"
#include "support/BankHost.h"
#include "support/SkinBundle.h"

namespace {

using S = SanguelDsp;

TEST(SanguelThreads, EditsDuringARenderRaceNothing) {
  sanguel_test::Rig rig;
  rig.param(S::PARAM_DLY_FDBK).set_val(0.5);
  std::atomic<bool> stop{false};
  std::atomic<bool> finite{true};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<float> in(256), l(256), r(256);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = float(std::sin(0.07 * double(i)));
    long t = 0;
    while (!stop.load(std::memory_order_acquire)) {
      float* dst[2] = {l.data(), r.data()};
      const float* src[2] = {in.data(), in.data()};
      rig.dsp.do_process_replacing(dst, src, 256, false);
      if (++t % 8 == 0) rig.dsp.set_tempo(float(90 + t % 100));
      if (!std::isfinite(l[7]) || !std::isfinite(r[200])) finite.store(false);
      blocks.store(t, std::memory_order_release);
    }
  });
  rezi::ProgramSlot prog;
  rig.dsp.do_get_program(prog);
  for (int k = 0; k < 300; ++k) {
    const int i = 1 + k % 11;
    rig.param(i).set_val_norm(float((k * 37) % 101) / 100.0f);
    if (k % 25 == 0) rig.dsp.do_set_program(prog);
    if (k % 40 == 0) rig.dsp.clear_buffers();
    if (k % 30 == 0) rig.dsp.send_scalar_msg(12, 0.5f);
    // Every edit lands between or inside renders.
    while (blocks.load(std::memory_order_acquire) < k) std::this_thread::yield();
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  EXPECT_TRUE(finite.load());
}

TEST(SanguelThreads, ATempoFromTheRenderPathIsShownOnTheMainThread) {
  ASSERT_TRUE(zolt::test::use_skin_bundle("Sanguel.component", SANGUEL_SKIN_DIR));
  sanguel_test::Rig rig;
  SanguelGui gui;
  gui.set_host(*new zolt::test::BankHost);
  gui.set_dsp(rig.dsp);
  gui.set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
  ASSERT_EQ(gui.init(), 0);
  gui.set_default_state();
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> in(256, 0.1f), l(256), r(256);
    for (long t = 0; !stop.load(std::memory_order_acquire); ++t) {
      float* dst[2] = {l.data(), r.data()};
      const float* src[2] = {in.data(), in.data()};
      rig.dsp.do_process_replacing(dst, src, 256, false);
      // As the Audio Unit adapter does when the host's tempo changes.
      const float tempo = float(90 + t % 100);
      rig.dsp.set_tempo(tempo);
      gui.set_tempo(tempo);
    }
  });
  for (int k = 0; k < 200; ++k) {
    gui.apply_pending_tempo();
    // The tempo's own controls and a tempo-aware knob, as a host's changes move them.
    gui.set_param(0, float(k % 3) / 2, 1);
    gui.set_param(10, float(k % 2), 1);
    std::this_thread::yield();
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  gui.apply_pending_tempo();
  EXPECT_TRUE(gui.is_built());
}

}  // namespace
