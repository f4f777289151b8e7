/*
 * Stands in for a plug-in host with fixed answers: parameter changes are accepted and dropped,
 * number and text queries give zero or an empty string, and only update_dsp_bank() leaves a
 * record, in call order.
 */
#pragma once
// A GUI-side host bridge that keeps every bank handed to the DSP, for the store/load tests.

#include "rezi/BankManager.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"

#include <string>
#include <vector>

namespace zolt::test {

class BankHost : public rezi::HostGuiInterface {
public:
  // RecordingGuiHost declares its own sent, which hides this list there; banks still land here.
  std::vector<rezi::BankManager> sent;
  rezi::MidiMgr midi;

  void init() override {}
  double get_property(const char*) const override { return 0; }
  std::string get_string_property(const char*) const override { return ""; }
  bool is_param_free(int, int) override { return true; }
  bool reserve_param(int, int) override { return true; }
  void release_param(int, int) override {}
  bool set_param(int, float, int) override { return true; }
  void set_program(const rezi::ProgramSlot&, int) override {}
  void update_dsp_bank(const rezi::BankManager& bank) override { sent.push_back(bank); }
  int resize_window(int, int) override { return 0; }
  std::string get_plugin_dir() override { return ""; }
  rezi::MidiMgr* use_midi_interface() override { return &midi; }
};

}  // namespace zolt::test
