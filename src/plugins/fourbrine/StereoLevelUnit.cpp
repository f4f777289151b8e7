/*
 * Applies a gain and a pan to audio in mono, mono to stereo and stereo form, gliding to new values
 * over RAMP_LEN frames. Values pulled from the two modulatable parameters, or given to set_values,
 * wait as targets until update_params starts a ramp. That step derives the side levels, the two by
 * two matrix and their steps per frame, and the block methods then use up the shared _ramp_left
 * before going on with constant values. The steady sums mix several units in one pass from the
 * matrix vectors alone, so they suit only units with no ramp running.
 */
#include "fourbrine/StereoLevelUnit.h"

#include <algorithm>
#include <cmath>

#include "dsp/BasicMixing.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/ModClamp.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

namespace {

constexpr float ramp_inv = 1.0f / float(StereoLevelUnit::RAMP_LEN);

// The units' sum over a multiple of four frames, unit k's matrix vectors at m[k], its pair at
// src[2 k], src[2 k + 1]: inline, so that a length known to the caller runs in straight steps.
template <int NBR>
[[gnu::always_inline]] inline void sum_units(const __m128* const m[], const float* const src[], float* d1, float* d2,
                                             long nbr_spl) {
  // Loads and stores are aligned, so each pointer must lie on a 16-byte boundary. A length of 6
  // would read and write 8 frames.
  for (long i = 0; i < nbr_spl; i += 4) {
    // Each unit's terms as dsp::sse_vec::vmat gives them, added to the sum as vput adds them.
    __m128 acc_l = _mm_setzero_ps();
    __m128 acc_r = _mm_setzero_ps();
    for (int k = 0; k < NBR; ++k) {
      const __m128 a = _mm_load_ps(src[2 * k] + i);
      const __m128 b = _mm_load_ps(src[2 * k + 1] + i);
      // The vectors are in the order of _mat_vec: 0 and 2 feed the left output, 1 and 3 the right.
      const __m128 t1 = _mm_add_ps(_mm_mul_ps(a, m[k][0]), _mm_mul_ps(b, m[k][2]));
      const __m128 t2 = _mm_add_ps(_mm_mul_ps(a, m[k][1]), _mm_mul_ps(b, m[k][3]));
      // The first unit starts the sum without an addition to zero, so a single unit's output is
      // exactly its matrix product.
      acc_l = (k == 0) ? t1 : _mm_add_ps(t1, acc_l);
      acc_r = (k == 0) ? t2 : _mm_add_ps(t2, acc_r);
    }
    // Both outputs are overwritten, and only after the inputs of these four frames were read, so
    // an output may be the same buffer as an input.
    _mm_store_ps(d1 + i, acc_l);
    _mm_store_ps(d2 + i, acc_r);
  }
}

}  // namespace

float StereoLevelUnit::GainModifier::apply(float base, float mod_sum, float val_min, float val_max) {
  // The factor is 16 to the power of mod_sum: 0.25 doubles the gain, -0.25 halves it and 0 leaves
  // it alone. A base of 0 stays 0 before the clamp, whatever the modulation.
  return clamp_mod(base * float(std::exp(std::log(16.0) * double(mod_sum))), val_min, val_max);
}

float StereoLevelUnit::PanModifier::apply(float base, float mod_sum, float val_min, float val_max) {
  // Pan modulation adds where gain modulation multiplies: a base of 0.3 with a sum of 0.5 gives
  // 0.8 before the clamp.
  return clamp_mod(base + mod_sum, val_min, val_max);
}

int StereoLevelUnit::init(rezi::PluginInternal& plugin, int band, rezi::ModChannelContainerInterface& ef_channels,
                          rezi::ModChannelContainerInterface& event_channels) {
  _band = band;
  _gain_param.init(make_param<fb_lib::ParamVoiceGain>(nullptr, 1.0, 5, band), plugin, 0, ef_channels, event_channels);
  _pan_param.init(make_param<fb_lib::ParamVoicePan>(nullptr, 0.0, 5, band), plugin, 100, ef_channels, event_channels);
  // Both parameters report to the same flag, so pull_values needs one test and then reads the two
  // together.
  _gain_param.set_notified(&_values_changed);
  _pan_param.set_notified(&_values_changed);
  _gain_param.join_group(_param_group);
  _pan_param.join_group(_param_group);
  _bound_flag = true;
  // Raised by hand so that the first pull_values fetches the starting values even if no parameter
  // has reported a change.
  _values_changed.set();
  return 0;
}

void StereoLevelUnit::set_sample_freq(float fs) {
  // A unit that was not bound by init has no parameters to pass this on to; it can still be driven
  // through set_values.
  if (!_bound_flag) return;
  _gain_param.set_sample_freq(fs);
  _pan_param.set_sample_freq(fs);
}

void StereoLevelUnit::update_time() {
  if (!_bound_flag) return;
  _gain_param.update_time();
  _pan_param.update_time();
}

void StereoLevelUnit::set_default_state() {
  if (!_bound_flag) return;
  // Band 0 starts at unity gain and the other bands at silence.
  _gain_param.set_default_state(_band == 0 ? 1.0 : 0.0);
  _pan_param.set_default_state(0.0);
  _values_changed.set();
}

void StereoLevelUnit::pull_values() {
  if (!_bound_flag || !_values_changed.get_state()) return;
  // Lowered before the results are read: a change that arrives meanwhile raises it again and is
  // pulled next time. Lowering it afterwards could lose that change.
  _values_changed.reset();
  set_values(float(_gain_param.get_result()), float(_pan_param.get_result()));
}

void StereoLevelUnit::set_values(float gain, float pan) {
  _gain_src = gain;
  _pan_src = pan;
  // The audio keeps its present values until update_params sees this flag and starts the ramp.
  _update_flag = true;
}

// Asks for a new ramp without touching the targets, which remain those last stored by set_values.
void StereoLevelUnit::notify(rezi::NotifierInterface& /*source*/) { _update_flag = true; }

void StereoLevelUnit::update_params(bool force_flag) {
  if (force_flag || _update_flag) start_ramp();
}

void StereoLevelUnit::save_params() {
  _gain_old = _gain;
  _pan_old = _pan;
  _lvl_old = _lvl;
  _mat_old = _mat;
}

// Expects save_params to have stored the ramp's start, since the steps are differences from it.
// The matrix moves signal across instead of just lowering a side: with gain 1 and pan 0.5, f is
// 0.5 and e is 0, so half of the left goes to the right output and the right stays whole. With pan
// -0.5, f is 0 and e is 0.5, and the right gives half to the left.
void StereoLevelUnit::calculate_stereo_pans() {
  const float g = _gain;
  const float p = _pan;
  // For a mono input pan only weighs the sides: gain 1 and pan 0.5 give 0.5 left and 1.5 right.
  _lvl._l = (1 - p) * g;
  _lvl._r = (1 + p) * g;
  const float gp = g * p;
  const float f = std::max(gp, 0.0f);
  const float e = f - gp;
  _mat.l_to_l = g - f;
  _mat.l_to_r = f;
  _mat.r_to_l = e;
  _mat.r_to_r = g - e;
  // The steady sums read these copies and not _mat, so both must be refreshed together.
  _mat_vec[0] = _mm_set1_ps(_mat.l_to_l);
  _mat_vec[1] = _mm_set1_ps(_mat.l_to_r);
  _mat_vec[2] = _mm_set1_ps(_mat.r_to_l);
  _mat_vec[3] = _mm_set1_ps(_mat.r_to_r);
  _lvl_step._l = (_lvl._l - _lvl_old._l) * ramp_inv;
  _lvl_step._r = (_lvl._r - _lvl_old._r) * ramp_inv;
  _mat_step.l_to_l = (_mat.l_to_l - _mat_old.l_to_l) * ramp_inv;
  _mat_step.l_to_r = (_mat.l_to_r - _mat_old.l_to_r) * ramp_inv;
  _mat_step.r_to_l = (_mat.r_to_l - _mat_old.r_to_l) * ramp_inv;
  _mat_step.r_to_r = (_mat.r_to_r - _mat_old.r_to_r) * ramp_inv;
}

// Bit k of the mask stands for units[k], so nbr can be 64 at most. With mask 101 in binary and
// three units, units 0 and 2 are ticked; if only unit 2 reports that it is still awake, end_pass
// gets 100. A unit outside the mask is neither ticked nor reported.
void StereoLevelUnit::tick_units_pass(rezi::ParamWake& rest, std::uint64_t mask, StereoLevelUnit* units, int nbr,
                                      long nbr_spl) {
  std::uint64_t awake = 0;
  for (int k = 0; k < nbr; ++k) {
    const std::uint64_t bit = std::uint64_t(1) << k;
    if ((mask & bit) != 0 && units[k].tick_awake(nbr_spl)) awake |= bit;
  }
  rest.end_pass(awake);
}

void StereoLevelUnit::start_ramp() {
  _update_flag = false;
  // Must come before the new values are copied in. Saved afterwards, both ends of the ramp would
  // be equal and the gain would jump.
  save_params();
  _gain = _gain_src;
  _pan = _pan_src;
  calculate_stereo_pans();
  _ramp_left = RAMP_LEN;
}

// The matrix at frame pos of the ramp: 0 gives the old one and RAMP_LEN the target, apart from
// rounding.
dsp::StereoLevel StereoLevelUnit::matrix_at(long pos) const {
  const float k = float(pos);
  return {_mat_old.l_to_l + k * _mat_step.l_to_l, _mat_old.l_to_r + k * _mat_step.l_to_r,
          _mat_old.r_to_l + k * _mat_step.r_to_l, _mat_old.r_to_r + k * _mat_step.r_to_r};
}

void StereoLevelUnit::process_block_mono_mono(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag) {
  long m = 0;
  if (_ramp_left >= 1) {
    // A block may end inside the ramp or run past it. The ramp takes the frames it still needs,
    // and the rest of the block gets the constant gain below.
    m = std::min(nbr_spl, _ramp_left);
    const float step = (_gain - _gain_old) * ramp_inv;
    // The start follows from the frames already done, so a ramp cut by block borders goes on where
    // it stopped. If RAMP_LEN were 64 with 16 frames left, this would be frame 48, three quarters
    // of the way.
    const float beg = _gain_old + float(RAMP_LEN - _ramp_left) * step;
    process_block_mm_vv(out_ptr, in_ptr, m, add_flag, beg, step);
    _ramp_left -= m;
    if (_ramp_left == 0) end_ramp();
  }
  // With m at 0 the pointers are the caller's own; after a partial ramp they are shifted by m
  // frames and may no longer be aligned, which the last argument tells.
  if (m < nbr_spl) process_block_mm_cv(out_ptr + m, in_ptr + m, nbr_spl - m, add_flag, _gain, m == 0);
}

void StereoLevelUnit::process_block_mono_stereo(float* const* out_ptr_arr, const float* in_ptr, long nbr_spl, bool add_flag) {
  long m = 0;
  if (_ramp_left >= 1) {
    m = std::min(nbr_spl, _ramp_left);
    const float k = float(RAMP_LEN - _ramp_left);
    const fb_lib::StLevel beg{_lvl_old._l + k * _lvl_step._l, _lvl_old._r + k * _lvl_step._r};
    process_block_ms_vv(out_ptr_arr[0], out_ptr_arr[1], in_ptr, m, add_flag, beg, _lvl_step);
    _ramp_left -= m;
    if (_ramp_left == 0) end_ramp();
  }
  if (m < nbr_spl) {
    process_block_ms_cv(out_ptr_arr[0] + m, out_ptr_arr[1] + m, in_ptr + m, nbr_spl - m, add_flag, _lvl, m == 0);
  }
}

void StereoLevelUnit::process_block_stereo_stereo_any(float* const* out_ptr_arr, const float* const* in_ptr_arr,
                                                      long nbr_spl, bool add_flag) {
  long m = 0;
  if (_ramp_left >= 1) {
    m = std::min(nbr_spl, _ramp_left);
    const long pos = RAMP_LEN - _ramp_left;
    const dsp::StereoLevel beg = matrix_at(pos);
    // The end is taken at pos + m, which is where the next block's ramp begins, so the matrix has
    // no step at the border.
    const dsp::StereoLevel end = matrix_at(pos + m);
    (add_flag ? CpuOpt::mix_mat_2_2_vlr : CpuOpt::copy_mat_2_2_vlr)(out_ptr_arr[0], out_ptr_arr[1], in_ptr_arr[0],
                                                                    in_ptr_arr[1], m, beg, end);
    _ramp_left -= m;
    if (_ramp_left == 0) end_ramp();
  }
  if (m < nbr_spl) {
    // After a partial ramp the constant part starts at an offset that need not be aligned.
    auto fnc = (m == 0) ? (add_flag ? CpuOpt::mix_mat_2_2_v : CpuOpt::copy_mat_2_2_v)
                        : (add_flag ? &dsp::BasicMixing::mix_mat_2_2_v : &dsp::BasicMixing::copy_mat_2_2_v);
    fnc(out_ptr_arr[0] + m, out_ptr_arr[1] + m, in_ptr_arr[0] + m, in_ptr_arr[1] + m, nbr_spl - m, _mat);
  }
}

// While a ramp runs _mat_vec already holds its target, so a unit still ramping would jump there.
// _ramp_left is neither checked nor moved here.
template <int NBR>
void StereoLevelUnit::steady_stereo_sum(StereoLevelUnit* const unit[], float* const* out_ptr_arr,
                                        const float* const in[], long nbr_spl) {
  // The matrices are read where they are kept, as operands of the products, rather than copied
  // into locals first: the units' sum does not hold them all in registers.
  const __m128* m[NBR];
  const float* src[2 * NBR];
  for (int k = 0; k < NBR; ++k) {
    m[k] = unit[k]->_mat_vec;
    src[2 * k] = in[2 * k];
    src[2 * k + 1] = in[2 * k + 1];
  }
  sum_units<NBR>(m, src, out_ptr_arr[0], out_ptr_arr[1], nbr_spl);
}

template <int NBR>
void StereoLevelUnit::steady_stereo_sum_8(StereoLevelUnit* const unit[], float* const* out_ptr_arr,
                                          const float* const in[]) {
  // With four units the pairs' pointers are read where the caller keeps them, rather than copied
  // into locals with the matrices' as steady_stereo_sum does, which takes a frame of its own for
  // them; two units' fit in the scratch registers, read once for both halves of the block.
  if constexpr (NBR <= 2) {
    steady_stereo_sum<NBR>(unit, out_ptr_arr, in, 8);
  } else {
    const __m128* m[NBR];
    for (int k = 0; k < NBR; ++k) m[k] = unit[k]->_mat_vec;
    // The caller's array already has the order that sum_units reads: unit k's left at 2 k and its
    // right at 2 k + 1.
    sum_units<NBR>(m, in, out_ptr_arr[0], out_ptr_arr[1], 8);
  }
}

void StereoLevelUnit::steady_stereo_sum_8_rows(const StereoLevelUnit* units, float* out_l, float* out_r,
                                               const float* rows) {
  const __m128* m[4];
  const float* src[8];
  for (int k = 0; k < 4; ++k) {
    m[k] = units[k]._mat_vec;
    // Rows follow each other at BUF_LEN floats, two for each unit: unit 3 reads rows 6 and 7.
    src[2 * k] = rows + 2 * k * BufMgr::BUF_LEN;
    src[2 * k + 1] = rows + (2 * k + 1) * BufMgr::BUF_LEN;
  }
  sum_units<4>(m, src, out_l, out_r, 8);
}

void StereoLevelUnit::process_steady_stereo_sum_2(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                                                  const float* const in[], long nbr_spl) {
  // nbr counts only on this path. At 8 frames two units and four inputs are read whatever nbr
  // says, so the caller must have exactly two.
  if (nbr_spl != 8) {
    process_steady_stereo_sum(unit, nbr, out_ptr_arr, in, nbr_spl);
    return;
  }
  steady_stereo_sum_8<2>(unit, out_ptr_arr, in);
}

void StereoLevelUnit::process_steady_stereo_sum(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                                                const float* const in[], long nbr_spl) {
  // A host's block of 8 (the usual short sub-block) in straight steps, without the loop's count,
  // for four units (process_steady_stereo_sum_2 takes two's so); one unit (whose straight form
  // would make a bundle's stripped binary a page longer), two and three go through the loop here.
  switch (nbr) {
    case 1: steady_stereo_sum<1>(unit, out_ptr_arr, in, nbr_spl); break;
    case 2: steady_stereo_sum<2>(unit, out_ptr_arr, in, nbr_spl); break;
    case 3: steady_stereo_sum<3>(unit, out_ptr_arr, in, nbr_spl); break;
    // Each count other than 1, 2 or 3 is taken as four, so unit needs four entries here and in
    // needs eight.
    default:
      if (nbr_spl == 8) {
        steady_stereo_sum_8<4>(unit, out_ptr_arr, in);
      } else {
        steady_stereo_sum<4>(unit, out_ptr_arr, in, nbr_spl);
      }
      break;
  }
}

void StereoLevelUnit::process_block_mm_vv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain_beg,
                                          float gain_step) {
  // The mixing functions take both end gains instead of a step: from 0 with a step of 0.01, 16
  // frames end at 0.16.
  const float gain_end = gain_beg + float(nbr_spl) * gain_step;
  (add_flag ? CpuOpt::mix_1_1_vlr : CpuOpt::copy_1_1_vlr)(out_ptr, in_ptr, nbr_spl, gain_beg, gain_end);
}

void StereoLevelUnit::process_block_mm_cv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain,
                                          bool aligned_flag) {
  auto fnc = aligned_flag ? (add_flag ? CpuOpt::mix_1_1_v : CpuOpt::copy_1_1_v)
                          : (add_flag ? &dsp::BasicMixing::mix_1_1_v : &dsp::BasicMixing::copy_1_1_v);
  fnc(out_ptr, in_ptr, nbr_spl, gain);
}

void StereoLevelUnit::process_block_ms_vv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl,
                                          bool add_flag, const fb_lib::StLevel& lvl_beg, const fb_lib::StLevel& lvl_step) {
  const float n = float(nbr_spl);
  const float end_l = lvl_beg._l + n * lvl_step._l;
  const float end_r = lvl_beg._r + n * lvl_step._r;
  (add_flag ? &dsp::BasicMixing::mix_spread_1_2_vlr : &dsp::BasicMixing::copy_spread_1_2_vlr)(
      out_l_ptr, out_r_ptr, in_ptr, nbr_spl, lvl_beg._l, lvl_beg._r, end_l, end_r);
}

// Both alignment cases use the same general functions, so the flag changes nothing here.
void StereoLevelUnit::process_block_ms_cv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl,
                                          bool add_flag, const fb_lib::StLevel& lvl, bool /*aligned_flag*/) {
  (add_flag ? &dsp::BasicMixing::mix_spread_1_2_v : &dsp::BasicMixing::copy_spread_1_2_v)(out_l_ptr, out_r_ptr, in_ptr,
                                                                                          nbr_spl, lvl._l, lvl._r);
}

void StereoLevelUnit::clear_buffers() {
  if (_bound_flag) {
    _gain_param.clear_buffers();
    _pan_param.clear_buffers();
    _gain_param.update_val();
    _pan_param.update_val();
    // pull_values does nothing while this flag is down, so raising it makes sure that the targets
    // are fetched afresh.
    _values_changed.set();
    pull_values();
  }
  _ramp_left = 0;
  _lvl = _lvl_old = _lvl_step = {0, 0};
  _mat = _mat_old = _mat_step = {0, 0, 0, 0};
  // pull_values has just raised this through set_values. Left up, the next update_params would
  // start another ramp from the full gain and cut off the fade set up below.
  _update_flag = false;
  // The band fades in from silence on all three forms, the mono one included.
  _gain = 0;
  // The pan starts at its target, so that only the gain moves during the fade.
  _pan = _pan_src;
  // Stores the silent state as the ramp's start, which is why it stands between the zeros above
  // and the targets below.
  save_params();
  _gain = _gain_src;
  _pan = _pan_src;
  // The steps now run from zero to the targets: with gain 1 and pan 0, l_to_l reaches 0.5 halfway
  // through the ramp.
  calculate_stereo_pans();
  _ramp_left = RAMP_LEN;
}

}  // namespace fourbrine
