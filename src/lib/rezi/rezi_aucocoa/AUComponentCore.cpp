/*
 * Moves the adapter through its construction states and passes the command interface's calls on to
 * it. The state is the only thing other threads need to test: it is stored with release order
 * after the work it stands for, and read with acquire order, so a thread that sees 2 also sees the
 * finished adapter. Building, initialising and tearing down each check the state first, which
 * makes repeated calls harmless.
 */
#include "rezi/rezi_aucocoa/AUComponentCore.h"

#include "rezi/PluginEnv.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"

namespace rezi {

int AUComponentCore::delegate_ctor() {
  if (get_construction_state() != 0) return 0;
  PluginEnv::open_log("AU");
  // If the constructor throws, the pointer stays null and the state 0, so a later call starts
  // again from the beginning.
  _com_impl_ptr = new AUComImpl(_ci, &_base, this);
  _construction_state.store(1, std::memory_order_release);
  return 0;
}

int AUComponentCore::delegate_init() {
  // The state is read again below, so a single call can go from 0 through 1 to 2.
  if (get_construction_state() == 0) delegate_ctor();
  if (get_construction_state() == 1) {
    const OSStatus r = _com_impl_ptr->Initialize();
    // Published only after the adapter is complete: the render thread reads the state first.
    if (r == 0) _construction_state.store(2, std::memory_order_release);
    return r;
  }
  return 0;
}

// Runs from the destructors of both AUComponent and this class; the second run finds state 0 and
// does nothing.
void AUComponentCore::delegate_dtor() {
  if (get_construction_state() == 2) {
    _com_impl_ptr->Cleanup();
    // Stepping down to 1 lets the next test match, so an initialised adapter is cleaned up and
    // then deleted in the same call.
    _construction_state.store(1, std::memory_order_release);
  }
  if (get_construction_state() == 1) {
    delete _com_impl_ptr;
    _com_impl_ptr = nullptr;
    _construction_state.store(0, std::memory_order_release);
  }
}

GuiInterface* AUComponentCore::get_gui_ptr() const {
  // A query does not build the adapter: before construction and after teardown the answer is null,
  // or false in the two connection tests.
  return _com_impl_ptr != nullptr ? _com_impl_ptr->get_gui_ptr() : nullptr;
}

bool AUComponentCore::is_input_connected(int channel) const {
  return _com_impl_ptr != nullptr && _com_impl_ptr->is_input_connected(channel);
}

bool AUComponentCore::is_output_connected(int channel) const {
  return _com_impl_ptr != nullptr && _com_impl_ptr->is_output_connected(channel);
}

MidiMgr* AUComponentCore::use_midi_interface() {
  guard();
  return _com_impl_ptr->use_midi_mgr();
}

std::string AUComponentCore::get_plugin_dir() {
  guard();
  return _com_impl_ptr->get_plugin_dir();
}

bool AUComponentCore::is_param_free(int index, int priority) {
  guard();
  return _com_impl_ptr->is_param_free(index, priority);
}

bool AUComponentCore::reserve_param(int index, int priority) {
  guard();
  return _com_impl_ptr->reserve_param(index, priority);
}

void AUComponentCore::release_param(int index, int priority) {
  guard();
  _com_impl_ptr->release_param(index, priority);
}

bool AUComponentCore::set_param_pi(long index, float norm_value, int priority) {
  guard();
  return _com_impl_ptr->set_param_pi(index, norm_value, priority);
}

void AUComponentCore::set_param_host(long index, float norm_value, int) {
  guard();
  _com_impl_ptr->set_param_host(index, norm_value);
}

bool AUComponentCore::set_param_pi_and_host(long index, float norm_value, int priority) {
  guard();
  _com_impl_ptr->set_param_pi_and_host(index, norm_value, priority);
  return true;
}

void AUComponentCore::set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after,
                                              bool notify_host) {
  guard();
  _com_impl_ptr->set_program_pi_and_host(prog, priority, release_after, notify_host);
}

void AUComponentCore::property_changed(uint32_t property_id, uint32_t scope, uint32_t element) {
  // Goes to the SDK base without guard(). During the adapter's Initialize() the state is still 1,
  // and guard() would enter Initialize() a second time.
  _base.PropertyChanged(property_id, scope, element);
}

}  // namespace rezi
