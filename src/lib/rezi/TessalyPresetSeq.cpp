/*
 * Plays sequences of bank programs, each step a glide of the morpher and the LEDs to the next
 * program. A key selects a stored sequence or a random mode, and do_tick advances a phase that
 * starts a new step whenever it reaches 1. The stored sequences are checked and copied to
 * _play_list before they are played. TessalyPresetSeqKbd plays while keys are held;
 * TessalyPresetSeqTrigKbd latches a key until it is pressed again.
 */
#include "rezi/TessalyPresetSeq.h"

#include <cmath>

#include "dsp/LcgNext.h"
#include "rezi/BankManager.h"
#include "rezi/PMorpher.h"
#include "rezi/TessLedMgr.h"

namespace rezi {

// Each row needs its closing -1: the unset places after it are zeros, which would otherwise count
// as program 0.
const int TessalyPresetSeqCore::_default_sequence_arr[NBR_SEQ][SEQ_LEN] = {
    {0, 2, -1},
    {0, 2, 4, -1},
    {0, 2, 4, 5, -1},
    {0, 2, 4, 5, 7, 9, -1},
    {0, 1, 2, 3, 4, 5, 6, 7, -1},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1},
    {0, 0, 2, 2, 0, 0, 4, 2, 0, 4, -1},
};

TessalyPresetSeqCore::TessalyPresetSeqCore(int key_range) : _key_range(key_range) {
  // One place less than a row, as the terminator isn't played; change_sequence can then refill the
  // list without allocating.
  _play_list.reserve(SEQ_LEN - 1);
  for (int i = 0; i < NBR_SEQ; ++i) {
    _seq_arr[i][0] = -1;
    // A default with a program outside the key range stays empty. With a range of 5, {0, 2, 4} is
    // kept and {0, 2, 4, 5} is not.
    if (check_sequence(_default_sequence_arr[i])) copy_sequence(_seq_arr[i], _default_sequence_arr[i]);
  }
  change_sequence(0);
}

// Valid means programs from 0 to _key_range - 1, closed by -1 within the row. A lone -1 passes and
// gives an empty sequence.
bool TessalyPresetSeqCore::check_sequence(const int (&seq)[SEQ_LEN]) const {
  for (const int prog : seq) {
    if (prog == -1) return true;
    if (prog < -1 || prog >= _key_range) return false;
  }
  return false;
}

bool TessalyPresetSeqCore::copy_sequence(int* dst, const int (&src)[SEQ_LEN]) {
  for (int i = 0; i < SEQ_LEN; ++i) {
    dst[i] = src[i];
    if (src[i] == -1) return true;
  }
  return false;
}

// Changes the stored row only; a sequence being played goes on from _play_list until
// change_sequence loads it again.
bool TessalyPresetSeqCore::set_sequence(int index, const int (&seq)[SEQ_LEN]) {
  if (index < 0 || index >= NBR_SEQ || !check_sequence(seq)) return false;
  copy_sequence(_seq_arr[index], seq);
  return true;
}

void TessalyPresetSeqCore::change_sequence(int index) {
  if (index < 0 || index >= NBR_SEQ || is_sequence_empty(index)) return;
  _play_list.clear();  // the capacity holds a whole sequence
  for (int j = 0; j < SEQ_LEN && _seq_arr[index][j] >= 0; ++j) _play_list.push_back(_seq_arr[index][j]);
}

bool TessalyPresetSeqCore::is_ignored_start(int key) const {
  return key < 0 || key > KEY_RAND_ALL || is_sequence_empty(key);
}

void TessalyPresetSeqCore::start_sequence(int key, float velo) {
  if (is_ignored_start(key)) return;
  if (key == KEY_RAND_02) {
    _mode = Mode_RAND_02;
  } else if (key == KEY_RAND_ALL) {
    _mode = Mode_RAND_ALL;
  } else {
    change_sequence(key);
    _mode = Mode_SEQ;
  }
  _velo = velo;
  // If a sequence is already running, position and phase go on, and the new choice is heard from
  // the next step.
  if (!has_sequence()) {
    _position = 0;
    _phase = 0;
    start_morphing_now();
  }
  _keyboard.press_note(key);
}

void TessalyPresetSeqCore::stop_sequence(int key, float) {
  if (key > KEY_RAND_ALL) return;
  _keyboard.release_note(key);
  if (has_sequence()) return;
  const TessToolkit& tk = use_toolkit();
  if (PMorpherCmdInterface* m = tk.use_morpher()) m->do_stop();
  if (TessLedMgrDspInterface* leds = tk.use_led_mgr()) leds->stop();
  _mode = Mode_STOP;
}

void TessalyPresetSeqCore::start_morphing_now() {
  const float time = compute_morph_time(_velo);
  int prog = -1;
  if (_mode == Mode_RAND_02 || _mode == Mode_RAND_ALL) {
    _rand_state = dsp::min_std_next(_rand_state);
    // The generator's states run from 1 to 2147483646, so u stays below 1 and the program below
    // _key_range. With a range of 12, u = 0.5 gives program 6.
    const double u = double(_rand_state - 1) / 2147483646.0;
    prog = _mode == Mode_RAND_02 ? (u >= 0.5 ? 2 : 0) : int(std::floor(u * _key_range));
  } else if (_position >= 0 && _position < int(_play_list.size())) {
    prog = _play_list[std::size_t(_position)];
  }
  const TessToolkit& tk = use_toolkit();
  const BankManager* bank = tk.use_bank();
  // A program the bank lacks starts no glide, but the step is still timed below, so the rhythm
  // holds.
  if (bank != nullptr && prog >= 0 && prog < bank->get_nbr_prog()) {
    if (PMorpherCmdInterface* m = tk.use_morpher()) m->do_start((*bank)[prog], time);
    if (TessLedMgrDspInterface* leds = tk.use_led_mgr()) leds->morph_to(prog, time);
  }
  const double period = double(do_get_max_morph_time()) * double(_speed);
  // The comparison also sends a NaN period to MIN_PERIOD.
  _period = period >= MIN_PERIOD ? period : MIN_PERIOD;
  update_step();
}

// Leaves the mode as it is, so a running sequence glides again at its next step.
void TessalyPresetSeqCore::stop_morphing_now() {
  const TessToolkit& tk = use_toolkit();
  if (PMorpherCmdInterface* m = tk.use_morpher()) m->do_stop();
  if (TessLedMgrDspInterface* leds = tk.use_led_mgr()) leds->stop();
}

void TessalyPresetSeqCore::seq_speed_faster() {
  _speed *= 2;
  if (_speed > SPEED_MAX) _speed = SPEED_MAX;
}

void TessalyPresetSeqCore::seq_speed_slower() {
  _speed *= 0.5f;
  if (_speed < SPEED_MIN) _speed = SPEED_MIN;
}

// Returns true when the key was a speed key, which tells the callers not to treat it as a sequence
// key.
bool TessalyPresetSeqCore::apply_speed_key(int key) {
  if (key == KEY_SLOWER) {
    seq_speed_slower();
  } else if (key == KEY_RESET) {
    seq_speed_reset();
  } else if (key == KEY_FASTER) {
    seq_speed_faster();
  } else {
    return false;
  }
  return true;
}

// A step that was timed before the rate was known, or at another rate, keeps its period.
void TessalyPresetSeqCore::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  update_step();
}

void TessalyPresetSeqCore::update_step() {
  // Phase per sample: a period of 0.5 at 48000 Hz gives 1/24000. Without a rate or period the step
  // is 0 and the phase stands still.
  _step = _sample_freq > 0 && _period > 0 ? 1.0 / (_period * double(_sample_freq)) : 0.0;
}

void TessalyPresetSeqCore::do_tick(long nbr_spl) {
  if (_mode == Mode_STOP || !(_sample_freq > 0)) return;
  _phase += double(nbr_spl) * _step;
  if (!(_phase >= 1)) return;
  const double adv = std::floor(_phase);
  const std::int64_t len = std::int64_t(_play_list.size());
  // In a list of 4, position 3 and phase 2.25 lead to position 1 and phase 0.25; the steps passed
  // over start no glide. The modulo also brings back a position left over from a longer list, and
  // fmod keeps a huge advance within integer range.
  if (len > 0) _position = int((_position + std::int64_t(std::fmod(adv, double(len)))) % len);
  _phase -= adv;
  start_morphing_now();
}

void TessalyPresetSeqKbd::do_send_key_down(int key, float velo) {
  if (!apply_speed_key(key)) start_sequence(key, velo);
}

void TessalyPresetSeqKbd::do_send_key_up(int key, float velo) {
  // A held key is let through even if its sequence has been emptied since the press; otherwise it
  // would never be released.
  if (key < 0 || key > KEY_RAND_ALL || (!is_held(key) && is_ignored_start(key))) return;
  stop_sequence(key, velo);
}

void TessalyPresetSeqTrigKbd::do_send_key_down(int key, float velo) {
  if (apply_speed_key(key)) return;
  // Tested before is_ignored_start, so a latched key can be switched off even after its sequence
  // was emptied.
  if (key >= 0 && key == _latched_key) {
    stop_sequence(key, velo);
    _latched_key = -1;
    return;
  }
  if (is_ignored_start(key)) return;
  const int prev = _latched_key;
  start_sequence(key, velo);
  // The old key is released only after the new one has started, so the sequence never counts as
  // stopped in between and keeps its position and phase.
  if (prev >= 0) stop_sequence(prev, velo);
  _latched_key = key;
}

}  // namespace rezi
