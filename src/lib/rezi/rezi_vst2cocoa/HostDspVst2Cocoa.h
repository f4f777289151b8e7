#pragma once

#include <atomic>

#include "rezi/HostDspInterface.h"
#include "rezi/TimeUnit.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"

namespace rezi {

// The DSP object's host bridge in the VST 2 form. Owned by the DSP object once linked.
class HostDspVst2Cocoa final : public HostDspInterface {
public:
  // The plug-in learns of its bridge too: where the DSP's host is this bridge, the plug-in's render
  // reads the host's time info itself, as get_time_info would.
  void set_plugin(Vst2CocoaPlugin& plugin) {
    _plugin = &plugin;
    forget_connections();
    plugin.set_dsp_bridge(this);
  }
  // The plug-in's word that the host may have changed a connection: the kept answers are asked
  // again at the next look.
  void connections_changed() const { forget_connections(); }

  int init() override { return 0; }
  double get_property(const char* name) const override;
  void get_time_info(TimeInfo& info) const override {
    const VstTimeInfo* t = _plugin != nullptr ? _plugin->getTimeInfo(info._tempo_flag ? kVstTempoValid : 0) : nullptr;
    if (t == nullptr) {
      info._no_info_flag = true;
      return;
    }
    info._no_info_flag = false;
    if (info._tempo_flag) {
      if ((t->flags & kVstTempoValid) != 0) {
        info._tempo = t->tempo;
      } else {
        info._tempo_flag = false;
      }
    }
  }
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
  bool ask_connected(bool output, int pin, int channel) const;
  Vst2CocoaPlugin* _plugin = nullptr;
  mutable std::atomic<bool> _tempo_cache{false};  // only ever goes from false to true
};

}  // namespace rezi
