/*
 * Keeps the voice to reuse for a channel and the held keys of the mono modes, stored as one bit
 * per note, from which a release picks the highest remaining key.
 */
#include "synquell/SynthGroup.h"

#include <cmath>

#include "synquell/SynthCore.h"

void SynthGroup::set_polyphony(int nbr) {
  _polyphony = nbr;
  // When the polyphony drops from 8 to 4, a latest voice 6 is forgotten and the next mono note
  // allocates afresh.
  if (_latest_voice >= nbr) {
    _latest_voice = 0;
    _latest_available_flag = false;
  }
}

int SynthGroup::get_closest_note_on_voice(float pitch) const {
  int best = _latest_voice;
  float best_dist = 1e10f;
  for (int v = 0; v < _polyphony; ++v) {
    const Voice& voice = _core_ptr->use_voice(v);
    if (voice.is_key_on()) {
      const float dist = std::fabs(voice.get_cur_base_pitch() - pitch);
      if (dist < best_dist) {
        best_dist = dist;
        best = v;
      }
    }
  }
  return best;
}

int KeyboardMono::set_note_on(int note) {
  const int prev = _last_note;
  if (note < 0 || note > 127) return prev;
  // Note 60 is bit 4 of byte 7.
  _held[note >> 3] = std::uint8_t(_held[note >> 3] | (1u << (note & 7)));
  _last_note = note;
  return prev;
}

int KeyboardMono::set_note_off(int note) {
  if (note >= 0 && note <= 127) _held[note >> 3] = std::uint8_t(_held[note >> 3] & ~(1u << (note & 7)));
  // Recomputed on every release, so with 60 and 64 still held the current note becomes 64 even if
  // 60 was played later.
  _last_note = detect_higher_note();
  return _last_note;
}

int KeyboardMono::detect_higher_note() const {
  for (int n = 127; n >= 0; --n) {
    if (is_held(n)) return n;
  }
  return -1;
}

void KeyboardMono::reset() {
  for (auto& b : _held) b = 0;
  _last_note = -1;
}
