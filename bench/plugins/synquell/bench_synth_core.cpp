// Render cost of the synth core at 44.1 kHz in 64-frame sub-blocks: 1, 8 and 32 held voices
// with both oscillators on a sample, sub oscillator and stereo noise on, oversampling off (1)
// and on (2). The counters give the audio seconds rendered per second of one core (xRT) and
// the same multiplied by the voice count (xRT_voice: how many real times one voice takes).

#include <benchmark/benchmark.h>

#include "../../../test/plugins/synquell/SynthTestBench.h"

namespace {

constexpr float FS = 44100;

void BM_SynthCore(benchmark::State& state) {
  const int nbr_voices = int(state.range(0));
  const int ovrspl = int(state.range(1));
  synthtest::Rig rig(FS);
  synthtest::TestSample sample(synthtest::TestSample::sine_wave());
  rig.core.set_sample_data(0, sample);
  rig.core.set_sample_data(1, sample);
  rig.core.use_polyphony_param()->set_val(32);
  rig.set(390 + 10, 256);  // endless sustain
  rig.set(277, 0.5);       // sub gain
  rig.set(319, 0.5);       // noise gain
  rig.set(361, 1);         // stereo noise
  rig.set(234, 5000);      // cutoff
  rig.core.process_block(synthtest::SUB_BLOCK);
  rig.core.set_ovrspl(ovrspl);
  for (int v = 0; v < nbr_voices; ++v) rig.note_on(36 + 2 * v, 0.8f);
  for (int b = 0; b < 100; ++b) rig.core.process_block(synthtest::SUB_BLOCK);
  if (rig.count_active() != nbr_voices) state.SkipWithError("voices did not start");

  for (auto _ : state) {
    rig.core.process_block(synthtest::SUB_BLOCK);
    benchmark::DoNotOptimize((*rig.bus)[3][0]);
  }
  const double audio_s = double(state.iterations()) * synthtest::SUB_BLOCK / FS;
  state.counters["xRT"] = benchmark::Counter(audio_s, benchmark::Counter::kIsRate);
  state.counters["xRT_voice"] = benchmark::Counter(audio_s * nbr_voices, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SynthCore)->ArgNames({"voices", "ovrspl"})->ArgsProduct({{1, 8, 32}, {1, 2}});

}  // namespace

BENCHMARK_MAIN();
