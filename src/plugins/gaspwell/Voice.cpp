#include "gaspwell/Voice.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <new>
#include <type_traits>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "gaspwell/ComplexMath.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/FdbkFilterLanes.h"
#include "gaspwell/GainMixing.h"
#include "gaspwell/GaspwellParams.h"
#include "gaspwell/LoopPeriod.h"
#include "gaspwell/SynthCore.h"

namespace {

constexpr double LN2 = 0.6931471805599453;
constexpr double LN4 = 1.3862943611198906;
constexpr float FADE_TIME = 0.15f;

}  // namespace

Voice::Voice() {
  _pitch.set_inertia_time(0);
  _fade.set_inertia_time(FADE_TIME);
  _fade.jump(1.0f);
  for (Comb& c : _comb_arr) {
    c.set_min_freq(MIN_FREQ);
    c.update_buffer();
    c.set_feedback(0.9f);
    c.update_interpolator();
    FdbkFilter& f = c.use_fdbk_filter_1();
    const float flat[3] = {1, 1, 1};
    f.use<0>().set_s_eq(flat, flat);
    f.use<0>().set_freq(4000);
    f.use<0>().transform_s_to_z();
    f.use<1>().set_gain(1);
    f.use<1>().make_high_shelf();
    f.use<2>().set_analysis_time(0.03f);
    f.use<2>().set_level(0.75f);
    f.use<2>().set_threshold(0.5625f);
  }
}

inline void Voice::let_lanes_go() {
  if (_held_by != nullptr) release_lanes();
}

void Voice::end_steadiness() {
  _steady = false;
  if (_core_ptr != nullptr) _core_ptr->drop_plan();
}

SynthGroup& Voice::use_group() const { return _core_ptr->use_group(_group < 0 ? 0 : _group); }

void Voice::set_sample_freq(float fs) {
  unsteady();
  if (!(fs >= MIN_SAMPLE_FREQ && fs <= MAX_SAMPLE_FREQ)) return;
  let_lanes_go();
  _sample_freq = fs;
  _loop_freq_stale = true;
  _max_freq = 0.25f * fs;
  for (Comb& c : _comb_arr) {
    c.set_sample_freq(fs);
    c.update_buffer();
    c.update_interpolator();
    FdbkFilter& f = c.use_fdbk_filter_1();
    f.use<0>().set_sample_freq(fs);
    f.use<1>().set_sample_freq(fs);
    f.use<2>().set_sample_freq(fs);
  }
  _filt_upd_flag = true;
  if (_active) {
    update_pitch();
    update_filt_freq();
    _shape_upd_flag = true;
  }
}

void Voice::set_note_on(int group, int note, float pitch, float glide, float velo, bool /*flag*/) {
  unsteady();
  let_lanes_go();
  _group = group;
  _note = note;
  _pitch.set_inertia_time(glide);
  _active = true;
  _key_on = true;
  _fed_while_fading = false;
  const SynthGroup& grp = use_group();
  const bool latest_flag = grp.is_latest_note_on_voice_available();
  if (latest_flag) _pitch.jump(_core_ptr->use_voice(grp.get_latest_note_on_voice()).get_cur_base_pitch());
  if (glide == 0) {
    _pitch.jump(pitch);
  } else {
    _pitch.set_val(pitch);
  }
  if (_comb_mode != CombMode_CLASSIC) _velo_gain = velo * velo;
  _fade.jump(1.0f);
  update_pitch();
  update_filt_freq();
  update_filt_shape();
  validate_filt_update();
  update_loop_freq();
  if (!latest_flag) {
    for (Comb& c : _comb_arr) {
      c.set_freq(_loop_freq);
      c.set_feedback(_cur_fdbk);
      c.update_interpolator();
    }
  }
  if (_comb_mode == CombMode_MIDI_POLY) {
    for (Comb& c : _comb_arr) c.clear_buffers();
  }
}

void Voice::set_note_off(float /*velo*/) {
  unsteady();
  _key_on = false;
  _fade.set_val(0.0f);
}

void Voice::set_pitch_bend(float /*bend*/) {
  unsteady();
  if (_active) update_pitch();
}

void Voice::set_fdbk_amnt(float amnt) {
  unsteady();
  _fdbk_amnt = amnt;
  if (_active) update_fdbk();
}

void Voice::set_fdbk_polar(bool neg_flag) {
  unsteady();
  _neg_flag = neg_flag;
  _loop_freq_stale = true;
  if (_active) update_pitch();
}

void Voice::set_fdbk_filt_reso(float reso) {
  unsteady();
  _filt_reso = reso;
  _shape_upd_flag = true;
}

void Voice::set_fdbk_filt_amnt(float amnt) {
  unsteady();
  _filt_amnt = amnt;
  _shape_upd_flag = true;
}


void Voice::deactivate() {
  unsteady();
  _key_on = false;
  _fed_while_fading = false;
  _active = false;
  _group = -1;
  _note = -1;
}

// The exps of the pitch and of the feedback are rounded to floats at once: ModifierOct4's fast
// form gives the same floats (times_exp).
void Voice::update_pitch() {
  double f;
  if (_comb_mode == CombMode_MIDI_MONO || _comb_mode == CombMode_MIDI_POLY) {
    const float x = 12 * _octaves + (float(_pitch._cur) + use_group().get_pitch_bend()) - 69;
    f = ModifierOct4::times_exp(440, double(x) * (LN2 / 12));
  } else {
    f = ModifierOct4::times_exp(double(_comb_freq), double(_octaves) * LN2);
  }
  if (_neg_flag) f *= 2;
  // The delay lines hold one period of 20 Hz; a frequency that is not a number takes the
  // lowest one rather than an undefined delay.
  float ff = float(f);
  if (!(ff >= MIN_FREQ)) ff = MIN_FREQ;
  if (ff > _max_freq) ff = _max_freq;
  _cur_freq = ff;
  update_fdbk();
}

void Voice::update_fdbk() {
  const float a = _fdbk_amnt;
  float g = a;
  if (a > 0) {
    // The amount stands still while the pitch moves (an LFO on it, a glide): its logarithm is kept.
    if (!(a == _fdbk_log_of)) {
      _fdbk_log_of = a;
      _fdbk_log = std::log(a);
    }
    g = float(ModifierOct4::times_exp(1, double(_fdbk_log * 160 / _cur_freq)));
  }
  if (!(g <= 0.999f)) g = 0.999f;
  const double d = std::sqrt(1 - double(g) * double(g));
  _cur_in_gain = float(d + (1 - d) * 0.09375);
  _in_gain_v = _mm_set1_ps(_cur_in_gain);
  _cur_fdbk = _neg_flag ? -g : g;
  _loop_freq_stale = true;
}

void Voice::update_filt_shape() {
  let_lanes_go();
  _shape_upd_flag = false;
  const double r = _filt_reso;
  const double m = _filt_amnt;
  const double p = std::exp(r * r * LN4);
  const double s = 1 - m * m * m * m;
  double q = std::sqrt(std::sqrt(2 / (s * s + 1)) / p);
  if (q > 1) q = 1;
  const float b[3] = {float(q), float(q), float(q)};
  const float a_eq[3] = {1, float(1 / p), 1};
  _shelf_gain = float(s);
  for (Comb& c : _comb_arr) {
    FdbkFilter& f = c.use_fdbk_filter_1();
    f.use<0>().set_s_eq(b, a_eq);
    f.use<1>().set_gain(_shelf_gain);
  }
  _filt_upd_flag = true;
}

void Voice::validate_filt_update() {
  let_lanes_go();
  _loop_freq_stale = true;
  _filt_upd_flag = false;
  // Every setting goes to the filters of both combs alike: the first's coefficients are worked
  // out, the second takes them (its memories stay).
  FdbkFilter& f0 = _comb_arr[0].use_fdbk_filter_1();
  // The shelf sits at the filter's frequency: it takes the filter's tan.
  f0.use<1>().make_high_shelf(f0.use<0>().transform_s_to_z_in_line());
  const dsp::OnePoleS& s0 = f0.use<1>().use_filter();
  for (int c = 1; c < MAX_CHN; ++c) {
    FdbkFilter& f = _comb_arr[c].use_fdbk_filter_1();
    std::copy_n(f0.use<0>().use_z_eq_b(), 3, f.use<0>().use_z_eq_b());
    std::copy_n(f0.use<0>().use_z_eq_a(), 3, f.use<0>().use_z_eq_a());
    dsp::OnePoleS& sh = f.use<1>().use_filter();
    std::copy_n(s0.use_s_eq_b(), 2, sh.use_s_eq_b());
    std::copy_n(s0.use_s_eq_a(), 2, sh.use_s_eq_a());
    std::copy_n(s0.use_z_eq_b(), 2, sh.use_z_eq_b());
    std::copy_n(s0.use_z_eq_a(), 2, sh.use_z_eq_a());
  }
}

inline bool Voice::same_bits(const LoopFreqInputs& a, const LoopFreqInputs& b) {
  const auto word4 = [](const LoopFreqInputs& x, int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(x._val.data() + 4 * i));
  };
  const __m128i eq = _mm_and_si128(_mm_cmpeq_epi32(word4(a, 0), word4(b, 0)),
                                   _mm_and_si128(_mm_cmpeq_epi32(word4(a, 1), word4(b, 1)),
                                                 _mm_cmpeq_epi32(word4(a, 2), word4(b, 2))));
  return _mm_movemask_epi8(eq) == 0xFFFF && a._neg_flag == b._neg_flag;
}

void Voice::update_loop_freq() {
  if (!_loop_freq_stale) return;
  _loop_freq_stale = false;
  FdbkFilter& f = _comb_arr[0].use_fdbk_filter_1();
  const float* bb = f.use<0>().use_z_eq_b();
  const float* ba = f.use<0>().use_z_eq_a();
  const float* sb = f.use<1>().use_filter().use_z_eq_b();
  const float* sa = f.use<1>().use_filter().use_z_eq_a();
  // The result is a function of these alone. A pitch or a filter that moved, as most
  // sub-blocks that get here find them, differs in the pitch or in the biquad's first
  // coefficient: the rest goes uncompared, each value stored where it is kept (the twelfth
  // word stays 0).
  if (!(_cur_freq == _loop_freq_inputs._val[0]) || !(bb[0] == _loop_freq_inputs._val[3])) {
    std::array<float, 12>& v = _loop_freq_inputs._val;
    v[0] = _cur_freq;
    v[1] = _sample_freq;
    v[2] = _cur_fdbk;
    v[3] = bb[0];
    v[4] = bb[1];
    v[5] = bb[2];
    v[6] = ba[1];
    v[7] = ba[2];
    v[8] = sb[0];
    v[9] = sb[1];
    v[10] = sa[1];
    _loop_freq_inputs._neg_flag = _neg_flag;
    _loop_freq_known = true;
    compute_loop_freq();
    return;
  }
  // Else the very same bits give the very same result, and values equal in another form (a
  // zero of the other sign) are found as before.
  const LoopFreqInputs in{{_cur_freq, _sample_freq, _cur_fdbk, bb[0], bb[1], bb[2], ba[1], ba[2], sb[0], sb[1], sa[1], 0.0f},
                          _neg_flag};
  if (_loop_freq_known && same_bits(in, _loop_freq_inputs)) return;
  if (in == _loop_freq_inputs) return;
  _loop_freq_inputs = in;
  _loop_freq_known = true;
  compute_loop_freq();
}

// Out of line, so that the usual sub-block, which finds the inputs as they were, pays for none
// of this one's set-up. The points of the circle (LoopPoints) are kept once the pitch, the rate
// and the polarity are found as they were at the call before: a filter that moves under a pitch
// that stands still finds them there, while a pitch that moves call after call stores none.
__attribute__((noinline)) void Voice::compute_loop_freq() {
  LoopPoints& pts = _loop_points;
  if (!pts.is_for(_cur_freq, _sample_freq, _neg_flag)) {
    pts.expect(_cur_freq, _sample_freq, _neg_flag);
    if (pts._moving_use == LoopPoints::MAKE_NEAR) {
      loop_freq_near();
    } else {
      loop_freq_from(pts._moving_use);
    }
  } else if (!pts._kept) {
    pts._kept = true;
    loop_freq_from(LoopPoints::MAKE_AND_KEEP);
  } else {
    loop_freq_from(LoopPoints::KEPT);
  }
}

// The responses' pitch, period, rate and feedback (the points' values are the caller's).
[[gnu::always_inline]] inline void Voice::start_responses(loop_period::Responses& r) const {
  // The pitch that rings: with negative polarity the line holds half a period of it.
  const double th =
      2 * 3.141592653589793 * (_neg_flag ? 0.5 : 1.0) * double(_cur_freq) / double(_sample_freq);
  r._th = th;
  r._dw = th * 1e-3;
  r._period = double(_sample_freq) / double(_cur_freq);
  r._sample_freq = double(_sample_freq);
  r._fdbk = double(std::fabs(_cur_fdbk));
}

// A pitch that moves (its points made and kept by none) takes points near the library's for
// the quick form, which bounds the difference; where it gives no answer the library's follow,
// and the next NEAR_REST such calls take the library's at once (LoopPoints::_moving_use). Out of
// line, so that neither road's registers weigh on the other.
__attribute__((noinline)) void Voice::loop_freq_near() {
  const FdbkFilter& f = _comb_arr[0].use_fdbk_filter_1();
  // (storage that sets nothing, as loop_freq_from's: every part is set before anything reads it)
  alignas(loop_period::Responses) unsigned char r_mem[sizeof(loop_period::Responses)];
  loop_period::Responses& r = *std::launder(reinterpret_cast<loop_period::Responses*>(r_mem));
  start_responses(r);
  std::complex<double> z1[3];
  std::complex<double> z2[3];
  if (loop_period::near_points(r._th, r._dw, z1, z2)) {
    const loop_period::Coefs c(f.use<0>().use_z_eq_b(), f.use<0>().use_z_eq_a(),
                               f.use<1>().use_filter().use_z_eq_b(), f.use<1>().use_filter().use_z_eq_a());
    c.fill(r, z1, z2);
    // Their bounds (near_poly_err) from the sums of the coefficients' sizes, two at a time.
    const __m128d abs_mask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const auto sizes = [&](__m128d x, __m128d y) { return _mm_and_pd(_mm_unpacklo_pd(x, y), abs_mask); };
    const __m128d factor = _mm_set1_pd(loop_period::NEAR_POLY);
    double poly_err[4];
    _mm_storeu_pd(poly_err, _mm_mul_pd(_mm_add_pd(_mm_add_pd(sizes(c._b0, c._one), sizes(c._b1, c._a1)),
                                                  sizes(c._b2, c._a2)),
                                       factor));
    _mm_storeu_pd(poly_err + 2, _mm_mul_pd(_mm_add_pd(sizes(c._s0, c._one), sizes(c._s1, c._t1)), factor));
    loop_period::PointErr pe;
    if (loop_period::near_errors(r, poly_err, pe) && loop_period::quick(r, _loop_freq, pe)) return;
  }
  _loop_points._moving_use = LoopPoints::MAKE;
  _loop_points._near_rest = LoopPoints::NEAR_REST;
  loop_freq_from(LoopPoints::MAKE_NEAR);
}

// One function for the uses of the library's points, whose tail (loop_period's forms) is worked
// out once (MAKE_NEAR: after the near points' try, made and neither kept nor counted).
__attribute__((noinline)) void Voice::loop_freq_from(int use) {
  const FdbkFilter& f = _comb_arr[0].use_fdbk_filter_1();
  LoopPoints& pts = _loop_points;
  // Storage that sets nothing (std::complex's constructor would zero every part): every part is
  // set below before anything reads it.
  alignas(loop_period::Responses) unsigned char r_mem[sizeof(loop_period::Responses)];
  loop_period::Responses& r = *std::launder(reinterpret_cast<loop_period::Responses*>(r_mem));
  start_responses(r);
  const auto coefs = [&]() __attribute__((always_inline)) {
    return loop_period::Coefs(f.use<0>().use_z_eq_b(), f.use<0>().use_z_eq_a(),
                              f.use<1>().use_filter().use_z_eq_b(), f.use<1>().use_filter().use_z_eq_a());
  };
  // The library's points, at th, th - dw and th + dw (radians per sample), or as kept.
  if (use == LoopPoints::KEPT) {
    coefs().fill(r, pts._z1, pts._z2);
  } else {
    std::complex<double> z1[3];
    std::complex<double> z2[3];
    const double w[3] = {r._th, r._th - r._dw, r._th + r._dw};
    for (int k = 0; k < 3; ++k) {
      z1[k] = complex_math::unit_phasor(-w[k]);
      z2[k] = complex_math::square_finite(z1[k]);
    }
    if (use == LoopPoints::MAKE_AND_KEEP) {
      std::copy_n(z1, 3, pts._z1);
      std::copy_n(z2, 3, pts._z2);
    } else if (use == LoopPoints::MAKE && --pts._near_rest == 0) {
      pts._moving_use = LoopPoints::MAKE_NEAR;  // the rest over
    }
    coefs().fill(r, z1, z2);
  }
  if (!loop_period::quick(r, _loop_freq)) _loop_freq = loop_period::general(r);
}

void Voice::process_block(float** dst, const float** src, long n) {
  float* work[MAX_CHN] = {_core_ptr->use_temp_buf(0), _core_ptr->use_temp_buf(1)};
  begin_block(work, src, n);
  run_combs(work, n);
  end_block(dst, work, n);
}

void Voice::move_settings(long n) {
  if (_pitch._step != 0) {
    _pitch.tick(n);
    update_pitch();
  }
  if (_shape_upd_flag) update_filt_shape();
  if (_filt_upd_flag) validate_filt_update();
  if (_loop_freq_stale) update_loop_freq();
}

void Voice::write_input(float* const work[MAX_CHN], const float* const src[MAX_CHN], long n) {
  if (is_fed()) {
    gain_mixing::with_gain(n, _prev_in_gain, _cur_in_gain, [&](const auto& g) {
      if (_nbr_chn == 2) {
        gain_mixing::copy_gain<2>(work, src, n, g);
      } else {
        gain_mixing::copy_gain<1>(work, src, n, g);
      }
    });
    vaccinate_buffers_against_denormals(work, _nbr_chn, n);
  } else {
    for (int c = 0; c < _nbr_chn; ++c) std::memcpy(work[c], _core_ptr->use_temp_buf(2), sizeof(float) * std::size_t(n));
  }
}

void Voice::load_self() {
  let_lanes_go();
  FdbkFilter* f[2] = {&_comb_arr[0].use_fdbk_filter_1(), &_comb_arr[1].use_fdbk_filter_1()};
  _held_self.load(f);
  Comb* comb[2] = {&_comb_arr[0], &_comb_arr[1]};
  _held_self_rings.load(comb);
  _held_spl = 0;
  _held_by = this;
}

void Voice::run_combs(float* const work[MAX_CHN], long n) {
  if (!_blk_glide_flag && _nbr_chn == 2 && _comb_arr[0].is_in_step_with(_comb_arr[1])) {
    // The voice's two filters stay in its own lanes from block to block.
    hold_self();
    Comb::process_block_lanes_held<FdbkFilterLanes<FdbkFilter, 2>, 2>(_held_self_rings, work, n, _held_self);
    _held_spl += n;
    return;
  }
  let_lanes_go();
  if (_blk_glide_flag) {
    if (_nbr_chn == 2) {
      // Both combs glide alike: each frame's taps once for the two.
      Comb::process_block_glide_2(_comb_arr[0], work[0], _comb_arr[1], work[1], n, _loop_freq, _cur_fdbk);
    } else {
      for (int c = 0; c < _nbr_chn; ++c) _comb_arr[c].process_block_glide(work[c], n, _loop_freq, _cur_fdbk);
    }
  } else {
    for (int c = 0; c < _nbr_chn; ++c) _comb_arr[c].process_block(work[c], n);
  }
}

namespace {

// A gain's frames one after the other, as gain_mixing::with_gain gives them: held where g_beg
// and g_end are equal (it adds -0, which changes no float), else accumulated frame to frame from
// g_beg by (g_end - g_beg) / n.
struct GainSteps {
  float _g;
  float _step;
  GainSteps(long n, float g_beg, float g_end) : _g(g_beg), _step(g_beg == g_end ? -0.0f : (g_end - g_beg) / float(n)) {}
  float next() {
    const float g = _g;
    _g += _step;
    return g;
  }
};

// A glide's frames from the source into the combs and from the combs to the output: the
// source times the input gain with the offsets against denormals on frames 0 and n / 2 (as
// write_input makes them), and the combs' outputs times the output gain added to dst (as
// mix_output adds them).
struct GlideThrough {
  const float* _s0;
  const float* _s1;
  float* _d0;
  float* _d1;
  long _mid;
  GainSteps _in;
  GainSteps _out;
  void take(long i, float& xa, float& xb) {
    const float g = _in.next();
    xa = g * _s0[i];
    xb = g * _s1[i];
    if (i == 0) {
      xa += DENORMAL_OFFSET_FIRST;
      xb += DENORMAL_OFFSET_FIRST;
    }
    if (i == _mid) {
      xa -= DENORMAL_OFFSET_MIDDLE;
      xb -= DENORMAL_OFFSET_MIDDLE;
    }
  }
  void give(long i, float ya, float yb) {
    const float g = _out.next();
    _d0[i] = g * ya + _d0[i];
    _d1[i] = g * yb + _d1[i];
  }
};

}  // namespace

bool Voice::run_alone_glide(const float* const src[MAX_CHN], float* const dst[MAX_CHN], long n) {
  if (!(_blk_glide_flag && _nbr_chn == 2 && is_fed() && Comb::glide_alike(_comb_arr[0], _comb_arr[1]))) return false;
  let_lanes_go();
  GlideThrough io{src[0],
                  src[1],
                  dst[0],
                  dst[1],
                  n / 2,
                  GainSteps(n, _prev_in_gain, _cur_in_gain),
                  GainSteps(n, _blk_a0 * _velo_gain, float(_fade._cur) * _velo_gain)};
  Comb::glide_2_alike(_comb_arr[0], _comb_arr[1], n, _loop_freq, _cur_fdbk, io);
  finish_block();
  return true;
}

void Voice::load_pair(Voice& a, Voice& b) {
  a.let_lanes_go();
  b.let_lanes_go();
  FdbkFilter* f[4] = {&a._comb_arr[0].use_fdbk_filter_1(), &a._comb_arr[1].use_fdbk_filter_1(),
                      &b._comb_arr[0].use_fdbk_filter_1(), &b._comb_arr[1].use_fdbk_filter_1()};
  a._held.load(f);
  Comb* comb[4] = {&a._comb_arr[0], &a._comb_arr[1], &b._comb_arr[0], &b._comb_arr[1]};
  a._held_rings.load(comb);
  a._held_partner = &b;
  a._held_spl = 0;
  a._held_by = &a;
  b._held_by = &a;
}

namespace {

// A voice's two input channels, four frames at a time (in(i)) or one (in1(i, c)): the source
// times the gain, as gain_mixing::copy_gain gives them, or the silence buffer.
template <class G>
struct FedInput {
  const G& _g;
  const float* _s0;
  const float* _s1;
  void in(long i, __m128& x0, __m128& x1) const {
    const __m128 g = _g.at(i);
    x0 = _mm_mul_ps(g, _mm_loadu_ps(_s0 + i));
    x1 = _mm_mul_ps(g, _mm_loadu_ps(_s1 + i));
  }
  float in1(long i, int c) const { return _g.at1(i) * (c == 0 ? _s0 : _s1)[i]; }
  // The offsets against denormals of a fed voice's input, on its two channels once written.
  static void vaccinate(float* x0, float* x1, long n) {
    vaccinate_buffer_against_denormals(x0, n);
    vaccinate_buffer_against_denormals(x1, n);
  }
};

struct SilentInput {
  const float* _s;
  void in(long i, __m128& x0, __m128& x1) const { x0 = x1 = _mm_loadu_ps(_s + i); }
  float in1(long i, int) const { return _s[i]; }
  static void vaccinate(float*, float*, long) {}  // silence takes none
};

// Two voices' inputs a and b into w[0], w[1] (a's channels) and w[2], w[3] (b's), each with its
// offsets against denormals once all four are written.
template <class A, class B>
inline void write_inputs(float* const w[4], long n, const A& a, const B& b) {
  float* const w0 = w[0];
  float* const w1 = w[1];
  float* const w2 = w[2];
  float* const w3 = w[3];
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 r0, r1, r2, r3;
    a.in(i, r0, r1);
    b.in(i, r2, r3);
    _mm_store_ps(w0 + i, r0);
    _mm_store_ps(w1 + i, r1);
    _mm_store_ps(w2 + i, r2);
    _mm_store_ps(w3 + i, r3);
  }
  for (; i < n; ++i) {
    w0[i] = a.in1(i, 0);
    w1[i] = a.in1(i, 1);
    w2[i] = b.in1(i, 0);
    w3[i] = b.in1(i, 1);
  }
  a.vaccinate(w0, w1, n);
  b.vaccinate(w2, w3, n);
}

// Two voices' outputs in w as write_inputs lays them, times their gains ga and gb, added to da
// and db (a's first), as gain_mixing::mix_gain adds them; SAME: da and db are the same
// buffers, whose frames are then read and written once.
template <bool SAME, class GA, class GB>
inline void mix_outputs(float* const da[2], float* const db[2], const float* const w[4], long n, const GA& ga,
                        const GB& gb) {
  float* const a0 = da[0];
  float* const a1 = da[1];
  float* const b0 = db[0];
  float* const b1 = db[1];
  const float* const w0 = w[0];
  const float* const w1 = w[1];
  const float* const w2 = w[2];
  const float* const w3 = w[3];
  const gain_mixing::SumOfProduct k{};
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 ga_v = ga.at(i);
    if constexpr (SAME) {
      const __m128 gb_v = gb.at(i);
      _mm_storeu_ps(a0 + i, k(gb_v, _mm_load_ps(w2 + i), k(ga_v, _mm_load_ps(w0 + i), _mm_loadu_ps(a0 + i))));
      _mm_storeu_ps(a1 + i, k(gb_v, _mm_load_ps(w3 + i), k(ga_v, _mm_load_ps(w1 + i), _mm_loadu_ps(a1 + i))));
      continue;
    }
    _mm_storeu_ps(a0 + i, k(ga_v, _mm_load_ps(w0 + i), _mm_loadu_ps(a0 + i)));
    _mm_storeu_ps(a1 + i, k(ga_v, _mm_load_ps(w1 + i), _mm_loadu_ps(a1 + i)));
    const __m128 gb_v = gb.at(i);
    _mm_storeu_ps(b0 + i, k(gb_v, _mm_load_ps(w2 + i), _mm_loadu_ps(b0 + i)));
    _mm_storeu_ps(b1 + i, k(gb_v, _mm_load_ps(w3 + i), _mm_loadu_ps(b1 + i)));
  }
  for (; i < n; ++i) {
    a0[i] = k(ga.at1(i), w0[i], a0[i]);
    a1[i] = k(ga.at1(i), w1[i], a1[i]);
    b0[i] = k(gb.at1(i), w2[i], b0[i]);
    b1[i] = k(gb.at1(i), w3[i], b1[i]);
  }
}

// A gain held over the block in every float: a copy of it, or, in a short block, which reads it a
// few times between stores that may change any vector, read where it lies (a copy there is a
// load and a store more, kept on the stack).
template <bool BY_REF>
struct HeldGain;
template <>
struct HeldGain<false> {
  __m128 _v;
  [[gnu::always_inline]] __m128 get() const { return _v; }
};
template <>
struct HeldGain<true> {
  const __m128* _p;
  [[gnu::always_inline]] __m128 get() const { return *_p; }
};
template <bool BY_REF>
[[gnu::always_inline]] inline HeldGain<BY_REF> held_gain(const __m128& g) {
  if constexpr (BY_REF) {
    return {&g};
  } else {
    return {g};
  }
}

// The outputs of V voices' combs (1 or 2) as the lanes give them (the first's channels in
// lanes 0 and 1, the second's in 2 and 3) added to the one pair of buffers they share at gains
// held over the block, as mix_gain and mix_outputs<true> add them from the work buffers: the
// first's, then the second's.
template <int V, bool BY_REF = false>
struct MixSameHeld {
  float* _d0;
  float* _d1;
  HeldGain<BY_REF> _g[V];
  [[gnu::always_inline]] void put_4(long i, const __m128 v[2 * V]) const {
    const gain_mixing::SumOfProduct k{};
    __m128 y0 = _mm_loadu_ps(_d0 + i);
    __m128 y1 = _mm_loadu_ps(_d1 + i);
    for (int u = 0; u < V; ++u) {
      y0 = k(_g[u].get(), v[2 * u], y0);
      y1 = k(_g[u].get(), v[2 * u + 1], y1);
    }
    _mm_storeu_ps(_d0 + i, y0);
    _mm_storeu_ps(_d1 + i, y1);
  }
  [[gnu::always_inline]] void put_1(long i, __m128 y) const {
    const gain_mixing::SumOfProduct k{};
    const auto at = [&](int c) { return _mm_cvtss_f32(Voice::Comb::lane(y, c)); };
    float y0 = _d0[i];
    float y1 = _d1[i];
    for (int u = 0; u < V; ++u) {
      y0 = k(_mm_cvtss_f32(_g[u].get()), at(2 * u), y0);
      y1 = k(_mm_cvtss_f32(_g[u].get()), at(2 * u + 1), y1);
    }
    _d0[i] = y0;
    _d1[i] = y1;
  }
};

// The inputs of V fed voices (1 or 2) from one source at gains held over the block, as
// write_input and write_inputs make them with FedInput, with their offsets against denormals
// (the first's channels in lanes 0 and 1, the second's in 2 and 3), made as the comb lanes take
// them rather than written out and read back. The offsets go where
// vaccinate_buffer_against_denormals puts them, on frames 0 and n / 2, after the products; the
// other floats of those vectors take -0 and 0, which change no float.
// A short block's two offsets as one float a frame, added to the products four frames a load:
// the first's on frame 0, the middle's negated on frame n / 2 (x + -m is x - m) and -0, which
// changes no float, on the others; row n for a block of n frames, made once for every short
// length and read by all the pairs that take it (n of 4 or more, whose frame n / 2 is not frame
// 0).
struct ShortOffsets {
  static constexpr long LEN = Voice::Comb::SHORT_LANES;
  static constexpr long ROWS = Voice::Comb::SHORT_LANES_4;
  alignas(16) float _v[ROWS][LEN];
  constexpr ShortOffsets() : _v{} {
    for (long n = 0; n < ROWS; ++n) {
      for (float& v : _v[n]) v = -0.0f;
      _v[n][0] = DENORMAL_OFFSET_FIRST;
      _v[n][n >> 1] = -DENORMAL_OFFSET_MIDDLE;
    }
  }
  // Row n: n's for a short block of four lanes (n below ROWS).
  const float* row(long n) const { return _v[n]; }
};
constexpr ShortOffsets SHORT_OFFSETS{};

template <int V, bool BY_REF = false, bool TABLE = false>
struct FedHeld {
  // The comb lanes' short blocks take frames 0 to 3, where the first offset goes, apart.
  static constexpr bool FIRST_GROUP_APART = !TABLE;
  const float* _s0;  // the source, channel by channel
  const float* _s1;
  HeldGain<BY_REF> _g[V];
  long _half;  // n / 2, as n >> 1 (n >= 0: no rounding towards 0 to make)
  const float* _off = nullptr;  // with TABLE, a row of SHORT_OFFSETS
  [[gnu::always_inline]] void in_4(long i, __m128 x[2 * V]) const {
    const __m128 s0 = _mm_loadu_ps(_s0 + i);
    const __m128 s1 = _mm_loadu_ps(_s1 + i);
    for (int u = 0; u < V; ++u) {
      x[2 * u] = _mm_mul_ps(_g[u].get(), s0);
      x[2 * u + 1] = _mm_mul_ps(_g[u].get(), s1);
    }
    if constexpr (TABLE) {
      const __m128 v = _mm_loadu_ps(_off + i);
      for (int k = 0; k < 2 * V; ++k) x[k] = _mm_add_ps(x[k], v);
      return;
    }
    if (i == 0) {
      const __m128 v = _mm_setr_ps(DENORMAL_OFFSET_FIRST, -0.0f, -0.0f, -0.0f);
      for (int k = 0; k < 2 * V; ++k) x[k] = _mm_add_ps(x[k], v);
    }
    if (_half >= i && _half < i + 4) {
      alignas(16) static constexpr float one_hot[7] = {0, 0, 0, DENORMAL_OFFSET_MIDDLE, 0, 0, 0};
      const __m128 v = _mm_loadu_ps(one_hot + 3 - (_half - i));
      for (int k = 0; k < 2 * V; ++k) x[k] = _mm_sub_ps(x[k], v);
    }
  }
  // Lanes past the voices' take 0 and the offsets, and go nowhere.
  [[gnu::always_inline]] __m128 in_1(long i) const {
    const __m128 s2 = _mm_unpacklo_ps(_mm_load_ss(_s0 + i), _mm_load_ss(_s1 + i));
    __m128 x;
    if constexpr (V == 2) {
      x = _mm_mul_ps(_mm_movelh_ps(_g[0].get(), _g[1].get()), _mm_movelh_ps(s2, s2));
    } else {
      x = _mm_mul_ps(_g[0].get(), s2);
    }
    if (i == 0) x = _mm_add_ps(x, _mm_set1_ps(DENORMAL_OFFSET_FIRST));
    if (i == _half) x = _mm_sub_ps(x, _mm_set1_ps(DENORMAL_OFFSET_MIDDLE));
    return x;
  }
};

// f(std::true_type{}) for a short block of N comb lanes, which run in place (Comb::short_lanes),
// else f(std::false_type{}): the gains it holds read where they lie, or copied.
template <int N, class F>
[[gnu::always_inline]] inline void split_held(long n, F f) {
  if (n < Voice::Comb::short_lanes(N)) {
    f(std::true_type{});
  } else {
    f(std::false_type{});
  }
}

}  // namespace

void Voice::run_alone_held(const float* const src[MAX_CHN], float* const dst[MAX_CHN], const __m128& g0, long n) {
  // The short block's input and output made under its own test, in registers: the longer
  // block's go by reference.
  split_held<2>(n, [&](auto by_ref) __attribute__((always_inline)) {
    constexpr bool R = decltype(by_ref)::value;
    const FedHeld<1, R> in{src[0], src[1], {held_gain<R>(_in_gain_v)}, n >> 1};
    const MixSameHeld<1, R> out{dst[0], dst[1], {held_gain<R>(g0)}};
    Comb::process_block_lanes_held_from<FdbkFilterLanes<FdbkFilter, 2>, 2>(_held_self_rings, in, n, _held_self, out);
  });
  _held_spl += n;
}

[[gnu::always_inline]] inline void Voice::usual_pair(Voice& a, Voice& b, const float* s0, const float* s1, float* d0,
                                                    float* d1, const __m128& ga, const __m128& gb, long n) {
  hold_pair(a, b);
  held_pair(a, b, s0, s1, d0, d1, ga, gb, n);
}

[[gnu::always_inline]] inline void Voice::held_pair(Voice& a, Voice& b, const float* s0, const float* s1, float* d0,
                                                   float* d1, const __m128& ga, const __m128& gb, long n) {
  a._held_spl += n;
  // As in run_alone_held, the short block's input and output made under its own test.
  split_held<4>(n, [&](auto by_ref) __attribute__((always_inline)) {
    constexpr bool R = decltype(by_ref)::value;
    const FedHeld<2, R> in{s0, s1, {held_gain<R>(a._in_gain_v), held_gain<R>(b._in_gain_v)}, n >> 1};
    const MixSameHeld<2, R> out{d0, d1, {held_gain<R>(ga), held_gain<R>(gb)}};
    Comb::process_block_lanes_held_from<FdbkFilterLanes<FdbkFilter, 4>, 4>(a._held_rings, in, n, a._held, out);
  });
}

// Out of line: the comb lanes' loop is set in line here and in run_steady_pairs alone.
__attribute__((noinline)) void Voice::run_usual_pair(Voice& a, Voice& b, const float* const src[MAX_CHN],
                                                        float* const dst[MAX_CHN], float ga0, float gb0, long n) {
  const __m128 ga = _mm_set1_ps(ga0);
  const __m128 gb = _mm_set1_ps(gb0);
  usual_pair(a, b, src[0], src[1], dst[0], dst[1], ga, gb, n);
  a.finish_steady_block();
  b.finish_steady_block();
}

__attribute__((noinline)) void Voice::run_steady_pairs(Voice* const plan[], int len, const float* const src[MAX_CHN],
                                                          float* const dst[MAX_CHN], long n) {
  // Read once: the loop's stores to the lines and buffers could otherwise be taken to change them.
  const float* const s0 = src[0];
  const float* const s1 = src[1];
  float* const d0 = dst[0];
  float* const d1 = dst[1];
  // The short and the longer block tested once for all the pairs (held_pair's test then known);
  // a short block's offsets read from one row for them all.
  split_held<4>(n, [&](auto by_ref) __attribute__((always_inline)) {
    constexpr bool R = decltype(by_ref)::value;
    if constexpr (R) {
      const float* const off = SHORT_OFFSETS.row(n);
      // The pairs as sets of the comb lanes: the usual block of each, its input and output
      // made as held_pair makes them.
      struct Io {
        const float* _s0;
        const float* _s1;
        float* _d0;
        float* _d1;
        const float* _off;
        long _half;
      };
      struct Pair {
        Voice& _a;
        Voice& _b;
        const Io _p;
        Comb::HeldRings<4>& rings() const { return _a._held_rings; }
        FdbkFilterLanes<FdbkFilter, 4>& lanes() const { return _a._held; }
        [[gnu::always_inline]] void in_4(long i, __m128 x[4]) const {
          const FedHeld<2, true, true> in{_p._s0, _p._s1, {held_gain<true>(_a._in_gain_v), held_gain<true>(_b._in_gain_v)},
                                          _p._half, _p._off};
          in.in_4(i, x);
        }
        [[gnu::always_inline]] void put_4(long i, const __m128 v[4]) const {
          const MixSameHeld<2, true> out{_p._d0, _p._d1,
                                         {held_gain<true>(_a._steady_gain_v), held_gain<true>(_b._steady_gain_v)}};
          out.put_4(i, v);
        }
      };
      // The pairs one after another, each adding its output after the one before's. A far pair's
      // block leaves _held_spl as it was: the lanes' steps since they were loaded are then as
      // many as it holds give or take a multiple of four, their parity, which is all that their
      // store reads, as it was.
      struct Pairs {
        Voice* const* _plan;
        const Io _io;
        [[gnu::always_inline]] Pair at(long k) const { return {*_plan[2 * k], *_plan[2 * k + 1], _io}; }
      };
      const Io io{s0, s1, d0, d1, off, n >> 1};
      const Pairs pairs{plan, io};
      const long nbr_pairs = len >> 1;
      for (long q = 0; q < nbr_pairs; ++q) {
        // The pairs that go straight through at once, and the first that does not as its
        // usual block.
        q = Comb::process_sets_far<FdbkFilterLanes<FdbkFilter, 4>, 4>(pairs, q, nbr_pairs, n);
        if (q == nbr_pairs) break;
        Voice& a = *plan[2 * q];
        Voice& b = *plan[2 * q + 1];
        // The output gains as run_pair made them (the fade stands still); nothing reads the
        // voices' _blk_a0 before their next begin_settings. The pair's filters and rings are in
        // a's lanes as that block's run_pair left them: all that lets lanes go (a note, a rate, a
        // filter setting, a clear, another pair's or voice's loading) ends a voice's steadiness
        // first or comes from a block that runs outside the plan, which makes the plan anew.
        a._held_spl += n;
        const FedHeld<2, true, true> in{s0, s1, {held_gain<true>(a._in_gain_v), held_gain<true>(b._in_gain_v)},
                                        n >> 1, off};
        const MixSameHeld<2, true> out{d0, d1, {held_gain<true>(a._steady_gain_v), held_gain<true>(b._steady_gain_v)}};
        Comb::process_block_lanes_held_from<FdbkFilterLanes<FdbkFilter, 4>, 4>(a._held_rings, in, n, a._held, out);
      }
    } else {
      for (int k = 0; k < len; k += 2) {
        Voice& a = *plan[k];
        Voice& b = *plan[k + 1];
        held_pair(a, b, s0, s1, d0, d1, a._steady_gain_v, b._steady_gain_v, n);
      }
    }
  });
}

bool Voice::run_pair(Voice& a, const float* const src_a[MAX_CHN], float* const dst_a[MAX_CHN], Voice& b,
                     const float* const src_b[MAX_CHN], float* const dst_b[MAX_CHN], float* const work[4], long n) {
  // The output, each voice's at its velocity and fade.
  const float ga0 = a._blk_a0 * a._velo_gain;
  const float gb0 = b._blk_a0 * b._velo_gain;
  if (dst_a[0] == dst_b[0] && dst_a[1] == dst_b[1] && src_a[0] == src_b[0] && src_a[1] == src_b[1] && a.is_fed() &&
      b.is_fed() &&
      a._prev_in_gain == a._cur_in_gain && b._prev_in_gain == b._cur_in_gain &&
      ga0 == float(a._fade._cur) * a._velo_gain && gb0 == float(b._fade._cur) * b._velo_gain) {
    // The usual block: the combs take their inputs as they are made and give their outputs
    // straight into the buffers.
    a._steady_gain_v = _mm_set1_ps(float(a._fade._cur) * a._velo_gain);
    b._steady_gain_v = _mm_set1_ps(float(b._fade._cur) * b._velo_gain);
    run_usual_pair(a, b, src_a, dst_a, ga0, gb0, n);
    return true;
  }
  run_pair_written(a, src_a, dst_a, b, src_b, dst_b, work, n);
  return false;
}


__attribute__((noinline)) void Voice::run_pair_written(Voice& a, const float* const src_a[MAX_CHN],
                                                       float* const dst_a[MAX_CHN], Voice& b,
                                                       const float* const src_b[MAX_CHN],
                                                       float* const dst_b[MAX_CHN], float* const work[4], long n) {
  const float* silence = a._core_ptr->use_temp_buf(2);
  const bool fed[2] = {a.is_fed(), b.is_fed()};
  const float ga0 = a._blk_a0 * a._velo_gain;
  const float ga1 = float(a._fade._cur) * a._velo_gain;
  const float gb0 = b._blk_a0 * b._velo_gain;
  const float gb1 = float(b._fade._cur) * b._velo_gain;
  const bool same = (dst_a[0] == dst_b[0] && dst_a[1] == dst_b[1]);
  // The input: each voice's as write_input gives it, with its offsets against denormals.
  const auto with_input = [&](const Voice& v, bool v_fed, const float* const src[MAX_CHN], auto f) {
    if (v_fed) {
      gain_mixing::with_gain(n, v._prev_in_gain, v._cur_in_gain,
                             [&](const auto& g) { f(FedInput<std::decay_t<decltype(g)>>{g, src[0], src[1]}); });
    } else {
      f(SilentInput{silence});
    }
  };
  with_input(a, fed[0], src_a, [&](const auto& in_a) {
    with_input(b, fed[1], src_b, [&](const auto& in_b) { write_inputs(work, n, in_a, in_b); });
  });
  hold_pair(a, b);
  a._held_spl += n;
  if (same && ga0 == ga1 && gb0 == gb1) {
    // The combs' outputs go straight into the buffers.
    const __m128 ga = _mm_set1_ps(ga0);
    const __m128 gb = _mm_set1_ps(gb0);
    const MixSameHeld<2> out{dst_a[0], dst_a[1], {held_gain<false>(ga), held_gain<false>(gb)}};
    Comb::process_block_lanes_held<FdbkFilterLanes<FdbkFilter, 4>, 4>(a._held_rings, work, n, a._held, out);
    a.finish_block();
    b.finish_block();
    return;
  }
  Comb::process_block_lanes_held<FdbkFilterLanes<FdbkFilter, 4>, 4>(a._held_rings, work, n, a._held);
  gain_mixing::with_gain(n, ga0, ga1, [&](const auto& ga) {
    gain_mixing::with_gain(n, gb0, gb1, [&](const auto& gb) {
      if (same) {
        mix_outputs<true>(dst_a, dst_b, work, n, ga, gb);
      } else {
        mix_outputs<false>(dst_a, dst_b, work, n, ga, gb);
      }
    });
  });
  a.finish_block();
  b.finish_block();
}

void Voice::release_lanes() {
  if (_held_by == nullptr) return;
  Voice& a = *_held_by;
  if (a._held_partner == nullptr) {
    FdbkFilter* f[2] = {&a._comb_arr[0].use_fdbk_filter_1(), &a._comb_arr[1].use_fdbk_filter_1()};
    a._held_self.store(f, a._held_spl);
    Comb* comb[2] = {&a._comb_arr[0], &a._comb_arr[1]};
    a._held_self_rings.store(comb);
    a._held_by = nullptr;
    return;
  }
  Voice& b = *a._held_partner;
  FdbkFilter* f[4] = {&a._comb_arr[0].use_fdbk_filter_1(), &a._comb_arr[1].use_fdbk_filter_1(),
                      &b._comb_arr[0].use_fdbk_filter_1(), &b._comb_arr[1].use_fdbk_filter_1()};
  a._held.store(f, a._held_spl);
  Comb* comb[4] = {&a._comb_arr[0], &a._comb_arr[1], &b._comb_arr[0], &b._comb_arr[1]};
  a._held_rings.store(comb);
  a._held_partner = nullptr;
  a._held_by = nullptr;
  b._held_by = nullptr;
}

void Voice::mix_output(float* const dst[MAX_CHN], float* const work[MAX_CHN], long n) {
  const float a0 = _blk_a0;
  const float a1 = float(_fade._cur);
  gain_mixing::with_gain(n, a0 * _velo_gain, a1 * _velo_gain, [&](const auto& g) {
    if (_nbr_chn == 2) {
      gain_mixing::mix_gain<2>(dst, work, n, g);
    } else {
      gain_mixing::mix_gain<1>(dst, work, n, g);
    }
  });
}

