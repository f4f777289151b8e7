/*
 * Carries pitch state between a channel's notes: the core records a voice here only after starting
 * it, so a new note can glide from the previous one's pitch.
 */
#pragma once
// What the synth core keeps per MIDI channel: the pitch bend and the voice of the latest
// note-on.

class SynthCore;

class SynthGroup {
public:
  SynthGroup() = default;
  virtual ~SynthGroup() = default;

  void init(SynthCore& core, int polyphony) {
    _core_ptr = &core;
    _polyphony = polyphony;
  }

  void set_polyphony(int p) {
    _polyphony = p;
    // With p = 4, voice 7 is forgotten and voice 3 kept.
    if (_latest_voice >= p) {
      _latest_voice = 0;
      _latest_flag = false;
    }
  }
  int get_polyphony() const { return _polyphony; }
  void set_latest_note_on_voice(int v) {
    _latest_voice = v;
    _latest_flag = true;
  }
  bool is_latest_note_on_voice_available() const { return _latest_flag; }
  int get_latest_note_on_voice() const { return _latest_voice; }
  // Store before telling the voices, which read the bend back from here.
  void set_pitch_bend(float bend) { _pitch_bend = bend; }
  float get_pitch_bend() const { return _pitch_bend; }
  SynthCore& use_core() const { return *_core_ptr; }

private:
  SynthCore* _core_ptr = nullptr;
  int _polyphony = 1;
  float _pitch_bend = 0;
  int _latest_voice = 0;
  // Needed because index 0 is also a real voice.
  bool _latest_flag = false;
};
