// The editor's main display painting on the GUI thread while the render thread fills the
// engine's spectrum taps and meters, and hidden-parameter changes reported from a host thread
// while the GUI thread takes them over.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "../GrindaceDspRig.h"
#include "direzi/FlipFlop.h"
#include "direzi/Redraw.h"
#include "grindace/gui/GrindacCtrl.h"
#include "grindace/gui/HiddenParams.h"
#include "grindace/gui/MeterListeners.h"

TEST(GrindaceDisplayRace, PaintsWhileTheEngineFillsTheSpectra) {
  grtest::Rig rig;
  rig.dsp->enable_fft_analysis_input(true);
  rig.dsp->enable_fft_analysis_output(true);
  rig.dsp->enable_rms(true);
  GrindacCtrl gc;
  gc.set_box(direzi::Rect(0, 0, 386, 122));
  gc.set_fft_mgr(*rig.dsp->use_fft_mgr_input(), *rig.dsp->use_fft_mgr_output());
  gc.init();
  gc.draw_startup();
  std::atomic<bool> stop{false};
  std::thread render([&] {
    std::vector<float> l(512), r(512);
    long n = 0;
    while (!stop.load()) {
      for (float& x : l) x = 0.3f * float(std::sin(0.07 * double(n++)));
      r = l;
      rig.render(l, r, 128);
    }
  });
  direzi::RedrawBegin all(direzi::Rect(0, 0, 386, 122));
  ListenerVuMeter meter;
  meter.set_detector(*rig.dsp->use_rms_output());
  for (int k = 0; k < 200; ++k) {
    gc.redraw_begin(all);
    meter.refresh_val();
  }
  stop = true;
  render.join();
  EXPECT_TRUE(gc.is_fft_in_enabled());
}

TEST(GrindaceDisplayRace, HiddenParameterChangesFromAHostThread) {
  grtest::Rig rig;
  HPGuiMgr mgr;
  rig.dsp->use_hp_main_mgr().set_gui_mgr(mgr);
  ASSERT_EQ(mgr.init(*rig.dsp), 0);
  direzi::FlipFlop sw;
  ListenerFftDisplay l;
  l.set_meta_list(*mgr.use_hp_mcl());
  l.associate_param(GrindaceDsp::HP_SPECTRUM_OUTPUT, mgr.use_param_ref(GrindaceDsp::HP_SPECTRUM_OUTPUT));
  (*mgr.use_hp_mcl())[std::uint64_t(GrindaceDsp::HP_SPECTRUM_OUTPUT)].connect(sw, l);
  // The host sends all its changes, the last one 1, while the GUI thread keeps applying them.
  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int k = 0; k < 2000; ++k) rig.dsp->use_hp_dsp_cmd().set_param(GrindaceDsp::HP_SPECTRUM_OUTPUT, float(k & 1));
    done = true;
  });
  while (!done.load()) mgr.flush_pending();
  host.join();
  mgr.flush_pending();
  EXPECT_EQ(sw.get_val(), 1.0);
  rig.dsp->use_hp_main_mgr().clear_gui_mgr();
}
