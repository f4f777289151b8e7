/*
 * Feeds the delayed output back into the input of each band, subtracted after filtering, stereo
 * spreading and level-dependent ducking. FeedbackLine2 owns two delay lines, one per channel, with
 * one tap per band, and a FeedbackBandMix per band that borrows them. A block runs in order:
 * tick_changes takes parameter changes, start_block_active fixes the length, the band mixes read
 * their taps, read_feedback_stereo or read_feedback_mono writes the new output, and
 * end_block_active closes the block. Setters mostly just mark filters or delays as pending, and
 * the recomputation waits until update_pending runs.
 */
#include "grindace/FeedbackLine2.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "basic/SharedPtr.h"
#include "grindace/ParamBandFbk.h"
#include "grindace/ParamRegister.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"

namespace {

constexpr float det_time = 0.03f;
constexpr float delay_inertia = 0.1f;
// Used on two scales: as a volume in inverse_or_zero and as a mean square in the ducking, where
// 1e-9 is an RMS level of about 3.2e-5, or -90 dB.
constexpr float min_level = 1e-9f;
// The tap delay is the reciprocal, so 256 gives 1 / 256 s, about 3.9 ms.
constexpr float default_pitch = 256;
// Piece length for the detectors' mean squares.
constexpr long det_chunk = 64;

// A volume of zero yields a gain of zero, not infinity: the inverse is multiplied into the filter
// gain in update_filter_sync, so the feedback is then muted. A volume of 0.5 gives 2.
float inverse_or_zero(float v) { return (std::fabs(v) < min_level) ? 0.0f : 1.0f / v; }

// The feedback samples v ducked by half the root of their mean square q over the input's e, at
// most 1, in the lanes where e is at least min_level; v as it is in the others.
inline __m128 loop_gain(__m128 v, __m128 q, __m128 e) {
  // Feedback at the input's RMS level (q / e = 1) is halved; from twice that level (q / e = 4) it
  // passes whole. Where e is 0 the division gives infinity or NaN; _mm_min_ps returns its second
  // operand, 1, for a NaN, and the mask below discards the product anyway.
  const __m128 f = _mm_min_ps(_mm_mul_ps(_mm_set1_ps(0.5f), _mm_sqrt_ps(_mm_div_ps(q, e))), _mm_set1_ps(1.0f));
  const __m128 abs_e = _mm_and_ps(e, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  const __m128 on = _mm_cmpge_ps(abs_e, _mm_set1_ps(min_level));
  // A branch-free select: the ducked value where the mask is all ones, the untouched v where it is
  // zero.
  return _mm_or_ps(_mm_and_ps(on, _mm_mul_ps(v, f)), _mm_andnot_ps(on, v));
}

}  // namespace

FeedbackBandMix::FeedbackBandMix() {
  _delay_smooth.set_inertia_time(delay_inertia);
  _delay_smooth.jump(FeedbackLine2::max_delay_s);
  // With a gain of 0 the low shelf acts as a high-pass and the high shelf as a low-pass, which is
  // how FLT_HP and FLT_LP use them.
  _low_shelf.set_gain(0);
  _low_shelf.set_freq(80);
  _high_shelf.set_gain(0);
  _high_shelf.set_freq(8000);
  // Designed from the start, so that each shelf's coefficients are its frequency's at its rate.
  _low_shelf.make_low_shelf();
  _high_shelf.make_high_shelf();
  for (auto& det : _det_arr) {
    det.set_analysis_time(det_time);
  }
  // Comes last, because it passes the rate to everything set up above and loads the detector lanes
  // from detectors that must already have their analysis time.
  set_sample_freq(44100);
}

// The buffers and lines are borrowed, not owned, and must stay valid until restore(). Amount and
// spread share one change flag, so a change of either recomputes both; band is also the index of
// this mix's tap in each line.
long FeedbackBandMix::init(rezi::PluginInternal& plugin, WorkBufArray& buf, FeedbackDelayLine* line_arr, int band) {
  _buf_ptr = &buf;
  _line_arr = line_arr;
  _band = band;
  _amount_ptr = add_param<ParamBandFbkAmount>(plugin, _amount_spread_flag, 0.0, 0, band);
  _pitch_ptr = add_param<ParamBandFbkPitch>(plugin, _pitch_flag, double(default_pitch), 0, band);
  _spread_ptr = add_param<ParamBandFbkSpread>(plugin, _amount_spread_flag, 0.0, 0, band);
  _reserved_ptr = add_param<rezi::ParamReserved>(plugin, _reserved_flag, 0.0, 0);
  return 0;
}

// Drops the borrowed pointers. Mixing, update_param() and set_default_state() dereference them and
// so must not run again before the next init().
void FeedbackBandMix::restore() {
  _buf_ptr = nullptr;
  _line_arr = nullptr;
  _amount_ptr = nullptr;
  _pitch_ptr = nullptr;
  _spread_ptr = nullptr;
  _reserved_ptr = nullptr;
  _band = -1;
}

void FeedbackBandMix::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (dsp::Shelf* s : {&_low_shelf, &_high_shelf}) {
    s->set_sample_freq(fs);
  }
  // Redesigned here without a test, because update_filter_sync makes a shelf again only when its
  // frequency moves and would miss a change of rate alone.
  _low_shelf.make_low_shelf();
  _high_shelf.make_high_shelf();
  _filter_pending = true;
  _delay_pending = true;
  _delay_smooth.set_sample_freq(fs);
  for (auto& det : _det_arr) {
    det.set_sample_freq(fs);
  }
  const dsp::RmsDetector* const det_in[2] = {&_det_arr[DET_IN_L], &_det_arr[DET_IN_R]};
  const dsp::RmsDetector* const det_fbk[2] = {&_det_arr[DET_FBK_L], &_det_arr[DET_FBK_R]};
  // Loads the lanes complete with coefficients, so it must follow the detectors' new rate;
  // mix_groups_stereo later refreshes only their state.
  _lanes_in.load(det_in, 2);
  _lanes_fbk.load(det_fbk, 2);
  clear_buffers();
}

void FeedbackBandMix::clear_buffers() {
  for (auto& det : _det_arr) {
    det.clear_buffers();
  }
  for (auto& flt : _flt_arr) {
    flt.clear_buffers();
  }
  // The chain is dropped without give_back: returning its state would overwrite the filters just
  // cleared with the old signal.
  _chain_held = false;
  _low_shelf.use_filter().clear_buffers();
  _high_shelf.use_filter().clear_buffers();
  // Ends any glide at its target, and the pending flag then makes the taps take that delay.
  _delay_smooth.jump(_delay_smooth._target);
  _delay_pending = true;
}

// Writes the parameters only. The values derived from them, such as _fbk_gain and the spread
// factors, are recomputed in update_param().
void FeedbackBandMix::set_default_state() {
  _pitch_ptr->set_val(default_pitch);
  _amount_ptr->set_val(0);
  _spread_ptr->set_val(0);
  _reserved_ptr->set_val(0);
  clear_buffers();
}

void FeedbackBandMix::update_param() {
  if (_amount_spread_flag()) {
    _amount_spread_flag.reset();
    _amount = float(_amount_ptr->get_val());
    // An exponential curve, (16^a - 1) / 15, that keeps both ends: 0 gives 0, 0.5 gives 3 / 15 =
    // 0.2 and 1 gives 1.
    _fbk_gain = float((std::exp(double(_amount) * std::log(16.0)) - 1) / (std::exp(std::log(16.0)) - 1));
    _filter_pending = true;
    const float s = float(_spread_ptr->get_val());
    // The two factors add up to 1. A spread of 0 gives 0.5 and 0.5, so both sides get the mean of
    // the two channels; 1 gives 1 and 0, so each channel keeps to itself.
    _spread_straight = 0.5f + s * 0.5f;
    _spread_cross = 0.5f - s * 0.5f;
    // Linked, both channels are ducked by the average of the two mean squares (0.5 and 0.5);
    // unlinked, each uses its own (1 and 0).
    const float h = _stereo_link ? 0.0f : 0.5f;
    _link_straight = 0.5f + h;
    _link_cross = 0.5f - h;
  }
  if (_pitch_flag()) {
    _pitch_flag.reset();
    // The glide runs on the delay time, not on the pitch; advance_delay moves it block by block.
    _delay_smooth.set_val(float(1.0 / _pitch_ptr->get_val()));
  }
}

// The filters' memories live either in _chain or in _flt_arr, and _chain_held tells which. Code
// that runs or rewrites _flt_arr calls this first; when nothing is held it does nothing.
void FeedbackBandMix::release_chain() {
  if (_chain_held) {
    _chain.give_back(_flt_arr[FLT_HP_L], _flt_arr[FLT_LP_L], _flt_arr[FLT_HP_R], _flt_arr[FLT_LP_R]);
    _chain_held = false;
  }
}

void FeedbackBandMix::update_filter_sync() {
  _filter_pending = false;
  // Must precede the coefficient writes below: the memories return to _flt_arr, and the next
  // stereo block takes them into the chain again with the new coefficients.
  release_chain();
  // Folds all the scalar gains into one filter gain, so a zero in any of them silences the band's
  // feedback. With amount 0.5 (gain 0.2), band volume 0.5 (inverse 2) and the others at 1, o is
  // 0.4.
  const float o = _color_fact * _inv_master_vol * _inv_band_vol * _fbk_gain;
  // Keeps the corners below half the rate. At 44100 Hz this is 20947.5, so the limits stay 80 and
  // 8000; it lowers the upper one only at rates under about 16.8 kHz.
  const float nyq = 0.475f * _sample_freq;
  const float lo = std::min(80.0f, nyq);
  const float cap = std::min(8000.0f, nyq);
  // A shelf keeps the coefficients of its frequency at its rate (made again at each rate): a
  // split glide that moves one edge of the band, or moves it past a clamp, leaves a shelf whose
  // frequency stays as it is.
  const float f_low = std::max(lo, std::min(_band_low, cap));
  if (!(f_low == _low_shelf.use_filter().get_freq())) {
    _low_shelf.set_freq(f_low);
    _low_shelf.make_low_shelf();
  }
  // The low-pass sits half as high again as the band's upper edge: 2000 gives 3000, while 6000
  // would give 9000 and is held at 8000.
  const float f_high = std::max(lo, std::min(1.5f * _band_high, cap));
  if (!(f_high == _high_shelf.use_filter().get_freq())) {
    _high_shelf.set_freq(f_high);
    _high_shelf.make_high_shelf();
  }
  const dsp::OnePole& hp = _low_shelf.use_filter();
  const dsp::OnePole& lp = _high_shelf.use_filter();
  // The gain goes into the high-pass's b terms only, since the low-pass follows it in series and
  // would apply it twice. Only coefficients are written; the filters' memories stay, so the signal
  // carries on across the change.
  for (int chn = 0; chn < 2; ++chn) {
    dsp::OnePole& f_hp = _flt_arr[chn * 2 + FLT_HP_L];
    f_hp.use_z_eq_b()[0] = hp.use_z_eq_b()[0] * o;
    f_hp.use_z_eq_b()[1] = hp.use_z_eq_b()[1] * o;
    f_hp.use_z_eq_a()[1] = hp.use_z_eq_a()[1];
    dsp::OnePole& f_lp = _flt_arr[chn * 2 + FLT_LP_L];
    f_lp.use_z_eq_b()[0] = lp.use_z_eq_b()[0];
    f_lp.use_z_eq_b()[1] = lp.use_z_eq_b()[1];
    f_lp.use_z_eq_a()[1] = lp.use_z_eq_a()[1];
  }
}

// Gives this band's tap in both lines the glide's current value, not its target. The taps note
// tells FeedbackLine2::tick_changes that the taps have an update to run; either note may be null.
void FeedbackBandMix::update_delay_time_sync() {
  _delay_pending = false;
  const float t = float(_delay_smooth._cur);
  _line_arr[0].use_tap(_band).set_delay_time(t);
  _line_arr[1].use_tap(_band).set_delay_time(t);
  if (_taps_note != nullptr) *_taps_note = true;
  if (_work_note != nullptr) *_work_note = true;
}

void FeedbackBandMix::update_pending() {
  if (_filter_pending) {
    update_filter_sync();
  }
  if (_delay_pending) {
    update_delay_time_sync();
  }
}

void FeedbackBandMix::advance_delay(long nbr_spl) {
  if (_delay_smooth._step != 0) {
    // Set before the tick, from the step as it was, so that the value reached by the glide's last
    // step is still handed to the taps.
    _delay_pending = true;
    _delay_smooth.tick(nbr_spl);
  }
}

// Changes both band inputs in place. Buffers 12 and 13 of the work array serve as scratch here, so
// whatever a caller left there is lost.
void FeedbackBandMix::mix_feedback_stereo(float* const* band_in_arr, float norm, long nbr_spl) {
  // Comes before the chain is taken, because a filter update gives the chain back and writes new
  // coefficients.
  update_if_pending();
  float* fl_ptr = &(*_buf_ptr)[12][0];
  float* fr_ptr = &(*_buf_ptr)[13][0];
  _line_arr[0].use_tap(_band).read_block(fl_ptr, nbr_spl);
  _line_arr[1].use_tap(_band).read_block(fr_ptr, nbr_spl);
  if (!_chain_held) {
    _chain.take(_flt_arr[FLT_HP_L], _flt_arr[FLT_LP_L], _flt_arr[FLT_HP_R], _flt_arr[FLT_LP_R]);
    _chain_held = true;
  }
  _chain.process(fl_ptr, fr_ptr, nbr_spl);
  // Multiples of four take the single-pass form; 64 samples go there, 150 stay here. Both forms
  // keep their detector histories in _det_arr, so block lengths can alternate freely.
  if ((nbr_spl & 3) == 0) {
    mix_groups_stereo(fl_ptr, fr_ptr, band_in_arr[0], band_in_arr[1], norm, nbr_spl);
    return;
  }
  const float ss = _spread_straight;
  const float sc = _spread_cross;
  long j = 0;
  // Four samples at a time, then the rest, each with the same products and sums.
  const __m128 ss_v = _mm_set1_ps(ss);
  const __m128 sc_v = _mm_set1_ps(sc);
  for (; j + 4 <= nbr_spl; j += 4) {
    const __m128 fl = _mm_loadu_ps(fl_ptr + j);
    const __m128 fr = _mm_loadu_ps(fr_ptr + j);
    _mm_storeu_ps(fl_ptr + j, _mm_add_ps(_mm_mul_ps(fl, ss_v), _mm_mul_ps(fr, sc_v)));
    _mm_storeu_ps(fr_ptr + j, _mm_add_ps(_mm_mul_ps(fl, sc_v), _mm_mul_ps(fr, ss_v)));
  }
  for (; j < nbr_spl; ++j) {
    // Both raw samples are read before either is written, since each result needs both.
    const float fl = fl_ptr[j];
    const float fr = fr_ptr[j];
    fl_ptr[j] = fl * ss + fr * sc;
    fr_ptr[j] = fl * sc + fr * ss;
  }
  float* in_l_ptr = band_in_arr[0];
  float* in_r_ptr = band_in_arr[1];
  // Pieces keep the four level arrays small and on the stack: 150 samples run as 64, 64 and 22,
  // the last being five groups of four and a rest of two.
  for (long pos = 0; pos < nbr_spl; pos += det_chunk) {
    const long n = std::min(det_chunk, nbr_spl - pos);
    float el[det_chunk];
    float er[det_chunk];
    float qj[det_chunk];
    float qk[det_chunk];
    dsp::RmsDetector* const det[4] = {&_det_arr[DET_IN_L], &_det_arr[DET_IN_R], &_det_arr[DET_FBK_L],
                                      &_det_arr[DET_FBK_R]};
    const float* const det_src[4] = {in_l_ptr + pos, in_r_ptr + pos, fl_ptr + pos, fr_ptr + pos};
    float* const det_dst[4] = {el, er, qj, qk};
    // Leaves mean squares, so loop_gain takes one root of the ratio instead of a root for each
    // level.
    dsp::RmsDetector::process_blocks_no_sqrt(det, 4, det_src, det_dst, n);
    // Four samples at a time, each lane as the sample alone: a loop factor is applied only where
    // the input level it divides by is at least min_level; a short last group goes through
    // zero-padded copies.
    const __m128 ls = _mm_set1_ps(_link_straight);
    const __m128 lc = _mm_set1_ps(_link_cross);
    const __m128 nv = _mm_set1_ps(norm);
    const float* const fl = fl_ptr + pos;
    const float* const fr = fr_ptr + pos;
    float* const in_l = in_l_ptr + pos;
    float* const in_r = in_r_ptr + pos;
    // Lanes i .. i + 3 of the piece, read through ld and written through st.
    auto group = [&](long i, auto ld, auto st) {
      const __m128 e_l = ld(el + i);
      const __m128 e_r = ld(er + i);
      const __m128 q_j = ld(qj + i);
      const __m128 q_k = ld(qk + i);
      // The input levels as seen by left and right. With e_l = 0.04 and e_r = 0, linked channels
      // both get 0.02; unlinked ones get 0.04 and 0.
      const __m128 m = _mm_add_ps(_mm_mul_ps(e_l, ls), _mm_mul_ps(e_r, lc));
      const __m128 nn = _mm_add_ps(_mm_mul_ps(e_l, lc), _mm_mul_ps(e_r, ls));
      const __m128 j_val = loop_gain(ld(fl + i), _mm_add_ps(_mm_mul_ps(q_j, ls), _mm_mul_ps(q_k, lc)), m);
      const __m128 k_val = loop_gain(ld(fr + i), _mm_add_ps(_mm_mul_ps(q_j, lc), _mm_mul_ps(q_k, ls)), nn);
      st(in_l + i, _mm_sub_ps(ld(in_l + i), _mm_mul_ps(j_val, nv)));
      st(in_r + i, _mm_sub_ps(ld(in_r + i), _mm_mul_ps(k_val, nv)));
    };
    long i = 0;
    for (; i + 4 <= n; i += 4) {
      group(i, [](const float* p) { return _mm_loadu_ps(p); }, [](float* p, __m128 v) { _mm_storeu_ps(p, v); });
    }
    if (i < n) {
      // One to three lanes, picked one by one: copies of a length known only at run time
      // would cost more than the group.
      const long r = n - i;
      // The lanes past r are zero, so their level falls below min_level and they pass through
      // loop_gain unscaled; st then writes just the r real samples, leaving what follows the block
      // alone.
      auto ld = [r](const float* p) {
        __m128 v = _mm_load_ss(p);
        if (r >= 2) v = _mm_unpacklo_ps(v, _mm_load_ss(p + 1));
        if (r >= 3) v = _mm_movelh_ps(v, _mm_load_ss(p + 2));
        return v;
      };
      auto st = [r](float* p, __m128 v) {
        _mm_store_ss(p, v);
        if (r >= 2) _mm_store_ss(p + 1, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
        if (r >= 3) _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
      };
      group(i, ld, st);
    }
  }
}

// Spreads, measures, ducks and subtracts in one pass, without writing the spread feedback back to
// memory. nbr_spl must be a multiple of four, since the loop has no remainder; zero leaves the
// inputs unchanged.
void FeedbackBandMix::mix_groups_stereo(const float* fl_ptr, const float* fr_ptr, float* in_l, float* in_r, float norm,
                                        long nbr_spl) {
  const dsp::RmsDetector* const det_in[2] = {&_det_arr[DET_IN_L], &_det_arr[DET_IN_R]};
  const dsp::RmsDetector* const det_fbk[2] = {&_det_arr[DET_FBK_L], &_det_arr[DET_FBK_R]};
  // The recursions' state in locals, the coefficients read where the lanes keep them (no copy
  // of the lanes a call).
  _lanes_in.load_state(det_in, 2);
  _lanes_fbk.load_state(det_fbk, 2);
  const dsp::RmsDetectorLanes& lanes_in = _lanes_in;
  const dsp::RmsDetectorLanes& lanes_fbk = _lanes_fbk;
  dsp::RmsDetectorLanes::State st_in = lanes_in.get_state();
  dsp::RmsDetectorLanes::State st_fbk = lanes_fbk.get_state();
  const __m128 ss = _mm_set1_ps(_spread_straight);
  const __m128 sc = _mm_set1_ps(_spread_cross);
  const __m128 ls = _mm_set1_ps(_link_straight);
  const __m128 lc = _mm_set1_ps(_link_cross);
  const __m128 nv = _mm_set1_ps(norm);
  for (long i = 0; i < nbr_spl; i += 4) {
    const __m128 fl_raw = _mm_loadu_ps(fl_ptr + i);
    const __m128 fr_raw = _mm_loadu_ps(fr_ptr + i);
    const __m128 fl = _mm_add_ps(_mm_mul_ps(fl_raw, ss), _mm_mul_ps(fr_raw, sc));
    const __m128 fr = _mm_add_ps(_mm_mul_ps(fl_raw, sc), _mm_mul_ps(fr_raw, ss));
    const __m128 x_l = _mm_loadu_ps(in_l + i);
    const __m128 x_r = _mm_loadu_ps(in_r + i);
    // Samples paired by channel, (left, right) a vector of doubles, one step a sample.
    const __m128 in_01 = _mm_unpacklo_ps(x_l, x_r);
    const __m128 in_23 = _mm_unpackhi_ps(x_l, x_r);
    const __m128 fb_01 = _mm_unpacklo_ps(fl, fr);
    const __m128 fb_23 = _mm_unpackhi_ps(fl, fr);
    // The four mean squares of sample k, rounded to floats as the detectors' block form
    // stores them: (in left, in right) and (feedback left, feedback right).
    auto step = [&](__m128 in_pair, __m128 fb_pair, __m128& e, __m128& q) {
      lanes_in.step_on(st_in, in_pair);
      lanes_fbk.step_on(st_fbk, fb_pair);
      e = _mm_cvtpd_ps(st_in.ms);
      q = _mm_cvtpd_ps(st_fbk.ms);
    };
    __m128 e0, e1, e2, e3, q0, q1, q2, q3;
    // The four steps must stay in sample order, as each one continues the recursion from the state
    // the last one left. The movehl calls bring the second pair of a vector down to where the step
    // reads it.
    step(in_01, fb_01, e0, q0);
    step(_mm_movehl_ps(in_01, in_01), _mm_movehl_ps(fb_01, fb_01), e1, q1);
    step(in_23, fb_23, e2, q2);
    step(_mm_movehl_ps(in_23, in_23), _mm_movehl_ps(fb_23, fb_23), e3, q3);
    // Each e holds (left, right) in its low half, so e_01 is l0 r0 l1 r1 and e_23 is l2 r2 l3 r3.
    // The shuffles below pick the even lanes for the left channel and the odd ones for the right.
    const __m128 e_01 = _mm_movelh_ps(e0, e1);
    const __m128 e_23 = _mm_movelh_ps(e2, e3);
    const __m128 q_01 = _mm_movelh_ps(q0, q1);
    const __m128 q_23 = _mm_movelh_ps(q2, q3);
    const __m128 e_l = _mm_shuffle_ps(e_01, e_23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 e_r = _mm_shuffle_ps(e_01, e_23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 q_j = _mm_shuffle_ps(q_01, q_23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 q_k = _mm_shuffle_ps(q_01, q_23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 m = _mm_add_ps(_mm_mul_ps(e_l, ls), _mm_mul_ps(e_r, lc));
    const __m128 nn = _mm_add_ps(_mm_mul_ps(e_l, lc), _mm_mul_ps(e_r, ls));
    const __m128 j_val = loop_gain(fl, _mm_add_ps(_mm_mul_ps(q_j, ls), _mm_mul_ps(q_k, lc)), m);
    const __m128 k_val = loop_gain(fr, _mm_add_ps(_mm_mul_ps(q_j, lc), _mm_mul_ps(q_k, ls)), nn);
    _mm_storeu_ps(in_l + i, _mm_sub_ps(x_l, _mm_mul_ps(j_val, nv)));
    _mm_storeu_ps(in_r + i, _mm_sub_ps(x_r, _mm_mul_ps(k_val, nv)));
  }
  // The locals go back into the lanes and from there into _det_arr, where the next block of either
  // form, or a mono one, picks the histories up.
  _lanes_in.set_state(st_in);
  _lanes_fbk.set_state(st_fbk);
  dsp::RmsDetector* const out_in[2] = {&_det_arr[DET_IN_L], &_det_arr[DET_IN_R]};
  dsp::RmsDetector* const out_fbk[2] = {&_det_arr[DET_FBK_L], &_det_arr[DET_FBK_R]};
  _lanes_in.store(out_in, 2);
  _lanes_fbk.store(out_fbk, 2);
}

// Uses the left channel's line, filters and detectors only, with neither spread nor link.
void FeedbackBandMix::mix_feedback_mono(float* band_in_ptr, float norm, long nbr_spl) {
  update_if_pending();
  float* f_ptr = &(*_buf_ptr)[12][0];
  _line_arr[0].use_tap(_band).read_block(f_ptr, nbr_spl);
  // The mono path runs the single filters, so their memories must come back from the stereo chain
  // first.
  release_chain();
  _flt_arr[FLT_HP_L].process_block(f_ptr, f_ptr, nbr_spl);
  _flt_arr[FLT_LP_L].process_block_nd(f_ptr, f_ptr, nbr_spl);
  for (long pos = 0; pos < nbr_spl; pos += det_chunk) {
    const long n = std::min(det_chunk, nbr_spl - pos);
    float e[det_chunk];
    float q[det_chunk];
    dsp::RmsDetector* const det[2] = {&_det_arr[DET_IN_L], &_det_arr[DET_FBK_L]};
    const float* const det_src[2] = {band_in_ptr + pos, f_ptr + pos};
    float* const det_dst[2] = {e, q};
    dsp::RmsDetector::process_blocks_no_sqrt(det, 2, det_src, det_dst, n);
    for (long i = 0; i < n; ++i) {
      float f = f_ptr[pos + i];
      // The scalar twin of loop_gain; a change to the ducking rule has to be made in both. With q
      // = 0.01 and e = 0.04 the factor is 0.5 * 0.5 = 0.25.
      if (std::fabs(e[i]) >= min_level) {
        f *= std::min(1.0f, 0.5f * std::sqrt(q[i] / e[i]));
      }
      band_in_ptr[pos + i] -= f * norm;
    }
  }
}

// Expects the inverse already taken, with 0 for a silent band. Several setters called between two
// blocks cost one filter update.
void FeedbackBandMix::set_inv_band_vol(float inv_vol) {
  _inv_band_vol = inv_vol;
  _filter_pending = true;
}

void FeedbackBandMix::set_band_edges(float low, float high) {
  _band_low = low;
  _band_high = high;
  _filter_pending = true;
}

void FeedbackBandMix::set_tone_color(float color) {
  // Colors up to 0.5 leave the gain at 1; above that it falls to a half: 0.75 gives 2^-0.5, about
  // 0.71, and 1 gives 0.5.
  const float c = std::clamp(2 * color - 1, 0.0f, 1.0f);
  _color_fact = std::exp2(-c);
  _filter_pending = true;
}

void FeedbackBandMix::set_stereo_link(bool flag) {
  _stereo_link = flag;
  // The link factors are computed in update_param under this flag, so raising it is what puts the
  // new setting into effect.
  _amount_spread_flag.set();
}

void FeedbackBandMix::set_inv_master_vol(float inv_vol) {
  _inv_master_vol = inv_vol;
  _filter_pending = true;
}

FeedbackLine2::FeedbackLine2() {
  for (auto& line : _line_arr) {
    line.init(max_delay_s, max_block_len);
  }
  for (auto& mix : _mix_arr) {
    // A change in any band raises the one summary flag, so tick_changes can skip all the bands
    // with a single test.
    mix.set_summary_flag(&_flag_any);
    mix.set_taps_notes(&_taps_pending, nullptr);
  }
  set_sample_freq(44100);
}

int FeedbackLine2::init(rezi::PluginInternal& plugin, WorkBufArray& buf) {
  for (int b = 0; b < nbr_bands; ++b) {
    _mix_arr[b].init(plugin, buf, _line_arr, b);
  }
  return 0;
}

void FeedbackLine2::restore() {
  for (auto& line : _line_arr) {
    line.reset_pos();
  }
  for (auto& mix : _mix_arr) {
    mix.restore();
  }
}

void FeedbackLine2::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (auto& mix : _mix_arr) {
    mix.set_sample_freq(fs);
  }
  for (auto& line : _line_arr) {
    line.set_sample_freq(fs);
  }
  // Samples stored at the old rate would come out at wrong delays, so the lines are emptied once
  // they have the new one.
  clear_buffers();
}

void FeedbackLine2::clear_buffers() {
  for (auto& line : _line_arr) {
    line.clear_buffers();
  }
  for (auto& mix : _mix_arr) {
    mix.clear_buffers();
  }
}

void FeedbackLine2::set_default_state() {
  for (auto& mix : _mix_arr) {
    mix.set_default_state();
  }
  clear_buffers();
}

void FeedbackLine2::tick_changes() {
  // Each delay time given to a tap raises _taps_pending: otherwise no tap has a change to take.
  const bool taps_changed = _taps_pending;
  // The amounts change only in the mixes' ticks: with no flag raised, whether any band's
  // feedback is on and the loop's normalisation stay as they were.
  if (_flag_any()) {
    // Taken before the mixes' flags, so that a change after this is seen now or at the next tick.
    _flag_any.reset();
    float sum = 0;
    for (auto& mix : _mix_arr) {
      // The tick must come before get_amount(), which otherwise would still return the amount from
      // before the change.
      mix.tick();
      sum += mix.get_amount();
    }
    _any_active =
        std::any_of(std::begin(_mix_arr), std::end(_mix_arr), [](const FeedbackBandMix& m) { return m.is_active(); });
    // Amounts adding up to at most 1 are left alone; beyond that the loop is scaled by the inverse
    // root of the sum: 2.25 gives 1 / 1.5, about 0.67.
    const float s = std::sqrt(sum);
    _loop_norm = (s <= 1) ? 1.0f : 1.0f / s;
  }
  if (taps_changed) {
    // Cleared before the updates, or left raised for good when _taps_always is set. A note raised
    // during the mixes' ticks above is either covered by the updates below or kept for the next
    // tick.
    _taps_pending = _taps_always;
    for (auto& line : _line_arr) {
      for (int t = 0; t < nbr_bands; ++t) {
        line.use_tap(t).update();
      }
    }
  }
}


// Returns the number of samples the caller may process now, which can be less than it asked for.
// The first line decides and the second is started with the same length, so the two stay in step.
// Only active bands move their delay glides; an idle band's glide waits where it is.
long FeedbackLine2::start_block_active(long nbr_spl) {
  const long k = _line_arr[0].start_block(std::min(nbr_spl, max_block_len));
  _line_arr[1].start_block(k);
  for (auto& mix : _mix_arr) {
    if (mix.is_active()) {
      mix.advance_delay(k);
    }
  }
  return k;
}

void FeedbackLine2::end_block_active(long /*nbr_spl*/) {
  for (auto& line : _line_arr) {
    line.end_block();
  }
}

// Passes no length: the lines use the one fixed by start_block_active, so the output must hold at
// least that many samples.
void FeedbackLine2::read_feedback_stereo(const float* const* out_arr, long /*nbr_spl*/) {
  _line_arr[0].write_block(out_arr[0]);
  _line_arr[1].write_block(out_arr[1]);
}

// The second line gets no samples in mono, but it is still started and ended together with the
// first.
void FeedbackLine2::read_feedback_mono(const float* out_ptr, long /*nbr_spl*/) { _line_arr[0].write_block(out_ptr); }

// The feedback is scaled by the inverse of the band's volume, so turning a band down does not
// weaken its loop, short of silence, where the gain becomes 0.
void FeedbackLine2::notify_band_vol(float vol, int band) { _mix_arr[band].set_inv_band_vol(inverse_or_zero(vol)); }

void FeedbackLine2::notify_band_cutoff(float low, float high, int band) { _mix_arr[band].set_band_edges(low, high); }

void FeedbackLine2::notify_tone_filter_color(float color) {
  for (auto& mix : _mix_arr) {
    mix.set_tone_color(color);
  }
}

void FeedbackLine2::notify_stereo_link(bool flag) {
  for (auto& mix : _mix_arr) {
    mix.set_stereo_link(flag);
  }
}

void FeedbackLine2::notify_master_vol(float vol) {
  // Inverted once for all the bands; a master volume of zero mutes the feedback in each of them.
  const float inv = inverse_or_zero(vol);
  for (auto& mix : _mix_arr) {
    mix.set_inv_master_vol(inv);
  }
}
