#pragma once

namespace rezi {

// The editor's keyboard: what the user plays on screen ("user") goes out as MIDI, what arrives
// as MIDI ("auto") is shown on the screen controls.
class MidiGuiKbdMgrInterface {
public:
  virtual ~MidiGuiKbdMgrInterface() = default;

  void set_channel(int chn) { do_set_channel(chn); }
  void note_on_user(int note, float velo) { do_note_on_user(note, velo); }
  void note_off_user(int note) { do_note_off_user(note); }
  void all_notes_off_user() { do_all_notes_off_user(); }
  void set_pitch_bend_range_user(float range) { do_set_pitch_bend_range_user(range); }
  void set_pitch_bend_pos_user(float pos) { do_set_pitch_bend_pos_user(pos); }
  void set_mod_wheel_user(float pos) { do_set_mod_wheel_user(pos); }
  void note_on_auto(int note) { do_note_on_auto(note); }
  void note_off_auto(int note) { do_note_off_auto(note); }
  void all_notes_off_auto() { do_all_notes_off_auto(); }
  void set_pitch_bend_auto(float bend) { do_set_pitch_bend_auto(bend); }
  void set_mod_wheel_auto(float val) { do_set_mod_wheel_auto(val); }
  // Audio thread, at the start of a block: what the user played on screen reaches the DSP.
  void process_user_midi() { do_process_user_midi(); }

protected:
  virtual void do_set_channel(int chn) = 0;
  virtual void do_note_on_user(int note, float velo) = 0;
  virtual void do_note_off_user(int note) = 0;
  virtual void do_all_notes_off_user() = 0;
  virtual void do_set_pitch_bend_range_user(float range) = 0;
  virtual void do_set_pitch_bend_pos_user(float pos) = 0;
  virtual void do_set_mod_wheel_user(float pos) = 0;
  virtual void do_note_on_auto(int note) = 0;
  virtual void do_note_off_auto(int note) = 0;
  virtual void do_all_notes_off_auto() = 0;
  virtual void do_set_pitch_bend_auto(float bend) = 0;
  virtual void do_set_mod_wheel_auto(float val) = 0;
  virtual void do_process_user_midi() {}
};

}  // namespace rezi
