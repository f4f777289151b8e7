// Writes the phaser's factory bank: eight programs (programs.inc) designed on the effect's
// defaults, each setting its parameters by name with the texts the editor shows, through the
// bank writer. The voices' oscillator phases are spread so that the voices start apart.
//
//   driftling_make_bank <file.zwpb>     the bank
//   driftling_make_bank --list          every parameter: index, name, default value (natural and
//                                       normalised), its texts at 0, at the default and at 1
#include <cstdio>
#include <cstring>
#include <vector>

#include "bank_common/ProgramText.h"
#include "driftling/DriftlingDsp.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

namespace {

using bank_common::Setting;

constexpr double TWO_PI = 6.283185307179586;

struct Program {
  const char* name;
  float phase[DriftlingDsp::NBR_VOICES];  // the voices' oscillator phases in turns, 0 to 1
  std::vector<Setting> settings;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: driftling_make_bank <file.zwpb> | --list\n");
    return 2;
  }
  DriftlingDsp dsp;
  if (dsp.init() != 0) {
    std::fprintf(stderr, "driftling_make_bank: the parameters did not initialise\n");
    return 1;
  }
  dsp.set_sample_freq(44100);
  dsp.set_default_state();
  if (std::strcmp(argv[1], "--list") == 0) {
    bank_common::print_param_list(dsp);
    return 0;
  }
#include "programs.inc"
  const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    const Program& prog = programs[p];
    dsp.set_default_state();
    rezi::ProgramSlot slot;
    if (!bank_common::make_program(dsp, "driftling_make_bank", prog.name, prog.settings, slot)) return 1;
    // The extra bytes: one big-endian float phase per voice, in radians as the voices take it.
    for (int v = 0; v < DriftlingDsp::NBR_VOICES; ++v) {
      rezi::be::write_f32_bits(slot.use_extra_byte_buf() + 4 * v, float(TWO_PI * double(prog.phase[v])));
    }
    bank.store(p, slot);
  }
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "driftling_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
