#pragma once
// Sample oscillator hard-synced to a master oscillator. At each master cycle the head jumps back
// to the sync position; the jump is smoothed by a band-limited step read from a polyphase step
// table and added around the event through a ring, so the output lags its timing by half the
// step length (8 samples).
//
// Positions, speeds, the countdown and the period are 32.32 fixed point; pitches are in 1/65536
// octave. The owner sets the fields (slave pitch on the head, step copy, sync position and speed
// at level, reference and master pitch) and calls update_master_pitch after a pitch change.

#include "dsp/OscSampleSyncCommon.h"
#include "dsp/RingBufferVectorizer.h"
#include "dsp/WavetablePolyphaseData.h"

#include <cstdint>

namespace dsp {

template <class OSC, int PL, int NPL2>
class OscSampleSync {
public:
  typedef OSC OscType;
  typedef typename OSC::SampleDataType SampleDataType;
  typedef WavetablePolyphaseData<PL, NPL2, short> StepTable;
  static constexpr int RING_LEN = 128;
  static constexpr int LAG = PL / 2;

  OscSampleSync() = default;

  OSC& use_osc() { return _osc; }
  const OSC& use_osc() const { return _osc; }

  void set_step_table(const StepTable* table_ptr) { _step_table_ptr = table_ptr; }

  void set_ref_pitch(int pitch) { _ref_pitch = pitch; }
  int get_ref_pitch() const { return _ref_pitch; }
  void set_master_pitch(int pitch) { _master_pitch = pitch; }
  int get_master_pitch() const { return _master_pitch; }

  void set_step_copy(std::int64_t step) { _step_copy = step; }
  std::int64_t get_step_copy() const { return _step_copy; }
  void set_sync_pos(std::int64_t pos) { _sync_pos = pos; }
  std::int64_t get_sync_pos() const { return _sync_pos; }
  void set_sync_pos_lvl(std::int64_t pos) { _sync_pos_lvl = pos; }
  std::int64_t get_sync_pos_lvl() const { return _sync_pos_lvl; }
  void set_sync_speed(std::int64_t spd) { _sync_speed = spd; }
  std::int64_t get_sync_speed() const { return _sync_speed; }
  void set_sync_speed_lvl(std::int64_t spd) { _sync_speed_lvl = spd; }
  std::int64_t get_sync_speed_lvl() const { return _sync_speed_lvl; }
  void set_countdown(std::int64_t cd) { _countdown = cd; }
  std::int64_t get_countdown() const { return _countdown; }
  std::int64_t get_period() const { return _period; }

  // Recomputes the period from the reference and master pitches; the countdown follows the
  // change and never goes negative (a cycle then starts on the next sample).
  void update_master_pitch() {
    const std::int64_t old_period = _period;
    _period = osc_sync_detail::master_period(_ref_pitch, _master_pitch);
    _countdown += _period - old_period;
    if (_countdown < 0) {
      _countdown = 1;
    }
  }

  // Ring zeroed, ring index 0, a cycle on the next sample.
  void clear_buffers() {
    for (auto& v : _ring) {
      v = 0;
    }
    _ring_pos = 0;
    _countdown = 1;
  }

  // The step table must be set before the first call.
  void process_block(std::int32_t out[], long nbr_spl);

private:
  void render(std::int32_t out[], long nbr_spl);
  void sync_event();

  OSC _osc;
  const StepTable* _step_table_ptr = nullptr;
  int _ref_pitch = 0;
  int _master_pitch = 0;
  std::int64_t _countdown = 0;
  std::int64_t _period = 0;
  std::int64_t _step_copy = 0;
  std::int64_t _sync_pos = 0;
  std::int64_t _sync_pos_lvl = 0;
  std::int64_t _sync_speed = 0;
  std::int64_t _sync_speed_lvl = 0;
  std::int32_t _ring[RING_LEN] = {};
  int _ring_pos = 0;
};

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::render(std::int32_t out[], long nbr_spl) {
  // Three index streams in the ring: writing at w, reading at w - LAG, clearing at w + 64.
  // Cutting the run at every multiple of 64 of the first two keeps every piece contiguous.
  constexpr int half = RING_LEN / 2;
  RingBufferVectorizer vec(half);
  int w = _ring_pos;
  int r = (w - LAG) & (RING_LEN - 1);
  int z = (w + half) & (RING_LEN - 1);
  long done = 0;
  vec.start(nbr_spl, w & (half - 1), r & (half - 1));
  while (vec.get_remaining() > 0) {
    const long seg = long(vec.get_seg_len());
    _osc.process_block_mix(&_ring[w], seg);
    for (long i = 0; i < seg; ++i) {
      out[done + i] = _ring[r + i];
    }
    for (long i = 0; i < seg; ++i) {
      _ring[z + i] = 0;
    }
    done += seg;
    w = int((w + seg) & (RING_LEN - 1));
    r = int((r + seg) & (RING_LEN - 1));
    z = int((z + seg) & (RING_LEN - 1));
    vec.next();
  }
  _ring_pos = w;
}

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::sync_event() {
  using namespace osc_sync_detail;
  const double x = double(fix_to_float(_countdown)) * double(fix_to_float(_step_copy));
  const std::int64_t ofs = double_to_fix(x);
  const std::int32_t v_old = std::int32_t(_osc.read_at(_osc.get_pos() + ofs));
  _osc.set_pos(_sync_pos_lvl - ofs);
  const std::int32_t v_new = std::int32_t(_osc.read_at(_sync_pos_lvl));
  const std::int32_t delta = v_new - v_old;
  if (_step_table_ptr != nullptr) {
    const int row = int((std::uint64_t(-_countdown) >> (32 - NPL2)) & ((1u << NPL2) - 1));
    const short* tap = _step_table_ptr->use_phase(row);
    for (int j = 0; j < PL; ++j) {
      _ring[(_ring_pos - LAG + j) & (RING_LEN - 1)] += (std::int32_t(tap[j]) * delta) >> 14;
    }
  }
  _countdown += _period;
}

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::process_block(std::int32_t out[], long nbr_spl) {
  using namespace osc_sync_detail;
  if (_period <= 0) {
    _period = ONE;  // a period never set: one sample, so the loop always advances
  }
  long done = 0;
  while (done < nbr_spl) {
    const std::int64_t whole = (_countdown + ONE - 1) >> 32;
    const long k = (whole < nbr_spl - done) ? long(whole) : nbr_spl - done;
    if (k > 0) {
      render(out + done, k);
      done += k;
      _countdown -= std::int64_t(k) << 32;
      _sync_pos_lvl = wrap_into(_sync_pos_lvl + std::int64_t(k) * _sync_speed_lvl, _osc.get_cur_len());
    }
    if (_countdown <= 0) {
      sync_event();
    }
  }
  _sync_pos += std::int64_t(nbr_spl) * _sync_speed;
}

}  // namespace dsp
