// Thirty-two held notes through one program of the instrument's DSP object, both oscillators on
// generated samples (a sine, and a band-limited sawtooth with harmonics to sync and filter):
// the render that tells whether a change meant only to render faster left the sound as it was.
#pragma once

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SynthCore.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "test/lib/rezi/RecordingHost.h"
#include "test/plugins/synquell/SynthTestBench.h"

namespace synthtest {

// A band-limited sawtooth of the test sample's length and cycles.
inline std::vector<float> saw_wave() {
  std::vector<float> w(SPL_LEN);
  for (long i = 0; i < SPL_LEN; ++i) {
    double s = 0;
    for (int h = 1; h <= 12; ++h) s += std::sin(2 * std::numbers::pi * SPL_CYCLES * h * double(i) / SPL_LEN) / h;
    w[size_t(i)] = float(0.3 * s);
  }
  return w;
}

// The factory bank of the bundle at bundle_dir, read as the adapter reads its resources;
// false when it cannot be read.
inline bool load_factory_bank(const std::string& bundle_dir, rezi::BankManager& bank) {
  sys::VarMac::use_instance().set_plugin_path(bundle_dir);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  const std::string path = bundle_dir + "/Contents/Resources/static_presets.zwpb";
  return rezi::ZwpbFileOp::load_bank(path.c_str(), bank, nullptr, false) == 0;
}

// Program prog at 44.1 kHz in blocks of 256 frames: the notes 36, 38, ... 98 at velocity 1
// held for held_blocks, then released for release_blocks. Left and right interleaved; empty
// when the DSP object does not start.
inline std::vector<float> render_thirty_two_notes(const rezi::ProgramSlot& prog, int ovrspl, int held_blocks,
                                                  int release_blocks) {
  constexpr long BLOCK = 256;
  constexpr int NBR_NOTES = 32;
  FBTessalyBkg bkg;
  FBTessalyDsp dsp;
  dsp.set_host(*new zolt::test::RecordingHost);  // owned by the DSP object
  dsp.do_set_bkg(bkg);
  if (dsp.init() != 0) return {};
  dsp.set_sample_freq(44100);
  dsp.set_default_state();
  static const TestSample sine(TestSample::sine_wave());
  static const TestSample saw(saw_wave());
  SynthCore& core = dsp.use_synth_core();
  std::vector<float> l(BLOCK), r(BLOCK), out;
  out.reserve(std::size_t(held_blocks + release_blocks) * BLOCK * 2);
  float* chn[2] = {l.data(), r.data()};
  auto block = [&] {
    dsp.do_process_replacing(chn, nullptr, BLOCK, false);
    for (long i = 0; i < BLOCK; ++i) {
      out.push_back(l[size_t(i)]);
      out.push_back(r[size_t(i)]);
    }
  };
  // The program's own samples are settled before it returns; the oscillators then play the test
  // waves in their place.
  dsp.do_set_program(prog);
  core.set_sample_data(0, sine);
  core.set_sample_data(1, saw);
  dsp.set_ovrspl(ovrspl);
  for (int b = 0; b < 4; ++b) dsp.do_process_replacing(chn, nullptr, BLOCK, false);
  core.use_polyphony_param()->set_val(NBR_NOTES);
  dsp.do_process_replacing(chn, nullptr, BLOCK, false);
  for (int v = 0; v < NBR_NOTES; ++v) dsp.do_send_midi_note_on(0, 36 + 2 * v, float(36 + 2 * v), 0, 1.0f, true);
  for (int b = 0; b < held_blocks; ++b) block();
  for (int v = 0; v < NBR_NOTES; ++v) dsp.do_send_midi_note_off(0, 36 + 2 * v, 0);
  for (int b = 0; b < release_blocks; ++b) block();
  dsp.restore();
  core.remove_sample_data(0);
  core.remove_sample_data(1);
  return out;
}

}  // namespace synthtest
