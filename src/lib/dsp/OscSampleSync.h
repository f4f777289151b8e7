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
class OscSampleSync : public osc_sync_detail::SyncState {
public:
  typedef OSC OscType;
  typedef typename OSC::SampleDataType SampleDataType;
  typedef WavetablePolyphaseData<PL, NPL2, short> StepTable;
  static constexpr int RING_LEN = 128;
  static constexpr int LAG = PL / 2;

  OscSampleSync() : SyncState(0) {}

  OSC& use_osc() { return _osc; }
  const OSC& use_osc() const { return _osc; }

  void set_step_table(const StepTable* table_ptr) { _step_table_ptr = table_ptr; }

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
  const std::int32_t v_old =
      std::int32_t(_osc.read_at(osc_sync_detail::HeadGuard<OSC>::read_pos(_osc, _osc.get_pos() + ofs)));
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
  run_block(
      nbr_spl,
      [this, out](long ofs, long k) {
        typedef osc_sync_detail::HeadGuard<OSC> Guard;
        for (long c = 0; c < k;) {
          const long m = Guard::run_len(_osc, k - c);
          Guard::keep_inside(_osc, m);
          render(out + ofs + c, m);
          c += m;
        }
        return std::int64_t(_osc.get_cur_len());
      },
      [this] { sync_event(); });
}

}  // namespace dsp
