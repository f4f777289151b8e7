#pragma once
// Sample oscillator hard-synced to a master oscillator. At each master cycle the head jumps back
// to the sync position; the jump is smoothed by a band-limited step read from a polyphase step
// table and added around the event, so the output lags its timing by half the step length
// (8 samples).
//
// A block renders into a straight buffer: a step at time i is added to _buf[i .. i + PL - 1] and
// output sample i of the block is _buf[i] plus the head's sample of time i - LAG; the head's
// samples that fall beyond the block are added to the buffer there.
// Between blocks _buf[0 .. PL - 1] carries the samples and steps already made for the next
// block and the rest of the buffer is zero.
//
// Positions, speeds, the countdown and the period are 32.32 fixed point; pitches are in 1/65536
// octave. The owner sets the fields (slave pitch on the head, step copy, sync position and speed
// at level, reference and master pitch) and calls update_master_pitch after a pitch change.

#include "dsp/OscSampleSyncCommon.h"
#include "dsp/WavetablePolyphaseData.h"

#include <cstdint>

#include <emmintrin.h>

namespace dsp {
namespace osc_sync_detail {

// A jump of delta through one phase of the step table: dst[j] += (tap[j] * delta) >> 14 for j
// from 0 to PL - 1, eight taps at a time. SSE2 keeps no low half of a 32-bit product, so each is
// built from 16-bit ones, exactly: with delta = dh * 2^16 + dl (dl from 0 to 65535), the low
// half of tap * delta is the low half of tap * dl, and its high half the high half of tap * dl
// (the signed multiply's, plus tap where dl reads as negative) plus the low half of tap * dh.
// A jump that fits in 16 bits, the usual one, takes each product whole from one signed 16-bit
// multiply's two halves.
template <int PL>
inline void add_step(std::int32_t dst[], const short tap[], std::int32_t delta) {
  static_assert(PL % 8 == 0, "the taps go in vectors of eight");
  if (delta >= -32768 && delta <= 32767) {
    const __m128i d = _mm_set1_epi16(short(delta));
    for (int j = 0; j < PL; j += 8) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap + j));
      const __m128i lo = _mm_mullo_epi16(t, d);
      const __m128i hi = _mm_mulhi_epi16(t, d);
      __m128i* const p0 = reinterpret_cast<__m128i*>(dst + j);
      __m128i* const p1 = reinterpret_cast<__m128i*>(dst + j + 4);
      _mm_storeu_si128(p0, _mm_add_epi32(_mm_loadu_si128(p0), _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 14)));
      _mm_storeu_si128(p1, _mm_add_epi32(_mm_loadu_si128(p1), _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 14)));
    }
    return;
  }
  const __m128i dl = _mm_set1_epi16(short(std::uint16_t(std::uint32_t(delta))));
  const __m128i dh = _mm_set1_epi16(short(delta >> 16));
  const __m128i dl_neg = _mm_set1_epi16(short((delta & 0x8000) != 0 ? -1 : 0));
  for (int j = 0; j < PL; j += 8) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap + j));
    const __m128i lo = _mm_mullo_epi16(t, dl);
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(t, dl), _mm_and_si128(t, dl_neg)),
                                     _mm_mullo_epi16(t, dh));
    __m128i* const p0 = reinterpret_cast<__m128i*>(dst + j);
    __m128i* const p1 = reinterpret_cast<__m128i*>(dst + j + 4);
    _mm_storeu_si128(p0, _mm_add_epi32(_mm_loadu_si128(p0), _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 14)));
    _mm_storeu_si128(p1, _mm_add_epi32(_mm_loadu_si128(p1), _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 14)));
  }
}

}  // namespace osc_sync_detail

template <class OSC, int PL, int NPL2>
class OscSampleSync : public osc_sync_detail::SyncState {
public:
  typedef OSC OscType;
  typedef typename OSC::SampleDataType SampleDataType;
  typedef WavetablePolyphaseData<PL, NPL2, short> StepTable;
  static constexpr int LAG = PL / 2;
  static_assert(PL % 4 == 0, "the carry moves in vectors of four");
  // Longest run of one pass through the buffer; longer blocks go in several passes.
  static constexpr long CHUNK = 128;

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

  // Buffer zeroed, a cycle on the next sample.
  void clear_buffers() {
    for (auto& v : _buf) {
      v = 0;
    }
    _cur = 0;
    _countdown = 1;
  }

  // The step table must be set before the first call.
  void process_block(std::int32_t out[], long nbr_spl);
  // The same values as floats, each times scale, converted as they leave the buffer.
  void process_block(float out[], long nbr_spl, float scale);
  // Adds v to the next value the oscillator gives.
  void add_to_next(std::int32_t v) { _buf[0] += v; }

private:
  // OUT: osc_sync_detail::OutInt or OutFlt.
  template <class OUT>
  void process_chunk(const OUT& dst, long nbr_spl);
  template <class OUT>
  void run_chunks(const OUT& dst, long nbr_spl);
  void sync_event();

  OSC _osc;
  const StepTable* _step_table_ptr = nullptr;
  std::int32_t _buf[PL + CHUNK] = {};
  long _cur = 0;  // the block's sample the next head sample and step belong to
  // The head's longest run (HeadGuard::run_len up to CHUNK) for the step it was taken at: the
  // step changes with the pitch alone, so a chunk divides only after a change.
  std::int64_t _reach_step = 0;
  long _reach = CHUNK;
};

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::sync_event() {
  using namespace osc_sync_detail;
  const double x = cycle_offset();
  const std::int64_t ofs = double_to_fix(x);
  // The head's value where the cycle leaves it and where it restarts, read together.
  typename OSC::DataOutType v_old;
  typename OSC::DataOutType v_new;
  _osc.read_2_at(osc_sync_detail::HeadGuard<OSC>::read_pos(_osc, _osc.get_pos() + ofs), _sync_pos_lvl, v_old, v_new);
  _osc.set_pos(_sync_pos_lvl - ofs);
  const std::int32_t delta = std::int32_t(v_new) - std::int32_t(v_old);
  if (_step_table_ptr != nullptr) {
    const int row = int((std::uint64_t(-_countdown) >> (32 - NPL2)) & ((1u << NPL2) - 1));
    osc_sync_detail::add_step<PL>(_buf + _cur, _step_table_ptr->use_phase(row), delta);
  }
  _countdown += _period;
}

namespace osc_sync_detail {

// The destinations of a chunk: integers as the buffer holds them, or floats scaled. store()
// writes four values from i on, or the single value i; moved(n) is the destination n values on.
typedef Interpolator::CubicHermite::IntDst OutInt;

struct OutFlt {
  float* out;
  float scale;
  void store(long i, __m128i v) const { _mm_storeu_ps(out + i, _mm_mul_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(scale))); }
  void store(long i, std::int32_t v) const { out[i] = float(v) * scale; }
  OutFlt moved(long n) const { return {out + n, scale}; }
};

// A destination OUT that also clears, as it stores value i, the buffer's value it was made
// from (clear[i], read before the store), so that the buffer is zero behind the pass.
template <class OUT>
struct OutClearing {
  OUT out;
  std::int32_t* clear;
  void store(long i, __m128i v) const {
    out.store(i, v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(clear + i), _mm_setzero_si128());
  }
  void store(long i, std::int32_t v) const {
    out.store(i, v);
    clear[i] = 0;
  }
};

}  // namespace osc_sync_detail

template <class OSC, int PL, int NPL2>
template <class OUT>
void OscSampleSync<OSC, PL, NPL2>::process_chunk(const OUT& dst, long nbr_spl) {
  typedef osc_sync_detail::HeadGuard<OSC> Guard;
  _cur = 0;
  // The head's positions for the whole chunk, run by run between the sync events (the last
  // group of four of a run written whole, then overwritten by the next run), then its samples
  // in one pass. Neither the step nor the level changes within the chunk, so neither do the
  // longest run and the table's length.
  std::int64_t pos_arr[CHUNK + 4];
  if (_osc.get_step() != _reach_step) {
    _reach_step = _osc.get_step();
    _reach = Guard::run_len(_osc, CHUNK);
  }
  const long reach = (_reach > 1) ? _reach : 1;  // as run_len gives it: every run advances
  const std::int64_t len = _osc.get_cur_len();
  run_block(
      nbr_spl,
      [this, &pos_arr, reach, len](long ofs, long k) {
        for (long c = 0; c < k;) {
          const long m = (reach < k - c) ? reach : k - c;
          Guard::keep_inside(_osc, m, len);
          _osc.advance_into(pos_arr + ofs + c, m);
          c += m;
        }
        _cur = ofs + k;
        return len;
      },
      [this] { sync_event(); });
  // The block out in one pass with the head's samples that belong to it: values 0 .. LAG - 1
  // are the carry alone, value i from LAG on the buffer plus the head's sample i - LAG; the
  // head's last LAG samples go into the buffer beyond the block, the carry of the next one.
  // Four values at a time, as a library call costs more than the work on these short runs.
  // The values LAG .. nbr_spl - 1 of the buffer are cleared as they go out; those below LAG
  // take the carry.
  // A copy of the destination, which nothing stored through it can change.
  const OUT out = dst;
  const long lag_n = (nbr_spl < LAG) ? nbr_spl : LAG;
  long i = 0;
  for (; i + 4 <= lag_n; i += 4) {
    out.store(i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(_buf + i)));
  }
  for (; i < lag_n; ++i) {
    out.store(i, _buf[i]);
  }
  _osc.add_at(osc_sync_detail::OutClearing<OUT>{out.moved(LAG), _buf + LAG}, _buf + LAG, pos_arr, nbr_spl - lag_n);
  _osc.mix_at(_buf + nbr_spl - lag_n + LAG, pos_arr + nbr_spl - lag_n, lag_n);
  // The carry moves in registers, all of it read before any is written (the two may overlap).
  static_assert(PL == 16, "the carry is four vectors");
  const __m128i carry_0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_buf + nbr_spl));
  const __m128i carry_1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_buf + nbr_spl + 4));
  const __m128i carry_2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_buf + nbr_spl + 8));
  const __m128i carry_3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_buf + nbr_spl + 12));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf), carry_0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + 4), carry_1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + 8), carry_2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + 12), carry_3);
  // The next chunk needs _buf[PL .. PL + nbr_spl - 1] zero, as every value from PL on was
  // before this one. Of those, the pass cleared the ones below nbr_spl; the others lie among
  // the PL values from max(PL, nbr_spl) on (the carry's source, and after a chunk shorter
  // than PL values that are zero already), cleared in four vectors.
  const long rest = (nbr_spl > PL) ? nbr_spl : PL;
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + rest), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + rest + 4), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + rest + 8), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(_buf + rest + 12), zero);
}

template <class OSC, int PL, int NPL2>
template <class OUT>
void OscSampleSync<OSC, PL, NPL2>::run_chunks(const OUT& dst, long nbr_spl) {
  for (long done = 0; done < nbr_spl;) {
    const long n = (nbr_spl - done < CHUNK) ? nbr_spl - done : CHUNK;
    process_chunk(dst.moved(done), n);
    done += n;
  }
}

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::process_block(std::int32_t out[], long nbr_spl) {
  run_chunks(osc_sync_detail::OutInt{out}, nbr_spl);
}

template <class OSC, int PL, int NPL2>
void OscSampleSync<OSC, PL, NPL2>::process_block(float out[], long nbr_spl, float scale) {
  run_chunks(osc_sync_detail::OutFlt{out, scale}, nbr_spl);
}

}  // namespace dsp
