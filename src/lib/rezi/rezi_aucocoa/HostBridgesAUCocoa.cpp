/*
 * Passes the requests of the DSP and GUI objects on to the one Audio Unit adapter, so parameter
 * reservations, value changes and bank updates from both sides meet there. The adapter's answers
 * come back unchanged, apart from the tempo and channel-count methods, which turn them into flags.
 * set_plugin must run before the forwarding methods, which use the adapter pointer unchecked
 * except in use_param_reorder.
 */
#include <cstring>

#include "rezi/TimeUnit.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/HostDspAUCocoa.h"
#include "rezi/rezi_aucocoa/HostGuiAUCocoa.h"

namespace rezi {

// The host supplies the tempo when its callbacks carry a beat-and-tempo call; otherwise the
// product's own tempo controls are used.
double HostDspAUCocoa::get_property(const char* name) const {
  // "can_tempo" also gives 0.0 while the host offers no tempo. The null test has to precede
  // strcmp, and the adapter is not asked about other names.
  return (name != nullptr && std::strcmp(name, "can_tempo") == 0 && _plugin->has_host_tempo()) ? 1.0 : 0.0;
}

void HostDspAUCocoa::get_time_info(TimeInfo& info) const {
  // A caller that did not request the tempo gets the no-info flag set as well, because got stays
  // false. With the request made and get_tempo succeeding, the flag is cleared.
  bool got = false;
  if (info._tempo_flag) got = _plugin->get_tempo(info._tempo);
  info._no_info_flag = !got;
}

void HostDspAUCocoa::keep_channel_counts(int nbr_in, int nbr_out) const {
  // One input and two outputs give kept_bits(true, false, true, true): a mono side has a first
  // channel but no second.
  keep_connections(kept_bits(nbr_in != 0, nbr_in == 2, nbr_out != 0, nbr_out == 2));
}

// The first pin's answers are kept with the adapter's counts (keep_channel_counts); these answer
// the others, and before the counts are first kept.
bool HostDspAUCocoa::ask_input_connected(int, int channel) const { return _plugin->is_input_connected(channel); }
bool HostDspAUCocoa::ask_output_connected(int, int channel) const { return _plugin->is_output_connected(channel); }
MidiMgr* HostDspAUCocoa::use_midi_interface() { return _plugin->use_midi_mgr(); }
bool HostDspAUCocoa::is_param_free(int index, int priority) { return _plugin->is_param_free(index, priority); }
bool HostDspAUCocoa::reserve_param(int index, int priority) { return _plugin->reserve_param(index, priority); }
void HostDspAUCocoa::release_param(int index, int priority) { _plugin->release_param(index, priority); }
bool HostDspAUCocoa::set_param(int index, float norm_value, int priority) {
  return _plugin->set_param_pi_and_host(index, norm_value, priority);
}
// The priority is not passed on: set_param_host takes just the index and the value, and the caller
// gets no result.
void HostDspAUCocoa::set_param_host_only(int index, float norm_value, int) { _plugin->set_param_host(index, norm_value); }
bool HostDspAUCocoa::set_param_pi_only(int index, float norm_value, int priority) {
  return _plugin->set_param_pi(index, norm_value, priority);
}
void HostDspAUCocoa::set_program(const ProgramSlot& prog, int priority) {
  // The GUI bridge passes the same two flags, so a program change is treated alike whichever side
  // it comes from.
  _plugin->set_program_pi_and_host(prog, priority, false, true);
}
// Gives null before set_plugin. Otherwise the pointer refers to an object the adapter hands out by
// reference, so the caller must not delete it.
ParamReorder* HostDspAUCocoa::use_param_reorder() { return _plugin != nullptr ? &_plugin->use_param_reorder() : nullptr; }
// The DSP and GUI bridges call different adapter methods here, which tells the adapter which side
// the bank came from.
void HostDspAUCocoa::update_bank(const BankManager& bank) { _plugin->update_bank_from_dsp(bank); }
void HostDspAUCocoa::do_start_bkg_thread() { _plugin->start_bkg_thread(); }
void HostDspAUCocoa::do_stop_bkg_thread() { _plugin->stop_bkg_thread(); }
std::string HostDspAUCocoa::do_get_plugin_dir() { return _plugin->get_plugin_dir(); }

// A null name is accepted and gives the empty string, like an unknown one.
std::string HostGuiAUCocoa::get_string_property(const char* name) const {
  if (name != nullptr && std::strcmp(name, "interface_standard") == 0) return "Audio Unit";
  return "";
}
bool HostGuiAUCocoa::is_param_free(int index, int priority) { return _plugin->is_param_free(index, priority); }
bool HostGuiAUCocoa::reserve_param(int index, int priority) { return _plugin->reserve_param(index, priority); }
void HostGuiAUCocoa::release_param(int index, int priority) { _plugin->release_param(index, priority); }
bool HostGuiAUCocoa::set_param(int index, float norm_value, int priority) {
  return _plugin->set_param_pi_and_host(index, norm_value, priority);
}
void HostGuiAUCocoa::set_program(const ProgramSlot& prog, int priority) {
  _plugin->set_program_pi_and_host(prog, priority, false, true);
}
void HostGuiAUCocoa::update_dsp_bank(const BankManager& bank) { _plugin->update_bank_from_gui(bank); }
std::string HostGuiAUCocoa::get_plugin_dir() { return _plugin->get_plugin_dir(); }
MidiMgr* HostGuiAUCocoa::use_midi_interface() { return _plugin->use_midi_mgr(); }

}  // namespace rezi
