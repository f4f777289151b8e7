// The whole instrument's DSP object at 44.1 kHz on one core, as the host drives it: 1, 8 and
// 32 held notes with both oscillators on a sample, the sub oscillator and noise on, the path
// filters and the band effect at their defaults, oversampling off (1) and on (2), host blocks of
// 64 and 512 frames. In the same run the same notes go to two synthesizers of the system,
// Nekobi and Kars, through their VST 2 entry, for a side-by-side figure.
//
// Counters: x_realtime, the seconds of audio rendered per second of the core (per CPU second);
// meter (the instrument only), the CPU meter's own reading around each block (the share of the
// block's duration that rendering it took, held as the meter holds it). Each case's name says
// notes:N and oversampling:1|2, so a script reads the figures from --benchmark_format=json.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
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
#include "tools/zolt_host/Vst2Host.h"

namespace {

constexpr float FS = 44100;

// The notes every case holds: n notes a whole tone apart from C2 up.
int note_of(int n) { return 36 + 2 * n; }

void set_x_realtime(benchmark::State& state, long block) {
  const double audio_s = double(state.iterations()) * double(block) / FS;
  state.counters["x_realtime"] = benchmark::Counter(audio_s, benchmark::Counter::kIsRate);
}

void BM_Synquell(benchmark::State& state) {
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
  for (int v = 0; v < nbr_notes; ++v) dsp.do_send_midi_note_on(0, note_of(v), float(note_of(v)), 0, 1.2f, true);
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
  set_x_realtime(state, block);
  state.counters["meter"] = meter.get_percent();
  dsp.restore();
  core.remove_sample_data(0);
  core.remove_sample_data(1);
}

// A VST 2 synthesizer of the system with the same notes held (velocity 100), rendered through
// its processReplacing entry once the notes are in.
void BM_Vst2Peer(benchmark::State& state, const char* path) {
  if (::access(path, R_OK) != 0) {
    state.SkipWithError("plug-in missing");
    return;
  }
  const int nbr_notes = int(state.range(0));
  const int block = int(state.range(2));
  zolt::host::Vst2Host host;
  std::string err;
  if (!host.load(path, err) || !host.open(FS, block, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  auto ignore = [](const float* const*, int) { return true; };
  host.render(block, block, {}, 0, 0, ignore);  // the program loaded at opening is taken in
  std::vector<zolt::host::MidiEvent> notes;
  for (int n = 0; n < nbr_notes; ++n) notes.push_back({0, 0x90, uint8_t(note_of(n)), 100});
  host.render(long(block) * 4, block, notes, 0, 0, ignore);
  AEffect* e = host.effect();
  const int nbr_out = e->numOutputs > 0 ? e->numOutputs : 0;
  std::vector<std::vector<float>> out(std::size_t(nbr_out), std::vector<float>(std::size_t(block), 0.0f));
  std::vector<float*> out_ptr;
  for (auto& c : out) out_ptr.push_back(c.data());
  std::vector<float> silence(std::size_t(block), 0.0f);
  std::vector<float*> in_ptr(std::size_t(e->numInputs > 0 ? e->numInputs : 0), silence.data());
  for (auto _ : state) {
    e->processReplacing(e, in_ptr.empty() ? nullptr : in_ptr.data(), out_ptr.data(), block);
    if (nbr_out > 0) benchmark::DoNotOptimize(out[0][0]);
  }
  set_x_realtime(state, block);
}

void Cases(benchmark::internal::Benchmark* b, bool with_ovrspl) {
  b->ArgNames({"notes", "oversampling", "block"});
  for (int notes : {1, 8, 32}) {
    for (int ovrspl : {1, 2}) {
      if (ovrspl == 2 && !with_ovrspl) continue;
      for (int block : {64, 512}) b->Args({notes, ovrspl, block});
    }
  }
  // A fixed count of blocks per case, for instruction counts that two runs can be differenced by.
  if (const char* n = std::getenv("SYNQUELL_BENCH_ITERATIONS"); n != nullptr && std::atol(n) > 0) {
    b->Iterations(std::atol(n));
  }
}

BENCHMARK(BM_Synquell)->Apply([](benchmark::internal::Benchmark* b) { Cases(b, true); });
BENCHMARK_CAPTURE(BM_Vst2Peer, Nekobi, "/usr/lib/vst/Nekobi-vst.so")->Apply([](benchmark::internal::Benchmark* b) {
  Cases(b, false);
});
BENCHMARK_CAPTURE(BM_Vst2Peer, Kars, "/usr/lib/vst/Kars-vst.so")->Apply([](benchmark::internal::Benchmark* b) {
  Cases(b, false);
});

}  // namespace

BENCHMARK_MAIN();
