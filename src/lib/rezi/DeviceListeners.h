#pragma once
// Listeners that bind controls to things other than parameters: the clip LED, the on-screen
// keyboard, the modulation and pitch wheels and the pitch-bend range.

#include "direzi/DefaultEventListener.h"

namespace dsp {
class ClipDetector;
}

namespace rezi {

class MidiGuiKbdMgrInterface;
class MidiGuiKeyboardMgr;

// Polls a clip detector on each tick of its diode (custom event 2).
class ListenerClipLed : public direzi::DefaultEventListener {
public:
  void send_custom_event(long type, void* data_ptr) override;
  void set_clip_detector(dsp::ClipDetector& det) { _det_ptr = &det; }
  void refresh_led_state();

private:
  dsp::ClipDetector* _det_ptr = nullptr;
  bool _shown_flag = false;
};

// Sends only the keys the user played.
class ListenerKeyboard : public direzi::DefaultEventListener {
public:
  void send_custom_event(long type, void* data_ptr) override;
  virtual void set_gui_kbd_mgr(MidiGuiKbdMgrInterface& mgr) { _mgr_ptr = &mgr; }
  virtual MidiGuiKbdMgrInterface* use_gui_kbd_mgr() const { return _mgr_ptr; }

private:
  MidiGuiKbdMgrInterface* _mgr_ptr = nullptr;
};

class ListenerModWheel : public direzi::DefaultEventListener {
public:
  explicit ListenerModWheel(MidiGuiKeyboardMgr& mgr) : _mgr(mgr) {}
  double change_num_val_user(double val, int priority) override;

private:
  MidiGuiKeyboardMgr& _mgr;
};

class ListenerPitchWheel : public direzi::DefaultEventListener {
public:
  explicit ListenerPitchWheel(MidiGuiKbdMgrInterface& mgr) : _mgr(mgr) {}
  double change_num_val_user(double val, int priority) override;

private:
  MidiGuiKbdMgrInterface& _mgr;
};

class ListenerPitchBendRange : public direzi::DefaultEventListener {
public:
  explicit ListenerPitchBendRange(MidiGuiKbdMgrInterface& mgr) : _mgr(mgr) {}
  double change_num_val_user(double val, int priority) override;
  // The range a position picks: below 0.25 2, below 0.75 12, else 24 (NaN as 0).
  static float range_of(double val);

private:
  MidiGuiKbdMgrInterface& _mgr;
  static const float _value_arr[3];
};

}  // namespace rezi
