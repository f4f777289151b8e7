#include "fourbrine/DistoUnitDsp.h"

#include <algorithm>

#include "dsp/BiquadLanes.h"
#include "dsp/BiquadTpt.h"
#include "dsp/BiquadTptLanes.h"
#include "dsp/RmsDetectorLanes.h"
#include "fourbrine/CpuOpt.h"

namespace fourbrine {

DistoUnitDsp::DistoUnitDsp() {
  BoostTable::init_coef();
  PunchTable::init_coef();
  _rms_in.set_analysis_time(0.05f);
  _rms_out.set_analysis_time(0.05f);
  _dc_block.set_type(dsp::Filter2p::Type_HP);
  _dc_block.set_freq(10);
  _dc_block.set_shape_a(0.75f);
  _dc_block.set_shape_b(1.0f);
  save_old();
}

float DistoUnitDsp::eval_punch(float w) {
  if (!(w >= -PUNCH_RANGE)) {
    w = std::isnan(w) ? PUNCH_RANGE : -PUNCH_RANGE;
  } else if (w > PUNCH_RANGE) {
    w = PUNCH_RANGE;
  }
  return PunchTable::eval(w);
}

void DistoUnitDsp::set_sample_freq(float fs) {
  reclaim();
  _rms_in.set_sample_freq(fs);
  _rms_out.set_sample_freq(fs);
  _dc_block.set_sample_freq(fs);
  _dc_block.update_eq();
}

void DistoUnitDsp::clear_buffers() {
  reclaim();
  _rms_in.clear_buffers();
  _rms_out.clear_buffers();
  _dc_block.use_filter().clear_buffers();
  _post_gain = 1;
  save_old();
}

void DistoUnitDsp::update(long nbr_spl) {
  const float k = 0.060546875f / (_level + 0.00390625f) + 0.5f;
  const float r_k = 1 / k;
  _od_drive = float(std::exp(double(_level) * 4.1588830833596715)) * r_k;
  _pn_drive = float(std::exp(double(_level) * 2.772588722239781)) * 2.5464790f * r_k;
  update_gains(k, nbr_spl);
}

void DistoUnitDsp::update_like(const DistoUnitDsp& ref, long nbr_spl) {
  // The drives are a function of the level alone.
  if (!(ref._level == _level)) {
    update(nbr_spl);
    return;
  }
  _od_drive = ref._od_drive;
  _pn_drive = ref._pn_drive;
  update_gains(0.060546875f / (_level + 0.00390625f) + 0.5f, nbr_spl);
}

void DistoUnitDsp::update_gains(float k, long nbr_spl) {
  if (_type == _type_prev && _level == _level_prev) return;
  _od_fade_out = _od_gain;
  _pn_fade_out = _pn_gain;
  _od_fade_in = 0;
  _pn_fade_in = 0;
  _od_gain = (1 - _type) * k;
  _pn_gain = _type * k;
  const float r = 1 / float(nbr_spl);
  _od_fade_in_step = r * _od_gain;
  _pn_fade_in_step = r * _pn_gain;
  _od_fade_out_step = r * _od_fade_out;
  _pn_fade_out_step = r * _pn_fade_out;
}

[[gnu::always_inline]] inline void DistoUnitDsp::follow_bypass(bool bypass) {
  if (bypass) {
    _rms_out_idle = true;
  } else if (_rms_out_idle) {
    _rms_out_idle = false;
    _rms_out = _rms_in;
  }
}

[[gnu::always_inline]] inline __m128 DistoUnitDsp::shape_od_fade_4(__m128 x) {
  // Lanes 0 and 1 of f: the fade-in and fade-out gains at a sample, accumulated as the
  // per-sample loop accumulates them (the fade-out's subtraction as the addition of the
  // negated step, which rounds the same).
  const __m128 step = _mm_setr_ps(_od_fade_in_step, -_od_fade_out_step, 0.0f, 0.0f);
  const __m128 f0 = _mm_setr_ps(_od_fade_in, _od_fade_out, 0.0f, 0.0f);
  const __m128 f1 = _mm_add_ps(f0, step);
  const __m128 f2 = _mm_add_ps(f1, step);
  const __m128 f3 = _mm_add_ps(f2, step);
  const __m128 f4 = _mm_add_ps(f3, step);
  alignas(16) float next[4];
  _mm_store_ps(next, f4);
  _od_fade_in = next[0];
  _od_fade_out = next[1];
  const __m128 f01 = _mm_unpacklo_ps(f0, f1);  // in0 in1 out0 out1
  const __m128 f23 = _mm_unpacklo_ps(f2, f3);  // in2 in3 out2 out3
  const __m128 a = BoostTable::eval_lanes(_mm_mul_ps(x, _mm_set1_ps(_od_drive)));
  const __m128 b = BoostTable::eval_lanes(_mm_mul_ps(x, _mm_set1_ps(_od_drive_prev)));
  const __m128 y = _mm_add_ps(_mm_mul_ps(a, _mm_movelh_ps(f01, f23)), _mm_mul_ps(b, _mm_movehl_ps(f23, f01)));
  return _mm_add_ps(_mm_setzero_ps(), y);
}

void DistoUnitDsp::process_block(float* data_ptr, long nbr_spl) {
  reclaim();
  _post_gain_prev = _post_gain;
  const bool bypass = is_bypassed();
  follow_bypass(bypass);
  const float a_in = _rms_in.analyse_block(data_ptr, nbr_spl);
  float a_out = a_in;
  if (bypass) {
    _dc_block.use_filter().process_block(data_ptr, nbr_spl);
  } else {
    process_disto(data_ptr, nbr_spl);
    _dc_block.use_filter().process_block(data_ptr, nbr_spl);
    a_out = _rms_out.analyse_block(data_ptr, nbr_spl);
  }
  finish_block(data_ptr, nbr_spl, a_in, a_out);
}

namespace {

// The recursions of a band pair's detectors and DC blocker on lanes 0 and 1 (the two channels),
// local copies of the given lanes' states, so that they stay in registers through a pass; each step
// takes the input detectors' frames (the block as it came in) and the shapers' output (or the
// input itself when bypassed), writes the DC blockers' output and with OUT feeds it to the
// output detectors.
template <bool OUT>
struct PairRecursions {
  // The detectors' and the DC blockers' coefficients are read where the given lanes keep them;
  // only their states and memories are copied.
  const dsp::RmsDetectorLanes& in_c;
  const dsp::RmsDetectorLanes& out_c;
  const dsp::BiquadLanes& dc;
  dsp::RmsDetectorLanes::State in_st;
  dsp::RmsDetectorLanes::State out_st;
  dsp::BiquadLanes::Mems mems;

  PairRecursions(const dsp::RmsDetectorLanes& in_lanes, const dsp::RmsDetectorLanes& out_lanes,
                 const dsp::BiquadLanes& dc_lanes)
      : in_c(in_lanes), out_c(out_lanes), dc(dc_lanes), in_st(in_lanes.get_state()) {
    if constexpr (OUT) out_st = out_lanes.get_state();
    dc_lanes.get_mems(mems);
  }
  __m128 block_dc(__m128 x) { return dc.step_on(mems, x); }
  void detect_in(__m128 x) { in_c.step_on(in_st, x); }
  // The detectors' states and the DC blockers' memories back into the given lanes.
  void give_back(dsp::RmsDetectorLanes& in_lanes, dsp::RmsDetectorLanes& out_lanes, dsp::BiquadLanes& dc_lanes) const {
    in_lanes.set_state(in_st);
    if constexpr (OUT) out_lanes.set_state(out_st);
    dc_lanes.set_mems(mems);
  }
  // Lanes 0 and 1 of y are the two channels' outputs.
  __m128 finish(__m128 y) {
    if constexpr (OUT) out_c.step_on(out_st, y);
    return y;
  }
  // Frames i .. i + 3: the input as (left, right) pairs (frames i and i + 1 in x_lo, i + 2 and
  // i + 3 in x_hi), the shaped channels sl and sr.
  void frames_4(float* const dst[2], long i, __m128 x_lo, __m128 x_hi, __m128 sl, __m128 sr) {
    frames_4_pairs(dst, i, x_lo, x_hi, _mm_unpacklo_ps(sl, sr), _mm_unpackhi_ps(sl, sr), [](int) {});
  }
  // The same with the shaped frames as (left, right) pairs too, laid out as x_lo and x_hi;
  // beside(k) runs before frame i + k's steps, for work of the caller's own that goes frame by
  // frame beside them.
  template <class Beside>
  void frames_4_pairs(float* const dst[2], long i, __m128 x_lo, __m128 x_hi, __m128 s_lo, __m128 s_hi,
                      Beside beside) {
    beside(0);
    detect_in(x_lo);
    const __m128 y0 = finish(block_dc(s_lo));
    beside(1);
    detect_in(_mm_movehl_ps(x_lo, x_lo));
    const __m128 y1 = finish(block_dc(_mm_movehl_ps(s_lo, s_lo)));
    beside(2);
    detect_in(x_hi);
    const __m128 y2 = finish(block_dc(s_hi));
    beside(3);
    detect_in(_mm_movehl_ps(x_hi, x_hi));
    const __m128 y3 = finish(block_dc(_mm_movehl_ps(s_hi, s_hi)));
    const __m128 y01 = _mm_unpacklo_ps(y0, y1);  // l0 l1 r0 r1
    const __m128 y23 = _mm_unpacklo_ps(y2, y3);  // l2 l3 r2 r3
    _mm_storeu_ps(dst[0] + i, _mm_movelh_ps(y01, y23));
    _mm_storeu_ps(dst[1] + i, _mm_movehl_ps(y23, y01));
  }
  // Frame i alone: the input (left, right) in lanes 0 and 1 of x, the shaped channels sl and sr.
  void frame_1(float* const dst[2], long i, __m128 x, float sl, float sr) {
    detect_in(x);
    alignas(16) float y[4];
    _mm_store_ps(y, finish(block_dc(_mm_setr_ps(sl, sr, 0.0f, 0.0f))));
    dst[0][i] = y[0];
    dst[1][i] = y[1];
  }
};

// The rest of a band pair's block after the shapers, each channel's recursions side by side:
// the input detectors on src (the block as it came in), the DC blockers on shaped (the shapers'
// output, or src itself when bypassed), written back to src, and with OUT the output detectors
// on the result, all taken from and left in the given lanes (lanes 0 and 1). The three
// recursions share one pass so that their latencies overlap.
template <bool OUT>
void detect_and_block_dc(dsp::RmsDetectorLanes& in_lanes, dsp::RmsDetectorLanes& out_lanes, dsp::BiquadLanes& dc_lanes,
                         float* const src[2], const float* const shaped[2], long nbr_spl) {
  PairRecursions<OUT> rec(in_lanes, out_lanes, dc_lanes);
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 xl = _mm_loadu_ps(src[0] + i);
    const __m128 xr = _mm_loadu_ps(src[1] + i);
    rec.frames_4(src, i, _mm_unpacklo_ps(xl, xr), _mm_unpackhi_ps(xl, xr), _mm_loadu_ps(shaped[0] + i),
                 _mm_loadu_ps(shaped[1] + i));
  }
  for (; i < nbr_spl; ++i) {
    rec.frame_1(src, i, _mm_setr_ps(src[0][i], src[1][i], 0.0f, 0.0f), shaped[0][i], shaped[1][i]);
  }
  rec.give_back(in_lanes, out_lanes, dc_lanes);
}

// Accumulates into acc a NaN once a lane of x is not finite (x - x is 0 for every finite x).
inline __m128 note_non_finite(__m128 acc, __m128 x) { return _mm_add_ps(acc, _mm_sub_ps(x, x)); }

// detect_and_block_dc on what a stereo pair of filter sections (sec[k] on channel k, its output
// multiplied by lane k of gain) makes of buf, the sections stepping in the same pass, with
// OUT the shapers between them: shape_4(lo, hi) shapes four frames of both channels in place,
// held as (left, right) pairs (frames 0 and 1 in lo, 2 and 3 in hi), shape_1(l, r) one frame.
// False, and the given lanes as they were, when a filtered sample is not finite; the sections'
// states move on either way. The sections go into lanes here and come back from them here, so
// that a short block copies them once each way.
template <bool OUT, class Shape4, class Shape1>
bool filter_detect_and_block_dc(dsp::RmsDetectorLanes& in_lanes, dsp::RmsDetectorLanes& out_lanes,
                                dsp::BiquadLanes& dc_lanes, dsp::BiquadTpt* const sec[2], __m128 gain,
                                float* const buf[2], long nbr_spl, Shape4 shape_4, Shape1 shape_1) {
  PairRecursions<OUT> rec(in_lanes, out_lanes, dc_lanes);
  dsp::BiquadTptLanes t;
  dsp::BiquadTpt::load_pair(sec, t);
  __m128 bad = _mm_setzero_ps();
  // The (left, right) pairs of four frames read at i: l0 r0 l1 r1 in lo, l2 r2 l3 r3 in hi.
  auto read_4 = [&](long i, __m128& lo, __m128& hi) {
    const __m128 xl = _mm_loadu_ps(buf[0] + i);
    const __m128 xr = _mm_loadu_ps(buf[1] + i);
    lo = _mm_unpacklo_ps(xl, xr);
    hi = _mm_unpackhi_ps(xl, xr);
  };
  // Frame k (0 to 3) of such four through the filters; only lanes 0 and 1 of the output are
  // the sections'.
  auto filter_1 = [&](__m128 lo, __m128 hi, int k) {
    const __m128 x = (k < 2) ? lo : hi;
    return _mm_mul_ps(gain, t.step((k % 2 == 0) ? x : _mm_movehl_ps(x, x)));
  };
  // Each group of four frames is filtered one group ahead of the rest of its work, frame by
  // frame beside it, so that the filters' recursion runs beside the work of the group before:
  // y holds the group's filtered frames, and with NEXT the next group (read at i, before the
  // group's stores, which write in place) is filtered into it.
  __m128 y[4];
  auto group = [&]<bool NEXT>(long i) {
    const __m128 f_lo = _mm_movelh_ps(y[0], y[1]);
    const __m128 f_hi = _mm_movelh_ps(y[2], y[3]);
    bad = note_non_finite(note_non_finite(bad, f_lo), f_hi);
    __m128 s_lo = f_lo;
    __m128 s_hi = f_hi;
    if constexpr (OUT) shape_4(s_lo, s_hi);
    __m128 x_lo = _mm_setzero_ps();
    __m128 x_hi = _mm_setzero_ps();
    if constexpr (NEXT) read_4(i, x_lo, x_hi);
    rec.frames_4_pairs(buf, i - 4, f_lo, f_hi, s_lo, s_hi, [&](int k) {
      if constexpr (NEXT) y[k] = filter_1(x_lo, x_hi, k);
    });
  };
  long i = 0;
  if (nbr_spl >= 4) {
    __m128 x_lo;
    __m128 x_hi;
    read_4(0, x_lo, x_hi);
    for (int k = 0; k < 4; ++k) y[k] = filter_1(x_lo, x_hi, k);
    for (i = 4; i + 4 <= nbr_spl; i += 4) group.template operator()<true>(i);
    group.template operator()<false>(i);
  }
  for (; i < nbr_spl; ++i) {
    const __m128 v = _mm_mul_ps(gain, t.step(_mm_setr_ps(buf[0][i], buf[1][i], 0.0f, 0.0f)));
    bad = note_non_finite(bad, v);
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    if constexpr (OUT) shape_1(f[0], f[1]);
    rec.frame_1(buf, i, v, f[0], f[1]);
  }
  dsp::BiquadTpt::store_pair(sec, t);
  if (_mm_movemask_ps(_mm_cmpunord_ps(bad, bad)) != 0) return false;
  rec.give_back(in_lanes, out_lanes, dc_lanes);
  return true;
}

// detect_and_block_dc for four channels, the DC blockers as the four lanes of one vector and the
// detectors as two pairs of double lanes, all taken from and left in the given lanes. With sum,
// the outputs written are added into *sum as they go (not finite when one of them is not).
// Inlined in its callers, so that the short block's pass gets its length as a constant.
template <bool OUT>
[[gnu::always_inline]] inline void detect_and_block_dc_4(dsp::RmsDetectorLanes (&in_lanes)[2],
                                                         dsp::RmsDetectorLanes (&out_lanes)[2],
                                                         dsp::BiquadLanes& dc_lanes, float* const src[4],
                                                         const float* const shaped[4], long nbr_spl,
                                                         __m128* sum = nullptr) {
  // Local copies, so that the recursions stay in registers through the loop; the detectors' and
  // the DC blockers' coefficients are read where the lanes keep them, only their states and
  // memories copied.
  dsp::RmsDetectorLanes::State in[2] = {in_lanes[0].get_state(), in_lanes[1].get_state()};
  dsp::RmsDetectorLanes::State out[2];
  if constexpr (OUT) {
    out[0] = out_lanes[0].get_state();
    out[1] = out_lanes[1].get_state();
  }
  dsp::BiquadLanes::Mems mems;
  dc_lanes.get_mems(mems);
  auto block_dc = [&](__m128 x) { return dc_lanes.step_on(mems, x); };
  // A frame's four channels, one a lane.
  auto detect_in = [&](__m128 x) {
    in_lanes[0].step_on(in[0], x);
    in_lanes[1].step_on(in[1], _mm_movehl_ps(x, x));
  };
  auto finish = [&](__m128 y) {
    if constexpr (OUT) {
      out_lanes[0].step_on(out[0], y);
      out_lanes[1].step_on(out[1], _mm_movehl_ps(y, y));
    }
    return y;
  };
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    __m128 x[4];
    for (int k = 0; k < 4; ++k) x[k] = _mm_loadu_ps(src[k] + i);
    _MM_TRANSPOSE4_PS(x[0], x[1], x[2], x[3]);
    for (int j = 0; j < 4; ++j) detect_in(x[j]);
    __m128 y[4];
    for (int k = 0; k < 4; ++k) y[k] = _mm_loadu_ps(shaped[k] + i);
    _MM_TRANSPOSE4_PS(y[0], y[1], y[2], y[3]);
    for (int j = 0; j < 4; ++j) y[j] = finish(block_dc(y[j]));
    _MM_TRANSPOSE4_PS(y[0], y[1], y[2], y[3]);
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(src[k] + i, y[k]);
    if (sum != nullptr) *sum = _mm_add_ps(_mm_add_ps(*sum, _mm_add_ps(y[0], y[1])), _mm_add_ps(y[2], y[3]));
  }
  for (; i < nbr_spl; ++i) {
    detect_in(_mm_setr_ps(src[0][i], src[1][i], src[2][i], src[3][i]));
    alignas(16) float y[4];
    _mm_store_ps(y, finish(block_dc(_mm_setr_ps(shaped[0][i], shaped[1][i], shaped[2][i], shaped[3][i]))));
    for (int k = 0; k < 4; ++k) src[k][i] = y[k];
    if (sum != nullptr) *sum = _mm_add_ps(*sum, _mm_load_ps(y));
  }
  in_lanes[0].set_state(in[0]);
  in_lanes[1].set_state(in[1]);
  if constexpr (OUT) {
    out_lanes[0].set_state(out[0]);
    out_lanes[1].set_state(out[1]);
  }
  dc_lanes.set_mems(mems);
}

}  // namespace

namespace {

// (l + r) * 0.5 into mono, as the mono mix of a stereo band gives it; true when l and r are all
// finite.
bool mix_mono_finite(const float* l_ptr, const float* r_ptr, float* mono_ptr, long nbr_spl) {
  const __m128 half = _mm_set1_ps(0.5f);
  __m128 bad = _mm_setzero_ps();
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 l = _mm_loadu_ps(l_ptr + i);
    const __m128 r = _mm_loadu_ps(r_ptr + i);
    bad = note_non_finite(note_non_finite(bad, l), r);
    _mm_storeu_ps(mono_ptr + i, _mm_mul_ps(_mm_add_ps(l, r), half));
  }
  bool finite = _mm_movemask_ps(_mm_cmpunord_ps(bad, bad)) == 0;
  for (; i < nbr_spl; ++i) {
    finite = finite && std::isfinite(l_ptr[i]) && std::isfinite(r_ptr[i]);
    mono_ptr[i] = (l_ptr[i] + r_ptr[i]) * 0.5f;
  }
  return finite;
}

}  // namespace

[[gnu::always_inline]] inline bool DistoUnitDsp::set_post_gains(DistoUnitDsp& l, DistoUnitDsp& r, __m128 x_in,
                                                                __m128 x_out, bool& both_ramp) {
  if ((int(l._density_0_flag) & int(r._density_0_flag)) == 0) return false;
  // set_post_gain's test of the output level, on the same doubles (a NaN is below it).
  const __m128d mag = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_cvtps_pd(x_out));
  if (_mm_movemask_pd(_mm_cmpge_pd(mag, _mm_set1_pd(1e-9))) != 3) return false;
  // At density 0 the ratio is the quotient: equal finite levels (at 1e-9 or above) divide to
  // exactly 1, set_post_gain's ratio for them. min(m, q) is std::min(q, m): m where m < q, q
  // otherwise (a NaN quotient too).
  const __m128 g = _mm_min_ps(_mm_div_ps(_mm_set1_ps(MAX_RMS), x_out), _mm_div_ps(x_in, x_out));
  const __m128 zero = _mm_setzero_ps();
  const __m128 prev_0 = _mm_setr_ps(l._post_gain_prev, r._post_gain_prev, 0.0f, 0.0f);
  // After a silent block the new gain holds from the first frame (set_post_gain).
  const __m128 silent = _mm_cmpeq_ps(prev_0, zero);
  const __m128 prev = _mm_or_ps(_mm_and_ps(silent, g), _mm_andnot_ps(silent, prev_0));
  alignas(16) float gv[4];
  alignas(16) float pv[4];
  _mm_store_ps(gv, g);
  _mm_store_ps(pv, prev);
  l._post_gain = gv[0];
  r._post_gain = gv[1];
  l._post_gain_prev = pv[0];
  r._post_gain_prev = pv[1];
  both_ramp = (_mm_movemask_ps(_mm_and_ps(_mm_cmpneq_ps(g, prev), _mm_cmpneq_ps(g, zero))) & 3) == 3;
  return true;
}

// Inlined in their callers, as the pair's own code was (lanes 2 and 3 of the levels go unused):
// the vector's post gains in the pass with the filters, each channel's own in the other paired
// paths, whose blocks more often run apart or keep a gain of 1.
[[gnu::always_inline]] inline bool DistoUnitDsp::finish_pair_lanes(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r,
                                                                   float* r_ptr, long nbr_spl, __m128 x_in,
                                                                   __m128 x_out, float* mono_ptr) {
  bool both_ramp = false;
  if (!set_post_gains(l, r, x_in, x_out, both_ramp)) {
    alignas(16) float a_in[4];
    alignas(16) float a_out[4];
    _mm_store_ps(a_in, x_in);
    _mm_store_ps(a_out, x_out);
    l.set_post_gain(a_in[0], a_out[0]);
    r.set_post_gain(a_in[1], a_out[1]);
    both_ramp = l.is_post_gain_ramp() && r.is_post_gain_ramp();
  }
  return apply_pair_gains(l, l_ptr, r, r_ptr, nbr_spl, both_ramp, mono_ptr);
}

[[gnu::always_inline]] inline bool DistoUnitDsp::apply_pair_gains(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r,
                                                                  float* r_ptr, long nbr_spl, bool both_ramp,
                                                                  float* mono_ptr) {
  if (both_ramp) {
    if (mono_ptr != nullptr) return ramp_post_gain_pair<true>(l, l_ptr, r, r_ptr, mono_ptr, nbr_spl);
    return ramp_post_gain_pair<false>(l, l_ptr, r, r_ptr, nullptr, nbr_spl);
  }
  l.process_post_gain(l_ptr, nbr_spl);
  r.process_post_gain(r_ptr, nbr_spl);
  return mono_ptr == nullptr || mix_mono_finite(l_ptr, r_ptr, mono_ptr, nbr_spl);
}

[[gnu::always_inline]] inline bool DistoUnitDsp::finish_pair(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, long nbr_spl,
                               const float a_in[2], const float a_out[2], float* mono_ptr) {
  l.set_post_gain(a_in[0], a_out[0]);
  r.set_post_gain(a_in[1], a_out[1]);
  return apply_pair_gains(l, l_ptr, r, r_ptr, nbr_spl, l.is_post_gain_ramp() && r.is_post_gain_ramp(), mono_ptr);
}

void DistoUnitDsp::Lanes::take(DistoUnitDsp* const unit[], int nbr) {
  give_back();
  const dsp::RmsDetector* det_in[4];
  const dsp::RmsDetector* det_out[4];
  const dsp::Biquad* dc[4];
  for (int k = 0; k < nbr; ++k) {
    unit[k]->reclaim();
    det_in[k] = &unit[k]->_rms_in;
    det_out[k] = &unit[k]->_rms_out;
    dc[k] = &unit[k]->_dc_block.use_filter();
  }
  for (int h = 0; 2 * h < nbr; ++h) {
    _in[h].load(det_in + 2 * h, 2);
    _out[h].load(det_out + 2 * h, 2);
  }
  _dc.load(dc, nbr);
  for (int k = 0; k < nbr; ++k) {
    _unit[k] = unit[k];
    unit[k]->_lanes_ptr = this;
  }
  _nbr = nbr;
  _nbr_spl = 0;
}

void DistoUnitDsp::Lanes::give_back() {
  if (_nbr == 0) return;
  const int nbr = _nbr;
  _nbr = 0;
  dsp::RmsDetector* det_in[4];
  dsp::RmsDetector* det_out[4];
  dsp::Biquad* dc[4];
  for (int k = 0; k < nbr; ++k) {
    det_in[k] = &_unit[k]->_rms_in;
    det_out[k] = &_unit[k]->_rms_out;
    dc[k] = &_unit[k]->_dc_block.use_filter();
    _unit[k]->_lanes_ptr = nullptr;
  }
  for (int h = 0; 2 * h < nbr; ++h) {
    _in[h].store(det_in + 2 * h, 2);
    _out[h].store(det_out + 2 * h, 2);
  }
  _dc.store(dc, nbr, _nbr_spl);
}

template <int NBR, bool BYPASSED>
[[gnu::always_inline]] inline void DistoUnitDsp::Lanes::levels(long nbr_spl, const bool bypass[], float a_in[],
                                                               float a_out[]) {
  _nbr_spl += nbr_spl;
  // The roots of both lanes at once, rounded as std::sqrt rounds them and then to float as a
  // conversion does; a mean square is never below zero, so std::sqrt's error path has nothing
  // to add.
  alignas(16) float rms_in[4];
  alignas(16) float rms_out[4];
  for (int h = 0; 2 * h < NBR; ++h) {
    const auto root = [](__m128d ms) { return _mm_cvtpd_ps(_mm_sqrt_pd(ms)); };
    _mm_storel_pi(reinterpret_cast<__m64*>(rms_in + 2 * h), root(_in[h].get_mean_square()));
    if constexpr (!BYPASSED) {
      _mm_storel_pi(reinterpret_cast<__m64*>(rms_out + 2 * h), root(_out[h].get_mean_square()));
    }
  }
  for (int k = 0; k < NBR; ++k) {
    a_in[k] = rms_in[k];
    a_out[k] = (BYPASSED || bypass[k]) ? a_in[k] : rms_out[k];
  }
}

[[gnu::always_inline]] inline void DistoUnitDsp::Lanes::levels_pair(long nbr_spl, bool bypassed, __m128& x_in,
                                                                    __m128& x_out) {
  // As levels gives them.
  _nbr_spl += nbr_spl;
  x_in = _mm_cvtpd_ps(_mm_sqrt_pd(_in[0].get_mean_square()));
  x_out = bypassed ? x_in : _mm_cvtpd_ps(_mm_sqrt_pd(_out[0].get_mean_square()));
}

template <int NBR>
[[gnu::always_inline]] inline void DistoUnitDsp::enter_lanes(Lanes& lanes, DistoUnitDsp* const unit[], const bool bypass[]) {
  // An output detector taking the input detector's state (the shapers coming in) does so on
  // the objects, its channel's state back from the lanes that held it first. That channel's
  // lanes held no channel before it in the loop which took a state that way (each gave its
  // lanes back on the way), so that a channel at a time comes out as all the lanes given back
  // first would leave it.
  for (int k = 0; k < NBR; ++k) {
    DistoUnitDsp& u = *unit[k];
    if (!bypass[k] && u._rms_out_idle) u.reclaim();
    u.follow_bypass(bypass[k]);
    u._post_gain_prev = u._post_gain;
  }
  if (!lanes.holds<NBR>(unit)) lanes.take(unit, NBR);
}

void DistoUnitDsp::process_block_pair(Lanes& lanes, DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr,
                                      long nbr_spl) {
  DistoUnitDsp* const unit[2] = {&l, &r};
  float* const buf[2] = {l_ptr, r_ptr};
  const bool bypass[2] = {l.is_bypassed(), r.is_bypassed()};
  float a_in[2];
  float a_out[2];
  if (bypass[0] == bypass[1]) {
    // Both channels driven, or both bypassed: one pass for the detectors and DC blockers, the
    // shapers (when driven) writing beside the block, whose input the input detectors read.
    enter_lanes<2>(lanes, unit, bypass);
    for (long pos = 0; pos < nbr_spl; pos += MAX_PASS) {
      const long n = std::min(nbr_spl - pos, long(MAX_PASS));
      float* const src[2] = {l_ptr + pos, r_ptr + pos};
      if (bypass[0]) {
        detect_and_block_dc<false>(lanes._in[0], lanes._out[0], lanes._dc, src, src, n);
      } else {
        alignas(16) float shaped[2][MAX_PASS];
        const float* const sh[2] = {shaped[0], shaped[1]};
        for (int k = 0; k < 2; ++k) unit[k]->shape_block(shaped[k], src[k], n);
        detect_and_block_dc<true>(lanes._in[0], lanes._out[0], lanes._dc, src, sh, n);
      }
    }
    lanes.levels<2>(nbr_spl, bypass, a_in, a_out);
    if (bypass[0] && keep_unit_gains(l, r, a_in, a_out)) return;
  } else {
    for (int k = 0; k < 2; ++k) {
      unit[k]->reclaim();
      unit[k]->follow_bypass(bypass[k]);
      unit[k]->_post_gain_prev = unit[k]->_post_gain;
    }
    dsp::RmsDetector* det_in[2] = {&l._rms_in, &r._rms_in};
    dsp::Biquad* const dc[2] = {&l._dc_block.use_filter(), &r._dc_block.use_filter()};
    dsp::RmsDetector::analyse_blocks(det_in, 2, buf, nbr_spl, a_in);
    for (int k = 0; k < 2; ++k) {
      if (!bypass[k]) unit[k]->process_disto(buf[k], nbr_spl);
    }
    dsp::Biquad::process_block_2(*dc[0], l_ptr, *dc[1], r_ptr, nbr_spl);
    // Only the driven channel measures its output.
    for (int k = 0; k < 2; ++k) {
      a_out[k] = bypass[k] ? a_in[k] : unit[k]->_rms_out.analyse_block(buf[k], nbr_spl);
    }
  }
  finish_pair(l, l_ptr, r, r_ptr, nbr_spl, a_in, a_out);
}

bool DistoUnitDsp::process_block_pair_filtered(Lanes& lanes, DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r,
                                               float* r_ptr, long nbr_spl, dsp::BiquadTpt* const f[2],
                                               const float gain[2], float* mono_ptr, bool* out_finite) {
  DistoUnitDsp* const unit[2] = {&l, &r};
  float* const buf[2] = {l_ptr, r_ptr};
  const bool bypass[2] = {l.is_bypassed(), r.is_bypassed()};
  enter_lanes<2>(lanes, unit, bypass);
  const __m128 g = _mm_setr_ps(gain[0], gain[1], 0.0f, 0.0f);
  bool finite = true;
  if (bypass[0]) {
    auto none = [](auto&, auto&) {};
    finite = filter_detect_and_block_dc<false>(lanes._in[0], lanes._out[0], lanes._dc, f, g, buf, nbr_spl, none, none);
  } else {
    // The steady overdrive of both channels inline, on the (left, right) pairs as they come,
    // in a pass of its own; any other shaper through shape_block, four frames of a channel a
    // call.
    const bool od[2] = {l.is_steady_overdrive(), r.is_steady_overdrive()};
    const SteadyOd od_k[2] = {SteadyOd(l), SteadyOd(r)};
    auto shape_1 = [&](float& xl, float& xr) {
      l.shape_block(&xl, &xl, 1);
      r.shape_block(&xr, &xr, 1);
    };
    if (od[0] && od[1]) {
      const SteadyOd od_pair(_mm_unpacklo_ps(od_k[0].drive, od_k[1].drive),
                             _mm_unpacklo_ps(od_k[0].gain, od_k[1].gain));
      auto shape_4 = [&](__m128& x_lo, __m128& x_hi) {
        x_lo = shape_od_4(x_lo, od_pair);
        x_hi = shape_od_4(x_hi, od_pair);
      };
      finite = filter_detect_and_block_dc<true>(lanes._in[0], lanes._out[0], lanes._dc, f, g, buf, nbr_spl, shape_4,
                                                shape_1);
    } else {
      auto shape_chn = [&](int k, __m128 x) {
        if (od[k]) return shape_od_4(x, od_k[k]);
        alignas(16) float v[4];
        _mm_store_ps(v, x);
        unit[k]->shape_block(v, v, 4);
        return _mm_load_ps(v);
      };
      auto shape_4 = [&](__m128& x_lo, __m128& x_hi) {
        const __m128 xl = shape_chn(0, _mm_shuffle_ps(x_lo, x_hi, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128 xr = shape_chn(1, _mm_shuffle_ps(x_lo, x_hi, _MM_SHUFFLE(3, 1, 3, 1)));
        x_lo = _mm_unpacklo_ps(xl, xr);
        x_hi = _mm_unpackhi_ps(xl, xr);
      };
      finite = filter_detect_and_block_dc<true>(lanes._in[0], lanes._out[0], lanes._dc, f, g, buf, nbr_spl, shape_4,
                                                shape_1);
    }
  }
  if (!finite) return false;
  __m128 x_in;
  __m128 x_out;
  lanes.levels_pair(nbr_spl, bypass[0], x_in, x_out);
  const bool out_ok = finish_pair_lanes(l, l_ptr, r, r_ptr, nbr_spl, x_in, x_out, mono_ptr);
  if (out_finite != nullptr) *out_finite = out_ok;
  return true;
}

bool DistoUnitDsp::process_block_pairs(Lanes& quad, Lanes* const pair_lanes[2], DistoUnitDsp* const unit[4],
                                       float* const buf[4], long nbr_spl) {
  bool bypass[4];
  for (int k = 0; k < 4; ++k) bypass[k] = unit[k]->is_bypassed();
  if (!(bypass[0] == bypass[1] && bypass[0] == bypass[2] && bypass[0] == bypass[3])) {
    process_block_pair(*pair_lanes[0], *unit[0], buf[0], *unit[1], buf[1], nbr_spl);
    process_block_pair(*pair_lanes[1], *unit[2], buf[2], *unit[3], buf[3], nbr_spl);
    return may_hold_non_finite_pairs(buf, nbr_spl);
  }
  enter_lanes<4>(quad, unit, bypass);
  // The usual short block of four bypassed channels: one pass of a length known to the
  // compiler, as the loop below would make it, its outputs summed on the way.
  const bool short_bypassed = bypass[0] && nbr_spl == 8;
  __m128 sum = _mm_setzero_ps();
  if (short_bypassed) detect_and_block_dc_4<false>(quad._in, quad._out, quad._dc, buf, buf, 8, &sum);
  for (long pos = 0; pos < (short_bypassed ? 0 : nbr_spl); pos += MAX_PASS) {
    const long n = std::min(nbr_spl - pos, long(MAX_PASS));
    float* const src[4] = {buf[0] + pos, buf[1] + pos, buf[2] + pos, buf[3] + pos};
    if (bypass[0]) {
      detect_and_block_dc_4<false>(quad._in, quad._out, quad._dc, src, src, n);
    } else {
      alignas(16) float shaped[4][MAX_PASS];
      const float* const sh[4] = {shaped[0], shaped[1], shaped[2], shaped[3]};
      for (int k = 0; k < 4; ++k) unit[k]->shape_block(shaped[k], src[k], n);
      detect_and_block_dc_4<true>(quad._in, quad._out, quad._dc, src, sh, n);
    }
  }
  float a_in[4];
  float a_out[4];
  // The pairs whose channels both keep a post gain of 1 (none when driven) are left as they are.
  int keep = 0;
  if (bypass[0]) {
    quad.levels<4, true>(nbr_spl, bypass, a_in, a_out);
    keep = keep_unit_gains_bypassed(unit, a_in);
  } else {
    quad.levels<4>(nbr_spl, bypass, a_in, a_out);
  }
  if (short_bypassed && keep == 15) {
    // The short pass was the last to write the four channels: its sum tells.
    const __m128 d = _mm_sub_ps(sum, sum);  // 0 for a finite sum, NaN otherwise
    return _mm_movemask_ps(_mm_cmpunord_ps(d, d)) != 0;
  }
  for (int p = 0; p < 2; ++p) {
    if ((keep >> (2 * p) & 3) == 3) continue;
    finish_pair(*unit[2 * p], buf[2 * p], *unit[2 * p + 1], buf[2 * p + 1], nbr_spl, a_in + 2 * p, a_out + 2 * p);
  }
  return may_hold_non_finite_pairs(buf, nbr_spl);
}

template <bool MONO>
bool DistoUnitDsp::ramp_post_gain_pair(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, float* mono_ptr,
                                       long nbr_spl) {
  // Lanes 0 and 1 of g are the two channels' gains at a frame, accumulated as the single
  // channel's loop accumulates them.
  const float n = float(nbr_spl);
  const __m128 step =
      _mm_setr_ps((l._post_gain - l._post_gain_prev) / n, (r._post_gain - r._post_gain_prev) / n, 0.0f, 0.0f);
  __m128 g = _mm_setr_ps(l._post_gain_prev, r._post_gain_prev, 0.0f, 0.0f);
  [[maybe_unused]] const __m128 half = _mm_set1_ps(0.5f);
  [[maybe_unused]] __m128 bad = _mm_setzero_ps();
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    const __m128 g0 = g;
    const __m128 g1 = _mm_add_ps(g0, step);
    const __m128 g2 = _mm_add_ps(g1, step);
    const __m128 g3 = _mm_add_ps(g2, step);
    g = _mm_add_ps(g3, step);
    const __m128 g01 = _mm_unpacklo_ps(g0, g1);  // l0 l1 r0 r1
    const __m128 g23 = _mm_unpacklo_ps(g2, g3);  // l2 l3 r2 r3
    const __m128 yl = _mm_mul_ps(_mm_loadu_ps(l_ptr + i), _mm_movelh_ps(g01, g23));
    const __m128 yr = _mm_mul_ps(_mm_loadu_ps(r_ptr + i), _mm_movehl_ps(g23, g01));
    _mm_storeu_ps(l_ptr + i, yl);
    _mm_storeu_ps(r_ptr + i, yr);
    if constexpr (MONO) {
      bad = note_non_finite(note_non_finite(bad, yl), yr);
      _mm_storeu_ps(mono_ptr + i, _mm_mul_ps(_mm_add_ps(yl, yr), half));
    }
  }
  bool finite = true;
  if constexpr (MONO) finite = _mm_movemask_ps(_mm_cmpunord_ps(bad, bad)) == 0;
  for (; i < nbr_spl; ++i) {
    alignas(16) float a[4];
    _mm_store_ps(a, g);
    l_ptr[i] *= a[0];
    r_ptr[i] *= a[1];
    g = _mm_add_ps(g, step);
    if constexpr (MONO) {
      finite = finite && std::isfinite(l_ptr[i]) && std::isfinite(r_ptr[i]);
      mono_ptr[i] = (l_ptr[i] + r_ptr[i]) * 0.5f;
    }
  }
  return finite;
}

[[gnu::always_inline]] inline void DistoUnitDsp::set_post_gain(float a_in, float a_out) {
  if (std::fabs(double(a_out)) >= 1e-9) {
    // A bypassed channel's levels are equal: the ratio is 1 and so is any power of it. At density
    // 0 the power is 1, which powf gives back exactly: the quotient is the gain.
    float ratio = 1.0f;
    if (a_in != a_out || !std::isfinite(a_out)) {
      const float q = a_in / a_out;
      ratio = (_density == 0) ? q : powf(q, 1 - _density);
    }
    _post_gain = std::min(ratio, MAX_RMS / a_out);
  } else {
    _post_gain = 0;
  }
  // After a silent block there is nothing to glide from: a glide up from 0 would fade in the
  // onset that ends the silence. The new gain holds from the block's first frame.
  if (_post_gain_prev == 0) _post_gain_prev = _post_gain;
}

void DistoUnitDsp::finish_block(float* data_ptr, long nbr_spl, float a_in, float a_out) {
  set_post_gain(a_in, a_out);
  process_post_gain(data_ptr, nbr_spl);
}

void DistoUnitDsp::process_disto(float* data_ptr, long nbr_spl) { shape_block(data_ptr, data_ptr, nbr_spl); }

void DistoUnitDsp::shape_block(float* dst, const float* src, long nbr_spl) {
  if (_type != _type_prev) {
    shape_level<true, true>(dst, src, nbr_spl);
  } else if (_type == 0) {
    shape_level<true, false>(dst, src, nbr_spl);
  } else if (_type == 1) {
    shape_level<false, true>(dst, src, nbr_spl);
  } else {
    shape_level<true, true>(dst, src, nbr_spl);
  }
}

template <bool OD, bool PN>
void DistoUnitDsp::shape_level(float* dst, const float* src, long nbr_spl) {
  if (_level == _level_prev) {
    shape<OD, PN, false>(dst, src, nbr_spl);
  } else {
    shape<OD, PN, true>(dst, src, nbr_spl);
  }
}

// Inlined in shape_level, the one caller.
template <bool OD, bool PN, bool FADE>
[[gnu::always_inline]] inline void DistoUnitDsp::shape(float* dst, const float* src, long nbr_spl) {
  long i = 0;
  if constexpr (!FADE) {
    // The steady shapers four samples at a time, as the loop below gives them.
    const SteadyOd od_k(*this);
    const SteadyPn pn_k(*this);
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 x = _mm_loadu_ps(src + i);
      __m128 y = _mm_setzero_ps();
      if constexpr (OD) y = shape_od_4(x, od_k);
      if constexpr (PN) y = add_pn_4(y, x, pn_k);
      _mm_storeu_ps(dst + i, y);
    }
  }
  if constexpr (OD && !PN && FADE) {
    for (; i + 4 <= nbr_spl; i += 4) _mm_storeu_ps(dst + i, shape_od_fade_4(_mm_loadu_ps(src + i)));
  }
  for (; i < nbr_spl; ++i) {
    const float x = src[i];
    float y = 0;
    if constexpr (FADE) {
      if constexpr (OD) y += eval_boost(x * _od_drive) * _od_fade_in + eval_boost(x * _od_drive_prev) * _od_fade_out;
      if constexpr (PN) y += eval_punch(x * _pn_drive) * _pn_fade_in + eval_punch(x * _pn_drive_prev) * _pn_fade_out;
      if constexpr (OD) {
        _od_fade_in += _od_fade_in_step;
        _od_fade_out -= _od_fade_out_step;
      }
      if constexpr (PN) {
        _pn_fade_in += _pn_fade_in_step;
        _pn_fade_out -= _pn_fade_out_step;
      }
    } else {
      if constexpr (OD) y += eval_boost(x * _od_drive) * _od_gain;
      if constexpr (PN) y += eval_punch(x * _pn_drive) * _pn_gain;
    }
    dst[i] = y;
  }
}

void DistoUnitDsp::process_disto_overdrive(float* data_ptr, long nbr_spl) {
  shape_level<true, false>(data_ptr, data_ptr, nbr_spl);
}

void DistoUnitDsp::process_disto_puncher(float* data_ptr, long nbr_spl) {
  shape_level<false, true>(data_ptr, data_ptr, nbr_spl);
}

void DistoUnitDsp::process_disto_mix(float* data_ptr, long nbr_spl) { shape_level<true, true>(data_ptr, data_ptr, nbr_spl); }

void DistoUnitDsp::apply_post_gain(float* data_ptr, long nbr_spl) {
  if (is_post_gain_ramp()) {
    const float step = (_post_gain - _post_gain_prev) / float(nbr_spl);
    float g = _post_gain_prev;
    for (long i = 0; i < nbr_spl; ++i) {
      data_ptr[i] *= g;
      g += step;
    }
    return;
  }
  const long q = nbr_spl / 4;
  if (_post_gain < 1e-8f) {
    CpuOpt::clear(data_ptr, nbr_spl);
    data_ptr[0] = 5e-10f;
    data_ptr[q] = -1e-10f;
    data_ptr[2 * q] = -1e-10f;
    data_ptr[3 * q] = 3e-10f;
  } else if (_post_gain != 1.0f) {
    for (long i = 0; i < nbr_spl; ++i) data_ptr[i] *= _post_gain;
    data_ptr[0] += 5e-10f;
    data_ptr[q] -= 1e-10f;
    data_ptr[2 * q] -= 1e-10f;
    data_ptr[3 * q] += 3e-10f;
  }
}

}  // namespace fourbrine
