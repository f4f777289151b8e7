// Writes the distortion effect's factory bank: twelve programs designed on the effect's
// defaults, each a deliberate variation of the splits, the distortion types of each family, the
// feedback and the tone, through the bank writer.
//
//   grindace_make_bank <file.zwpb>     the bank
//   grindace_make_bank --list          every parameter: index, name, default value (natural and
//                                      normalised), its texts at 0, at the default and at 1
//
// The DSP object needs a factory bank to initialise: it starts on a neutral bank of twelve
// default programs written into a temporary bundle folder, then the programs are made from it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bank_common/ProgramText.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/PresetChunk.h"
#include "rezi/BankManager.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

// A host that answers nothing and keeps nothing: the programs are made without a host.
class QuietHost : public rezi::HostDspInterface {
public:
  int init() override { return 0; }
  double get_property(const char*) const override { return 0; }
  void get_time_info(rezi::TimeInfo&) const override {}
  bool ask_input_connected(int, int) const override { return true; }
  bool ask_output_connected(int, int) const override { return true; }
  rezi::MidiMgr* use_midi_interface() override { return &_midi; }
  void* use_copperlan_mgr() override { return nullptr; }
  bool is_param_free(int, int) override { return true; }
  bool reserve_param(int, int) override { return true; }
  void release_param(int, int) override {}
  bool set_param(int, float, int) override { return true; }
  void set_param_host_only(int, float, int) override {}
  bool set_param_pi_only(int, float, int) override { return true; }
  void set_program(const rezi::ProgramSlot&, int) override {}
  rezi::ParamReorder* use_param_reorder() override { return nullptr; }
  void update_bank(const rezi::BankManager&) override {}

protected:
  void do_start_bkg_thread() override {}
  void do_stop_bkg_thread() override {}
  std::string do_get_plugin_dir() override { return ""; }

private:
  rezi::MidiMgr _midi;
};

using bank_common::Setting;

struct Program {
  const char* name;
  std::vector<Setting> settings;
};

// Twelve programs of 100 zeros carrying the current extra block: what the DSP object starts on.
int write_neutral_bank(const std::string& path) {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  for (int p = 0; p < GrindaceDsp::NBR_PROG; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(GrindaceDsp::NBR_PARAM);
    slot.set_extra_byte_size(PresetChunk::get_max_size());
    PresetChunk::write_v0(slot);
    bank.store(p, slot);
  }
  return rezi::ZwpbFileOp::save_bank(path.c_str(), bank);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grindace_make_bank <file.zwpb> | --list\n");
    return 2;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path tmp = fs::temp_directory_path(ec) / ("grindace_make_bank." + std::to_string(long(getpid())));
  fs::create_directories(tmp / "Contents" / "Resources", ec);
  if (ec || write_neutral_bank((tmp / "Contents" / "Resources" / "default_preset_bank.zwpb").string()) != 0) {
    std::fprintf(stderr, "grindace_make_bank: cannot write the start bank under %s\n", tmp.c_str());
    return 1;
  }
  sys::VarMac::use_instance().set_plugin_path(tmp.string());
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);

  int status = 0;
  {
    GrindaceDsp dsp;
    dsp.set_host(*new QuietHost);  // owned by the DSP object
    const int init_ret = dsp.init();
    fs::remove_all(tmp, ec);
    if (init_ret != 0) {
      std::fprintf(stderr, "grindace_make_bank: the DSP object did not initialise (%d)\n", init_ret);
      return 1;
    }
    dsp.set_sample_freq(44100);
    dsp.set_default_state();
    if (std::strcmp(argv[1], "--list") == 0) {
      bank_common::print_param_list(dsp);
    } else {
#include "programs.inc"
      const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
      static_assert(sizeof(programs) / sizeof(programs[0]) == GrindaceDsp::NBR_PROG, "twelve programs");
      rezi::BankManager bank(nbr_prog);
      for (int p = 0; p < nbr_prog && status == 0; ++p) {
        dsp.set_default_state();
        for (const Setting& s : programs[p].settings) {
          if (!bank_common::apply_setting(dsp, "grindace_make_bank", s.name, s.text)) status = 1;
        }
        rezi::ProgramSlot slot;
        dsp.do_get_program(slot);
        slot.set_name(programs[p].name);
        bank.store(p, slot);
      }
      if (status == 0) {
        const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
        if (ret != 0) std::fprintf(stderr, "grindace_make_bank: save_bank failed with %d\n", ret);
        status = ret == 0 ? 0 : 1;
      }
    }
    dsp.restore();
  }
  return status;
}
