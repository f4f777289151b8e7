/*
 * Connects the DSP and GUI objects to the VST 2 plug-in object, which in turn talks to the host.
 * Most of it is plain forwarding, but the DSP bridge remembers two kinds of host answer, tempo
 * support and the first pin's connections, to spare repeated host calls. The GUI bridge also
 * coordinates window resizing between the host and the editor's own window. Methods that do not
 * test the plug-in pointer need set_plugin to have run first.
 */
#include <cstring>
#include <stdexcept>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/TimeUnit.h"
#include "rezi/rezi_vst2cocoa/HostDspVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/HostGuiVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaEditor.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"

namespace rezi {

// Only success is remembered. While the host returns no time info or no valid tempo, the answer is
// 0 and the next call asks again; after one valid tempo it stays 1 without asking, even if the
// host later stops giving one. name must not be null.
double HostDspVst2Cocoa::get_property(const char* name) const {
  if (_plugin == nullptr || std::strcmp(name, "can_tempo") != 0) return 0;
  // Relaxed order is enough because the flag guards no other data; two threads asking at once
  // would just store the same true.
  if (!_tempo_cache.load(std::memory_order_relaxed)) {
    const VstTimeInfo* t = _plugin->getTimeInfo(kVstTempoValid);
    if (t == nullptr) return 0;
    if ((t->flags & kVstTempoValid) != 0) _tempo_cache.store(true, std::memory_order_relaxed);
  }
  return _tempo_cache.load(std::memory_order_relaxed) ? 1 : 0;
}

// A channel the pin does not have is not connected, and the host is not asked. The first pin's
// answers are kept until the plug-in tells of a word of the host's that may change them.
bool HostDspVst2Cocoa::ask_input_connected(int pin, int channel) const { return ask_connected(false, pin, channel); }
bool HostDspVst2Cocoa::ask_output_connected(int pin, int channel) const { return ask_connected(true, pin, channel); }

bool HostDspVst2Cocoa::ask_connected(bool output, int pin, int channel) const {
  if (_plugin == nullptr) return false;
  // Read before the plug-in is asked, because it marks the state the answer belongs to. Read
  // afterwards, it could pair an old answer with connections that were forgotten in between.
  const uint32_t before = connections_word();
  const bool c = _plugin->pin_channel_connected(output, pin, channel);
  // The cast also rejects negative channels: -1 becomes a huge unsigned number. For output channel
  // 1 the bits are those of KEPT_OUT0 and OUT0 moved to channel 1; the first says an answer is
  // kept, the second what it is, so "not connected" differs from "not asked yet".
  if (pin == 0 && unsigned(channel) <= 1u) {
    keep_connection(before, channel_bit(output ? KEPT_OUT0 : KEPT_IN0, channel), channel_bit(output ? OUT0 : IN0, channel), c);
  }
  return c;
}

MidiMgr* HostDspVst2Cocoa::use_midi_interface() { return _plugin != nullptr ? _plugin->use_midi_interface() : nullptr; }
bool HostDspVst2Cocoa::is_param_free(int index, int priority) { return _plugin->is_param_free(index, priority); }
bool HostDspVst2Cocoa::reserve_param(int index, int priority) { return _plugin->reserve_param(index, priority); }
void HostDspVst2Cocoa::release_param(int index, int priority) { _plugin->release_param(index, priority); }
bool HostDspVst2Cocoa::set_param(int index, float norm_value, int priority) {
  return _plugin->set_param_pi_and_host(index, norm_value, priority);
}
// Unlike the Audio Unit bridge, this one passes the priority on.
void HostDspVst2Cocoa::set_param_host_only(int index, float norm_value, int priority) {
  _plugin->set_param_host(index, norm_value, priority);
}
bool HostDspVst2Cocoa::set_param_pi_only(int index, float norm_value, int priority) {
  return _plugin->set_param_pi(index, norm_value, priority);
}
void HostDspVst2Cocoa::set_program(const ProgramSlot& prog, int priority) {
  _plugin->set_program_pi_and_host(prog, priority, false, true);
}
ParamReorder* HostDspVst2Cocoa::use_param_reorder() { return &_plugin->use_param_reorder(); }
void HostDspVst2Cocoa::update_bank(const BankManager& bank) { _plugin->update_bank_from_dsp(bank); }
void HostDspVst2Cocoa::do_start_bkg_thread() { _plugin->start_bkg_thread(); }
void HostDspVst2Cocoa::do_stop_bkg_thread() { _plugin->stop_bkg_thread(); }
std::string HostDspVst2Cocoa::do_get_plugin_dir() { return _plugin->get_plugin_dir(); }

// resize_window uses this to decide whether to ask the host, and Vst2CocoaEditor::getRect uses it
// to choose between the current and the largest window size.
double HostGuiVst2Cocoa::get_property(const char* name) const {
  if (_plugin == nullptr || std::strcmp(name, "can_resize_window") != 0) return 0;
  // A writable array, since a string literal cannot be passed where a non-const char pointer is
  // expected.
  char cap[] = "sizeWindow";
  return _plugin->canHostDo(cap) ? 1 : 0;  // only a positive answer counts
}

// Answers from fixed text without the plug-in, so it works before set_plugin; name must not be
// null.
std::string HostGuiVst2Cocoa::get_string_property(const char* name) const {
  if (std::strcmp(name, "interface_standard") == 0) return "VST 2.0";
  if (std::strcmp(name, "interface_info") == 0) {
    return "VST is a trademark of Steinberg Media AG.\nhttps://www.steinberg.net/";
  }
  return std::string();
}

bool HostGuiVst2Cocoa::is_param_free(int index, int priority) { return _plugin->is_param_free(index, priority); }
bool HostGuiVst2Cocoa::reserve_param(int index, int priority) { return _plugin->reserve_param(index, priority); }
void HostGuiVst2Cocoa::release_param(int index, int priority) { _plugin->release_param(index, priority); }
bool HostGuiVst2Cocoa::set_param(int index, float norm_value, int priority) {
  return _plugin->set_param_pi_and_host(index, norm_value, priority);
}
void HostGuiVst2Cocoa::set_program(const ProgramSlot& prog, int priority) {
  _plugin->set_program_pi_and_host(prog, priority, false, true);
}
void HostGuiVst2Cocoa::update_dsp_bank(const BankManager& bank) { _plugin->update_bank_from_gui(bank); }

// A host that refuses the size leaves the editor's window as it was.
int HostGuiVst2Cocoa::resize_window(int width, int height) {
  // The host is asked first, so a refusal returns -1 before anything has changed. A host that
  // cannot resize is not asked, yet the editor's window still takes the new size. A null plug-in
  // makes the property 0, which keeps sizeWindow from being called on it.
  if (get_property("can_resize_window") != 0 && !_plugin->sizeWindow(width, height)) return -1;
  Vst2CocoaEditor* ed = _plugin != nullptr ? _plugin->get_editor() : nullptr;
  // With no editor or no window there is nothing to resize, and the call still returns 0.
  if (ed != nullptr && ed->get_win() != nullptr) ed->get_win()->set_size(direzi::Coord2D(width, height));
  return 0;
}

std::string HostGuiVst2Cocoa::get_plugin_dir() { return _plugin->get_plugin_dir(); }
// The editor asks for MIDI only where the instance has it: null without a MIDI manager.
MidiMgr* HostGuiVst2Cocoa::use_midi_interface() { return _plugin != nullptr ? _plugin->use_midi_interface() : nullptr; }

}  // namespace rezi
