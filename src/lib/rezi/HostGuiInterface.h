#pragma once

#include <string>

namespace rezi {

class BankManager;
class MidiMgr;
class ProgramSlot;

// What a host adapter offers the product's GUI object.
class HostGuiInterface {
public:
  virtual ~HostGuiInterface() = default;

  virtual void init() = 0;
  virtual double get_property(const char* name) const = 0;
  virtual std::string get_string_property(const char* name) const = 0;
  virtual bool is_param_free(int index, int priority) = 0;
  virtual bool reserve_param(int index, int priority) = 0;
  virtual void release_param(int index, int priority) = 0;
  virtual bool set_param(int index, float norm_value, int priority) = 0;
  virtual void set_program(const ProgramSlot& prog, int priority) = 0;
  virtual void update_dsp_bank(const BankManager& bank) = 0;
  virtual int resize_window(int width, int height) = 0;
  virtual std::string get_plugin_dir() = 0;
  // The host's MIDI manager; null when the host gives the plug-in no MIDI.
  virtual MidiMgr* use_midi_interface() = 0;
};

}  // namespace rezi
