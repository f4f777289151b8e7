#pragma once
// Note state of one MIDI channel in the synth core, and the held-key set that the mono modes
// share across all channels.

#include <cstdint>

class SynthCore;

class SynthGroup {
public:
  virtual ~SynthGroup() = default;

  void set_core(SynthCore& core) { _core_ptr = &core; }
  // The latest voice is forgotten when it falls outside the new polyphony.
  void set_polyphony(int nbr);
  int get_polyphony() const { return _polyphony; }
  void set_pitch_bend(float bend) { _pitch_bend = bend; }
  float get_pitch_bend() const { return _pitch_bend; }
  bool is_latest_note_on_voice_available() const { return _latest_available_flag; }
  int get_latest_note_on_voice() const { return _latest_voice; }
  void set_latest_note_on_voice(int index) {
    _latest_voice = index;
    _latest_available_flag = true;
  }
  // Among the voices below the polyphony whose key is held, the one whose base pitch is
  // nearest (the lowest index among equals); the latest voice when none is held.
  int get_closest_note_on_voice(float pitch) const;

private:
  SynthCore* _core_ptr = nullptr;
  int _polyphony = 0;
  float _pitch_bend = 0;
  int _latest_voice = 0;
  bool _latest_available_flag = false;
};

class KeyboardMono {
public:
  virtual ~KeyboardMono() = default;

  // Returns the note that sounded before; a note outside 0..127 is ignored (the answer is
  // then the current note).
  int set_note_on(int note);
  // Returns the highest note still held, or -1.
  int set_note_off(int note);
  int detect_higher_note() const;
  void reset();
  int get_last_note() const { return _last_note; }
  bool is_held(int note) const { return note >= 0 && note < 128 && (_held[note >> 3] >> (note & 7)) & 1; }

private:
  std::uint8_t _held[16] = {};
  int _last_note = -1;
};
