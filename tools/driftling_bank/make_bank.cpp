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

#include "driftling/DriftlingDsp.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

namespace {

// A parameter by its full name and a value as the editor shows it, or "min" / "max".
struct Setting {
  const char* name;
  const char* text;
};

struct Program {
  const char* name;
  float phase[DriftlingDsp::NBR_VOICES];  // the voices' oscillator phases, 0 to 1
  std::vector<Setting> settings;
};

int find_param(DriftlingDsp& dsp, const char* name) {
  char txt[256];
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    dsp.get_param_ref(i).get_name(txt, sizeof(txt));
    if (std::strcmp(txt, name) == 0) return i;
  }
  return -1;
}

bool apply(DriftlingDsp& dsp, const Setting& s) {
  const int index = find_param(dsp, s.name);
  if (index < 0) {
    std::fprintf(stderr, "driftling_make_bank: no parameter \"%s\"\n", s.name);
    return false;
  }
  rezi::NormalizedParamInterface& p = dsp.get_param_ref(index);
  float norm = 0;
  if (std::strcmp(s.text, "min") == 0) {
    norm = 0;
  } else if (std::strcmp(s.text, "max") == 0) {
    norm = 1;
  } else {
    bool ok = false;
    double real = p.scan_val(s.text, ok);
    // Lists that accept no typed text (the LFO waveforms): the position that prints the text.
    for (int i = 0; !ok && i <= 1000; ++i) {
      char txt[64];
      real = p.denormalize_val(float(i) / 1000.0f);
      p.print_val(txt, sizeof(txt), real);
      ok = std::strcmp(txt, s.text) == 0;
    }
    if (!ok) {
      std::fprintf(stderr, "driftling_make_bank: \"%s\" is no value of \"%s\"\n", s.text, s.name);
      return false;
    }
    norm = p.normalize_val(real);
  }
  p.set_val_norm(norm);
  return true;
}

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
    char txt[256];
    for (int i = 0; i < dsp.get_nbr_param(); ++i) {
      rezi::NormalizedParamInterface& p = dsp.get_param_ref(i);
      p.get_name(txt, sizeof(txt));
      char lo[64], hi[64], def[64];
      p.print_val(lo, sizeof(lo), p.denormalize_val(0.0f));
      p.print_val(def, sizeof(def));
      p.print_val(hi, sizeof(hi), p.denormalize_val(1.0f));
      std::printf("%d\t%s\t%g\t%g\t%s | %s | %s\n", i, txt, p.get_val(), p.get_val_norm(), lo, def, hi);
    }
    return 0;
  }
#include "programs.inc"
  const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    const Program& prog = programs[p];
    dsp.set_default_state();
    for (const Setting& s : prog.settings) {
      if (!apply(dsp, s)) return 1;
    }
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    slot.set_name(prog.name);
    // The extra bytes: one big-endian float phase per voice.
    for (int v = 0; v < DriftlingDsp::NBR_VOICES; ++v) {
      rezi::be::write_f32_bits(slot.use_extra_byte_buf() + 4 * v, prog.phase[v]);
    }
    bank.store(p, slot);
  }
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "driftling_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
