/*
 * Fills program slots by setting a DSP object's parameters from their names and displayed texts,
 * then saves them as a bank. The DSP object carries the state: make_program resets it, changes it
 * through apply_setting and captures it into a slot. A tool can call start_bank_tool first, go on
 * only when that returns -1, then call make_program for each program and save_bank once.
 */
#include "bank_common/ProgramText.h"

#include <cstdio>
#include <cstring>

#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

namespace bank_common {

int find_param(rezi::DspInterface& dsp, const char* name) {
  char txt[256];
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    dsp.get_param_ref(i).get_name(txt, sizeof(txt));
    if (std::strcmp(txt, name) == 0) return i;
  }
  return -1;
}

bool apply_setting(rezi::DspInterface& dsp, const char* tool, const char* name, const char* text) {
  const int index = find_param(dsp, name);
  if (index < 0) {
    std::fprintf(stderr, "%s: no parameter \"%s\"\n", tool, name);
    return false;
  }
  rezi::NormalizedParamInterface& p = dsp.get_param_ref(index);
  float norm = 0;
  if (std::strcmp(text, "min") == 0) {
    norm = 0;
  } else if (std::strcmp(text, "max") == 0) {
    norm = 1;
  } else {
    bool ok = false;
    double real = p.scan_val(text, ok);
    // Runs only when scan_val refuses the text: 1001 positions from 0 to 1 are printed and
    // compared, so i = 250 tests 0.25. The comparison is exact, so "-6" does not match a printed
    // "-6.0", and the first position that prints the text is taken.
    for (int i = 0; !ok && i <= 1000; ++i) {
      char txt[64];
      real = p.denormalize_val(float(i) / 1000.0f);
      p.print_val(txt, sizeof(txt), real);
      ok = std::strcmp(txt, text) == 0;
    }
    if (!ok) {
      std::fprintf(stderr, "%s: \"%s\" is no value of \"%s\"\n", tool, text, name);
      return false;
    }
    norm = p.normalize_val(real);
  }
  p.set_val_norm(norm);
  return true;
}

void print_param_list(rezi::DspInterface& dsp) {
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
}

bool make_program(rezi::DspInterface& dsp, const char* tool, const char* name, const std::vector<Setting>& settings,
                  rezi::ProgramSlot& slot, const std::vector<std::pair<int, double>>& values) {
  // The reset keeps the previous program's parameters out of this one. Values go in before
  // settings, so a setting that names the same parameter wins. A refusal returns before slot is
  // written, with dsp already partly changed.
  dsp.set_default_state();
  for (const auto& [index, value] : values) {
    if (index < 0 || index >= dsp.get_nbr_param()) {
      std::fprintf(stderr, "%s: no parameter %d\n", tool, index);
      return false;
    }
    dsp.get_param_ref(index).set_val(value);
  }
  for (const Setting& s : settings) {
    if (!apply_setting(dsp, tool, s)) return false;
  }
  dsp.do_get_program(slot);
  slot.set_name(name);
  return true;
}

int start_bank_tool(int argc, char** argv, const char* tool, rezi::DspInterface& dsp) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.zwpb> | --list\n", tool);
    return 2;
  }
  if (dsp.init() != 0) {
    std::fprintf(stderr, "%s: the parameters did not initialise\n", tool);
    return 1;
  }
  dsp.set_sample_freq(44100);
  dsp.set_default_state();
  if (std::strcmp(argv[1], "--list") == 0) {
    print_param_list(dsp);
    return 0;
  }
  // -1 lies outside the exit statuses 0, 1 and 2, so a caller can test for ret >= 0.
  return -1;
}

bool save_bank(const char* tool, const char* path, const rezi::BankManager& bank) {
  const int ret = rezi::ZwpbFileOp::save_bank(path, bank);
  if (ret != 0) std::fprintf(stderr, "%s: save_bank failed with %d\n", tool, ret);
  return ret == 0;
}

}  // namespace bank_common
