#pragma once

#include <atomic>

#include "rezi/HostDspInterface.h"

namespace rezi {

class Vst2CocoaPlugin;

// The DSP object's host bridge in the VST 2 form. Owned by the DSP object once linked.
class HostDspVst2Cocoa : public HostDspInterface {
public:
  void set_plugin(Vst2CocoaPlugin& plugin) { _plugin = &plugin; }

  int init() override { return 0; }
  double get_property(const char* name) const override;
  void get_time_info(TimeInfo& info) const override;
  bool is_input_connected(int pin, int channel) const override;
  bool is_output_connected(int pin, int channel) const override;
  MidiMgr* use_midi_interface() override;
  void* use_copperlan_mgr() override { return nullptr; }
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param(int index, float norm_value, int priority) override;
  void set_param_host_only(int index, float norm_value, int priority) override;
  bool set_param_pi_only(int index, float norm_value, int priority) override;
  void set_program(const ProgramSlot& prog, int priority) override;
  ParamReorder* use_param_reorder() override;
  void update_bank(const BankManager& bank) override;

protected:
  void do_start_bkg_thread() override;
  void do_stop_bkg_thread() override;
  std::string do_get_plugin_dir() override;

private:
  Vst2CocoaPlugin* _plugin = nullptr;
  mutable std::atomic<bool> _tempo_cache{false};  // only ever goes from false to true
};

}  // namespace rezi
