#pragma once
// A host bridge for DSP-level tests: parameter changes from the DSP are recorded with their
// priority and applied to the DSP's parameters, except for indices the "user" holds, which
// refuse changes of a priority below 200. Bank and program hand-overs are counted.

#include <set>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"

namespace zolt::test {

class RecordingHost : public rezi::HostDspInterface {
public:
  struct Change {
    int index;
    float value;
    int priority;
  };

  rezi::DspInterface* dsp = nullptr;
  std::vector<Change> pi_changes;    // set_param_pi_only calls that were applied
  std::vector<Change> host_changes;  // set_param_host_only calls
  std::set<int> held;                // parameters the user holds at priority 200
  std::vector<rezi::ProgramSlot> programs;
  std::vector<int> program_priorities;
  std::vector<rezi::BankManager> banks;
  rezi::MidiMgr midi;

  RecordingHost() {
    pi_changes.reserve(1 << 16);
    host_changes.reserve(1 << 16);
  }

  int init() override { return 0; }
  double get_property(const char*) const override { return 0; }
  void get_time_info(rezi::TimeInfo&) const override {}
  bool ask_input_connected(int, int) const override { return false; }
  bool ask_output_connected(int, int) const override { return true; }
  rezi::MidiMgr* use_midi_interface() override { return &midi; }
  void* use_copperlan_mgr() override { return nullptr; }
  bool is_param_free(int index, int prio) override { return prio >= 200 || held.count(index) == 0; }
  bool reserve_param(int index, int prio) override { return is_param_free(index, prio); }
  void release_param(int, int) override {}
  bool set_param(int index, float v, int prio) override { return set_param_pi_only(index, v, prio); }
  void set_param_host_only(int index, float v, int prio) override { host_changes.push_back({index, v, prio}); }
  bool set_param_pi_only(int index, float v, int prio) override {
    if (!is_param_free(index, prio)) return false;
    if (pi_changes.size() < pi_changes.capacity()) pi_changes.push_back({index, v, prio});
    if (dsp != nullptr) dsp->get_param_ref(index).set_val_norm(v);
    return true;
  }
  void set_program(const rezi::ProgramSlot& prog, int prio) override {
    programs.push_back(prog);
    program_priorities.push_back(prio);
  }
  rezi::ParamReorder* use_param_reorder() override { return nullptr; }
  void update_bank(const rezi::BankManager& bank) override { banks.push_back(bank); }

protected:
  void do_start_bkg_thread() override {}
  void do_stop_bkg_thread() override {}
  std::string do_get_plugin_dir() override { return ""; }
};

}  // namespace zolt::test
