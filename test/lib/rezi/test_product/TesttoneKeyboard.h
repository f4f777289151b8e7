#pragma once
// The test product's on-screen keyboard: an octave of keys from middle C and a pitch-bend
// wheel, joined to the DSP through its keyboard manager. Clicked keys are played as user notes;
// the notes and the bend the DSP receives show on the keys and the wheel at the next tick of the
// keyboard's timer.

#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/PianoKeyboard.h"
#include "rezi/DeviceListeners.h"

namespace rezi {
class HostGuiInterface;
class MidiGuiKeyboardMgr;
}  // namespace rezi

class TesttoneKeyboard {
public:
  static constexpr int X = 20;
  static constexpr int Y = 175;
  static constexpr int KEY_W = 12;
  static constexpr int KEY_H = 20;
  static constexpr int NBR_KEYS = 12;
  static constexpr int FIRST_NOTE = 60;
  static constexpr int WHEEL_X = 180;
  static constexpr int WHEEL_SIZE = 20;
  static constexpr float TIMER_PERIOD = 1.0f / 30;

  // The controls go into ctrls (they leave it with this object).
  TesttoneKeyboard(rezi::MidiGuiKeyboardMgr& mgr, rezi::HostGuiInterface& host, direzi::CtrlGroupItem& ctrls);
  ~TesttoneKeyboard();
  TesttoneKeyboard(const TesttoneKeyboard&) = delete;
  TesttoneKeyboard& operator=(const TesttoneKeyboard&) = delete;

  // A keyboard that goes while the DSP stays takes its controls off the manager first. (The
  // adapter destroys the DSP before the GUI.)
  void detach();

  direzi::PianoKeyboard& use_piano() { return _piano; }
  direzi::Knob& use_bend_wheel() { return _bend; }

private:
  // Runs the timer while the window shows it; each tick shows the DSP's MIDI.
  class Piano : public direzi::PianoKeyboard {
  public:
    explicit Piano(rezi::MidiGuiKeyboardMgr& mgr) : _mgr(mgr) {}
    ~Piano() override;
    int show_object(direzi::ShowObject& msg) override;
    int notify(direzi::Notify& msg) override;

  private:
    rezi::MidiGuiKeyboardMgr& _mgr;
    int _timer_id = -1;
  };

  rezi::MidiGuiKeyboardMgr& _mgr;
  direzi::CtrlGroupItem& _ctrls;
  Piano _piano;
  direzi::Knob _bend;
  rezi::ListenerKeyboard _key_listener;
  rezi::ListenerPitchWheel _bend_listener;
};
