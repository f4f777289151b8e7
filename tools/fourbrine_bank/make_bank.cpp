// Writes the multi-band effect's factory bank: eight programs, one per preset memory, designed
// on the effect's default state; program 0 is the default state itself. Values are normalised
// (0..1) on the parameters' own laws.
//
//   fourbrine_make_bank <file.zwpb>
//   fourbrine_make_bank --list      (every parameter with its index and texts)
#include <cmath>
#include <vector>

#include "bank_common/ProgramText.h"

#include "fourbrine/FourbrineDsp.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"

namespace {

using D = fourbrine::FourbrineDsp;

// Parameter indices of band b's values (see the parameter layout of the DSP object).
constexpr int activity(int b) { return 6 + 31 * b; }
constexpr int gain(int b) { return 7 + 31 * b; }
constexpr int pan(int b) { return 22 + 31 * b; }
constexpr int delay(int b) { return 167 + 15 * b; }
constexpr int filter_type(int b) { return 244 + 46 * b; }
constexpr int cutoff(int b) { return 245 + 46 * b; }
constexpr int res(int b) { return 275 + 46 * b; }
constexpr int disto_type(int b) { return 428 + 45 * b; }
constexpr int disto_level(int b) { return 443 + 45 * b; }
constexpr int disto_dens(int b) { return 458 + 45 * b; }
// The LFO amount and period of a modulatable value v.
constexpr int lfo_amount(int v) { return v + 2; }
constexpr int lfo_period(int v) { return v + 1; }
constexpr double type_norm(int t) { return t / 29.0; }

struct Setting {
  int index;
  double norm;  // or, with real, the value in the parameter's own unit
  bool real = false;
};

// A band's gain in dB (0 dB is the default state's band 1).
Setting gain_db(int b, double db) { return {gain(b), std::pow(10.0, db / 20), true}; }

struct Program {
  const char* name;
  std::vector<Setting> settings;
};

const Program PROGRAM_ARR[] = {
    {"Fourbrine default", {}},
    // Four band-pass bands spread over the spectrum and across the stereo field, each at
    // -10 dB (the band-pass lifts its centre well above the input), their resonance low.
    {"Band Pass Quartet",
     {{filter_type(0), type_norm(15)}, {cutoff(0), 0.30}, {pan(0), 0.2}, {res(0), 0.1},
      {filter_type(1), type_norm(15)}, {cutoff(1), 0.45}, {pan(1), 0.4}, {res(1), 0.1}, gain_db(1, -10),
      {filter_type(2), type_norm(15)}, {cutoff(2), 0.60}, {pan(2), 0.6}, {res(2), 0.1}, gain_db(2, -10),
      {filter_type(3), type_norm(15)}, {cutoff(3), 0.75}, {pan(3), 0.8}, {res(3), 0.1}, gain_db(3, -10),
      gain_db(0, -10)}},
    // A soft drive on the first band, its loudness mostly drawn back to the input's; the others
    // off.
    {"Warm Drive",
     {{disto_level(0), 0.35}, {disto_type(0), 0.2}, {disto_dens(0), 0.3}, {res(0), 0.15},
      {activity(1), 1}, {activity(2), 1}, {activity(3), 1}}},
    // Every band in series, each one driving a little.
    {"Serial Crunch",
     {{D::Param_SERIAL_12_34, 1}, {D::Param_SERIAL_1_2, 1}, {D::Param_SERIAL_3_4, 1},
      {disto_level(0), 0.3}, {disto_level(1), 0.3}, {disto_level(2), 0.2}, {disto_level(3), 0.2},
      {gain(0), 0.4}, {gain(1), 0.4}, {gain(2), 0.4}, {gain(3), 0.4}}},
    // Comb filters behind short delays: metallic rooms, two combs side by side at -14 dB each
    // (a sweep meets their peaks head on), their resonance low.
    {"Comb Space",
     {{filter_type(0), type_norm(27)}, {delay(0), 0.15}, {filter_type(1), type_norm(28)}, {delay(1), 0.25},
      {res(0), 0.05}, {res(1), 0.05}, gain_db(0, -14), gain_db(1, -14), {activity(2), 1}, {activity(3), 1}}},
    // Ring modulation on band 1; band 2 keeps the (low-passed) dry sound beside it.
    {"Ring Bells",
     {{filter_type(0), type_norm(29)}, {cutoff(0), 0.55}, gain_db(1, -3), {activity(2), 1}, {activity(3), 1}}},
    // Two cutoffs swing slowly, each band at its own pace, each at -6 dB with a mild resonance.
    {"Slow Sweep",
     {{filter_type(0), type_norm(1)}, {lfo_amount(cutoff(0)), 0.6}, {lfo_period(cutoff(0)), 0.55},
      {filter_type(1), type_norm(8)}, {lfo_amount(cutoff(1)), 0.5}, {lfo_period(cutoff(1)), 0.65},
      {res(0), 0.25}, {res(1), 0.25}, gain_db(0, -6), gain_db(1, -6), {activity(2), 1}, {activity(3), 1}}},
    // Notches and grit: a driven notch on band 1, a clean one on band 2 beside it.
    {"Lo-Fi Notch",
     {{filter_type(0), type_norm(24)}, {cutoff(0), 0.5}, {filter_type(1), type_norm(25)}, {cutoff(1), 0.65},
      {disto_level(0), 0.6}, {disto_dens(0), 0.8}, {disto_type(0), 0.7}, gain_db(0, -6), gain_db(1, -6),
      {activity(2), 1}, {activity(3), 1}}},
};

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* TOOL = "fourbrine_make_bank";
  D dsp;
  if (const int ret = bank_common::start_bank_tool(argc, argv, TOOL, dsp); ret >= 0) return ret;
  const int nbr = int(sizeof(PROGRAM_ARR) / sizeof(PROGRAM_ARR[0]));
  rezi::BankManager bank(nbr);
  for (int p = 0; p < nbr; ++p) {
    dsp.set_default_state();
    for (const Setting& s : PROGRAM_ARR[p].settings) {
      if (s.real) {
        dsp.get_param_ref(s.index).set_val(s.norm);
      } else {
        dsp.get_param_ref(s.index).set_val_norm(float(s.norm));
      }
    }
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    slot.set_name(PROGRAM_ARR[p].name);
    bank.store(p, slot);
  }
  dsp.restore();
  return bank_common::save_bank(TOOL, argv[1], bank) ? 0 : 1;
}
