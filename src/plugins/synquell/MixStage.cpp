/*
 * Mixes four input buses into four outputs through a matrix of modulated gains, ramping from the
 * old gains to the new ones. For each block, process_block_pre() must come first: it ticks the
 * gain parameters, starts a ramp if one of them changed and decides whether inputs 2 and 3 take
 * part. process_block() then measures the inputs and mixes with moving or constant gains.
 * _ramp_pos, _ramp_flag and the previous, target and step arrays carry the ramp from block to
 * block. init() must have set the bus pointers before any audio runs.
 */
#include "MixStage.h"

#include "ParamMatrixMixGain.h"

#include "CpuOpt.h"
#include "dsp/BasicMixing.h"

#include <cmath>

#include <xmmintrin.h>

// The matrix routines of the instrument's table, filled once for the processor.
const MixStage::Kernels& MixStage::use_kernels() {
  // setup() has to run before the routines are copied into the table, which is not refreshed
  // later. init() calls this function so that the choice is made before the first block.
  static const Kernels chosen = [] {
    CpuOpt::setup();
    return Kernels{CpuOpt::copy_mat_2_2_v, CpuOpt::mix_mat_2_2_v, CpuOpt::copy_mat_2_2_vlrauto,
                   CpuOpt::mix_mat_2_2_vlrauto};
  }();
  return chosen;
}

MixStage::MixStage(BusArr& bus_arr) : _bus_arr(bus_arr) {
  for (int k = 0; k < NBR_CELLS; ++k) {
    _gain_param_arr[k].set_target(_param_change_flag);
    _gain_param_arr[k].set_val(get_default_vol(k / NBR_BANDS, k % NBR_BANDS));
  }
  _param_change_flag.reset();
}

int MixStage::init(rezi::PluginInternal& plugin, rezi::ModChannel& channel) {
  for (int k = 0; k < NBR_CELLS; ++k) {
    bind_cell(plugin, channel, k);
  }
  return init();
}

void MixStage::bind_cell(rezi::PluginInternal& plugin, rezi::ModChannel& channel, int k) {
  // Rows are input buses and columns are outputs: with four bands, cell 6 is input 1 to output 2.
  const int i = k / NBR_BANDS;
  const int j = k % NBR_BANDS;
  auto* p = new ParamMatrixMixGain;
  const FbtParamSPtr sptr(p);
  p->init(get_default_vol(i, j), 5, i, j);
  _gain_param_arr[k].bind(sptr, plugin, 100, channel, 0.1f);
  _gain_param_arr[k].set_wake(_wake);
}

int MixStage::init() {
  for (int i = 0; i < NBR_BUSES; ++i) {
    _vu_in_arr[i].set_analysis_time(250);
  }
  use_kernels();
  for (int i = 0; i < NBR_BUSES; ++i) {
    // The addresses are kept, so the bus storage must not move afterwards. Input 1 is bus 4 and
    // output 1 is bus 8.
    _in_ptr_arr[i] = &_bus_arr[3 + i][0];
    _out_ptr_arr[i] = &_bus_arr[7 + i][0];
  }
  return 0;
}

void MixStage::set_gain_val(int k, double v) { _gain_param_arr[k].set_val(v); }

void MixStage::set_sample_freq(float fs) {
  clear_buffers();
  for (int k = 0; k < NBR_CELLS; ++k) {
    _gain_param_arr[k].set_sample_freq(fs);
  }
  for (auto& vu : _vu_in_arr) {
    vu.set_sample_freq(fs);
  }
}

void MixStage::set_default_state() {
  clear_buffers();
  for (int i = 0; i < NBR_BUSES; ++i) {
    for (int j = 0; j < NBR_BANDS; ++j) {
      _gain_param_arr[i * NBR_BANDS + j].set_default_state(get_default_vol(i, j));
    }
  }
}

void MixStage::clear_buffers() {
  for (auto& p : _gain_param_arr) {
    p.clear_buffers();
  }
  for (auto& vu : _vu_in_arr) {
    vu.clear_buffers();
  }
  _ramp_pos = 0;
  _ramp_flag = false;
  // Forced, so this starts a new ramp from the last targets even though the flag was just cleared.
  update_params(true);
}

double MixStage::get_default_vol(int bus, int band) {
  const double g = (bus == band) ? 0.25 : 0.0;
  // Inverse of the curve in update_params(): a gain of 0.25 gives log(25.75) / log(100), about
  // 0.705, which converts back to 0.25.
  return std::log(99 * g + 1) / std::log(100.0);
}

void MixStage::tick(int nbr_spl) {
  _wake.tick_pass<NBR_CELLS>([&](int k) { return _gain_param_arr[k].tick_woken(nbr_spl); });
}

void MixStage::update_time() {
  for (auto& p : _gain_param_arr) {
    p.update_time();
  }
  update_params(true);
}

void MixStage::update_params(bool force) {
  if (!(_param_change_flag() || force)) {
    return;
  }
  // Cleared before the values are read, so a change that arrives during the loop raises it again
  // and is taken by a later update.
  _param_change_flag.reset();
  constexpr double ln10_2 = 2 * 2.302585092994046;
  for (int k = 0; k < NBR_CELLS; ++k) {
    _prev_arr[k] = _target_arr[k];
    const double v = double(float(_gain_param_arr[k].get_val()));
    // This is (100^v - 1) / 99, since ln10_2 is the natural logarithm of 100: 0 gives 0, 0.5 gives
    // about 0.091 and 1 gives 1.
    _target_arr[k] = (std::exp(ln10_2 * v) - 1) / (std::exp(ln10_2) - 1);
  }
  compute_params_steps();
  _ramp_pos = 0;
  _ramp_flag = true;
}

void MixStage::compute_params_steps() {
  float change = 0;
  for (int k = 0; k < NBR_CELLS; ++k) {
    // The factor is 1/64, so the step is per sample and 64 steps cover the whole difference: 0.25
    // to 0.5 gives 0.00390625.
    _step_arr[k] = double((float(_target_arr[k]) - float(_prev_arr[k])) * 0.015625f);
    if (k >= 8) {
      change += std::fabs(float(_step_arr[k]));
    }
  }
  _sub_change = 64 * change;
}

bool MixStage::check_sub_activity() const {
  float sum = 0;
  for (int k = 8; k < NBR_CELLS; ++k) {
    sum += float(_target_arr[k]);
  }
  // A gain falling from 0.25 to 0 has a target sum of 0, but its change of 0.25 keeps inputs 2 and
  // 3 in the mix until the ramp ends.
  if (_ramp_flag) {
    sum += _sub_change;
  }
  return sum >= 0.0001f;
}

void MixStage::process_block_pre(long nbr_spl) {
  tick(int(nbr_spl));
  // A change that arrives during a ramp stays flagged until the ramp is over, so the next one
  // starts from gains that were reached.
  if (!_ramp_flag) {
    update_params(false);
  }
  if (_ramp_flag) {
    _using_sub_flag = check_sub_activity();
  }
}

void MixStage::process_detection(long nbr_spl) {
  for (int i = 0; i < NBR_BUSES; ++i) {
    _vu_in_arr[i].process(_in_ptr_arr[i], int(nbr_spl));
  }
}

void MixStage::process_block(long nbr_spl) {
  process_detection(nbr_spl);
  if (_ramp_flag) {
    // The ramp may end inside the block. With 16 ramp samples left and a block of 32, the routines
    // still get all 32 samples, with the final gains as end levels.
    const long len = long(std::min<std::int64_t>(nbr_spl, RAMP_LEN - _ramp_pos));
    process_block_vv(nbr_spl, len);
    _ramp_pos += len;
    if (_ramp_pos >= RAMP_LEN) {
      _ramp_flag = false;
      // Evaluated after _ramp_flag is cleared, so the finished change no longer counts and silent
      // inputs drop out.
      _using_sub_flag = check_sub_activity();
    }
  } else {
    process_block_cv(nbr_spl);
  }
  // The offsets keep silent outputs from being all zero. A block of 64 gets them at samples 0, 16,
  // 32 and 48; below 4 samples, q is 0 and they all fall on sample 0.
  const long q = nbr_spl / 4;
  for (float* out : _out_ptr_arr) {
    out[0] += 7e-10f;
    out[q] += -2e-10f;
    out[2 * q] += 1e-10f;
    out[3 * q] += -3e-10f;
  }
}

dsp::StereoLevel MixStage::make_level(const float g_arr[NBR_CELLS], int out_pair, int in_pair) {
  // Inputs 2 * in_pair and 2 * in_pair + 1 to outputs 2 * out_pair and 2 * out_pair + 1.
  const int i0 = 2 * in_pair;
  const int j0 = 2 * out_pair;
  return {g_arr[i0 * NBR_BANDS + j0], g_arr[i0 * NBR_BANDS + j0 + 1],
          g_arr[(i0 + 1) * NBR_BANDS + j0], g_arr[(i0 + 1) * NBR_BANDS + j0 + 1]};
}

void MixStage::process_block_vv(long nbr_spl, long len) {
  float beg[NBR_CELLS];
  float end[NBR_CELLS];
  const float p0 = float(_ramp_pos);
  const float p1 = float(_ramp_pos + len);
  for (int k = 0; k < NBR_CELLS; ++k) {
    beg[k] = float(_prev_arr[k]) + float(_step_arr[k]) * p0;
    end[k] = float(_prev_arr[k]) + float(_step_arr[k]) * p1;
  }
  const Kernels& kn = use_kernels();
  float* const* o = _out_ptr_arr;
  float* const* in = _in_ptr_arr;
  // The copies set the outputs that the mixes below add to, so they must come first.
  kn._copy_vlrauto(o[0], o[1], in[0], in[1], nbr_spl, make_level(beg, 0, 0), make_level(end, 0, 0));
  kn._copy_vlrauto(o[2], o[3], in[0], in[1], nbr_spl, make_level(beg, 1, 0), make_level(end, 1, 0));
  if (_using_sub_flag) {
    kn._mix_vlrauto(o[0], o[1], in[2], in[3], nbr_spl, make_level(beg, 0, 1), make_level(end, 0, 1));
    kn._mix_vlrauto(o[2], o[3], in[2], in[3], nbr_spl, make_level(beg, 1, 1), make_level(end, 1, 1));
  }
}

void MixStage::process_block_cv(long nbr_spl) {
  float g[NBR_CELLS];
  for (int k = 0; k < NBR_CELLS; ++k) {
    g[k] = float(_target_arr[k]);
  }
  const Kernels& kn = use_kernels();
  float* const* o = _out_ptr_arr;
  float* const* in = _in_ptr_arr;
  if (_using_sub_flag) {
    // Both calls read the same four inputs, so outputs 0 and 1 must not share memory with them.
    copy_mix_mat_4_2_v(o[0], o[1], in[0], in[1], in[2], in[3], nbr_spl, make_level(g, 0, 0), make_level(g, 0, 1));
    copy_mix_mat_4_2_v(o[2], o[3], in[0], in[1], in[2], in[3], nbr_spl, make_level(g, 1, 0), make_level(g, 1, 1));
    return;
  }
  kn._copy_v(o[0], o[1], in[0], in[1], nbr_spl, make_level(g, 0, 0));
  kn._copy_v(o[2], o[3], in[0], in[1], nbr_spl, make_level(g, 1, 0));
}

void MixStage::copy_mix_mat_4_2_v(float* d1, float* d2, const float* s1, const float* s2, const float* s3,
                                  const float* s4, long n, const dsp::StereoLevel& m, const dsp::StereoLevel& k) {
  const __m128 ll = _mm_set1_ps(m.l_to_l);
  const __m128 lr = _mm_set1_ps(m.l_to_r);
  const __m128 rl = _mm_set1_ps(m.r_to_l);
  const __m128 rr = _mm_set1_ps(m.r_to_r);
  const __m128 kll = _mm_set1_ps(k.l_to_l);
  const __m128 klr = _mm_set1_ps(k.l_to_r);
  const __m128 krl = _mm_set1_ps(k.r_to_l);
  const __m128 krr = _mm_set1_ps(k.r_to_r);
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 a = _mm_loadu_ps(s1 + i);
    const __m128 b = _mm_loadu_ps(s2 + i);
    const __m128 c = _mm_loadu_ps(s3 + i);
    const __m128 d = _mm_loadu_ps(s4 + i);
    const __m128 t1 = _mm_add_ps(_mm_mul_ps(a, ll), _mm_mul_ps(b, rl));
    const __m128 t2 = _mm_add_ps(_mm_mul_ps(a, lr), _mm_mul_ps(b, rr));
    const __m128 u1 = _mm_add_ps(_mm_mul_ps(c, kll), _mm_mul_ps(d, krl));
    const __m128 u2 = _mm_add_ps(_mm_mul_ps(c, klr), _mm_mul_ps(d, krr));
    _mm_storeu_ps(d1 + i, _mm_add_ps(u1, t1));
    _mm_storeu_ps(d2 + i, _mm_add_ps(u2, t2));
  }
  // Takes the last n % 4 samples: for n = 10, the vector loop covers 0 to 7 and this one 8 and 9.
  // The sums keep the same order as above.
  for (; i < n; ++i) {
    const float t1 = (s1[i] * m.l_to_l) + (s2[i] * m.r_to_l);
    const float t2 = (s1[i] * m.l_to_r) + (s2[i] * m.r_to_r);
    const float u1 = (s3[i] * k.l_to_l) + (s4[i] * k.r_to_l);
    const float u2 = (s3[i] * k.l_to_r) + (s4[i] * k.r_to_r);
    d1[i] = u1 + t1;
    d2[i] = u2 + t2;
  }
}

void MixStage::activate_rms_detection(bool flag) {
  for (auto& vu : _vu_in_arr) {
    vu.activate_rms_detection(flag);
  }
}

float MixStage::get_rms_val_input(int bus) const {
  return (bus >= 0 && bus < NBR_BUSES) ? _vu_in_arr[bus].get_val() : 0.0f;
}

void MixStage::save_params() {
  // The steps are left as they were, so compute_params_steps() must run again before a ramp can
  // use the new start values.
  for (int k = 0; k < NBR_CELLS; ++k) {
    _prev_arr[k] = _target_arr[k];
  }
}

// Restarts the ramp without touching gains or steps, so _prev_arr and _step_arr must already
// describe the move to _target_arr.
void MixStage::init_morphing() {
  _ramp_pos = 0;
  _ramp_flag = true;
}
