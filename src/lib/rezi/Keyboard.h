#pragma once

#include <cstdint>

namespace rezi {

// Which of the 128 MIDI notes are down: note n is bit n & 7 of byte n >> 3. Notes outside
// 0..127 are never down and setting them does nothing.
class KeyboardCore {
public:
  enum { NBR_NOTES = 128 };

  virtual ~KeyboardCore() = default;

  void set_note(int note, bool on_flag);
  bool is_note_on(int note) const;
  void reset();
  void fill_all();
  bool has_pressed_key() const;
  int get_lowest_note() const;
  int get_highest_note() const;
  // The first note at or above n that is down; -1 when none or n is 128 or more.
  int get_next_note_on_from(int note) const;
  // Every note from first to last inclusive; a cluster reaching outside 0..127, or with first
  // above last, changes nothing.
  void set_cluster_on(int first, int last);
  void set_cluster_off(int first, int last);

  static bool is_valid_note(int note) { return note >= 0 && note < NBR_NOTES; }
  static bool is_valid_cluster(int first, int last) {
    return is_valid_note(first) && is_valid_note(last) && first <= last;
  }

private:
  std::uint8_t _bits[NBR_NOTES / 8] = {};
};

// Notes down with their count and the active (mono) note.
class Keyboard {
public:
  virtual ~Keyboard() = default;

  bool is_note_on(int note) const { return _notes.is_note_on(note); }
  int find_lowest_note_on() const { return _notes.get_lowest_note(); }
  int find_highest_note_on() const { return _notes.get_highest_note(); }
  int count_notes_on() const;
  int get_nbr_notes_on() const { return _nbr_notes_on; }
  int get_active_mono_note() const { return _active_note; }
  void all_notes_on();
  void all_notes_off();
  void cluster_on(int first, int last);
  void cluster_off(int first, int last);
  void update_trig_count() { _nbr_notes_on = count_notes_on(); }

  // A key press: a note not yet down is set and counted; the active note becomes it.
  // Returns whether the note was new. A note outside 0..127 changes nothing.
  bool press_note(int note);
  // A key release: a note down is cleared and uncounted; the active note becomes the highest
  // still down. Returns whether the note was down.
  bool release_note(int note);

private:
  KeyboardCore _notes;
  int _nbr_notes_on = 0;
  int _active_note = -1;
};

class KeyboardStateInterface {
public:
  virtual ~KeyboardStateInterface() = default;
  virtual void note_on(int note) = 0;
  virtual void note_off(int note) = 0;
  virtual void all_notes_off() = 0;
  virtual int get_cur_note_on() const = 0;
};

// The held keys and the current key: a key pressed while not held becomes current; when the
// current key is released the highest held key becomes current (-1 when none); all notes off
// keeps the current key.
class KeyboardState : public KeyboardStateInterface {
public:
  void note_on(int note) override;
  void note_off(int note) override;
  void all_notes_off() override { _keyboard.all_notes_off(); }
  int get_cur_note_on() const override { return _cur_note; }
  const Keyboard& use_keyboard() const { return _keyboard; }

private:
  Keyboard _keyboard;
  int _cur_note = 60;
};

}  // namespace rezi
