#pragma once

#include "rezi/HostGuiInterface.h"

namespace rezi {

class AUComImpl;

// The GUI object's view of the Audio Unit host: forwards to the adapter.
class HostGuiAUCocoa : public HostGuiInterface {
public:
  HostGuiAUCocoa() = default;
  ~HostGuiAUCocoa() override = default;

  void set_plugin(AUComImpl& plugin) { _plugin = &plugin; }

  void init() override {}
  double get_property(const char*) const override { return 0.0; }
  // "Audio Unit" for "interface_standard", empty for every other name.
  std::string get_string_property(const char* name) const override;
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param(int index, float norm_value, int priority) override;
  void set_program(const ProgramSlot& prog, int priority) override;
  void update_dsp_bank(const BankManager& bank) override;
  int resize_window(int, int) override { return 0; }
  std::string get_plugin_dir() override;
  MidiMgr* use_midi_interface() override;

private:
  AUComImpl* _plugin = nullptr;
};

}  // namespace rezi
