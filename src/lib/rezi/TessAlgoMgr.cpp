/*
 * Decides whether a MIDI event reaches the current algorithm and turns its note into a key counted
 * from 0. Note handlers first ask filter_note, then pass on the result of get_note_offset. They
 * return 0 for a note not taken and 2 for one delivered. change_cur_algo caches the key range that
 * both helpers work with.
 */
#include "rezi/TessAlgoMgr.h"

#include "rezi/TessLedMgr.h"

namespace rezi {

// A key range that is not positive takes no note: it could not be divided by.
bool TessAlgoMgrMixin::filter_note(int chn, int note) const {
  if (!_activity || _key_range <= 0) return false;
  if (!(chn < 0 || _channel < 0 || chn == _channel)) return false;
  if (_kbd_loop) return true;
  const long d = long(note) - _base_key;
  return d >= 0 && d < _key_range;
}

int TessAlgoMgrMixin::get_note_offset(int note) const {
  const long d = long(note) - _base_key;
  if (!_kbd_loop || _key_range <= 0) return int(d);
  // A C++ remainder takes the sign of the dividend, so a negative one is lifted into range: with
  // base key 60 and a range of 12, note 59 gives -1 and then key 11.
  const long r = d % _key_range;
  return int(r < 0 ? r + _key_range : r);
}

void TessAlgoMgrMixin::do_set_activity(bool flag) {
  // Once inactive, filter_note refuses the key-ups of held notes, so the algorithm is reset here.
  if (_activity && !flag && _cur_algo != nullptr) _cur_algo->do_reset();
  _activity = flag;
}

int TessAlgoMgrMixin::do_send_midi_note_on(int chn, int note, float, float, float velo, bool flag) {
  if (!flag || _cur_algo == nullptr || !filter_note(chn, note)) return 0;
  _cur_algo->do_send_key_down(get_note_offset(note), velo);
  return 2;
}

int TessAlgoMgrMixin::do_send_midi_note_off(int chn, int note, float velo) {
  if (_cur_algo == nullptr || !filter_note(chn, note)) return 0;
  _cur_algo->do_send_key_up(get_note_offset(note), velo);
  return 2;
}

int TessAlgoMgrMixin::do_send_midi_cc(int chn, int ctrl, int val) {
  if (_channel != -1 && chn != _channel && chn != -1) return 0;
  if (ctrl != 1 || _cur_algo == nullptr) return 0;
  // Asked before the wheel value is delivered, since that call may change the answer.
  const bool capture = _cur_algo->do_is_capturing_modifier();
  _cur_algo->do_send_modifier(float(val) / 128.0f);
  return capture ? 2 : 1;
}

int TessAlgoMgrMixin::do_send_midi_chn_cmd(int, int type, int data_1, int) {
  if (type == 11 && (data_1 == 123 || data_1 == 120) && _cur_algo != nullptr) _cur_algo->do_reset();
  return 1;
}

int TessAlgoMgrMixin::do_send_midi_reset() {
  if (_cur_algo != nullptr) _cur_algo->do_reset();
  return 1;
}

void TessAlgoMgrMixin::change_cur_algo(TessAlgoInterface* algo, TessLedMgrDspInterface* leds) {
  if (_cur_algo != nullptr) _cur_algo->do_activate(false);
  _cur_algo = algo;
  _tick_algo = algo != nullptr && algo->do_has_tick() ? algo : nullptr;
  _key_range = algo != nullptr ? algo->do_get_key_range() : -1;
  if (algo != nullptr) algo->do_activate(true);
  if (leds != nullptr) leds->reset_async(-1);
}

}  // namespace rezi
