// Writes the frequency shifter's factory bank: eight programs, one per preset button, designed
// on the effect's default state; program 0 is the default state itself.
//
//   sanguel_make_bank <file.zwpb>
#include <cstdio>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "sanguel/SanguelDsp.h"

namespace {

using S = SanguelDsp;

// A parameter index and its real value (hertz, seconds, beats, 0..1 shares, list indices).
struct Setting {
  int index;
  double val;
};

struct Program {
  const char* name;
  std::vector<Setting> settings;
};

const Program PROGRAM_ARR[] = {
    {"Sanguel default", {}},
    // Each echo climbs 25 Hz higher: a rising staircase of repeats.
    {"Barber Pole",
     {{S::PARAM_DRY_WET, 0.5}, {S::PARAM_AMOUNT, 25}, {S::PARAM_DLY_TIME, 0.5}, {S::PARAM_DLY_FDBK, 0.6}}},
    {"Falling Stairs",
     {{S::PARAM_DRY_WET, 0.5}, {S::PARAM_AMOUNT, -60}, {S::PARAM_DLY_TIME, 0.25}, {S::PARAM_DLY_FDBK, 0.7}}},
    // A few hertz of slow swing against the dry sound: a beating, chorus-like width.
    {"Slow Drift",
     {{S::PARAM_DRY_WET, 0.5}, {S::PARAM_AMOUNT_LFO_AMT, 0.12}, {S::PARAM_AMOUNT_LFO_PER, 8}}},
    {"Ring Bell", {{S::PARAM_AMOUNT, 440}}},
    // Louder notes push the shift up, softer ones let it fall back under the dry pitch.
    {"Envelope Squelch",
     {{S::PARAM_AMOUNT, -100}, {S::PARAM_ENV_AMOUNT, 800}, {S::PARAM_ENV_ATK_TIME, 0.01},
      {S::PARAM_ENV_REL_TIME, 0.2}}},
    // The dry sound stays; only the loop shifts, a little more at each pass.
    {"Shimmer Loop",
     {{S::PARAM_DRY_WET, 0.4}, {S::PARAM_AMOUNT, 12}, {S::PARAM_DLY_ROUTING, S::Routing_FEEDBACK},
      {S::PARAM_DLY_TIME, 1}, {S::PARAM_DLY_FDBK, 0.75}}},
    {"Random Steps",
     {{S::PARAM_DRY_WET, 0.6}, {S::PARAM_AMOUNT_LFO_AMT, 0.35}, {S::PARAM_AMOUNT_LFO_PER, 0.5},
      {S::PARAM_AMOUNT_LFO_WF, 7}, {S::PARAM_DLY_FDBK, 0.3}}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sanguel_make_bank <file>\n");
    return 2;
  }
  SanguelDsp dsp;
  if (dsp.init() != 0) {
    std::fprintf(stderr, "sanguel_make_bank: the DSP object failed to initialise\n");
    return 1;
  }
  const int nbr = int(sizeof(PROGRAM_ARR) / sizeof(PROGRAM_ARR[0]));
  rezi::BankManager bank(nbr);
  for (int p = 0; p < nbr; ++p) {
    dsp.set_default_state();
    for (const Setting& s : PROGRAM_ARR[p].settings) dsp.get_param_ref(s.index).set_val(s.val);
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    slot.set_name(PROGRAM_ARR[p].name);
    bank.store(p, slot);
  }
  dsp.restore();
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "sanguel_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
