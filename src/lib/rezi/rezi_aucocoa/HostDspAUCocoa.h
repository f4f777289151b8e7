#pragma once

#include "rezi/HostDspInterface.h"

namespace rezi {

class AUComImpl;

// The DSP object's view of the Audio Unit host: forwards to the adapter.
class HostDspAUCocoa : public HostDspInterface {
public:
  HostDspAUCocoa() = default;
  ~HostDspAUCocoa() override = default;

  void set_plugin(AUComImpl& plugin) { _plugin = &plugin; }
  // The adapter's channel counts, kept for the connection looks as the counts change.
  void keep_channel_counts(int nbr_in, int nbr_out) const;

  int init() override { return 0; }
  // 1.0 for "can_tempo", 0.0 for every other name.
  double get_property(const char* name) const override;
  // Sets the no-info flag when no tempo was obtained.
  void get_time_info(TimeInfo& info) const override;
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
  bool ask_input_connected(int pin, int channel) const override;
  bool ask_output_connected(int pin, int channel) const override;
  void do_start_bkg_thread() override;
  void do_stop_bkg_thread() override;
  std::string do_get_plugin_dir() override;

private:
  AUComImpl* _plugin = nullptr;
};

}  // namespace rezi
