// The whole instrument's DSP object at 44.1 kHz on one core, as the host drives it: 1, 8 and
// 32 held notes with both oscillators on a sample, the sub oscillator and noise on,
// oversampling off (1) and on (2), host blocks of 64 and 512 frames. Counters: xRT, the audio
// seconds rendered per second of the core; meter, the CPU meter's own reading around each
// block (the share of the block's duration that rendering it took, held as the meter holds it).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../../../test/lib/rezi/RecordingHost.h"
#include "../../../test/plugins/synquell/SynthTestBench.h"
#include "synquell/CpuMeter.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SynthCore.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

constexpr float FS = 44100;

void BM_Instrument(benchmark::State& state) {
  const int nbr_notes = int(state.range(0));
  const int ovrspl = int(state.range(1));
  const long block = long(state.range(2));
  // The factory bank comes from the bundle's resources, as in the adapter.
  sys::VarMac::use_instance().set_plugin_path(SYNQUELL_BUNDLE);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  FBTessalyBkg bkg;
  FBTessalyDsp dsp;
  dsp.set_host(*new zolt::test::RecordingHost);  // owned by the DSP object
  dsp.do_set_bkg(bkg);
  if (const int ret = dsp.init(); ret != 0) {
    state.SkipWithError(("init failed with " + std::to_string(ret)).c_str());
    return;
  }
  dsp.set_sample_freq(FS);
  dsp.set_default_state();
  synthtest::TestSample sample(synthtest::TestSample::sine_wave());
  SynthCore& core = dsp.use_synth_core();
  core.set_sample_data(0, sample);
  core.set_sample_data(1, sample);
  core.use_polyphony_param()->set_val(32);
  auto set = [&](int i, double v) { dsp.get_param_ref(i).set_val(v); };
  set(390 + 10, 256);  // endless sustain
  set(277, 0.5);       // sub gain
  set(319, 0.5);       // noise gain
  set(234, 5000);      // cutoff
  dsp.set_ovrspl(ovrspl);
  std::vector<float> l(static_cast<std::size_t>(block)), r(static_cast<std::size_t>(block));
  float* out[2] = {l.data(), r.data()};
  for (int b = 0; b < 20; ++b) dsp.do_process_replacing(out, nullptr, block, false);
  for (int v = 0; v < nbr_notes; ++v) dsp.do_send_midi_note_on(0, 36 + 2 * v, float(36 + 2 * v), 0, 1.2f, true);
  for (int b = 0; b < 20; ++b) dsp.do_process_replacing(out, nullptr, block, false);
  CpuMeterSmooth meter;
  meter.set_sample_freq(FS);
  for (auto _ : state) {
    meter.start();
    dsp.do_process_replacing(out, nullptr, block, false);
    meter.stop(double(block));
    benchmark::DoNotOptimize(l[0]);
  }
  int active = 0;
  for (int v = 0; v < SynthCore::NBR_VOICES; ++v) active += core.use_voice(v).is_active() ? 1 : 0;
  if (active != nbr_notes) state.SkipWithError("the notes did not all sound");
  const double audio_s = double(state.iterations()) * double(block) / FS;
  state.counters["xRT"] = benchmark::Counter(audio_s, benchmark::Counter::kIsRate);
  state.counters["meter"] = meter.get_percent();
  dsp.restore();
  core.remove_sample_data(0);
  core.remove_sample_data(1);
}

BENCHMARK(BM_Instrument)->ArgsProduct({{1, 8, 32}, {1, 2}, {64, 512}})->ArgNames({"notes", "ovrspl", "block"});

}  // namespace

BENCHMARK_MAIN();
