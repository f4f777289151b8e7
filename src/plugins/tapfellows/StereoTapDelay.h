#pragma once
// The first stage of the tap delay: the stereo input goes into a ring and four taps read it,
// each with its own time (in beats, so it follows the tempo), level and pan, all three with an
// LFO. Within a 256-frame tick the gains ramp linearly; a changed length glides (the head
// changes speed, reading with linear interpolation) or, for a large jump, cross-fades.
//
// Threads: tick and process_block on the audio thread; a tap's notify, from any thread, only
// raises its dirty flag. init, set_sample_freq, set_default_state, clear_buffers and
// update_time run where the DSP object calls them, never beside processing.

#include <xmmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "dsp/RingBufferVectorizer.h"
#include "dsp/RingFreshness.h"
#include "dsp/StereoLevel.h"
#include "rezi/FullLfoParam.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/TapParams.h"

class TapUnit : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum { NBR_PARAM = 12 };
  using Base = rezi::FullLfoParamBase;
  struct TimeRange {
    static constexpr double LO = 0;
    static constexpr double HI = ParamTapTime::MAX_BEATS;
  };
  struct LvlRange {
    static constexpr double LO = 0;
    static constexpr double HI = 1;
  };
  using TimeModifier = Base::ScaleModifier<TimeRange>;
  using LvlModifier = Base::ScaleModifier<LvlRange>;
  using PanModifier = Base::PanModifier;
  template <class M>
  using LfoParam = rezi::FullLfoParam<M, rezi::TimeUnit::UnitType_BEAT, Base::DefaultAmpModifier>;

  TapUnit() = default;
  ~TapUnit() override = default;
  TapUnit(const TapUnit&) = delete;
  TapUnit& operator=(const TapUnit&) = delete;

  void init(int index, rezi::PluginInternal& plugin);
  void tick(long nbr_spl, bool& len_changed_flag);
  void update(bool force_flag);
  void clear_buffers();
  void set_default_state();
  void set_sample_freq(float fs);
  void update_time();
  void set_max_len(long max_len);

  void notify(rezi::NotifierInterface& source) override;

  long get_len() const { return _len; }

private:
  friend class StereoTapDelay;

  void keep_as_previous();
  void keep_run_state();

  rezi::NotifiedInterface* _owner = nullptr;
  int _index = -1;
  rezi::TimeUnit* _time_unit = nullptr;
  LfoParam<TimeModifier> _time;
  LfoParam<LvlModifier> _lvl;
  LfoParam<PanModifier> _pan;
  float _time_sec = 0;
  float _cur_lvl = 0;
  float _cur_pan = 0;
  std::atomic<bool> _dirty{false};
  float _sample_freq = 44100;
  long _len = 0;
  long _max_len = 0;
  float _prev_lvl = 0;
  float _prev_pan = 0;
  long _prev_len = 0;
  // What process_block reads of the levels and pan, kept at each change of either: whether they
  // hold over the tick, and whether the tap then has nothing to add.
  bool _steady = true;
  bool _silent = true;
  dsp::StereoLevel _gains{0, 0, 0, 0};
  dsp::StereoLevel _run_gains{0, 0, 0, 0};
  dsp::StereoLevel _gain_steps{0, 0, 0, 0};
  double _len_step = 0;
  double _glide_len = 0;
  // The stale span of the ring that the tap's reads zeroed last, while the ring fills.
  dsp::RingFreshness::Zeroed _zeroed;
};

class StereoTapDelay : public rezi::NotifiedInterface {
public:
  enum { NBR_TAPS = 4, TICK_LEN = 256, NBR_PARAM = NBR_TAPS * TapUnit::NBR_PARAM };
  // How far past a steady read the stale ring is zeroed while it fills (a read inside it then
  // has nothing to do).
  enum { ZERO_AHEAD = 512 };
  struct StereoSample {
    float _l;
    float _r;
  };

  StereoTapDelay() = default;
  ~StereoTapDelay() override = default;
  StereoTapDelay(const StereoTapDelay&) = delete;
  StereoTapDelay& operator=(const StereoTapDelay&) = delete;

  void init(rezi::PluginInternal& plugin);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void update_time();
  void tick(long nbr_spl);
  // Replaces n frames of the two outputs (two distinct buffers) with the tap mix of n input frames.
  void process_block(float* const* out, const float* const* in, long nbr_spl);

  void notify(rezi::NotifierInterface& source) override;

  long get_max_len() const { return _max_len; }
  long get_ring_size() const { return _ring_size; }
  const TapUnit& use_tap(int t) const { return _tap_arr[t]; }

private:
  void update_buf_size();
  void list_sounding();
  void silence_ring();
  void copy_block_to_buffer(const float* const* in, long nbr_spl);
  void copy_block_to_buffer_wrap(const float* const* in, long nbr_spl);
  void process_block_st_ct(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);
  void process_block_st_vt(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);
  void process_block_st_cv_ct(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g, bool mix_flag);
  void process_block_st_vv_ct(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                              const dsp::StereoLevel& step, bool mix_flag);
  template <bool RAMP>
  void process_block_st_ct_wrap(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                                const dsp::StereoLevel& step, bool mix_flag);
  template <bool RAMP>
  void process_block_st_ct_seg(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                               const dsp::StereoLevel& step, bool mix_flag);
  void process_block_st_vt_glide(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);

  TapUnit _tap_arr[NBR_TAPS];
  // The taps that are not silent, in order, kept at each change of their state.
  TapUnit* _sounding[NBR_TAPS] = {};
  int _nbr_sounding = 0;
  std::vector<StereoSample> _ring;
  // What of the ring was written since the last clear (a clear then costs nothing).
  dsp::RingFreshness _fresh;
  long _max_len = 0;
  long _ring_size = 0;
  long _mask = 0;
  long _write_pos = 0;
  float _sample_freq = 44100;
  long _frames_in_tick = 0;
};

// The taps' inner loops: n frames of one ring segment into the outputs, gains fixed or ramping.
namespace tap_mix {

using StereoSample = StereoTapDelay::StereoSample;

inline void advance(dsp::StereoLevel& g, const dsp::StereoLevel& step) {
  g.l_to_l += step.l_to_l;
  g.l_to_r += step.l_to_r;
  g.r_to_l += step.r_to_l;
  g.r_to_r += step.r_to_r;
}

// A frame of a tap's output into the outputs: added to them, or in place of what they hold.
template <bool MIX>
inline void put(float& out_l, float& out_r, float l, float r) {
  if constexpr (MIX) {
    out_l += l;
    out_r += r;
  } else {
    out_l = l;
    out_r = r;
  }
}

template <bool RAMP, bool MIX>
inline void mix_segment(float* __restrict out_l, float* __restrict out_r, const StereoSample* __restrict src, long n,
                        dsp::StereoLevel& g, const dsp::StereoLevel& step) {
  if constexpr (!RAMP) {
    // Fixed gains: four frames a step, each lane the frame's own sum in the same order, with no
    // set-up beyond the gains (a host's short block is one or two steps). The rest runs from the
    // steps' end in the vectors' first lanes (the same single-precision sums): with the gains
    // kept as scalars beside the vectors, or the steps' end worked out again from their count,
    // each tap's segment would cost more.
    const __m128 ll = _mm_set1_ps(g.l_to_l);
    const __m128 rl = _mm_set1_ps(g.r_to_l);
    const __m128 lr = _mm_set1_ps(g.l_to_r);
    const __m128 rr = _mm_set1_ps(g.r_to_r);
    const float* s = reinterpret_cast<const float*>(src);
    const long n4 = n & ~3L;
    for (long i = 0; i < n4; i += 4) {
      const __m128 a = _mm_loadu_ps(s + 2 * i);
      const __m128 b = _mm_loadu_ps(s + 2 * i + 4);
      const __m128 x_l = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
      const __m128 x_r = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
      __m128 y_l = _mm_add_ps(_mm_mul_ps(x_l, ll), _mm_mul_ps(x_r, rl));
      __m128 y_r = _mm_add_ps(_mm_mul_ps(x_l, lr), _mm_mul_ps(x_r, rr));
      if constexpr (MIX) {
        y_l = _mm_add_ps(_mm_loadu_ps(out_l + i), y_l);
        y_r = _mm_add_ps(_mm_loadu_ps(out_r + i), y_r);
      }
      _mm_storeu_ps(out_l + i, y_l);
      _mm_storeu_ps(out_r + i, y_r);
    }
    for (long i = n4; i < n; ++i) {
      const __m128 x_l = _mm_load_ss(&src[i]._l);
      const __m128 x_r = _mm_load_ss(&src[i]._r);
      __m128 y_l = _mm_add_ss(_mm_mul_ss(x_l, ll), _mm_mul_ss(x_r, rl));
      __m128 y_r = _mm_add_ss(_mm_mul_ss(x_l, lr), _mm_mul_ss(x_r, rr));
      if constexpr (MIX) {
        y_l = _mm_add_ss(_mm_load_ss(out_l + i), y_l);
        y_r = _mm_add_ss(_mm_load_ss(out_r + i), y_r);
      }
      _mm_store_ss(out_l + i, y_l);
      _mm_store_ss(out_r + i, y_r);
    }
  } else {
    for (long i = 0; i < n; ++i) {
      const float l = src[i]._l * g.l_to_l + src[i]._r * g.r_to_l;
      const float r = src[i]._l * g.l_to_r + src[i]._r * g.r_to_r;
      put<MIX>(out_l[i], out_r[i], l, r);
      advance(g, step);
    }
  }
}

// n frames of the two input channels into the ring's frames (the ring is apart from both), four a
// step with no set-up beyond the loop.
[[gnu::always_inline]] inline void interleave(StereoSample* __restrict dst, const float* __restrict l,
                                              const float* __restrict r, long n) {
  float* d = reinterpret_cast<float*>(dst);
  const long n4 = n & ~3L;
  for (long i = 0; i < n4; i += 4) {
    const __m128 a = _mm_loadu_ps(l + i);
    const __m128 b = _mm_loadu_ps(r + i);
    _mm_storeu_ps(d + 2 * i, _mm_unpacklo_ps(a, b));
    _mm_storeu_ps(d + 2 * i + 4, _mm_unpackhi_ps(a, b));
  }
  // The rest from the steps' end, not from their count worked out again.
  for (long i = n4; i < n; ++i) dst[i] = {l[i], r[i]};
}

}  // namespace tap_mix

[[gnu::always_inline]] inline void StereoTapDelay::copy_block_to_buffer(const float* const* in, long nbr_spl) {
  _fresh.before_write(_ring.data(), _write_pos, nbr_spl);
  if (_write_pos + nbr_spl <= _ring_size) {
    // Short of the ring's end (a host's short block nearly always is): one run, no cutting.
    tap_mix::interleave(&_ring[std::size_t(_write_pos)], in[0], in[1], nbr_spl);
    return;
  }
  copy_block_to_buffer_wrap(in, nbr_spl);
}

// copy_block_to_buffer's write across the ring's end (once a round): out of line.
[[gnu::noinline]] inline void StereoTapDelay::copy_block_to_buffer_wrap(const float* const* in,
                                                                        long nbr_spl) {
  dsp::RingBufferVectorizer vec(_ring_size);
  long done = 0;
  for (vec.start(nbr_spl, _write_pos); vec.get_remaining() > 0; vec.next()) {
    const long n = long(vec.get_seg_len());
    tap_mix::interleave(&_ring[std::size_t(vec.get_curs_pos(0))], in[0] + done, in[1] + done, n);
    done += n;
  }
}

// Inline: the product's block loop runs it once a sub-block, a host's short block being one.
[[gnu::always_inline]] inline void StereoTapDelay::process_block(float* const* out, const float* const* in,
                                                                long nbr_spl) {
  if (nbr_spl <= 0) return;
  copy_block_to_buffer(in, nbr_spl);
  for (int k = 0; k < _nbr_sounding; ++k) {
    TapUnit& tap = *_sounding[k];
    const bool cv_flag = tap._steady;
    const bool mix_flag = k > 0;
    if (tap._len == tap._prev_len) {
      process_block_st_ct(out, nbr_spl, tap, cv_flag, mix_flag);
    } else {
      process_block_st_vt(out, nbr_spl, tap, cv_flag, mix_flag);
    }
  }
  if (_nbr_sounding == 0) {
    std::fill(out[0], out[0] + nbr_spl, 0.0f);
    std::fill(out[1], out[1] + nbr_spl, 0.0f);
  }
  _write_pos = (_write_pos + nbr_spl) & _mask;
  _frames_in_tick += nbr_spl;
}

[[gnu::always_inline]] inline void StereoTapDelay::process_block_st_ct(float* const* out, long nbr_spl,
                                                                       TapUnit& tap, bool cv_flag,
                                                                       bool mix_flag) {
  const long pos = (_write_pos - tap._len) & _mask;
  if (!_fresh.is_ready(tap._zeroed, pos, nbr_spl)) {
    _fresh.before_read_ahead(_ring.data(), tap._zeroed, pos, nbr_spl, ZERO_AHEAD);
  }
  if (cv_flag) {
    process_block_st_cv_ct(out, nbr_spl, pos, tap._run_gains, mix_flag);
  } else {
    process_block_st_vv_ct(out, nbr_spl, pos, tap._run_gains, tap._gain_steps, mix_flag);
  }
}

[[gnu::always_inline]] inline void StereoTapDelay::process_block_st_cv_ct(float* const* out, long nbr_spl,
                                                                          long pos, dsp::StereoLevel& g,
                                                                          bool mix_flag) {
  // Fixed gains are read only (no ramp advances them): the tap's own, with no copy.
  process_block_st_ct_seg<false>(out, nbr_spl, pos, g, g, mix_flag);
}

[[gnu::always_inline]] inline void StereoTapDelay::process_block_st_vv_ct(float* const* out, long nbr_spl,
                                                                          long pos, dsp::StereoLevel& g,
                                                                          const dsp::StereoLevel& step,
                                                                          bool mix_flag) {
  process_block_st_ct_seg<true>(out, nbr_spl, pos, g, step, mix_flag);
}

// An integer read cut into ring segments that do not wrap.
template <bool RAMP>
inline void StereoTapDelay::process_block_st_ct_seg(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                                                    const dsp::StereoLevel& step, bool mix_flag) {
  if (pos + nbr_spl <= _ring_size) {
    // Short of the ring's end: one segment, no cutting.
    const StereoSample* src = &_ring[std::size_t(pos)];
    if (mix_flag) {
      tap_mix::mix_segment<RAMP, true>(out[0], out[1], src, nbr_spl, g, step);
    } else {
      tap_mix::mix_segment<RAMP, false>(out[0], out[1], src, nbr_spl, g, step);
    }
    return;
  }
  process_block_st_ct_wrap<RAMP>(out, nbr_spl, pos, g, step, mix_flag);
}

// process_block_st_ct_seg's read across the ring's end (once a round): out of line.
template <bool RAMP>
[[gnu::noinline]] void StereoTapDelay::process_block_st_ct_wrap(float* const* out, long nbr_spl, long pos,
                                                                dsp::StereoLevel& g,
                                                                const dsp::StereoLevel& step, bool mix_flag) {
  dsp::RingBufferVectorizer vec(_ring_size);
  long done = 0;
  for (vec.start(nbr_spl, pos); vec.get_remaining() > 0; vec.next()) {
    const StereoSample* src = &_ring[std::size_t(vec.get_curs_pos(0))];
    const long n = long(vec.get_seg_len());
    if (mix_flag) {
      tap_mix::mix_segment<RAMP, true>(out[0] + done, out[1] + done, src, n, g, step);
    } else {
      tap_mix::mix_segment<RAMP, false>(out[0] + done, out[1] + done, src, n, g, step);
    }
    done += n;
  }
}
