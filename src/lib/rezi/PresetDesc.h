#pragma once

#include "basic/DynArray.h"

namespace rezi {

// Keyboard-morph settings of a program; -1 stands for a setting that was not set.
class PresetDescTess {
public:
  virtual ~PresetDescTess() = default;

  void set_tessaly_preset(int preset) { _preset = preset; }
  int get_tessaly_preset() const { return _preset; }
  void set_tessaly_morph_time(float t) { _morph_time = t; }
  float get_tessaly_morph_time() const { return _morph_time; }
  void set_tessaly_sensitivity(float s) { _sensitivity = s; }
  float get_tessaly_sensitivity() const { return _sensitivity; }

private:
  int _preset = -1;
  float _morph_time = -1.0f;
  float _sensitivity = -1.0f;
};

// One MIDI modulation of a program; parameter -1 is no modulation. The values are stored as
// they came: whoever applies them checks them.
class PresetDescMidiMod {
public:
  virtual ~PresetDescMidiMod() = default;

  void set_param(int param) { _param = param; }
  int get_param() const { return _param; }
  void set_src(int src) { _src = src; }
  int get_src() const { return _src; }
  void set_curve(int curve) { _curve = curve; }
  int get_curve() const { return _curve; }
  void set_lvl(double lvl) { _lvl = lvl; }
  double get_lvl() const { return _lvl; }

private:
  int _param = -1;
  int _src = -1;
  int _curve = -1;
  double _lvl = 0.0;
};

// The decoded form of a program: parameter values, MIDI modulations, LFO phases, polyphony,
// author name and keyboard-morph settings. It only holds data; the indexed accessors do not
// check their index (callers keep it below get_nbr_param(), and below the matching count when
// they read entries in use).
class PresetDesc {
public:
  enum { AUTH_NAME_LEN = 1024 };

  explicit PresetDesc(long nbr_param);
  virtual ~PresetDesc() = default;

  long get_nbr_param() const { return _nbr_param; }
  void set_param(int index, float val) { _param_arr[std::uint64_t(index)] = val; }
  float get_param(int index) const { return _param_arr[std::uint64_t(index)]; }

  void set_tess_desc(const PresetDescTess& tess) { _tess = tess; }
  PresetDescTess& get_tess_desc() { return _tess; }
  const PresetDescTess& get_tess_desc() const { return _tess; }

  void set_nbr_midi_mod(int nbr) { _nbr_midi_mod = nbr; }
  int get_nbr_midi_mod() const { return _nbr_midi_mod; }
  void set_midi_mod(int index, const PresetDescMidiMod& mod) { _midi_mod_arr[std::uint64_t(index)] = mod; }
  PresetDescMidiMod& get_midi_mod(int index) { return _midi_mod_arr[std::uint64_t(index)]; }
  const PresetDescMidiMod& get_midi_mod(int index) const { return _midi_mod_arr[std::uint64_t(index)]; }

  void set_nbr_lfo(long nbr) { _nbr_lfo = int(nbr); }
  int get_nbr_lfo() const { return _nbr_lfo; }
  void set_lfo_phase(int index, double phase) { _lfo_phase_arr[std::uint64_t(index)] = phase; }
  double get_lfo_phase(int index) const { return _lfo_phase_arr[std::uint64_t(index)]; }

  void set_polyphony(int polyphony) { _polyphony = polyphony; }
  int get_polyphony() const { return _polyphony; }

  // At most AUTH_NAME_LEN - 1 characters are kept.
  void set_auth_name(const char* name);
  // Copies at most size - 1 characters and terminates.
  void get_auth_name(char* txt, long size) const;
  long get_auth_name_len() const;

private:
  basic::DynArray<float> _param_arr;
  PresetDescTess _tess;
  basic::DynArray<PresetDescMidiMod> _midi_mod_arr;
  int _nbr_midi_mod = 0;
  basic::DynArray<double> _lfo_phase_arr;
  int _nbr_lfo = 0;
  int _polyphony = 0;
  char _auth_name[AUTH_NAME_LEN] = {};
  long _nbr_param;
};

}  // namespace rezi
