/*
 * Tracks held MIDI notes in three layers. KeyboardCore holds one bit per note and does the scans,
 * Keyboard adds a running count and an active note on top of it, and KeyboardState derives a
 * current key from the results of Keyboard's press and release. The count is stepped by single
 * presses and releases but recounted from the bits after a cluster change, so both ways must leave
 * it equal to the bits set.
 */
#include "rezi/Keyboard.h"

namespace rezi {

void KeyboardCore::set_note(int note, bool on_flag) {
  if (!is_valid_note(note)) return;
  const std::uint8_t mask = std::uint8_t(1u << (note & 7));
  if (on_flag) {
    _bits[note >> 3] |= mask;
  } else {
    _bits[note >> 3] &= std::uint8_t(~mask);
  }
}

bool KeyboardCore::is_note_on(int note) const {
  return is_valid_note(note) && (_bits[note >> 3] & (1u << (note & 7))) != 0;
}

void KeyboardCore::reset() {
  for (std::uint8_t& b : _bits) b = 0;
}

void KeyboardCore::fill_all() {
  for (std::uint8_t& b : _bits) b = 0xFF;
}

bool KeyboardCore::has_pressed_key() const {
  for (std::uint8_t b : _bits) {
    if (b != 0) return true;
  }
  return false;
}

int KeyboardCore::get_lowest_note() const { return get_next_note_on_from(0); }

int KeyboardCore::get_highest_note() const {
  for (int byte = NBR_NOTES / 8 - 1; byte >= 0; --byte) {
    const unsigned b = _bits[byte];
    if (b != 0) {
      int bit = 7;
      while ((b & (1u << bit)) == 0) --bit;
      // The scan runs from the top byte down, so the first set bit met is the highest note: byte 7
      // holding 0x12 has bit 4 as its top bit, giving 7 * 8 + 4 = 60.
      return byte * 8 + bit;
    }
  }
  return -1;
}

int KeyboardCore::get_next_note_on_from(int note) const {
  if (note < 0) note = 0;
  for (int n = note; n < NBR_NOTES; ++n) {
    const unsigned b = _bits[n >> 3];
    if (b == 0) {
      // The loop's own ++n then lands on the next byte: from note 10 with byte 1 empty, n becomes
      // 15, then 16.
      n |= 7;  // skip the rest of an empty byte
      continue;
    }
    if ((b & (1u << (n & 7))) != 0) return n;
  }
  return -1;
}

void KeyboardCore::set_cluster_on(int first, int last) {
  if (!is_valid_cluster(first, last)) return;
  for (int n = first; n <= last; ++n) set_note(n, true);
}

void KeyboardCore::set_cluster_off(int first, int last) {
  if (!is_valid_cluster(first, last)) return;
  for (int n = first; n <= last; ++n) set_note(n, false);
}

int Keyboard::count_notes_on() const {
  int count = 0;
  // Restarting at n + 1 avoids finding the same note again; after note 127 the search starts at
  // 128 and returns -1, which ends the loop.
  for (int n = _notes.get_next_note_on_from(0); n >= 0; n = _notes.get_next_note_on_from(n + 1)) ++count;
  return count;
}

void Keyboard::all_notes_on() {
  _notes.fill_all();
  _nbr_notes_on = KeyboardCore::NBR_NOTES;
  _active_note = KeyboardCore::NBR_NOTES - 1;
}

void Keyboard::all_notes_off() {
  _notes.reset();
  _nbr_notes_on = 0;
  _active_note = -1;
}

void Keyboard::cluster_on(int first, int last) {
  _notes.set_cluster_on(first, last);
  // Some notes of the cluster may have been down already, so its length cannot simply be added.
  _nbr_notes_on = count_notes_on();
}

void Keyboard::cluster_off(int first, int last) {
  if (!KeyboardCore::is_valid_cluster(first, last)) return;
  _notes.set_cluster_off(first, last);
  _active_note = _notes.get_highest_note();
  _nbr_notes_on = count_notes_on();
}

bool Keyboard::press_note(int note) {
  if (!KeyboardCore::is_valid_note(note)) return false;
  const bool new_flag = !_notes.is_note_on(note);
  if (new_flag) {
    _notes.set_note(note, true);
    ++_nbr_notes_on;
  }
  _active_note = note;
  return new_flag;
}

bool Keyboard::release_note(int note) {
  const bool down_flag = _notes.is_note_on(note);
  if (down_flag) {
    _notes.set_note(note, false);
    --_nbr_notes_on;
  }
  _active_note = _notes.get_highest_note();
  return down_flag;
}

void KeyboardState::note_on(int note) {
  // Pressing a key already held leaves the current key alone, though Keyboard's active note does
  // move to it.
  if (_keyboard.press_note(note)) _cur_note = note;
}

void KeyboardState::note_off(int note) {
  // With 60, 64 and 67 held and 64 current, releasing 60 changes nothing here, while releasing 64
  // makes 67 current.
  if (_keyboard.release_note(note) && note == _cur_note) _cur_note = _keyboard.find_highest_note_on();
}

}  // namespace rezi
