// Mix stage plus the four-band effect at 44.1 kHz in sub-blocks of 64 frames, every band at
// work (delay, filter, both distortion shapers, partly wet), Sub/RM rows and limiter on.
// The counter x_realtime is the rendered audio time over the time it took. "bound" runs the
// stages with their parameters registered with a plug-in (modulated parameters ticking), as
// in the instrument; otherwise they are plain values.

#include "../../../test/plugins/synquell/FbtTestDsp.h"
#include "rezi/FreqUnit.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "rezi/TimeUnit.h"
#include "synquell/BusArr.h"
#include "synquell/Effect.h"
#include "synquell/MixStage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr float FS = 44100;
constexpr long BLK = 64;

struct Rig {
  alignas(16) BusArr _bus;
  FbtTestDsp _dsp;
  rezi::ModChannel _trig;
  rezi::ModSrc _trig_src;
  rezi::FreqUnit _freq_unit;
  MixStage _mix{_bus};
  Effect _fx{_bus, _dsp.get_time_unit()};
  std::vector<float> _noise;

  Rig(bool serial, bool bound) {
    _noise.resize(4096);
    std::uint32_t x = 1;
    for (auto& v : _noise) {
      x = x * 1664525u + 1013904223u;
      v = 0.5f * (float(x >> 8) / float(1 << 24) - 0.5f);
    }
    if (bound) {
      _trig.set_src(_trig_src);
      _mix.init(_dsp, _trig);
      _fx.init(_dsp, _trig, _freq_unit);
    } else {
      _mix.init();
      _fx.init();
    }
    _mix.set_sample_freq(FS);
    _fx.set_sample_freq(FS);
    _mix.set_default_state();
    _fx.set_default_state();
    const int type_arr[4] = {1, 18, 26, 27};  // LP SVF 24dB, BP STD 12dB, LP Moog, Comb +
    for (int b = 0; b < 4; ++b) {
      BandStage& band = _fx.use_band(b);
      band.use_tap_delay().set_delay_beats_val(0.25 * (b + 1));
      band.use_filter().set_type_val(type_arr[b]);
      band.use_filter().set_cutoff_val(500.0 * (b + 1));
      band.use_filter().set_reso_val(0.5);
      band.use_disto().set_level_val(0.5f);
      band.use_disto().set_type_val(0.5f);
      band.use_disto().set_density_val(0.5f);
      band.use_dry_wet().set_wet_val(0.8f);
    }
    _fx.set_limiter_amount_val(0.5);
    if (serial) {
      for (int s = 0; s < 3; ++s) {
        _fx.use_path_stage().set_switch_val(BandsPathStage::Switch(s), 1);
      }
    }
    _mix.clear_buffers();
    _fx.clear_buffers();
    for (long pos = 0; pos < 44100; pos += BLK) {
      run(pos);  // past the smoothing of the settings
    }
  }
  void run(long pos) {
    for (int i = 0; i < 4; ++i) {
      const float* src = _noise.data() + ((pos + 512 * i) & 4095 & ~63);
      std::copy(src, src + BLK, &_bus[3 + i][0]);
    }
    _mix.process_block_pre(BLK);
    _mix.process_block(BLK);
    _fx.process_block_stereo(BLK);
  }
};

void BM_MixAndEffect(benchmark::State& state) {
  auto rig = std::make_unique<Rig>(state.range(0) != 0, state.range(1) != 0);
  long pos = 0;
  for (auto _ : state) {
    rig->run(pos);
    pos += BLK;
    benchmark::DoNotOptimize(&rig->_bus[0][0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * BLK);  // items = frames
  state.counters["x_realtime"] =
    benchmark::Counter(double(state.iterations()) * BLK / FS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixAndEffect)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"serial", "bound"});

}  // namespace

BENCHMARK_MAIN();
