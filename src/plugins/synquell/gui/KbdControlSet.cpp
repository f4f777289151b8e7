/*
 * Wires a keyboard section's controls to their listeners and its manager, then switches the
 * latching of keys; it works on objects held by reference, so its const methods still change them.
 */
#include <KbdControlSet.h>

#include <KbdListeners.h>

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/PianoKeyboard.h"
#include "direzi/Switch.h"
#include "rezi/DeviceListeners.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiGuiKeyboardMgr.h"

void KbdControlSet::connect(rezi::HostGuiInterface* host, rezi::MidiReceiverInterface& receiver,
                            const direzi::Rect& kbd_box) const {
  _kbd_mgr.set_midi_receiver_interface(receiver);
  if (host != nullptr) _kbd_mgr.set_host(*host);
  _kbd_mgr.set_controls(_keyboard, _pitch_wheel, _mod_wheel);
  _keyboard_listener.set_gui_kbd_mgr(_kbd_mgr);
  _keyboard_listener.set_ci(_keyboard);
  _keyboard.set_listener(&_keyboard_listener);
  _keyboard.set_box(kbd_box);

  // The link goes both ways: the listener learns its control and the control its listener.
  auto listen = [](direzi::ControlInterface& ctrl, direzi::DefaultEventListener& l) {
    l.set_ci(ctrl);
    ctrl.set_listener(&l);
  };
  listen(_hold_ff, _hold_listener);
  listen(_mod_wheel, _mod_listener);
  listen(_pitch_wheel, _pitch_listener);
  listen(_range_switch, _range_listener);
}

void KbdControlSet::set_toggle_mode(bool flag) const {
  _keyboard.set_toggle_mode(flag);
  // Latched notes have no key release left to end them, so leaving the mode ends them here;
  // entering it stops nothing.
  if (!flag) _kbd_mgr.all_notes_off_user();
}
