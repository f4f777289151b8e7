// Writes the multi-band effect's factory bank: eight programs, one per preset memory, designed
// on the effect's default state; program 0 is the default state itself. Values are normalised
// (0..1) on the parameters' own laws.
//
//   fourbrine_make_bank <file.zwpb>
//   fourbrine_make_bank --list      (every parameter with its index and texts)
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
  double norm;
};

struct Program {
  const char* name;
  std::vector<Setting> settings;
};

const Program PROGRAM_ARR[] = {
    {"Fourbrine default", {}},
    // Four band-pass bands spread over the spectrum and across the stereo field.
    {"Band Pass Quartet",
     {{filter_type(0), type_norm(15)}, {cutoff(0), 0.30}, {pan(0), 0.2},
      {filter_type(1), type_norm(15)}, {cutoff(1), 0.45}, {pan(1), 0.4},
      {filter_type(2), type_norm(15)}, {cutoff(2), 0.60}, {pan(2), 0.6},
      {filter_type(3), type_norm(15)}, {cutoff(3), 0.75}, {pan(3), 0.8}}},
    // A soft drive on the first band, the others off.
    {"Warm Drive",
     {{disto_level(0), 0.45}, {disto_type(0), 0.2}, {disto_dens(0), 0.5}, {res(0), 0.3},
      {activity(1), 1}, {activity(2), 1}, {activity(3), 1}}},
    // Every band in series, each one driving a little.
    {"Serial Crunch",
     {{D::Param_SERIAL_12_34, 1}, {D::Param_SERIAL_1_2, 1}, {D::Param_SERIAL_3_4, 1},
      {disto_level(0), 0.3}, {disto_level(1), 0.3}, {disto_level(2), 0.2}, {disto_level(3), 0.2},
      {gain(0), 0.4}, {gain(1), 0.4}, {gain(2), 0.4}, {gain(3), 0.4}}},
    // Comb filters behind short delays: metallic rooms.
    {"Comb Space",
     {{filter_type(0), type_norm(27)}, {delay(0), 0.15}, {filter_type(1), type_norm(28)}, {delay(1), 0.25},
      {res(0), 0.6}, {res(1), 0.6}, {activity(2), 1}, {activity(3), 1}}},
    // Ring modulation on one band only, the dry sound kept by the others.
    {"Ring Bells", {{filter_type(0), type_norm(29)}, {cutoff(0), 0.55}, {activity(2), 1}, {activity(3), 1}}},
    // The cutoffs swing slowly, each band at its own pace.
    {"Slow Sweep",
     {{filter_type(0), type_norm(1)}, {lfo_amount(cutoff(0)), 0.6}, {lfo_period(cutoff(0)), 0.55},
      {filter_type(1), type_norm(8)}, {lfo_amount(cutoff(1)), 0.5}, {lfo_period(cutoff(1)), 0.65},
      {res(0), 0.5}, {res(1), 0.5}}},
    // Notches and grit.
    {"Lo-Fi Notch",
     {{filter_type(0), type_norm(24)}, {cutoff(0), 0.5}, {filter_type(1), type_norm(25)}, {cutoff(1), 0.65},
      {disto_level(0), 0.6}, {disto_dens(0), 0.8}, {disto_type(0), 0.7}}},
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
    for (const Setting& s : PROGRAM_ARR[p].settings) dsp.get_param_ref(s.index).set_val_norm(float(s.norm));
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    slot.set_name(PROGRAM_ARR[p].name);
    bank.store(p, slot);
  }
  dsp.restore();
  return bank_common::save_bank(TOOL, argv[1], bank) ? 0 : 1;
}
