#pragma once
// The wheels, bend-range switch, hold flip-flop and keys of a keyboard section with their
// listeners, joined to the section's keyboard manager the same way in both editions.

namespace direzi {
class Fader;
class FlipFlop;
class PianoKeyboard;
class Rect;
class Switch;
}  // namespace direzi

namespace rezi {
class HostGuiInterface;
class ListenerKeyboard;
class ListenerModWheel;
class ListenerPitchBendRange;
class ListenerPitchWheel;
class MidiGuiKeyboardMgr;
class MidiReceiverInterface;
}  // namespace rezi

class KbdToggleListener;

struct KbdControlSet {
  rezi::MidiGuiKeyboardMgr& _kbd_mgr;
  direzi::PianoKeyboard& _keyboard;
  rezi::ListenerKeyboard& _keyboard_listener;
  direzi::FlipFlop& _hold_ff;
  KbdToggleListener& _hold_listener;
  direzi::Fader& _mod_wheel;
  rezi::ListenerModWheel& _mod_listener;
  direzi::Fader& _pitch_wheel;
  rezi::ListenerPitchWheel& _pitch_listener;
  direzi::Switch& _range_switch;
  rezi::ListenerPitchBendRange& _range_listener;

  // The manager plays the receiver and reaches the window's host (when there is one); the
  // keyboard takes its clicks in the box; each control gets its listener.
  void connect(rezi::HostGuiInterface* host, rezi::MidiReceiverInterface& receiver, const direzi::Rect& kbd_box) const;
  // Keys latch while on; switching off lets every note go.
  void set_toggle_mode(bool flag) const;
};
