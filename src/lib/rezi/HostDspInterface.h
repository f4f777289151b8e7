#pragma once

#include <string>

namespace rezi {

class BankManager;
class MidiMgr;
class ParamReorder;
class ProgramSlot;
class TimeInfo;

// What a host adapter offers the product's DSP object. Parameter operations carry the
// priority of their source: a change of lower priority is refused while one of higher
// priority is recent.
class HostDspInterface {
public:
  virtual ~HostDspInterface() = default;

  virtual int init() = 0;
  virtual double get_property(const char* name) const = 0;
  virtual void get_time_info(TimeInfo& info) const = 0;
  virtual bool is_input_connected(int pin, int channel) const = 0;
  virtual bool is_output_connected(int pin, int channel) const = 0;
  // Whether the second channels of a pin's input and of its output are connected, asked
  // together (one call where a DSP asks both at every block): SECOND_IN | SECOND_OUT when both.
  enum : unsigned { SECOND_IN = 1u, SECOND_OUT = 2u };
  virtual unsigned get_second_channels(int pin) const {
    return (is_input_connected(pin, 1) ? SECOND_IN : 0u) | (is_output_connected(pin, 1) ? SECOND_OUT : 0u);
  }
  // Null when the host gives the plug-in no MIDI.
  virtual MidiMgr* use_midi_interface() = 0;
  virtual void* use_copperlan_mgr() = 0;
  virtual bool is_param_free(int index, int priority) = 0;
  virtual bool reserve_param(int index, int priority) = 0;
  virtual void release_param(int index, int priority) = 0;
  virtual bool set_param(int index, float norm_value, int priority) = 0;
  virtual void set_param_host_only(int index, float norm_value, int priority) = 0;
  virtual bool set_param_pi_only(int index, float norm_value, int priority) = 0;
  virtual void set_program(const ProgramSlot& prog, int priority) = 0;
  virtual ParamReorder* use_param_reorder() = 0;
  virtual void update_bank(const BankManager& bank) = 0;

  void start_bkg_thread() { do_start_bkg_thread(); }
  void stop_bkg_thread() { do_stop_bkg_thread(); }
  std::string get_plugin_dir() { return do_get_plugin_dir(); }

protected:
  virtual void do_start_bkg_thread() = 0;
  virtual void do_stop_bkg_thread() = 0;
  virtual std::string do_get_plugin_dir() = 0;
};

}  // namespace rezi
