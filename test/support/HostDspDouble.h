/*
 * Answers a DSP object's host queries from public fields that a test may set at any time: each
 * query reads its field when called, so a change shows at the next call.
 */
#pragma once
// A host bridge for the effects' DSP tests: it answers "can_tempo", says which channels are
// connected and offers a MIDI manager; parameter and program hand-overs are accepted and dropped.

#include <string>

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"

namespace zolt::test {

class HostDspDouble : public rezi::HostDspInterface {
public:
  double can_tempo = 1.0;
  bool in_right = true;
  bool out_right = true;
  // Counts the calls of init(); nothing here resets it.
  int nbr_init = 0;
  rezi::MidiMgr midi;

  int init() override {
    ++nbr_init;
    return 0;
  }
  double get_property(const char* name) const override {
    return std::string(name) == "can_tempo" ? can_tempo : 0.0;
  }
  // Writes nothing, so the caller's structure keeps the values it had before the call.
  void get_time_info(rezi::TimeInfo&) const override {}
  // Channel 0 always counts as connected, whatever the flags: with in_right false, channel 0 gives
  // true and channel 1 false. The first argument is ignored.
  bool ask_input_connected(int, int chn) const override { return chn == 0 || in_right; }
  bool ask_output_connected(int, int chn) const override { return chn == 0 || out_right; }
  // The manager is a member of this object, so the pointer must not be used after the double is
  // destroyed.
  rezi::MidiMgr* use_midi_interface() override { return &midi; }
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
};

}  // namespace zolt::test
