#include "grindace/DistoInputModule.h"

#include <algorithm>
#include <cmath>

#include "grindace/DenormalOffsets.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

constexpr float analysis_time = 0.05f;

// The gains of the mixing kernels' ramps over a block (BasicMixingSse, scale_1_vlrauto) in the
// same operations, for both channels at once (lanes 0 and 1 of beg and end): where the ends
// compare equal, the constant (its lanes and value step by -0, which leaves every number as it
// is); otherwise beg + s k on four lanes, s = (end - beg) / n, each group's lanes the last ones
// plus 4 s, and the frames after the groups from the value due at the first of them, with a step
// of their own to the end.
class RampGains2 {
public:
  // n: the block's length, as a float (one conversion for the channels' ramps).
  RampGains2(__m128 beg, __m128 end, float n) : _beg(beg), _end(end) {
    const __m128 minus_0 = _mm_set1_ps(-0.0f);
    _cst = _mm_cmpeq_ps(beg, end);
    // The constant's step is -0: beg + -0 k is beg.
    const __m128 step =
        _mm_or_ps(_mm_andnot_ps(_cst, _mm_div_ps(_mm_sub_ps(end, beg), _mm_set1_ps(n))), _mm_and_ps(_cst, minus_0));
    const __m128 k = _mm_setr_ps(0, 1, 2, 3);
    const __m128 s_1 = _mm_shuffle_ps(step, step, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 s_2 = _mm_shuffle_ps(step, step, _MM_SHUFFLE(1, 1, 1, 1));
    _lane_1 = _mm_add_ps(_mm_shuffle_ps(beg, beg, _MM_SHUFFLE(0, 0, 0, 0)), _mm_mul_ps(s_1, k));
    _lane_2 = _mm_add_ps(_mm_shuffle_ps(beg, beg, _MM_SHUFFLE(1, 1, 1, 1)), _mm_mul_ps(s_2, k));
    _step_4_1 = _mm_mul_ps(s_1, _mm_set1_ps(4));
    _step_4_2 = _mm_mul_ps(s_2, _mm_set1_ps(4));
  }
  __m128 next_4_1() {
    const __m128 g = _lane_1;
    _lane_1 = _mm_add_ps(_lane_1, _step_4_1);
    return g;
  }
  __m128 next_4_2() {
    const __m128 g = _lane_2;
    _lane_2 = _mm_add_ps(_lane_2, _step_4_2);
    return g;
  }
  void begin_rest(long nbr_rest, bool after_groups) {
    _cur = after_groups ? _mm_unpacklo_ps(_lane_1, _lane_2) : _beg;
    _step_rest = _mm_or_ps(_mm_andnot_ps(_cst, _mm_div_ps(_mm_sub_ps(_end, _cur), _mm_set1_ps(float(nbr_rest)))),
                           _mm_and_ps(_cst, _mm_set1_ps(-0.0f)));
  }
  // The next frame's gains, lanes 0 and 1.
  __m128 next_1() {
    const __m128 g = _cur;
    _cur = _mm_add_ps(_cur, _step_rest);
    return g;
  }

private:
  __m128 _lane_1;
  __m128 _lane_2;
  __m128 _step_4_1;
  __m128 _step_4_2;
  __m128 _beg;
  __m128 _end;
  __m128 _cst;
  __m128 _cur = _mm_setzero_ps();
  __m128 _step_rest = _mm_set1_ps(-0.0f);
};

// Both channels times their gains in place (scale_1_1_vlrauto's products), with nd the denormal
// offsets added to the products (without, -0 is added, which changes nothing).
[[gnu::always_inline]] inline void scale_gains_2(float* x_1, float* x_2, long nbr_spl, RampGains2& g, bool nd) {
  using namespace grindace_nd;
  const __m128 none = _mm_set1_ps(-0.0f);
  const __m128 d = nd ? offset_lanes() : none;
  const long end_grp = nbr_spl & ~3L;
  // The end cuts a group only where the block is of whole groups (end < end_grp then), the last
  // one, which takes the offsets of its first pair; the groups before it take them all.
  const __m128 d_last = ((nbr_spl & 3) == 0) ? _mm_movelh_ps(d, none) : d;
  long i = 0;
  for (; i < end_grp; i += 4) {
    const __m128 o = (i + 4 < end_grp) ? d : d_last;
    _mm_storeu_ps(x_1 + i, _mm_add_ps(_mm_mul_ps(g.next_4_1(), _mm_loadu_ps(x_1 + i)), o));
    _mm_storeu_ps(x_2 + i, _mm_add_ps(_mm_mul_ps(g.next_4_2(), _mm_loadu_ps(x_2 + i)), o));
  }
  if (end_grp < nbr_spl) {
    g.begin_rest(nbr_spl - end_grp, end_grp > 0);
    const long end = nd ? offset_end(nbr_spl) : 0;
    for (i = end_grp; i < nbr_spl; ++i) {
      const __m128 g_12 = g.next_1();
      const float y_1 = _mm_cvtss_f32(g_12) * x_1[i];
      const float y_2 = _mm_cvtss_f32(_mm_shuffle_ps(g_12, g_12, _MM_SHUFFLE(1, 1, 1, 1))) * x_2[i];
      x_1[i] = offset_one(y_1, i, end);
      x_2[i] = offset_one(y_2, i, end);
    }
  }
}

}  // namespace

DistoInputModule::MonoDspTools::MonoDspTools() {
  _det_in.set_analysis_time(analysis_time);
  _det_out.set_analysis_time(analysis_time);
}

int DistoInputModule::init() {
  // New processors: the pre-gain goes to them at the next tick, at once.
  _running = false;
  _glide_steps_left = 0;
  _pre_gain_changed = true;
  for (Resampler4x& r : _rspl_arr) r.init();
  int ret = zolt::util::SingletonBase<DistoFactory>::use_instance().create_input_disto(_disto_arr);
  for (int chn = 0; chn < 2; ++chn) {
    _shaper_arr[chn] = dynamic_cast<const Shaper*>(_disto_arr[chn].get());
    if (_shaper_arr[chn] == nullptr && ret == 0) ret = -1;
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_additional_parameter(0.5f);
      _disto_arr[chn]->update();
    }
  }
  take_law_terms();
  return ret;
}

void DistoInputModule::take_law_terms() {
  for (int chn = 0; chn < 2; ++chn) {
    if (_shaper_arr[chn] != nullptr) _shaper_arr[chn]->law_terms(_law_terms[chn][0], _law_terms[chn][1]);
  }
}

void DistoInputModule::restore() {
  for (int chn = 0; chn < 2; ++chn) {
    _shaper_arr[chn] = nullptr;
    _disto_arr[chn] = basic::SharedPtr<DistoDspInterface>();
  }
}

void DistoInputModule::notify_oversampling(bool flag) {
  if (flag == _ovrspl) return;
  _ovrspl = flag;
  for (Resampler4x& r : _rspl_arr) r.clear_buffers();
  set_sample_freq(_base_freq);
}

void DistoInputModule::set_sample_freq(float base_fs) {
  _base_freq = base_fs;
  const float fs = _ovrspl ? 4 * base_fs : base_fs;
  _sample_freq = fs;
  settle_detectors();
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_sample_freq(fs);
      _disto_arr[chn]->update();
    }
    _tools_arr[chn]._det_in.set_sample_freq(fs);
    _tools_arr[chn]._det_out.set_sample_freq(fs);
  }
}

void DistoInputModule::set_pre_gain(float g) {
  _pre_gain = g;
  _pre_gain_changed = true;
}

void DistoInputModule::tick_changes() {
  _pre_gain_changed = false;
  if (!_running || !(_applied_pre_gain > 0) || !(_pre_gain > 0)) {
    _glide_steps_left = 0;
    apply_pre_gain(_pre_gain);
    return;
  }
  const int nbr_steps = std::max(1, int(std::lround(GLIDE_TIME * _sample_freq / float(GLIDE_STEP))));
  _glide_mul = float(std::pow(double(_pre_gain) / double(_applied_pre_gain), 1.0 / nbr_steps));
  _glide_steps_left = nbr_steps;
}

void DistoInputModule::apply_pre_gain(float g) {
  _applied_pre_gain = g;
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_pre_gain(g);
      _disto_arr[chn]->update();
    }
  }
  take_law_terms();
}

namespace {

// The energy of the shaper's output for the samples at pre-gain g (the processor keeps g).
double shaped_energy(const float* data_ptr, long nbr_spl, DistoDspInterface& disto, float g) {
  float buf[DistoInputModule::GLIDE_STEP];
  std::copy(data_ptr, data_ptr + nbr_spl, buf);
  disto.set_pre_gain(g);
  disto.update();
  disto.process_block(buf, nbr_spl);
  double e = 0;
  for (long i = 0; i < nbr_spl; ++i) e += double(buf[i]) * double(buf[i]);
  return e;
}

}  // namespace

void DistoInputModule::step_glide(float* const data_ptr_arr[], int nbr_chn, long nbr_spl) {
  const float g_old = _applied_pre_gain;
  --_glide_steps_left;
  const float g_new = (_glide_steps_left == 0) ? _pre_gain : g_old * _glide_mul;
  settle_detectors();
  for (int chn = 0; chn < nbr_chn; ++chn) {
    DistoDspInterface& disto = *_disto_arr[chn];
    const double e_old = shaped_energy(data_ptr_arr[chn], nbr_spl, disto, g_old);
    const double e_new = shaped_energy(data_ptr_arr[chn], nbr_spl, disto, g_new);
    // Silence tells nothing of the curve: small signals see it as a line of slope g.
    constexpr double tiny = 1e-18;
    const double ratio = (e_old > tiny && e_new > tiny) ? std::sqrt(e_new / e_old) : double(g_new) / double(g_old);
    MonoDspTools& tools = _tools_arr[chn];
    tools._det_out.scale_history(ratio);
    _cur_gain[chn] = float(double(_cur_gain[chn]) / ratio);
  }
  apply_pre_gain(g_new);
}

template <class F>
void DistoInputModule::process_gliding(long nbr_spl, F distort) {
  long pos = 0;
  while (pos < nbr_spl && _glide_steps_left > 0) {
    const long len = std::min(GLIDE_STEP, nbr_spl - pos);
    distort(pos, len, true);
    pos += len;
  }
  if (pos < nbr_spl) {
    distort(pos, nbr_spl - pos, false);
  }
  _running = true;
}

void DistoInputModule::clear_buffers() {
  if (_glide_steps_left > 0) {
    _glide_steps_left = 0;
    apply_pre_gain(_pre_gain);
  }
  _running = false;
  settle_detectors();
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->clear_buffers();
    }
    MonoDspTools& tools = _tools_arr[chn];
    _cur_gain[chn] = 0;
    tools._det_in.clear_buffers();
    tools._det_out.clear_buffers();
    _rspl_arr[chn].clear_buffers();
  }
}

void DistoInputModule::process_block_mono(float* data_ptr, long nbr_spl) {
  settle_detectors();
  if (!_ovrspl) {
    process_mono_at_rate(data_ptr, nbr_spl);
    return;
  }
  for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
    const long n = std::min(CHUNK, nbr_spl - pos);
    _rspl_arr[0].upsample(_buf_4x[0], data_ptr + pos, n);
    process_mono_at_rate(_buf_4x[0], 4 * n);
    _rspl_arr[0].downsample(data_ptr + pos, _buf_4x[0], n);
  }
}

void DistoInputModule::process_block_stereo_other(float* l_ptr, float* r_ptr, long nbr_spl) {
  if (!_ovrspl) {
    process_stereo_at_rate(l_ptr, r_ptr, nbr_spl);
    return;
  }
  for (long pos = 0; pos < nbr_spl; pos += CHUNK) {
    const long n = std::min(CHUNK, nbr_spl - pos);
    _rspl_arr[0].upsample(_buf_4x[0], l_ptr + pos, n);
    _rspl_arr[1].upsample(_buf_4x[1], r_ptr + pos, n);
    process_stereo_at_rate(_buf_4x[0], _buf_4x[1], 4 * n);
    _rspl_arr[0].downsample(l_ptr + pos, _buf_4x[0], n);
    _rspl_arr[1].downsample(r_ptr + pos, _buf_4x[1], n);
  }
}

void DistoInputModule::process_mono_at_rate(float* data_ptr, long nbr_spl) {
  process_gliding(nbr_spl, [&](long pos, long len, bool step) {
    float* const x[1] = {data_ptr + pos};
    if (step) step_glide(x, 1, len);
    distort_block(x[0], *_disto_arr[0], _tools_arr[0], _cur_gain[0], len);
  });
}

void DistoInputModule::process_stereo_at_rate(float* l_ptr, float* r_ptr, long nbr_spl) {
  process_gliding(nbr_spl, [&](long pos, long len, bool step) {
    float* const x[2] = {l_ptr + pos, r_ptr + pos};
    if (step) step_glide(x, 2, len);
    distort_block_stereo(x[0], x[1], len, false);
  });
}

void DistoInputModule::distort_block(float* data_ptr, DistoDspInterface& disto, MonoDspTools& tools, float& gain,
                                     long nbr_spl) {
  const float prev_gain = gain;
  const float rms_in = tools._det_in.analyse_block(data_ptr, nbr_spl);
  disto.process_block(data_ptr, nbr_spl);
  const float rms_out = tools._det_out.analyse_block(data_ptr, nbr_spl);
  gain = (std::fabs(rms_out) >= 1e-9f) ? rms_in / rms_out : 0.0f;
  zolt::dsp::BasicMixingAlign::scale_1_vlrauto(data_ptr, nbr_spl, prev_gain, gain);
}

// The shapers hold no memory: each group of four samples of both channels is shaped, and the
// four detectors (inputs L R, outputs L R) step on it before and after, in the one pass, the
// steps of RmsDetectorLanes::analyse_blocks_4 in its order. The last one to three samples are
// shaped from a padded copy, as the shaper's block form does.
void DistoInputModule::distort_block_stereo(float* x_l, float* x_r, long nbr_spl, bool nd) {
  if (!_det_held) {
    const dsp::RmsDetector* const det[4] = {&_tools_arr[0]._det_in, &_tools_arr[1]._det_in,
                                            &_tools_arr[0]._det_out, &_tools_arr[1]._det_out};
    _det_lanes[0].load(det, 2);
    _det_lanes[1].load(det + 2, 2);
    _det_held = true;
  }
  // The laws' terms where the module keeps them (no copies to set up: the loop reads each where
  // it is).
  const __m128(&terms)[2][2] = _law_terms;
  auto law_l = [&terms](__m128 x) __attribute__((always_inline)) {
    return Shaper::eval_law(x, terms[0][0], terms[0][1]);
  };
  auto law_r = [&terms](__m128 x) __attribute__((always_inline)) {
    return Shaper::eval_law(x, terms[1][0], terms[1][1]);
  };
  // The detectors' states in copies whose address the loop never gives away (kept in
  // registers), their coefficients read where the lanes keep them.
  const dsp::RmsDetectorLanes& lanes_in = _det_lanes[0];
  const dsp::RmsDetectorLanes& lanes_out = _det_lanes[1];
  dsp::RmsDetectorLanes::State det_in = lanes_in.get_state();
  dsp::RmsDetectorLanes::State det_out = lanes_out.get_state();
  // Four samples of a channel pair, interleaved by pairs and widened two at a time.
  auto step_4 = [](const dsp::RmsDetectorLanes& lanes, dsp::RmsDetectorLanes::State& st, __m128 a,
                   __m128 b) __attribute__((always_inline)) {
    const __m128 q01 = _mm_unpacklo_ps(a, b);
    const __m128 q23 = _mm_unpackhi_ps(a, b);
    lanes.step_on(st, _mm_cvtps_pd(q01));
    lanes.step_on(st, _mm_cvtps_pd(_mm_movehl_ps(q01, q01)));
    lanes.step_on(st, _mm_cvtps_pd(q23));
    lanes.step_on(st, _mm_cvtps_pd(_mm_movehl_ps(q23, q23)));
  };
  // The groups' end and the one to three samples past it from the block's length (nbr_spl > 0),
  // not from the loop's count.
  const long end_grp = nbr_spl & ~3L;
  long i = 0;
  for (; i < end_grp; i += 4) {
    const __m128 a = _mm_loadu_ps(x_l + i);
    const __m128 b = _mm_loadu_ps(x_r + i);
    const __m128 sa = law_l(a);
    const __m128 sb = law_r(b);
    _mm_storeu_ps(x_l + i, sa);
    _mm_storeu_ps(x_r + i, sb);
    step_4(lanes_in, det_in, a, b);
    step_4(lanes_out, det_out, sa, sb);
  }
  const long left = nbr_spl & 3L;
  i = end_grp;
  if (left > 0) {
    alignas(16) float a[4] = {0, 0, 0, 0};
    alignas(16) float b[4] = {0, 0, 0, 0};
    for (long k = 0; k < left && k < 4; ++k) {
      a[k] = x_l[i + k];
      b[k] = x_r[i + k];
    }
    alignas(16) float sa[4];
    alignas(16) float sb[4];
    _mm_store_ps(sa, law_l(_mm_load_ps(a)));
    _mm_store_ps(sb, law_r(_mm_load_ps(b)));
    for (long k = 0; k < left && k < 4; ++k) {
      lanes_in.step_on(det_in, _mm_setr_pd(double(a[k]), double(b[k])));
      lanes_out.step_on(det_out, _mm_setr_pd(double(sa[k]), double(sb[k])));
      x_l[i + k] = sa[k];
      x_r[i + k] = sb[k];
    }
  }
  _det_lanes[0].set_state(det_in);
  _det_lanes[1].set_state(det_out);
  // Both channels' gains at once, lanes L R (distort_block's: rms_in / rms_out, or 0 where
  // |rms_out| < 1e-9 or is not a number). rms_out is a square root, a number from -0 up or not a
  // number: |rms_out| >= 1e-9 just where rms_out >= 1e-9.
  const __m128 rms_in = _det_lanes[0].get_rms();
  const __m128 rms_out = _det_lanes[1].get_rms();
  const __m128 heard = _mm_cmpge_ps(rms_out, _mm_set1_ps(1e-9f));
  const __m128 gain = _mm_and_ps(heard, _mm_div_ps(rms_in, rms_out));
  __m64* const gain_pair = reinterpret_cast<__m64*>(_cur_gain);
  const __m128 prev = _mm_loadl_pi(_mm_setzero_ps(), gain_pair);
  _mm_storel_pi(gain_pair, gain);
  // Both channels' ramps in one loop, with the products of the mixing kernel's.
  RampGains2 g(prev, gain, float(nbr_spl));
  scale_gains_2(x_l, x_r, nbr_spl, g, nd);
}

void DistoInputModule::add_offsets_2(float* l_ptr, float* r_ptr, long nbr_spl) {
  using namespace grindace_nd;
  const long end = offset_end(nbr_spl);
  const __m128 d = offset_lanes();
  long i = 0;
  for (; i + 4 <= nbr_spl; i += 4) {
    _mm_storeu_ps(l_ptr + i, offset_group(_mm_loadu_ps(l_ptr + i), i, end, d));
    _mm_storeu_ps(r_ptr + i, offset_group(_mm_loadu_ps(r_ptr + i), i, end, d));
  }
  for (; i < nbr_spl; ++i) {
    l_ptr[i] = offset_one(l_ptr[i], i, end);
    r_ptr[i] = offset_one(r_ptr[i], i, end);
  }
}

void DistoInputModule::settle_detectors() {
  if (!_det_held) return;
  dsp::RmsDetector* const det[4] = {&_tools_arr[0]._det_in, &_tools_arr[1]._det_in, &_tools_arr[0]._det_out,
                                    &_tools_arr[1]._det_out};
  _det_lanes[0].store(det, 2);
  _det_lanes[1].store(det + 2, 2);
  _det_held = false;
}
