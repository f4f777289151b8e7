/*
 * Declares the bridge through which the GUI object reaches the VST 2 plug-in for parameters,
 * programs, banks, MIDI and window size.
 */
#pragma once

#include "rezi/HostGuiInterface.h"

namespace rezi {

class Vst2CocoaPlugin;

// The GUI object's host bridge in the VST 2 form. Owned by the GUI object once linked.
class HostGuiVst2Cocoa : public HostGuiInterface {
public:
  // Must be called before the parameter, program and bank methods, which use the pointer
  // unchecked. The plug-in is not owned and has to outlive its use here.
  void set_plugin(Vst2CocoaPlugin& plugin) { _plugin = &plugin; }

  void init() override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param(int index, float norm_value, int priority) override;
  void set_program(const ProgramSlot& prog, int priority) override;
  void update_dsp_bank(const BankManager& bank) override;
  int resize_window(int width, int height) override;
  std::string get_plugin_dir() override;
  MidiMgr* use_midi_interface() override;

private:
  Vst2CocoaPlugin* _plugin = nullptr;
};

}  // namespace rezi
