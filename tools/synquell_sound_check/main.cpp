// Renders each program of the instrument's factory bank with 32 held notes (both oscillators
// playing generated samples) and either writes the samples to a file or compares them with a
// file written earlier, program by program, answering the largest difference.
//
//   synquell_sound_check --write ref.f32 [--ovrspl 2]     # with the build before a change
//   synquell_sound_check --compare ref.f32 [--ovrspl 2]   # with the build after it
//
// Exit status 0 when every program is within the tolerance (1e-5 of full scale, --tol to change
// it), 1 when one is not, 2 on an error.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

constexpr float FS = 44100;
constexpr long BLOCK = 256;
constexpr int NBR_NOTES = 32;
constexpr int HELD_BLOCKS = 260;     // about 1.5 s held
constexpr int RELEASE_BLOCKS = 86;   // then half a second released

// A band-limited sawtooth of the test sample's length and cycles, so the second oscillator has
// harmonics to sync and filter.
std::vector<float> saw_wave() {
  std::vector<float> w(synthtest::SPL_LEN);
  for (long i = 0; i < synthtest::SPL_LEN; ++i) {
    double s = 0;
    for (int h = 1; h <= 12; ++h) {
      s += std::sin(2 * std::numbers::pi * synthtest::SPL_CYCLES * h * double(i) / synthtest::SPL_LEN) / h;
    }
    w[size_t(i)] = float(0.3 * s);
  }
  return w;
}

// One program's render, left and right interleaved.
std::vector<float> render(const rezi::ProgramSlot& prog, int ovrspl) {
  FBTessalyBkg bkg;
  FBTessalyDsp dsp;
  dsp.set_host(*new zolt::test::RecordingHost);  // owned by the DSP object
  dsp.do_set_bkg(bkg);
  if (dsp.init() != 0) {
    std::fprintf(stderr, "init failed\n");
    std::exit(2);
  }
  dsp.set_sample_freq(FS);
  dsp.set_default_state();
  static const synthtest::TestSample sine(synthtest::TestSample::sine_wave());
  static const synthtest::TestSample saw(saw_wave());
  SynthCore& core = dsp.use_synth_core();
  core.set_sample_data(0, sine);
  core.set_sample_data(1, saw);
  std::vector<float> l(BLOCK), r(BLOCK), out;
  float* chn[2] = {l.data(), r.data()};
  auto block = [&] {
    dsp.do_process_replacing(chn, nullptr, BLOCK, false);
    for (long i = 0; i < BLOCK; ++i) {
      out.push_back(l[size_t(i)]);
      out.push_back(r[size_t(i)]);
    }
  };
  dsp.do_set_program(prog);
  dsp.set_ovrspl(ovrspl);
  for (int b = 0; b < 4; ++b) dsp.do_process_replacing(chn, nullptr, BLOCK, false);
  core.use_polyphony_param()->set_val(NBR_NOTES);
  dsp.do_process_replacing(chn, nullptr, BLOCK, false);
  for (int v = 0; v < NBR_NOTES; ++v) dsp.do_send_midi_note_on(0, 36 + 2 * v, float(36 + 2 * v), 0, 1.0f, true);
  for (int b = 0; b < HELD_BLOCKS; ++b) block();
  for (int v = 0; v < NBR_NOTES; ++v) dsp.do_send_midi_note_off(0, 36 + 2 * v, 0);
  for (int b = 0; b < RELEASE_BLOCKS; ++b) block();
  dsp.restore();
  core.remove_sample_data(0);
  core.remove_sample_data(1);
  return out;
}

int usage() {
  std::fprintf(stderr, "usage: synquell_sound_check (--write|--compare) FILE [--ovrspl 1|2] [--tol T]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode, path;
  int ovrspl = 1;
  double tol = 1e-5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--write" || a == "--compare") {
      mode = a;
      path = argv[i + 1];
    } else if (a == "--ovrspl") {
      ovrspl = std::atoi(argv[i + 1]);
    } else if (a == "--tol") {
      tol = std::atof(argv[i + 1]);
    } else {
      return usage();
    }
  }
  if (mode.empty() || (ovrspl != 1 && ovrspl != 2)) return usage();

  sys::VarMac::use_instance().set_plugin_path(SYNQUELL_BUNDLE);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  rezi::BankManager bank(0);
  const std::string bank_path = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/static_presets.zwpb";
  if (rezi::ZwpbFileOp::load_bank(bank_path.c_str(), bank, nullptr, false) != 0) {
    std::fprintf(stderr, "cannot read the factory bank %s\n", bank_path.c_str());
    return 2;
  }
  const int nbr_prog = bank.get_nbr_prog();
  const std::size_t len = std::size_t(HELD_BLOCKS + RELEASE_BLOCKS) * BLOCK * 2;

  std::FILE* f = std::fopen(path.c_str(), mode == "--write" ? "wb" : "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 2;
  }
  double worst = 0;
  for (int p = 0; p < nbr_prog; ++p) {
    const std::vector<float> x = render(bank[p], ovrspl);
    double peak = 0;
    for (float v : x) peak = std::fmax(peak, std::fabs(double(v)));
    if (mode == "--write") {
      if (std::fwrite(x.data(), sizeof(float), len, f) != len) return 2;
      std::printf("%2d %-24s peak %.4f\n", p, bank[p].get_name(), peak);
      continue;
    }
    std::vector<float> ref(len);
    if (std::fread(ref.data(), sizeof(float), len, f) != len) {
      std::fprintf(stderr, "%s holds fewer programs than the bank\n", path.c_str());
      return 2;
    }
    double diff = 0;
    for (std::size_t i = 0; i < len; ++i) diff = std::fmax(diff, std::fabs(double(x[i]) - double(ref[i])));
    worst = std::fmax(worst, diff);
    std::printf("%2d %-24s peak %.4f  max difference %.3e%s\n", p, bank[p].get_name(), peak, diff,
                diff < tol ? "" : "  OVER");
  }
  std::fclose(f);
  if (mode == "--compare") std::printf("largest difference %.3e (tolerance %.1e)\n", worst, tol);
  return worst < tol ? 0 : 1;
}
