#pragma once
// MIDI modulation filters: each turns one kind of incoming MIDI data into the value of its one
// modulation source, written with the key it belongs to (-1: none) and handed at once to the
// source's channel. All run on the audio thread inside the MIDI dispatch; none allocates.

#include "rezi/Keyboard.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/ModSrc.h"
#include "rezi/ModSrcContainerInterface.h"

namespace rezi {

class MidiModFilter : public ModSrcContainerInterface, public virtual MidiReceiverSyncInterface {
public:
  ~MidiModFilter() override = default;

  int get_nbr_src() const override { return 1; }
  const ModSrc& use_src(int /*index*/) const override { return _src; }
  ModSrc& use_src(int /*index*/) override { return _src; }
  // Called by the owner after each processed sub-block.
  virtual void touch() {}

protected:
  void emit(float val, int key) { _src.set_val(val, key); }
  static bool is_all_off_cmd(int type, int data_1) { return type == 11 && (data_1 == 120 || data_1 == 123); }

  ModSrc _src;
};

// Filters whose output is a level that stays until the next message.
class MidiModFilterValue : public virtual MidiModFilter {};

// Filters that accept one channel (-1: all) and a set of keys.
class MidiModFilterKeys : public virtual MidiModFilter {
public:
  MidiModFilterKeys();
  MidiModFilterKeys(const Keyboard& keys, int chn);

  void set_keys_filter(const Keyboard& keys) { _keys_filter = keys; }

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;

protected:
  bool check_key(int chn, int note) const { return (_chn == chn || _chn == -1) && _keys_filter.is_note_on(note); }

  Keyboard _keys_filter;
  int _chn = -1;
};

class MidiModFilterTrigBase : public virtual MidiModFilter {
public:
  void set_trig_mode(int mode) {
    _trig_mode = mode;
    do_set_trig_mode(mode);
  }
  int get_trig_mode() const { return _trig_mode; }

protected:
  virtual void do_set_trig_mode(int mode) = 0;

  int _trig_mode = 0;
};

// Note-on velocity of the current key, times the factor, tagged with the note-on's key.
class MidiModFilterVelo : public MidiModFilterValue, public virtual MidiModFilterKeys {
public:
  MidiModFilterVelo() = default;
  MidiModFilterVelo(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

  void set_factor(float factor) { _factor = factor; }
  float convert_velo_to_mod(float velo) const { return velo * _factor; }
  void update_source(int key) { emit(_last_velo * _factor, key); }

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_reset() override;

private:
  KeyboardState _kbd_state;
  float _last_velo = 0.0f;
  float _factor = 1.0f;
};

// Pitch of a selected key: 0 the current one, 1 the lowest held, 2 the highest held.
class MidiModFilterPitch : public MidiModFilterValue, public virtual MidiModFilterKeys {
public:
  enum Mode { MODE_CURRENT = 0, MODE_LOWEST, MODE_HIGHEST };

  MidiModFilterPitch() = default;
  MidiModFilterPitch(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

  void set_factor(float factor) { _factor = factor; }
  void set_zero_mod_key(int key) { _zero_mod_key = key; }
  void set_mode(int mode) { _mode = mode; }
  void set_mod_on_note_off(bool flag) { _mod_on_note_off = flag; }
  bool get_mod_on_note_off() const { return _mod_on_note_off; }
  float convert_note_to_mod(int key) const { return float(key - _zero_mod_key) * _factor; }
  void update_source(int key, bool force_zero_flag);

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_reset() override;

private:
  KeyboardState _kbd_state;
  int _zero_mod_key = 60;
  float _factor = 1.0f / 48;
  int _mode = MODE_CURRENT;
  bool _mod_on_note_off = true;
};

// Polyphonic key pressure, per key.
class MidiModFilterAftertouch : public MidiModFilterValue, public virtual MidiModFilterKeys {
public:
  MidiModFilterAftertouch() = default;
  MidiModFilterAftertouch(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

  int do_send_midi_velo(int chn, int note, float velo) override;
};

// The pitch wheel as a 14-bit value, centre 0.5; read from the raw channel command.
class MidiModFilterPitchBend : public MidiModFilterValue {
public:
  explicit MidiModFilterPitchBend(int chn) : _chn(chn) {}
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;

private:
  int _chn;
};

class MidiModFilterChPress : public MidiModFilterValue {
public:
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
};

class MidiModFilterCc7b : public virtual MidiModFilterValue {
public:
  MidiModFilterCc7b(int ctrl, int chn) : _ctrl(ctrl), _chn(chn) {}
  int do_send_midi_cc(int chn, int ctrl, int value) override;

private:
  int _ctrl;
  int _chn;
};

// An MSB and an LSB controller; every byte emits at once.
class MidiModFilterCc14b : public virtual MidiModFilterValue {
public:
  MidiModFilterCc14b(int ctrl_msb, int ctrl_lsb, int chn) : _ctrl_msb(ctrl_msb), _ctrl_lsb(ctrl_lsb), _chn(chn) {}
  void update_source() { emit(float(_val_msb * 128 + _val_lsb) * 0.00006103515625f, -1); }

  int do_send_midi_cc(int chn, int ctrl, int value) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_reset() override;

private:
  int _ctrl_msb;
  int _ctrl_lsb;
  int _val_msb = 0;
  int _val_lsb = 0;
  int _chn;
};

// Note triggers: a pulse at a trigger, -1 at the release of the last key, 0 between (touch).
// Trig modes: 0 every note-on, 1 only with no key down, 2 also when a release hands the active
// key to another held key (then the velocity of the last trigger). All notes off and all
// sound off release every key and give 0. The derived class chooses the pulse of a note-on.
class MidiModFilterTrigKeysBase : public MidiModFilterTrigBase, public virtual MidiModFilterKeys {
public:
  MidiModFilterTrigKeysBase() = default;
  MidiModFilterTrigKeysBase(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  void touch() override;

protected:
  void do_set_trig_mode(int /*mode*/) override {}
  virtual float get_pulse(float velo) const = 0;

private:
  Keyboard _held_keys;
  float _last_velo = 0.0f;
};

// The pulse is the note-on velocity.
class MidiModFilterTrigVelo : public MidiModFilterTrigKeysBase {
public:
  MidiModFilterTrigVelo() = default;
  MidiModFilterTrigVelo(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

protected:
  float get_pulse(float velo) const override { return velo; }
};

// The key trigger: the pulse is 1.
class MidiModFilterTrig : public MidiModFilterTrigKeysBase {
public:
  MidiModFilterTrig() = default;
  MidiModFilterTrig(const Keyboard& keys, int chn) : MidiModFilterKeys(keys, chn) {}

protected:
  float get_pulse(float /*velo*/) const override { return 1.0f; }
};

}  // namespace rezi
