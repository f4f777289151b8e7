// The multi-band effect's DSP object at 44.1 kHz stereo on one core, as the host drives it: at
// its default state, and with four bands each with a delay, a filter, a distortion and LFO
// modulation; host blocks of 64 and 512 frames; the block-mixing table with its SSE kernels and
// with its plain ones. The counter x_realtime gives the seconds of audio rendered per second of
// the core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../../../test/lib/rezi/RecordingHost.h"
#include "dsp/MixingCpuSelect.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/FullFourbParamBase.h"

namespace {

constexpr float FS = 44100;

class Host : public zolt::test::RecordingHost {
public:
  bool ask_input_connected(int, int) const override { return true; }
};

// Four running bands: gains, delays, cutoffs, distortion and an LFO on each band's gain and
// cutoff.
void set_four_bands(rezi::DspInterface& dsp) {
  using Base = fourbrine::FullFourbParamBase;
  for (int b = 0; b < 4; ++b) {
    dsp.get_param_ref(7 + 31 * b).set_val(0.5);
    dsp.get_param_ref(7 + 31 * b + Base::Index_LFO_DEPTH).set_val(0.2);
    dsp.get_param_ref(22 + 31 * b).set_val(-0.6 + 0.4 * b);
    dsp.get_param_ref(167 + 15 * b).set_val(0.25 * (b + 1));
    dsp.get_param_ref(245 + 46 * b).set_val(300.0 * (b + 1));
    dsp.get_param_ref(245 + 46 * b + Base::Index_LFO_DEPTH).set_val(0.3);
    dsp.get_param_ref(443 + 45 * b).set_val(0.5);
    dsp.get_param_ref(458 + 45 * b).set_val(0.5);
  }
}

void BM_Fourbrine(benchmark::State& state) {
  const bool four_bands = state.range(0) != 0;
  const long block = long(state.range(1));
  const bool sse = state.range(2) != 0;
  fourbrine::CpuOpt::setup();
  if (sse) {
    fourbrine::CpuOpt::setup_sse();
  } else {
    fourbrine::CpuOpt::setup_cpp();
  }
  fourbrine::FourbrineDsp dsp;
  dsp.set_host(*new Host);  // owned by the DSP object
  if (dsp.init() != 0) {
    state.SkipWithError("init failed");
    return;
  }
  dsp.set_sample_freq(FS);
  dsp.set_default_state();
  if (four_bands) set_four_bands(dsp);
  const auto len = std::size_t(block);
  std::vector<float> in_l(len), in_r(len), out_l(len), out_r(len);
  long t = 0;
  const auto fill = [&]() {
    for (long i = 0; i < block; ++i, ++t) {
      in_l[std::size_t(i)] = 0.3f * float(std::sin(0.031 * double(t)));
      in_r[std::size_t(i)] = 0.3f * float(std::sin(0.047 * double(t)));
    }
  };
  float* out[2] = {out_l.data(), out_r.data()};
  const float* in[2] = {in_l.data(), in_r.data()};
  for (int i = 0; i < 200; ++i) {
    fill();
    dsp.do_process_replacing(out, in, block, false);
  }
  for (auto _ : state) {
    fill();
    dsp.do_process_replacing(out, in, block, false);
    benchmark::DoNotOptimize(out_l.data());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()) * double(block) / FS, benchmark::Counter::kIsRate);
  dsp.restore();
  // The table as the process chose it.
  if (dsp::mixing_use_sse()) {
    fourbrine::CpuOpt::setup_sse();
  } else {
    fourbrine::CpuOpt::setup_cpp();
  }
}

BENCHMARK(BM_Fourbrine)
    ->ArgNames({"four_bands", "block", "sse"})
    ->ArgsProduct({{0, 1}, {64, 512}, {1, 0}})
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
