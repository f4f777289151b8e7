#pragma once
// Preset sequences on MIDI keys: each step of a sequence morphs the plug-in to the next program
// of a short list, one step per max(maximum morph time × speed factor, 1/16 s). Keys 0 .. 6 play
// the seven stored sequences, 7 picks programs 0 and 2 at random, 8 any program of the key
// range at random, 9 and 11 halve and double the speed factor, 10 resets it.
// TessalyPresetSeqKbd plays while a key is held; TessalyPresetSeqTrigKbd latches on a press and
// stops on the next press of the same key. A key whose stored sequence is empty is ignored.
// Audio thread; nothing allocates after construction.

#include <cstdint>
#include <vector>

#include "rezi/Keyboard.h"
#include "rezi/TessAlgo.h"

namespace rezi {

class TessalyPresetSeqCore : public virtual TessAlgoBase {
public:
  static constexpr int NBR_SEQ = 7;
  static constexpr int SEQ_LEN = 17;  // up to 16 programs and the end marker -1
  static constexpr int KEY_RAND_02 = 7;
  static constexpr int KEY_RAND_ALL = 8;
  static constexpr int KEY_SLOWER = 9;
  static constexpr int KEY_RESET = 10;
  static constexpr int KEY_FASTER = 11;
  static constexpr float SPEED_MAX = 16.0f;
  static constexpr float SPEED_MIN = 0.0625f;
  static constexpr double MIN_PERIOD = 0.0625;  // seconds

  enum Mode { Mode_STOP = 0, Mode_SEQ = 1, Mode_RAND_02 = 2, Mode_RAND_ALL = 3 };

  static const int _default_sequence_arr[NBR_SEQ][SEQ_LEN];

  // Slots whose default sequence does not fit the key range start empty.
  explicit TessalyPresetSeqCore(int key_range);
  ~TessalyPresetSeqCore() override = default;

  bool check_sequence(const int (&seq)[SEQ_LEN]) const;
  // Copies up to and including the first -1 (17 elements at most); true when a -1 was copied.
  static bool copy_sequence(int* dst, const int (&src)[SEQ_LEN]);
  // The new content plays from the next start of that sequence.
  bool set_sequence(int index, const int (&seq)[SEQ_LEN]);
  // The play list becomes stored sequence index; an empty sequence or another index is ignored.
  void change_sequence(int index);
  bool is_sequence_empty(int index) const { return index >= 0 && index < NBR_SEQ && _seq_arr[index][0] < 0; }

  void start_sequence(int key, float velo);
  void stop_sequence(int key, float velo);
  void start_morphing_now();
  void stop_morphing_now();

  void seq_speed_faster();
  void seq_speed_slower();
  void seq_speed_reset() { _speed = 1.0f; }
  float get_speed_factor() const { return _speed; }

  bool has_sequence() const { return _keyboard.get_nbr_notes_on() > 0; }
  int get_mode() const { return _mode; }
  int get_position() const { return _position; }
  double get_phase() const { return _phase; }
  double get_step() const { return _step; }
  const std::vector<int>& use_play_list() const { return _play_list; }

  void do_set_sample_freq(float fs) override;
  void do_tick(long nbr_spl) override;
  void do_send_modifier(float) override {}
  // Releases the held keys; the mode and a running morph go on.
  void do_reset() override { _keyboard.all_notes_off(); }
  int do_get_key_range() const override { return _key_range; }
  void do_activate(bool) override {}

protected:
  void do_init() override {}
  void do_restore() override {}

  // Keys 9, 10 and 11; false for the others.
  bool apply_speed_key(int key);
  // A press of a key that starts nothing: not 0 .. 8, or a sequence key whose sequence is empty.
  bool is_ignored_start(int key) const;
  bool is_held(int key) const { return _keyboard.is_note_on(key); }

private:
  void update_step();

  int _key_range;
  Keyboard _keyboard;
  int _seq_arr[NBR_SEQ][SEQ_LEN];
  std::vector<int> _play_list;
  std::int64_t _rand_state = 1;
  float _velo = 0;
  float _sample_freq = 0;
  float _speed = 1.0f;
  int _mode = Mode_STOP;
  int _position = -1;
  double _phase = 0;
  double _step = 0;
  double _period = 0;  // seconds of one step, fixed at each morph start
};

// Plays while keys are held; releasing the last one stops.
class TessalyPresetSeqKbd : public TessalyPresetSeqCore {
public:
  explicit TessalyPresetSeqKbd(int key_range) : TessalyPresetSeqCore(key_range) {}
  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
};

// A press latches its key; pressing the latched key again stops.
class TessalyPresetSeqTrigKbd : public TessalyPresetSeqCore {
public:
  explicit TessalyPresetSeqTrigKbd(int key_range) : TessalyPresetSeqCore(key_range) {}
  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int, float) override {}
  int get_latched_key() const { return _latched_key; }

private:
  int _latched_key = -1;
};

}  // namespace rezi
