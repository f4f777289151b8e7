// Writes the instrument's factory bank: twelve programs designed on the instrument's defaults
// (programs.inc), each naming the factory samples its two oscillators play, with its polyphony
// and its MIDI modulations (the modulation wheel where a player expects it), through the bank
// writer.
//
//   synquell_make_bank <file.zwpb>     the bank
//   synquell_make_bank --list          every parameter: index, name, default value (natural and
//                                      normalised), its texts at 0, at the default and at 1
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bank_common/ProgramText.h"
#include "rezi/BankManager.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/DbPathSplChn.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FbtMPCPresetConf.h"
#include "synquell/FbtPreset.h"
#include "synquell/FbtPresetCodec.h"
#include "sys/sys_mac/FileOp.h"

namespace {

// Settings give times in milliseconds at 120 BPM.
using bank_common::Setting;

// A MIDI modulation of a parameter: source (6 modulation wheel, 5 channel pressure, ...),
// curve and level, as the controller presets hold them.
struct MidiMod {
  const char* name;
  int src;
  int curve;
  double lvl;
};

struct Program {
  const char* name;
  const char* sample[2];  // file names in the factory sample folder
  int polyphony;
  std::vector<Setting> settings;
  std::vector<MidiMod> mods;  // added to the wheel's vibrato; one on the same parameter replaces it
};

constexpr int MOD_WHEEL = 6;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synquell_make_bank <file.zwpb> | --list\n");
    return 2;
  }
  FBTessalyDsp dsp;
  if (dsp.init_parameters(false) != 0) {
    std::fprintf(stderr, "synquell_make_bank: the parameters did not initialise\n");
    return 1;
  }
  dsp.set_sample_freq(44100);
  if (std::strcmp(argv[1], "--list") == 0) {
    bank_common::print_param_list(dsp);
    return 0;
  }
#include "programs.inc"
  const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
  const rezi::MPCPresetConf::Entry* standard = FbtMPCPresetConf::use_preset_conf().use_conf_data(0)._entry_arr;
  FbtPresetCodec codec;
  FbtPreset preset;
  DbPathSplChn keys;
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    const Program& prog = programs[p];
    dsp.set_default_state();
    for (const Setting& s : prog.settings) {
      if (!bank_common::apply_setting(dsp, "synquell_make_bank", s.name, s.text)) return 1;
    }
    dsp.set_program_name(prog.name);
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    if (codec.program_slot_to_fbt_preset(slot, preset) != 0) {
      std::fprintf(stderr, "synquell_make_bank: program %d does not decode\n", p);
      return 1;
    }
    for (int osc = 0; osc < FbtPreset::NBR_SPL_SET; ++osc) {
      FbtPresetSampleSet& set = preset.get_spl_set(osc);
      const char* name = prog.sample[osc];
      set.set_activity(name != nullptr);
      if (name == nullptr) continue;
      const std::string port = sys::FileOp::conv_path_sys_to_port(name);
      std::int64_t key = 0;
      if (keys.make_key(port.c_str(), osc, key) != 0) return 1;
      set.set_id(long(key));
      set.set_name(port.c_str());
    }
    preset.set_polyphony(prog.polyphony);
    // The standard set's modulation-wheel entries (the oscillators' vibrato depth), then the
    // program's own modulations. Controllers that a host may leave at 0 (volume, balance) stay
    // unconnected, so that a program sounds the same whatever was sent before.
    std::vector<rezi::PresetDescMidiMod> mods;
    auto add = [&mods](int param, int src, int curve, double lvl) {
      rezi::PresetDescMidiMod m;
      m.set_param(param);
      m.set_src(src);
      m.set_curve(curve);
      m.set_lvl(lvl);
      for (rezi::PresetDescMidiMod& old : mods) {
        if (old.get_param() == param) {
          old = m;
          return;
        }
      }
      mods.push_back(m);
    };
    for (const rezi::MPCPresetConf::Entry* e = standard; e->_param >= 0; ++e) {
      if (e->_src == MOD_WHEEL) add(e->_param, e->_src, e->_curve, e->_lvl);
    }
    for (const MidiMod& m : prog.mods) {
      const int index = bank_common::find_param(dsp, m.name);
      if (index < 0) {
        std::fprintf(stderr, "synquell_make_bank: no parameter \"%s\"\n", m.name);
        return 1;
      }
      add(index, m.src, m.curve, double(float(m.lvl)));
    }
    preset.set_nbr_midi_mod(int(mods.size()));
    for (std::size_t i = 0; i < mods.size(); ++i) preset.set_midi_mod(int(i), mods[i]);
    codec.fbt_preset_to_program_slot(preset, slot);
    bank.store(p, slot);
  }
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "synquell_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
