#include "gaspwell/SynthCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <xmmintrin.h>

#include "dsp/LanesInPlace.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/ShortBlock.h"

SynthCore::SynthCore() {
  for (SynthGroup& g : _group_arr) g.init(*this, NBR_VOICES);
  for (int v = 0; v < NBR_VOICES; ++v) {
    _voice_arr[v].set_core(*this);
    _allocator.set_voice(v, _voice_arr[v]);
  }
  // Voices whose key is released read this buffer as their input.
  vaccinate_buffer_against_denormals(_tmp_buf[2], MAX_BLOCK);
  _queue.set_client(*this);
  for (dsp::Filter2p& f : _dc_arr) {
    f.set_type(dsp::Filter2p::Type_HP);
    f.set_freq(10);
    f.set_shape_a(0.75f);
    f.update_eq();
  }
}

SynthEvent& SynthCore::take_event(int type, int chn) {
  if (_pool_pos >= POOL_SIZE) flush_events();
  SynthEvent& e = _pool[_pool_pos++];
  e._time_stamp = _sample_offset;
  _queue.insert(&e, _sample_offset);
  e._type = type;
  e._chn = std::clamp(chn, 0, NBR_GROUPS - 1);
  return e;
}

void SynthCore::enqueue_note_on(int chn, int note, float pitch, float glide, float velo, bool flag) {
  SynthEvent& e = take_event(SynthEvent::Type_NOTE_ON, chn);
  e._note = note;
  e._val_arr[0] = pitch;
  e._val_arr[1] = glide;
  e._val_arr[2] = velo;
  e._flag = flag;
}

void SynthCore::enqueue_note_off(int chn, int note, float velo) {
  SynthEvent& e = take_event(SynthEvent::Type_NOTE_OFF, chn);
  e._note = note;
  e._val_arr[0] = velo;
}

void SynthCore::enqueue_velo(int chn, int note, float velo) {
  SynthEvent& e = take_event(SynthEvent::Type_VELO, chn);
  e._note = note;
  e._val_arr[0] = velo;
}

void SynthCore::enqueue_pitch_bend(int chn, float bend) {
  SynthEvent& e = take_event(SynthEvent::Type_PITCH_BEND, chn);
  e._bend = bend;
}

void SynthCore::enqueue_all_sound_off(int chn) { take_event(SynthEvent::Type_ALL_SOUND_OFF, chn); }

void SynthCore::change_nbr_chn(int nbr_chn) {
  drop_plan();
  _nbr_chn = nbr_chn;
  for (Voice& v : _voice_arr) v.set_nbr_chn(nbr_chn);
}

void SynthCore::set_sample_freq(float fs) {
  if (!(fs >= Voice::MIN_SAMPLE_FREQ && fs <= Voice::MAX_SAMPLE_FREQ)) return;
  drop_plan();
  _sample_freq = fs;
  for (Voice& v : _voice_arr) v.set_sample_freq(fs);
  release_dc();
  for (dsp::Filter2p& f : _dc_arr) {
    f.set_sample_freq(fs);
    f.update_eq();
  }
}

void SynthCore::process_next_event() {
  drop_plan();
  const SynthEvent& e = *_queue.pop();
  const bool poly = (_comb_mode == CombMode_MIDI_POLY);
  switch (e._type) {
    case SynthEvent::Type_NOTE_ON: {
      const int v = poly ? _allocator.allocate_voice() : 0;
      if (v < 0) break;
      Voice& voice = _voice_arr[v];
      voice.deactivate();
      voice.set_comb_mode(CombMode(_comb_mode));
      hand_settings(voice);
      voice.set_note_on(poly ? e._chn : 0, e._note, e._val_arr[0], e._val_arr[1], e._val_arr[2], e._flag);
      _group_arr[e._chn].set_latest_note_on_voice(v);
      break;
    }
    case SynthEvent::Type_NOTE_OFF:
      if (!poly) break;
      for (Voice& v : _voice_arr) {
        if (v.get_note_id() == e._note && v.get_group_id() == e._chn && v.is_key_on()) v.set_note_off(e._val_arr[0]);
      }
      break;
    case SynthEvent::Type_VELO:
      for (Voice& v : _voice_arr) {
        if (v.get_note_id() == e._note && v.get_group_id() == e._chn) v.set_velo(e._val_arr[0]);
      }
      break;
    case SynthEvent::Type_PITCH_BEND:
      _group_arr[e._chn].set_pitch_bend(e._bend);
      for (Voice& v : _voice_arr) {
        if (v.get_group_id() == e._chn) v.set_pitch_bend(e._bend);
      }
      break;
    case SynthEvent::Type_ALL_SOUND_OFF:
      if (!poly) break;
      for (Voice& v : _voice_arr) {
        if (v.get_group_id() == e._chn) v.deactivate();
      }
      break;
    default:
      break;
  }
}

void SynthCore::flush_events() {
  while (!_queue.is_empty()) process_next_event();
  _pool_pos = 0;
}

void SynthCore::clear_buffers() {
  // A clear is taken at the start of a host block, when the queue holds that block's own
  // events (the previous block's end emptied it): they stay queued and play at their frames,
  // after the clear instead of being silenced by it.
  _cur_time = 0;
  drop_plan();
  for (Voice& v : _voice_arr) {
    v.deactivate();
    v.clear_buffers();
  }
  _dc_held = false;  // the lanes' memories are emptied with the filters'
  for (dsp::Filter2p& f : _dc_arr) f.use_filter().clear_buffers();
}

void SynthCore::release_dc() {
  if (!_dc_held) return;
  dsp::Biquad* f[2] = {&_dc_arr[0].use_filter(), &_dc_arr[1].use_filter()};
  _dc_lanes.store(f, 2, _dc_held_spl);
  _dc_held = false;
}

void SynthCore::set_polyphony(int p) {
  clear_buffers();
  _allocator.set_polyphony(p);
  for (SynthGroup& g : _group_arr) g.set_polyphony(p);
}

void SynthCore::regenerate_comb() {
  drop_plan();
  _allocator.set_polyphony(1);
  hand_settings(_voice_arr[0]);
  _voice_arr[0].set_note_on(0, 48, 48.0f, 0.0f, 1.0f, true);
  _group_arr[0].set_latest_note_on_voice(0);
}

// Each active voice adds its output in voice order. Two stereo voices whose delays and
// feedback hold still over the block run their combs side by side; a voice that begins waiting for a partner is finished before any later voice
// adds its output.
[[gnu::always_inline]] inline void SynthCore::process_voices(float* const dst[2], const float* const src[2], long n) {
  if (_plan_len > 0) {
    run_plan(dst, src, n);
    return;
  }
  // The plan made anew as the voices run, kept where every sounding voice ran in a usual block
  // and nothing dropped it meanwhile.
  int plan_len = 0;
  bool plan_ok = true;
  _plan_dropped = false;
  float* const work[2] = {_tmp_buf[0], _tmp_buf[1]};
  float* const pair_work[4] = {_pair_buf[0], _pair_buf[1], _pair_buf[2], _pair_buf[3]};
  const auto run_alone = [&](Voice& v) {
    plan_ok = false;
    if (v.run_alone_usual(src, dst, n)) return;
    if (v.run_alone_glide(src, dst, n)) return;
    v.write_input(work, src, n);
    v.run_combs(work, n);
    v.end_block(dst, work, n);
  };
  Voice* waiting = nullptr;
  // Outside MIDI Poly voice 0 alone may sound: the others are not looked at.
  for (Voice& v : sounding_voices()) {
    if (!v.is_active()) continue;
    const bool lanes = v.begin_settings(n);
    if (waiting != nullptr && lanes) {
      if (Voice::run_pair(*waiting, src, dst, v, src, dst, pair_work, n) && waiting->is_steady() && v.is_steady()) {
        _plan[plan_len++] = waiting;
        _plan[plan_len++] = &v;
      } else {
        plan_ok = false;
      }
      waiting = nullptr;
      continue;
    }
    if (waiting != nullptr) {
      run_alone(*waiting);
      waiting = nullptr;
    }
    if (lanes) {
      waiting = &v;
    } else {
      run_alone(v);
    }
  }
  if (waiting != nullptr) {
    // The last to sound, alone after every pair: its usual block may end the plan.
    if (plan_ok && waiting->run_alone_usual(src, dst, n)) {
      if (waiting->is_steady()) {
        waiting->keep_steady_gain();
        _plan[plan_len++] = waiting;
      } else {
        plan_ok = false;
      }
    } else {
      run_alone(*waiting);
    }
  }
  if (plan_ok && !_plan_dropped) _plan_len = plan_len;
}

void SynthCore::process_block(float** dst, const float** src, long n) {
  if (!_voice_arr[0].is_key_on() && _comb_mode != CombMode_MIDI_POLY) regenerate_comb();
  const int nbr_chn = std::max(_nbr_chn, 1);
  short_block::zero(dst, nbr_chn, n);
  long pos = 0;
  while (pos < n) {
    long len = std::min(n - pos, long(MAX_BLOCK));
    while (!_queue.is_empty()) {
      const long t = _queue.get_next_time_stamp() - _cur_time;
      if (t > 0) {
        len = std::min(len, t);
        break;
      }
      process_next_event();
    }
    float* d[2] = {dst[0] + pos, nbr_chn > 1 ? dst[1] + pos : nullptr};
    const float* s[2] = {src[0] + pos, nbr_chn > 1 ? src[1] + pos : nullptr};
    process_voices(d, s, len);
    pos += len;
    _cur_time += len;
  }
  vaccinate_buffers_against_denormals(dst, nbr_chn, n);
  if (nbr_chn == 2) {
    if (!_dc_held) {
      _dc_lanes.load_2(_dc_arr[0].use_filter(), _dc_arr[1].use_filter());
      _dc_held = true;
      _dc_held_spl = 0;
    }
    dc_held(dst, n);
  } else {
    release_dc();
    _dc_arr[0].use_filter().process_block(dst[0], n);
  }
}

[[gnu::always_inline]] inline void SynthCore::dc_held(float* const dst[2], long n) {
  // Four frames of both channels with two loads and two stores, where the transposed form
  // takes four rows: each lane's recursion is its own, so the other frames that the pair form
  // carries in lanes 2 and 3 (zero coefficients there, never stored) reach neither channel.
  dsp::run_pair_in_place(dst, n, [this](__m128 x) { return _dc_lanes.step(x); });
  _dc_held_spl += n;
}

__attribute__((noinline)) void SynthCore::run_dc_held(float* const dst[2], long n) { dc_held(dst, n); }

void SynthCore::change_comb_mode(CombMode mode) {
  drop_plan();
  const bool from_poly = (_comb_mode == CombMode_MIDI_POLY);
  _comb_mode = mode;
  for (Voice& v : _voice_arr) {
    if (mode == CombMode_MIDI_POLY && &v == &_voice_arr[0] && v.is_active()) {
      // The single comb fades out at its pitch, in the mode it rang in, still fed, as a
      // released note; a poly note that takes the voice sets its mode.
      v.fade_out_fed();
      continue;
    }
    v.set_comb_mode(mode);
    if (v.is_active()) v.deactivate();
  }
  if (mode != CombMode_MIDI_POLY) {
    // Voice 0's lines still hold what it rang before MIDI Poly (or a poly note's tail): the
    // single comb starts empty and rises from the silence that was there.
    regenerate_comb();
    if (from_poly) _voice_arr[0].fade_in_from_silence();
  } else {
    _allocator.set_polyphony(NBR_VOICES);
  }
}

void SynthCore::hand_settings(Voice& v) const {
  v.take_settings(_comb_freq, _comb_octaves, _fdbk_shaped, _fdbk_filt_freq, _fdbk_filt_reso, _fdbk_filt_amnt);
}

// The moving settings reach the sounding voices alone: a voice at rest reads none of them
// before its next note, which hands it them all (hand_settings).
void SynthCore::change_comb_freq(float freq, float octaves) {
  _comb_freq = freq;
  _comb_octaves = octaves;
  for (Voice& v : sounding_voices()) {
    if (v.is_active()) v.set_comb_freq(freq, octaves);
  }
}

void SynthCore::change_fdbk_amnt(float amnt) {
  _fdbk_amnt = amnt;
  _fdbk_shaped = float(std::sin(double(amnt) * 1.5707963267948966));
  for (Voice& v : sounding_voices()) {
    if (v.is_active()) v.set_fdbk_amnt(_fdbk_shaped);
  }
}

void SynthCore::change_fdbk_polar(bool neg_flag) {
  _fdbk_polar = neg_flag;
  for (Voice& v : _voice_arr) v.set_fdbk_polar(neg_flag);
}

void SynthCore::change_fdbk_filt_freq(float freq) {
  _fdbk_filt_freq = freq;
  for (Voice& v : sounding_voices()) {
    if (v.is_active()) v.set_fdbk_filt_freq(freq);
  }
}

void SynthCore::change_fdbk_filt_reso(float reso) {
  _fdbk_filt_reso = reso;
  for (Voice& v : sounding_voices()) {
    if (v.is_active()) v.set_fdbk_filt_reso(reso);
  }
}

void SynthCore::change_fdbk_filt_amnt(float amnt) {
  _fdbk_filt_amnt = amnt;
  for (Voice& v : sounding_voices()) {
    if (v.is_active()) v.set_fdbk_filt_amnt(amnt);
  }
}
