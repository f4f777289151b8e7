#pragma once
// The editor's piano keyboard, pitch-bend wheel and modulation wheel joined to the DSP's MIDI
// receiver. What the user plays on screen is sent as MIDI (user side, GUI thread); what arrives
// as MIDI is shown on the controls (auto side, audio thread).
//
// Neither side touches the other thread's objects: user MIDI waits in a ring that the audio
// thread drains at the start of a block (time stamp 0), and auto-side updates wait in a ring
// that the GUI drains on its timer.

#include <atomic>
#include <cstdint>

#include "basic/LockFreeRingFifo.h"
#include "rezi/MidiGuiKbdMgrInterface.h"

namespace direzi {
class ControlInterface;
class PianoKeyboard;
}  // namespace direzi

namespace rezi {

class HostGuiInterface;
class MidiReceiverInterface;

class MidiGuiKeyboardMgr : public MidiGuiKbdMgrInterface {
public:
  static constexpr int NBR_NOTES = 128;
  static constexpr std::int64_t RING_SIZE = 1024;

  MidiGuiKeyboardMgr();

  void set_midi_receiver_interface(MidiReceiverInterface& rcv) { _receiver_ptr = &rcv; }
  void set_host(HostGuiInterface& host) { _host_ptr = &host; }
  void set_controls(direzi::PianoKeyboard& kbd, direzi::ControlInterface& bend_wheel);
  void set_controls(direzi::PianoKeyboard& kbd, direzi::ControlInterface& bend_wheel,
                    direzi::ControlInterface& mod_wheel);
  // The controls go: the auto side shows nothing until controls are set again.
  void clear_controls();
  bool get_key_state(int note) const;
  float get_pitch_bend_range() const { return _bend_range; }

  // GUI thread, on its timer: the incoming MIDI shown on the controls. When the ring ran full
  // since the last call, every key is shown released afterwards rather than left pressed by a
  // lost note-off.
  void process_auto_updates();

protected:
  // Audio thread, at the start of a block: the user's MIDI to the receiver, stamped 0.
  void do_process_user_midi() override;
  void do_set_channel(int chn) override { _channel = chn; }
  void do_note_on_user(int note, float velo) override;
  void do_note_off_user(int note) override;
  void do_all_notes_off_user() override;
  void do_set_pitch_bend_range_user(float range) override;
  void do_set_pitch_bend_pos_user(float pos) override;
  void do_set_mod_wheel_user(float val) override;
  void do_note_on_auto(int note) override;
  void do_note_off_auto(int note) override;
  void do_all_notes_off_auto() override;
  void do_set_pitch_bend_auto(float bend) override;
  void do_set_mod_wheel_auto(float val) override;

private:
  enum class Kind : std::uint8_t { NOTE_ON, NOTE_OFF, CC, CHN_CMD, CTRL, BEND, ALL_OFF, MOD };
  struct Msg {
    Kind _kind = Kind::NOTE_ON;
    int _chn = 0;
    int _a = 0;
    int _b = 0;
    float _val = 0;
  };
  void push_user(const Msg& m) { _user_ring.push(m); }
  void push_auto(const Msg& m) {
    if (!_auto_ring.push(m)) _auto_overflow.store(true, std::memory_order_release);
  }

  std::atomic<std::uint8_t> _key_bits[NBR_NOTES / 8];
  int _channel = 0;
  direzi::PianoKeyboard* _kbd_ptr = nullptr;
  HostGuiInterface* _host_ptr = nullptr;
  MidiReceiverInterface* _receiver_ptr = nullptr;
  std::atomic<float> _bend_range{2.0f};
  float _bend_pos = 0.0f;
  direzi::ControlInterface* _bend_wheel_ptr = nullptr;
  direzi::ControlInterface* _mod_wheel_ptr = nullptr;
  basic::LockFreeRingFifo<Msg> _user_ring{RING_SIZE};
  basic::LockFreeRingFifo<Msg> _auto_ring{RING_SIZE};
  std::atomic<bool> _auto_overflow{false};
};

}  // namespace rezi
