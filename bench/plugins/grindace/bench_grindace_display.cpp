// Time of one full paint of the editor's main display: every band redrawn (a control change
// before each paint), the handles, and both spectra updated from a transform and drawn, then
// the layers composed. The counter us_per_paint gives the figure.

#include <benchmark/benchmark.h>

#include <cmath>

#include "direzi/ControlInterface.h"
#include "direzi/Redraw.h"
#include "grindace/FftDataMgrInterface.h"
#include "grindace/gui/GrindacCtrl.h"

namespace {

// A tap that always has a transform: a peak per octave over a floor.
class FullTap : public FftDataMgrInterface {
public:
  float get_sample_freq() const override { return 44100; }
  long get_spectrum_length() const override { return 4096; }
  bool update_spectrum(float* s) override {
    for (int i = 0; i < 4096; ++i) s[i] = 0.001f * float(1 + (i % 97 == 0) * 300);
    return true;
  }
};

void BM_FullPaint(benchmark::State& state) {
  GrindacCtrl gc;
  direzi::ControlInterface split[3], band[12][4];
  for (int s = 0; s < 3; ++s) {
    split[s].set_val_auto(0.25 * (s + 1), 0);
    gc.set_freq_ctrl(s, split[s]);
  }
  using Set = void (GrindacCtrl::*)(int, direzi::ControlInterface&);
  const Set set[12] = {&GrindacCtrl::set_shape_ctrl,       &GrindacCtrl::set_body_ctrl,
                       &GrindacCtrl::set_gain_ctrl,        &GrindacCtrl::set_gate_threshold_ctrl,
                       &GrindacCtrl::set_gate_attack_ctrl, &GrindacCtrl::set_gate_release_ctrl,
                       &GrindacCtrl::set_gate_amount_ctrl, &GrindacCtrl::set_solo_ctrl,
                       &GrindacCtrl::set_mute_ctrl,        &GrindacCtrl::set_volume_ctrl,
                       &GrindacCtrl::set_pan_ctrl,         &GrindacCtrl::set_feedback_ctrl};
  for (int g = 0; g < 12; ++g) {
    for (int b = 0; b < 4; ++b) {
      band[g][b].set_val_auto(g == 7 || g == 8 ? 0.0 : 0.3 + 0.1 * b, 0);
      (gc.*set[g])(b, band[g][b]);
    }
  }
  FullTap in, out;
  gc.set_fft_mgr(in, out);
  gc.set_box(direzi::Rect(0, 0, 386, 122));
  gc.init();
  // Past the start-up screen.
  gc.activate();
  while (gc.is_startup_running()) gc.draw_startup();
  direzi::RedrawBegin all(direzi::Rect(0, 0, 386, 122));
  double v = 0;
  for (auto _ : state) {
    v = v > 0.9 ? 0.1 : v + 0.01;
    band[0][0].set_val_auto(v, 0);  // shape: every band and table of band 0 redrawn
    gc.redraw_begin(all);
    benchmark::DoNotOptimize(gc.use_screen_pixels().data());
  }
  state.counters["us_per_paint"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullPaint);

}  // namespace

BENCHMARK_MAIN();
