#pragma once

#include <atomic>
#include <string>

#include "platform/coreaudio/AUBase.h"
#include "rezi/rezi_aucocoa/AUPlugInCmdInterface.h"

namespace rezi {

class AUComImpl;
class GuiInterface;
class MidiMgr;

// What the Audio Unit component classes (music device and effect) share: the adapter they own,
// its construction states (0 not built, 1 built, 2 initialised), the log file and the command
// interface that the adapter and the MIDI manager call back.
class AUComponentCore : public AUPlugInCmdInterface {
public:
  AUComponentCore(ComponentInstance ci, AUBase& base) : _ci(ci), _base(base) {}
  ~AUComponentCore() override { delegate_dtor(); }
  AUComponentCore(const AUComponentCore&) = delete;
  AUComponentCore& operator=(const AUComponentCore&) = delete;

  // Opens the log file and builds the adapter (state 0 to 1). Throws what the adapter throws.
  int delegate_ctor();
  // Builds the adapter when needed, then initialises it: state 2 only when that succeeded; a
  // failed initialisation leaves state 1, and the next call tries again. Main thread only.
  int delegate_init();
  void delegate_dtor();
  int delegate_restore() { return 0; }

  int get_construction_state() const { return _construction_state.load(std::memory_order_acquire); }
  // The render thread's test: the adapter exists and is initialised. Never initialises.
  bool is_ready() const { return get_construction_state() == 2; }
  AUComImpl* use_com_impl() const { return _com_impl_ptr; }

  GuiInterface* get_gui_ptr() const;
  bool is_input_connected(int channel) const;
  bool is_output_connected(int channel) const;
  MidiMgr* use_midi_interface();
  std::string get_plugin_dir();

  // AUPlugInCmdInterface
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param_pi(long index, float norm_value, int priority) override;
  void set_param_host(long index, float norm_value, int priority) override;
  bool set_param_pi_and_host(long index, float norm_value, int priority) override;
  void set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after, bool notify_host) override;
  void property_changed(uint32_t property_id, uint32_t scope, uint32_t element) override;

protected:
  // The prologue of the component's calls: the adapter built and initialised. A no-op once
  // initialised, so calls that reach it from the render thread do not initialise there.
  void guard() {
    if (!is_ready()) delegate_init();
  }

private:
  std::atomic<int> _construction_state{0};
  AUComImpl* _com_impl_ptr = nullptr;
  ComponentInstance _ci;
  AUBase& _base;
};

}  // namespace rezi
