/*
 * Turns MIDI note, bend and channel messages into calls on the voices. In POLY a note-on allocates
 * a voice; the other modes reuse the latest voice of the channel, while _keyboard_mono, one
 * held-key set shared by all channels, picks the note to return to. _porta_skip_flag links the two
 * paths: releasing the last held key sets it, and the next note that gets a voice consumes it and
 * starts without glide. Changes of polyphony and play mode are handled here too, because both may
 * have to stop voices.
 */
#include "basic/fnc.h"
#include "rezi/MPCDspPart.h"
#include "rezi/MidiGuiKbdMgrInterface.h"
#include "rezi/MidiModFilter.h"
#include "synquell/SynthCore.h"

namespace {

constexpr int MIDI_CC = 11;
constexpr int CC_ALL_SOUND_OFF = 120;
constexpr int CC_ALL_NOTES_OFF = 123;

bool is_valid_note(int chn, int note) { return chn >= 0 && chn < SynthCore::NBR_GROUPS && note >= 0 && note < 128; }

}  // namespace

int SynthCore::do_send_midi_note_on(int chn, int note, float pitch, float /*second*/, float velo, bool retrig_flag) {
  if (!is_valid_note(chn, note)) return 1;
  take_changes();
  SynthGroup& grp = _group_arr[chn];
  int v;
  if (_poly_mode == PolyMode_POLY) {
    v = allocate_voice();
  } else {
    if (grp.is_latest_note_on_voice_available()) {
      v = grp.get_latest_note_on_voice();
      // Only a reused voice overrides the caller's retrig_flag: LEGATO carries on without a
      // retrigger, MONO restarts. A freshly allocated voice keeps the caller's value.
      retrig_flag = (_poly_mode != PolyMode_LEGATO);
    } else {
      v = allocate_voice();
    }
    const int prev = _keyboard_mono.set_note_on(note);
    // Done before the new note starts: when the same key repeats, prev equals note, and a later
    // release would stop the new note.
    if (_poly_mode == PolyMode_MONO && prev >= 0) apply_note_off_now(chn, prev, velo);
  }
  if (v < 0 || v >= NBR_VOICES) return 1;
  const float glide_time = _porta_skip_flag ? 0.0f : _porta_time;
  _porta_skip_flag = false;
  _voice_arr[v].set_note_on(chn, note, pitch, glide_time, velo, retrig_flag);
  grp.set_latest_note_on_voice(v);
  return 1;
}

int SynthCore::do_send_midi_note_off(int chn, int note, float velo) {
  if (!is_valid_note(chn, note)) return 1;
  if (_poly_mode == PolyMode_POLY) {
    apply_note_off_now(chn, note, velo);
    return 1;
  }
  SynthGroup& grp = _group_arr[chn];
  int v = -1;
  float kept_velo = 1.0f;
  int kept_note = -1;
  // Velocity and note are saved before the release below, so that the note returned to takes the
  // velocity of the one it replaces.
  if (grp.is_latest_note_on_voice_available()) {
    v = grp.get_latest_note_on_voice();
    kept_velo = _voice_arr[v].get_velo();
    kept_note = _voice_arr[v].get_note_id();
  }
  const int top = _keyboard_mono.set_note_off(note);
  // LEGATO with another key still held skips the release, so the voice's key stays on and only its
  // note changes.
  if (_poly_mode == PolyMode_MONO || top < 0) apply_note_off_now(chn, note, velo);
  if (v < 0) {
    v = allocate_voice();
    if (v < 0 || v >= NBR_VOICES) return 1;
  }
  if (top < 0) {
    _porta_skip_flag = true;
    return 1;
  }
  // MONO with 60 and 64 held and 64 sounding: releasing 64 gives top 60, which differs from
  // kept_note, so the voice retriggers. Releasing 60 instead gives top 64, equal to kept_note, and
  // no retrigger.
  _voice_arr[v].set_note_on(chn, top, float(top), _porta_time, kept_velo,
                            _poly_mode == PolyMode_MONO && kept_note != top);
  grp.set_latest_note_on_voice(v);
  return 1;
}

int SynthCore::do_send_midi_velo(int, int, float) { return 1; }

int SynthCore::do_send_midi_pitch_bend(int chn, float bend) {
  if (chn < 0 || chn >= NBR_GROUPS) return 1;
  _group_arr[chn].set_pitch_bend(bend);
  for_each_voice_in_use([&](Voice& v) {
    if (v.get_group_id() == chn) v.set_pitch_bend(bend);
  });
  call_gui_kbd([bend](rezi::MidiGuiKbdMgrInterface& k) { k.set_pitch_bend_auto(bend); });
  return 1;
}

int SynthCore::do_send_midi_chn_cmd(int /*chn*/, int type, int data_1, int /*data_2*/) {
  if (type == MIDI_CC) {
    if (data_1 == CC_ALL_NOTES_OFF) {
      set_all_notes_off();
    } else if (data_1 == CC_ALL_SOUND_OFF) {
      set_all_sounds_off();
    }
  }
  return 1;
}

void SynthCore::apply_note_off_now(int chn, int note, float velo) {
  for_each_voice_in_use([&](Voice& v) {
    // The is_key_on() test leaves alone voices that were released earlier but are still in use.
    if (v.get_note_id() == note && v.get_group_id() == chn && v.is_key_on()) v.set_note_off(velo);
  });
}

void SynthCore::set_all_notes_off() {
  for (Voice& v : _voice_arr) {
    if (v.is_key_on()) v.set_note_off(1.0f);
  }
  _keyboard_mono.reset();
  _porta_skip_flag = true;
  release_all_notes_auto();
}

void SynthCore::set_all_sounds_off() {
  for (Voice& v : _voice_arr) v.deactivate();
  _keyboard_mono.reset();
  _porta_skip_flag = true;
  release_all_notes_auto();
}

void SynthCore::release_all_notes_auto() {
  call_gui_kbd([](rezi::MidiGuiKbdMgrInterface& k) { k.all_notes_off_auto(); });
}

void SynthCore::set_polyphony(int nbr) {
  nbr = (nbr < 1) ? 1 : ((nbr > NBR_VOICES) ? int(NBR_VOICES) : nbr);
  // Needs the old _polyphony, so it runs before the assignment: going from 16 to 8 deactivates
  // voices 8 to 15.
  for (long v = nbr; v < _polyphony; ++v) _voice_arr[v].deactivate();
  _polyphony = nbr;
  for (int osc = 0; osc < NBR_OSC; ++osc) {
    const Voice::Category cat = Voice::Category(osc);
    for (int k = 0; k < NBR_OSC_MOD; ++k) {
      update_voice_lfo(cat, k);
      update_voice_env(cat, k);
    }
    update_auto_gain(osc);
    update_sync_style(osc);
    update_pbk_mode(osc);
    update_loop(osc);
  }
  for (int k = 0; k < NBR_VOICE_MOD; ++k) {
    update_voice_lfo(Voice::Category_VOICE, k);
    update_voice_env(Voice::Category_VOICE, k);
  }
  update_filter_type(true);
  update_sub_filter_type(true);
  update_noise_stereo(true);
  update_poly_mode(false);
  clear_buffers();
  _voice_alloc.set_polyphony(nbr);
  for (SynthGroup& g : _group_arr) g.set_polyphony(nbr);
}

void SynthCore::update_polyphony() {
  const int p = basic::round_int(_polyphony_ptr->get_mod_val(-1));
  if (p != _polyphony) set_polyphony(p);
}

void SynthCore::update_poly_mode(bool /*force_flag*/) {
  int mode = basic::round_int(_poly_mode_ptr->get_mod_val(-1));
  mode = (mode < PolyMode_POLY) ? int(PolyMode_POLY) : ((mode > PolyMode_MONO) ? int(PolyMode_MONO) : mode);
  if (mode == _poly_mode) return;
  // POLY does not record keys in _keyboard_mono, so notes held now, or keys left in the set from
  // an earlier mono phase, would mislead the mono modes; both are cleared.
  if (_poly_mode == PolyMode_POLY) set_all_notes_off();
  _poly_mode = mode;
  if (_trig_velo_ptr != nullptr) _trig_velo_ptr->set_trig_mode(mode);
  if (_mpc_ptr != nullptr) _mpc_ptr->notify_poly_mode_mpc(mode == PolyMode_POLY);
}
