#include "grindace/BandDynamic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

#include "basic/SharedPtr.h"
#include "dsp/FastExp2.h"
#include "grindace/ParamBandDyn.h"
#include "grindace/ParamRegister.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

namespace {

constexpr float inertia_time = 0.1f;
constexpr float ln_2 = 0.6931471805599453f;
constexpr float ln_4 = 1.3862943611198906f;

// A follower's coefficients follow from its times and rate alone: a time it already holds (bit
// for bit) is not set again, which spares the coefficients' powers on every step of a ramp that
// moves none of its times.
void set_attack(dsp::EnvFollowerRms& env, float t) {
  if (std::bit_cast<std::uint32_t>(t) != std::bit_cast<std::uint32_t>(env.get_attack_time())) env.set_attack_time(t);
}
void set_release(dsp::EnvFollowerRms& env, float t) {
  if (std::bit_cast<std::uint32_t>(t) != std::bit_cast<std::uint32_t>(env.get_release_time())) env.set_release_time(t);
}

// The bands' buffer and level addresses copied one by one into locals (a copy of the arrays
// would go through the stack), where the stores into the buffers cannot reach them.
template <int N>
[[gnu::always_inline]] inline void copy_addresses(float* buf[N], float* x_ptr[N], float* const buf_arr[N],
                                                  float* const x_arr[N]) {
#pragma GCC unroll 8
  for (int c = 0; c < N; ++c) {
    buf[c] = buf_arr[c];
    x_ptr[c] = x_arr[c];
  }
}

}  // namespace

BandDynamic::BandDynamic() {
  _char_smooth.set_inertia_time(inertia_time);
  _int_smooth.set_inertia_time(inertia_time);
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  for (auto& tools : _tools_arr) {
    tools._env_dyn.set_hold_time(0);
    tools._env_lim.set_hold_time(0);
  }
}

void BandDynamic::notify(rezi::NotifierInterface& /*source*/) { raise(); }

int BandDynamic::init(rezi::PluginInternal& plugin, WorkBufArray& buf, int band) {
  _buf_ptr = &buf;
  for (LevelDetector* m : {&_meter_dyn, &_meter_lim}) {
    m->init(&buf);
    m->set_attack_time(0.01f);
    m->set_hold_time(0);
    m->set_release_time(0.01f);
  }
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  _char_ptr = add_param<ParamBandCharacter>(plugin, *this, 0.5, 0, band);
  _int_ptr = add_param<ParamBandIntensity>(plugin, *this, 0.0, 0, band);
  update_param();
  clear_buffers();
  return 0;
}

void BandDynamic::restore() {
  _buf_ptr = nullptr;
  _meter_dyn.restore();
  _meter_lim.restore();
}

void BandDynamic::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (auto& tools : _tools_arr) {
    tools._env_dyn.set_sample_freq(fs);
    tools._env_lim.set_sample_freq(fs);
  }
  _meter_dyn.set_sample_freq(fs);
  _meter_lim.set_sample_freq(fs);
  _char_smooth.set_sample_freq(fs);
  _int_smooth.set_sample_freq(fs);
  update_param();
}

void BandDynamic::notify_band_cutoff(float low, float high) {
  _low_edge = low;
  _high_edge = high;
  raise();
}

void BandDynamic::set_comp_link(bool flag) {
  _link = flag;
  raise();
}

void BandDynamic::tick_changes(long nbr_spl) {
  const bool changed = rezi::take_raised(_changed);
  if (changed && _char_ptr != nullptr) {
    _char_smooth.set_val(float(_char_ptr->get_val()));
    _int_smooth.set_val(float(_int_ptr->get_val()));
  }
  if (_char_smooth._step == 0 && _int_smooth._step == 0) {
    if (changed) {
      update_param();
    }
    return;
  }
  _char_smooth.tick(nbr_spl);
  _int_smooth.tick(nbr_spl);
  update_param();
}

void BandDynamic::update_param() {
  const float c = float(_char_smooth._cur);
  const float i = float(_int_smooth._cur);
  // The law and the release time follow Character and Intensity alone: a change of the band's
  // edges (a split glide) moves the shortest times only.
  const bool law_changed = !_law_set || std::bit_cast<std::uint32_t>(c) != std::bit_cast<std::uint32_t>(_char) ||
                           std::bit_cast<std::uint32_t>(i) != std::bit_cast<std::uint32_t>(_int);
  _char = c;
  _int = i;

  const float t_min = 2 / _high_edge;
  if (law_changed) _t_rel = 0.08f * std::exp(-std::fabs(2 * c - 1) * ln_4);
  for (auto& tools : _tools_arr) {
    set_attack(tools._env_dyn, std::max(t_min, 0.0005f));
    set_release(tools._env_dyn, std::max(t_min, _t_rel));
    set_attack(tools._env_lim, std::max(t_min, 0.0002f));
    set_release(tools._env_lim, std::max(t_min, 0.0002f));
  }
  _changed = false;
  if (!law_changed) return;
  _law_set = true;

  const float o = (c < 0.5f) ? std::exp2(8 * c - 4) : std::exp2(2 * c - 1);
  _slope_above = (o >= 1) ? o - 1 : 0.0f;
  _slope_below = (o <= 1) ? o - 1 : 0.0f;
  float h = 0;
  if (c > 0.5f) {
    h = (i >= 0.5f) ? 1.5f * i - 0.5f : 0.5f * i;
  } else {
    h = (i >= 0.5f) ? 0.75f - 0.5f * i : 1.25f - 1.5f * i;
  }
  _thr = dsp::fast_log2(std::exp(-h * 8 * ln_2));
  _offset = (c > 0.5f) ? std::min((o - 1) * _thr - o * _level_06, 0.0f) : 0.0f;
  _neutral = (_slope_above == 0 && _slope_below == 0 && _offset == 0);
  _lim_k = (c < 0.5f) ? std::exp2(6 * c - 6) - 1 : std::exp2(-6 * c) - 1;
  _lim_thr = std::exp(std::max(0.0f, 0.25f - i) * 4 * ln_4);
  _lim_thr_log = dsp::fast_log2(_lim_thr);
  for (int n = 0; n < 4; ++n) {
    _lim_lanes[0][n] = _lim_thr;
    _lim_lanes[1][n] = _lim_thr_log;
    _lim_lanes[2][n] = _lim_k;
  }
}

float BandDynamic::dyn_gain(float lvl, float low_lvl, float low_scale) const {
  if (!(lvl > 0)) {
    return 1;
  }
  const float l = dsp::fast_log2(lvl);
  const float y = (l > _thr) ? (l - _thr) * _slope_above + _offset : std::min((l - _thr) * _slope_below + _offset, 10.0f);
  float g = dsp::fast_exp2(y);
  if (lvl < low_lvl) {
    g *= lvl * low_scale;
  }
  return g;
}

float BandDynamic::lim_gain(float lvl) const {
  return (lvl > _lim_thr) ? dsp::fast_exp2((dsp::fast_log2(lvl) - _lim_thr_log) * _lim_k) : 1.0f;
}

namespace {

__m128 select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// A level from what the gain laws take in: the follower's squared level (its square root, four
// at a time) or the level itself.
template <bool FROM_SQR>
__m128 level_lanes(const float* src) {
  const __m128 v = _mm_loadu_ps(src);
  return FROM_SQR ? _mm_sqrt_ps(v) : v;
}
template <bool FROM_SQR>
float level(float v) {
  return FROM_SQR ? std::sqrt(v) : v;
}

// Four gains into the gain buffer and, from squared levels, onto the signal as well.
template <bool FROM_SQR>
void put_gains(float* gain_ptr, float* x_ptr, long j, __m128 g) {
  _mm_storeu_ps(gain_ptr + j, g);
  if constexpr (FROM_SQR) {
    _mm_storeu_ps(x_ptr + j, _mm_mul_ps(_mm_loadu_ps(x_ptr + j), g));
  }
}

// The limiter's law on the lanes of lvl over the threshold (over), 1 on the others.
[[gnu::always_inline]] inline __m128 lim_law_lanes_in(__m128 lvl, __m128 over, __m128 thr_log, __m128 k) {
  return select(over, dsp::fast_exp2_lanes(_mm_mul_ps(_mm_sub_ps(dsp::fast_log2_lanes(lvl), thr_log), k)),
                _mm_set1_ps(1.0f));
}
// The same out of line, for the gain loops of several bands: most vectors stay below the
// threshold, and inline the law's constants would be set up in every block whether a vector
// needs them or not. The one band's fused pass takes it inline, where the call would cost every
// block the registers it has saved.
[[gnu::noinline]] __m128 lim_law_lanes(__m128 lvl, __m128 over, __m128 thr_log, __m128 k) {
  return lim_law_lanes_in(lvl, over, thr_log, k);
}

// The channels' buffers, copied where no store nor call can reach them (so that the addresses
// stay in registers through the loop).
template <int NC>
struct Chans {
  Chans(float* const b[], float* const v[]) {
    for (int c = 0; c < NC; ++c) {
      buf[c] = b[c];
      x[c] = v[c];
    }
  }
  float* buf[NC];
  float* x[NC];
};

// The dynamics' law on four levels with Shape at its middle: the exponent is 0 at every positive
// level (whose logarithm is finite), its power of two exactly 1, and only the proportional part
// below lo is left.
struct DynLawNeutral {
  DynLawNeutral(float low_lvl, float low_scale)
      : zero(_mm_setzero_ps()), one(_mm_set1_ps(1.0f)), lo(_mm_set1_ps(low_lvl)), lo_scale(_mm_set1_ps(low_scale)) {}
  __m128 operator()(__m128 lvl) const {
    const __m128 low = _mm_and_ps(_mm_cmplt_ps(lvl, lo), _mm_cmpgt_ps(lvl, zero));
    return select(low, _mm_mul_ps(lvl, lo_scale), one);
  }
  __m128 zero;
  __m128 one;
  __m128 lo;
  __m128 lo_scale;
};

// The dynamics' law on four levels (dyn_gain's, lane by lane).
struct DynLaw {
  DynLaw(float low_lvl, float low_scale, float thr_, float slope_above, float slope_below, float offset)
      : zero(_mm_setzero_ps()), one(_mm_set1_ps(1.0f)), lo(_mm_set1_ps(low_lvl)), lo_scale(_mm_set1_ps(low_scale)),
        ten(_mm_set1_ps(10.0f)), thr(_mm_set1_ps(thr_)), sa(_mm_set1_ps(slope_above)), sb(_mm_set1_ps(slope_below)),
        off(_mm_set1_ps(offset)) {}
  __m128 operator()(__m128 lvl) const {
    const __m128 l = dsp::fast_log2_lanes(lvl);
    const __m128 d = _mm_sub_ps(l, thr);
    const __m128 above = _mm_add_ps(_mm_mul_ps(d, sa), off);
    const __m128 below_raw = _mm_add_ps(_mm_mul_ps(d, sb), off);
    const __m128 below = select(_mm_cmplt_ps(ten, below_raw), ten, below_raw);
    const __m128 y = select(_mm_cmpgt_ps(l, thr), above, below);
    __m128 g = dsp::fast_exp2_lanes(y);
    g = select(_mm_cmplt_ps(lvl, lo), _mm_mul_ps(g, _mm_mul_ps(lvl, lo_scale)), g);
    return select(_mm_cmpgt_ps(lvl, zero), g, one);
  }
  __m128 zero;
  __m128 one;
  __m128 lo;
  __m128 lo_scale;
  __m128 ten;
  __m128 thr;
  __m128 sa;
  __m128 sb;
  __m128 off;
};

// The followers a and b (EnvFollowerRmsPair::can_run) on the channels x[0] and x[1] and, group by
// group as their squared levels come, put(g[c], x[c], j, level) on the four levels of channel c
// from sample j: the pair's steps and a gain loop over its levels in one pass, each group's
// samples read before put changes them. The samples past the groups leave their squared levels
// in g, from the index returned, for the gain loop's own tail.
template <class Put>
[[gnu::always_inline]] inline long follow_put_2(dsp::EnvFollowerRms& a, dsp::EnvFollowerRms& b, float* const g[2],
                                                float* const x[2], long nbr_spl, Put put) {
  float* const g_l = g[0];
  float* const g_r = g[1];
  float* const x_l = x[0];
  float* const x_r = x[1];
  dsp::EnvFollowerRmsPair p(a, b);
  long j = 0;
  for (const long end_grp = nbr_spl & ~3L; j < end_grp; j += 4) {
    __m128 e_l;
    __m128 e_r;
    p.step_4(_mm_loadu_ps(x_l + j), _mm_loadu_ps(x_r + j), e_l, e_r);
    put(g_l, x_l, j, _mm_sqrt_ps(e_l));
    put(g_r, x_r, j, _mm_sqrt_ps(e_r));
  }
  for (long i = j; i < nbr_spl; ++i) {
    const __m128 e = p.step_1(x_l[i], x_r[i]);
    _mm_store_ss(g_l + i, e);
    _mm_store_ss(g_r + i, _mm_shuffle_ps(e, e, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  p.end(a, b);
  return j;
}

}  // namespace

// Over NC channels at once, channel c from buf[c] (and x_ptr[c]): one loop takes four samples
// of each in turn, the settings loaded once for all of them (each lane's gain as alone).
template <bool FROM_SQR, int NC>
[[gnu::always_inline]] inline void BandDynamic::dyn_gains_in(float* const buf_arr[], float* const x_arr[],
                                                             long nbr_spl, float low_lvl, float low_scale) const {
  const Chans<NC> ch(buf_arr, x_arr);
  float* const* const buf = ch.buf;
  float* const* const x_ptr = ch.x;
  const long n4 = (nbr_spl > 0) ? (nbr_spl & ~3L) : 0;
  if (_neutral) {
    const DynLawNeutral law(low_lvl, low_scale);
    for (long j = 0; j < n4; j += 4) {
      for (int c = 0; c < NC; ++c) put_gains<FROM_SQR>(buf[c], x_ptr[c], j, law(level_lanes<FROM_SQR>(buf[c] + j)));
    }
  } else {
    const DynLaw law(low_lvl, low_scale, _thr, _slope_above, _slope_below, _offset);
    for (long j = 0; j < n4; j += 4) {
      for (int c = 0; c < NC; ++c) put_gains<FROM_SQR>(buf[c], x_ptr[c], j, law(level_lanes<FROM_SQR>(buf[c] + j)));
    }
  }
  for (long j = n4; j < nbr_spl; ++j) {
    for (int c = 0; c < NC; ++c) {
      buf[c][j] = dyn_gain(level<FROM_SQR>(buf[c][j]), low_lvl, low_scale);
      if constexpr (FROM_SQR) x_ptr[c][j] *= buf[c][j];
    }
  }
}

template <bool FROM_SQR, int NC>
[[gnu::always_inline]] inline void BandDynamic::lim_gains_in(float* const buf_arr[], float* const x_arr[],
                                                             long nbr_spl) const {
  const Chans<NC> ch(buf_arr, x_arr);
  float* const* const buf = ch.buf;
  float* const* const x_ptr = ch.x;
  long j = 0;
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 thr = _mm_set1_ps(_lim_thr);
  const __m128 thr_log = _mm_set1_ps(_lim_thr_log);
  const __m128 k = _mm_set1_ps(_lim_k);
  for (; j + 3 < nbr_spl; j += 4) {
    for (int c = 0; c < NC; ++c) {
      const __m128 lvl = level_lanes<FROM_SQR>(buf[c] + j);
      const __m128 over = _mm_cmpgt_ps(lvl, thr);
      // Most vectors stay below the threshold: their gains are 1 without the law, and leave
      // their samples as they are.
      if (_mm_movemask_ps(over) != 0) {
        put_gains<FROM_SQR>(buf[c], x_ptr[c], j, lim_law_lanes(lvl, over, thr_log, k));
      } else {
        _mm_storeu_ps(buf[c] + j, one);
      }
    }
  }
  for (; j < nbr_spl; ++j) {
    for (int c = 0; c < NC; ++c) {
      buf[c][j] = lim_gain(level<FROM_SQR>(buf[c][j]));
      if constexpr (FROM_SQR) x_ptr[c][j] *= buf[c][j];
    }
  }
}

template <bool FROM_SQR>
void BandDynamic::dyn_gains(float* buf, float* x_ptr, long nbr_spl, float low_lvl, float low_scale) const {
  dyn_gains_in<FROM_SQR, 1>(&buf, &x_ptr, nbr_spl, low_lvl, low_scale);
}

template <bool FROM_SQR>
void BandDynamic::lim_gains(float* buf, float* x_ptr, long nbr_spl) const {
  lim_gains_in<FROM_SQR, 1>(&buf, &x_ptr, nbr_spl);
}

// Inline into the one band's stages as well, where a call would cost each short block more
// than the law's set-up.
[[gnu::always_inline]] inline void BandDynamic::dyn_gains_2_in(float* const buf[2], float* const x_ptr[2],
                                                               long nbr_spl) const {
  dyn_gains_in<true, 2>(buf, x_ptr, nbr_spl, 1e-4f, 10000);
}

void BandDynamic::dyn_gains_bands(const BandDynamic* const d[], float* const buf[], float* const x_ptr[],
                                  int nbr_bands, long nbr_spl) {
  for (int k = 0; k < nbr_bands; ++k) d[k]->dyn_gains_2_in(buf + 2 * k, x_ptr + 2 * k, nbr_spl);
}

template <int NB>
void BandDynamic::dyn_gains_bands_n(const BandDynamic* const d[NB], float* const buf_arr[2 * NB],
                                    float* const x_arr[2 * NB], long nbr_spl) {
  bool neutral = true;
  for (int k = 0; k < NB; ++k) neutral = neutral && d[k]->_neutral;
  // A pair's block comes here a multiple of four (its caller's test).
  if (!neutral || (NB != 2 && (nbr_spl & 3) != 0)) {
    dyn_gains_bands(d, buf_arr, x_arr, NB, nbr_spl);
    return;
  }
  float* buf[2 * NB];
  float* x_ptr[2 * NB];
  copy_addresses<2 * NB>(buf, x_ptr, buf_arr, x_arr);
  const long n4 = nbr_spl;
  const DynLawNeutral law(1e-4f, 10000);
  for (long j = 0; j < n4; j += 4) {
    for (int c = 0; c < 2 * NB; ++c) put_gains<true>(buf[c], x_ptr[c], j, law(level_lanes<true>(buf[c] + j)));
  }
}

template <int NB>
void BandDynamic::lim_gains_bands_n(const BandDynamic* const d[NB], float* const buf_arr[2 * NB],
                                    float* const x_arr[2 * NB], long nbr_spl) {
  // A pair's block comes here a multiple of four (its caller's test).
  if (NB != 2 && (nbr_spl & 3) != 0) {
    lim_gains_bands(d, buf_arr, x_arr, NB, nbr_spl);
    return;
  }
  float* buf[2 * NB];
  float* x_ptr[2 * NB];
  copy_addresses<2 * NB>(buf, x_ptr, buf_arr, x_arr);
  const long n4 = nbr_spl;
  const __m128 one = _mm_set1_ps(1.0f);
  for (long j = 0; j < n4; j += 4) {
    for (int c = 0; c < 2 * NB; ++c) {
      const float(&lanes)[3][4] = d[c / 2]->_lim_lanes;
      const __m128 lvl = level_lanes<true>(buf[c] + j);
      const __m128 over = _mm_cmpgt_ps(lvl, _mm_load_ps(lanes[0]));
      if (_mm_movemask_ps(over) != 0) {
        put_gains<true>(buf[c], x_ptr[c], j, lim_law_lanes(lvl, over, _mm_load_ps(lanes[1]), _mm_load_ps(lanes[2])));
      } else {
        _mm_storeu_ps(buf[c] + j, one);
      }
    }
  }
}

void BandDynamic::lim_gains_bands(const BandDynamic* const d[], float* const buf[], float* const x_ptr[],
                                  int nbr_bands, long nbr_spl) {
  for (int k = 0; k < nbr_bands; ++k) d[k]->lim_gains_in<true, 2>(buf + 2 * k, x_ptr + 2 * k, nbr_spl);
}

void BandDynamic::dyn_gains_2(float* const buf[2], float* const x_ptr[2], long nbr_spl) const {
  const BandDynamic* const d[1] = {this};
  dyn_gains_bands(d, buf, x_ptr, 1, nbr_spl);
}

void BandDynamic::lim_gains_2(float* const buf[2], float* const x_ptr[2], long nbr_spl) const {
  const BandDynamic* const d[1] = {this};
  lim_gains_bands(d, buf, x_ptr, 1, nbr_spl);
}

template void BandDynamic::dyn_gains<true>(float*, float*, long, float, float) const;
template void BandDynamic::dyn_gains<false>(float*, float*, long, float, float) const;
template void BandDynamic::lim_gains<true>(float*, float*, long) const;
template void BandDynamic::lim_gains<false>(float*, float*, long) const;

void BandDynamic::process_block_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const {
  tools._env_dyn.process_block_sqr(gain_ptr, x_ptr, nbr_spl);
  dyn_gains<true>(gain_ptr, x_ptr, nbr_spl, 1e-4f, 10000);
}

float* BandDynamic::linked_levels(dsp::EnvFollowerRms DspTools::*env, const float* l_ptr, const float* r_ptr,
                                  long nbr_spl) {
  float* const lvl_ptr = gain_buf(0);
  float* const r_sqr_ptr = gain_buf(1);
  dsp::EnvFollowerRms::process_block_sqr_pair(_tools_arr[0].*env, _tools_arr[1].*env, lvl_ptr, r_sqr_ptr, l_ptr, r_ptr,
                                              nbr_spl);
  long j = 0;
  const __m128 half = _mm_set1_ps(0.5f);
  for (; j + 4 <= nbr_spl; j += 4) {
    const __m128 sum = _mm_add_ps(_mm_sqrt_ps(_mm_loadu_ps(lvl_ptr + j)), _mm_sqrt_ps(_mm_loadu_ps(r_sqr_ptr + j)));
    _mm_storeu_ps(lvl_ptr + j, _mm_mul_ps(sum, half));
  }
  for (; j < nbr_spl; ++j) {
    lvl_ptr[j] = (std::sqrt(lvl_ptr[j]) + std::sqrt(r_sqr_ptr[j])) * 0.5f;
  }
  return lvl_ptr;
}

void BandDynamic::apply_linked_gains(const float* gain_ptr, float* l_ptr, float* r_ptr, long nbr_spl) {
  for (long j = 0; j < nbr_spl; ++j) {
    l_ptr[j] *= gain_ptr[j];
    r_ptr[j] *= gain_ptr[j];
  }
}

void BandDynamic::process_block_link(float* l_ptr, float* r_ptr, long nbr_spl) {
  float* const gain_ptr = linked_levels(&DspTools::_env_dyn, l_ptr, r_ptr, nbr_spl);
  dyn_gains<false>(gain_ptr, nullptr, nbr_spl, 1e-5f, 100000);
  apply_linked_gains(gain_ptr, l_ptr, r_ptr, nbr_spl);
}

void BandDynamic::process_block_lim_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const {
  tools._env_lim.process_block_sqr(gain_ptr, x_ptr, nbr_spl);
  lim_gains<true>(gain_ptr, x_ptr, nbr_spl);
}

void BandDynamic::process_block_lim_link(float* l_ptr, float* r_ptr, long nbr_spl) {
  float* const gain_ptr = linked_levels(&DspTools::_env_lim, l_ptr, r_ptr, nbr_spl);
  lim_gains<false>(gain_ptr, nullptr, nbr_spl);
  apply_linked_gains(gain_ptr, l_ptr, r_ptr, nbr_spl);
}

void BandDynamic::meter_on(LevelDetector& det, bool stereo_unlinked, const float* g_l, const float* g_r,
                           long nbr_spl) {
  if (stereo_unlinked) {
    det.process_stereo(g_l, g_r, int(nbr_spl));
  } else {
    det.process_mono(g_l, int(nbr_spl));
  }
}

template <int NB, class Env, class Gains>
void BandDynamic::process_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl, Env env,
                                       dsp::EnvFollowerRmsLanes BandDynamic::*held, Gains gains, LevelDetector BandDynamic::*det,
                                       void (BandDynamic::*alone)(float*, float*, long)) {
  static_assert(NB >= 2 && NB <= 4);
  // Band k's gains from offset[k] of the gain buffers.
  constexpr long offset3[3] = {0, work_buf_len / 2, 3 * work_buf_len / 4};
  constexpr long offset4[4] = {0, work_buf_len / 4, work_buf_len / 2, 3 * work_buf_len / 4};
  const long* const offset = (NB == 4) ? offset4 : offset3;
  bool lanes = nbr_spl <= work_buf_len - offset[NB - 1];
  for (int k = 0; k < NB; ++k) lanes = lanes && !d[k]->_link && d[k]->_buf_ptr == d[0]->_buf_ptr;
  if (!lanes) {
    if constexpr (NB == 4) {
      process_stereo_bands<2>(d, x, nbr_spl, env, held, gains, det, alone);
      process_stereo_bands<2>(d + 2, x + 4, nbr_spl, env, held, gains, det, alone);
      return;
    } else if constexpr (NB == 3) {
      process_stereo_bands<2>(d, x, nbr_spl, env, held, gains, det, alone);
    } else {
      (d[0]->*alone)(x[0], x[1], nbr_spl);
    }
    (d[NB - 1]->*alone)(x[2 * NB - 2], x[2 * NB - 1], nbr_spl);
    return;
  }
  float* g[2 * NB];
  dsp::EnvFollowerRms* f[2 * NB];
  for (int k = 0; k < 2 * NB; ++k) {
    BandDynamic& b = *d[k / 2];
    g[k] = b.gain_buf(k % 2) + offset[k / 2];
    f[k] = &env(b._tools_arr[k % 2]);
  }
  (d[0]->*held).process(f, g, x, 2 * NB, nbr_spl);
  gains(d, g, x, NB);
  // The meters' switches read together: with all of them off (the editor closed) one test.
  bool any_meter = false;
#pragma GCC unroll 4
  for (int k = 0; k < NB; ++k) any_meter |= d[k]->_rms_flag.load(std::memory_order_relaxed);
  if (!any_meter) return;
  for (int k = 0; k < NB; ++k) d[k]->meter(d[k]->*det, true, g[2 * k], g[2 * k + 1], nbr_spl);
}

template <int NB>
void BandDynamic::process_dynamics_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl) {
  process_stereo_bands<NB>(
      d, x, nbr_spl, [](DspTools& t) -> dsp::EnvFollowerRms& { return t._env_dyn; }, &BandDynamic::_lanes_dyn,
      [nbr_spl](const BandDynamic* const* b, float* const* g, float* const* v, int nb) {
        // nb, not NB: a block too long for NB bands' lanes comes with fewer.
        if (nb == 4) {
          dyn_gains_bands_n<4>(b, g, v, nbr_spl);
        } else if (nb == 3) {
          dyn_gains_bands_n<3>(b, g, v, nbr_spl);
        } else if ((nbr_spl & 3) == 0) {
          dyn_gains_bands_n<2>(b, g, v, nbr_spl);
        } else {
          // A block that is not a multiple of four (a pair's share of 512 in some programs)
          // goes to the bands' own loops here, without the call between.
          dyn_gains_bands(b, g, v, nb, nbr_spl);
        }
      },
      &BandDynamic::_meter_dyn, &BandDynamic::process_dynamics_stereo);
}

template <int NB>
void BandDynamic::process_limiter_stereo_bands(BandDynamic* const d[NB], float* const x[2 * NB], long nbr_spl) {
  process_stereo_bands<NB>(
      d, x, nbr_spl, [](DspTools& t) -> dsp::EnvFollowerRms& { return t._env_lim; }, &BandDynamic::_lanes_lim,
      [nbr_spl](const BandDynamic* const* b, float* const* g, float* const* v, int nb) {
        // nb, not NB: a block too long for NB bands' lanes comes with fewer.
        if (nb == 4) {
          lim_gains_bands_n<4>(b, g, v, nbr_spl);
        } else if (nb == 3) {
          lim_gains_bands_n<3>(b, g, v, nbr_spl);
        } else if ((nbr_spl & 3) == 0) {
          lim_gains_bands_n<2>(b, g, v, nbr_spl);
        } else {
          // A block that is not a multiple of four (a pair's share of 512 in some programs)
          // goes to the bands' own loops here, without the call between.
          lim_gains_bands(b, g, v, nb, nbr_spl);
        }
      },
      &BandDynamic::_meter_lim, &BandDynamic::process_limiter_stereo);
}

void BandDynamic::process_dynamics_stereo_pair(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                               float* b_r, long nbr_spl) {
  BandDynamic* const d[2] = {&a, &b};
  float* const x[4] = {a_l, a_r, b_l, b_r};
  process_dynamics_stereo_bands<2>(d, x, nbr_spl);
}

void BandDynamic::process_limiter_stereo_pair(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                              float* b_r, long nbr_spl) {
  BandDynamic* const d[2] = {&a, &b};
  float* const x[4] = {a_l, a_r, b_l, b_r};
  process_limiter_stereo_bands<2>(d, x, nbr_spl);
}

void BandDynamic::process_dynamics_stereo_triple(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                                 float* b_r, BandDynamic& c, float* c_l, float* c_r, long nbr_spl) {
  BandDynamic* const d[3] = {&a, &b, &c};
  float* const x[6] = {a_l, a_r, b_l, b_r, c_l, c_r};
  process_dynamics_stereo_bands<3>(d, x, nbr_spl);
}

void BandDynamic::process_limiter_stereo_triple(BandDynamic& a, float* a_l, float* a_r, BandDynamic& b, float* b_l,
                                                float* b_r, BandDynamic& c, float* c_l, float* c_r, long nbr_spl) {
  BandDynamic* const d[3] = {&a, &b, &c};
  float* const x[6] = {a_l, a_r, b_l, b_r, c_l, c_r};
  process_limiter_stereo_bands<3>(d, x, nbr_spl);
}

void BandDynamic::process_dynamics_stereo_quad(BandDynamic* const d[4], float* const x[8], long nbr_spl) {
  process_dynamics_stereo_bands<4>(d, x, nbr_spl);
}

void BandDynamic::process_limiter_stereo_quad(BandDynamic* const d[4], float* const x[8], long nbr_spl) {
  process_limiter_stereo_bands<4>(d, x, nbr_spl);
}

void BandDynamic::process_dynamics(float* x_ptr, long nbr_spl) {
  process_block_unlink(x_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
  meter(_meter_dyn, false, nbr_spl);
}

// The fused pass alone inline, without a call (so without registers to save): a linked band or
// followers held in a pair's lanes, and a tail past the groups or the meter, go to calls made
// last.
void BandDynamic::process_dynamics_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  dsp::EnvFollowerRms& env_l = _tools_arr[0]._env_dyn;
  dsp::EnvFollowerRms& env_r = _tools_arr[1]._env_dyn;
  if (_link || !dsp::EnvFollowerRmsPair::can_run(env_l, env_r)) {
    process_dynamics_stereo_apart(l_ptr, r_ptr, nbr_spl);
    return;
  }
  // The followers and dyn_gains_2_in in one pass.
  float* const g[2] = {gain_buf(0), gain_buf(1)};
  float* const x[2] = {l_ptr, r_ptr};
  long j = 0;
  if (_neutral) {
    const DynLawNeutral law(1e-4f, 10000);
    j = follow_put_2(env_l, env_r, g, x, nbr_spl,
                     [&law](float* g_c, float* x_c, long k, __m128 lvl) { put_gains<true>(g_c, x_c, k, law(lvl)); });
  } else {
    const DynLaw law(1e-4f, 10000, _thr, _slope_above, _slope_below, _offset);
    j = follow_put_2(env_l, env_r, g, x, nbr_spl,
                     [&law](float* g_c, float* x_c, long k, __m128 lvl) { put_gains<true>(g_c, x_c, k, law(lvl)); });
  }
  if (j < nbr_spl || _rms_flag.load(std::memory_order_relaxed)) end_dynamics_stereo(l_ptr, r_ptr, j, nbr_spl);
}

// The gains of the samples from j on (their squared levels in the gain buffers), then the meter.
void BandDynamic::end_dynamics_stereo(float* l_ptr, float* r_ptr, long j, long nbr_spl) {
  float* const g[2] = {gain_buf(0), gain_buf(1)};
  float* const x[2] = {l_ptr, r_ptr};
  for (; j < nbr_spl; ++j) {
    for (int c = 0; c < 2; ++c) {
      g[c][j] = dyn_gain(level<true>(g[c][j]), 1e-4f, 10000);
      x[c][j] *= g[c][j];
    }
  }
  meter(_meter_dyn, true, nbr_spl);
}

void BandDynamic::process_dynamics_stereo_apart(float* l_ptr, float* r_ptr, long nbr_spl) {
  if (_link) {
    process_block_link(l_ptr, r_ptr, nbr_spl);
  } else {
    float* const g[2] = {gain_buf(0), gain_buf(1)};
    float* const x[2] = {l_ptr, r_ptr};
    dsp::EnvFollowerRms::process_block_sqr_pair(_tools_arr[0]._env_dyn, _tools_arr[1]._env_dyn, g[0], g[1], l_ptr,
                                                r_ptr, nbr_spl);
    dyn_gains_2_in(g, x, nbr_spl);
  }
  meter(_meter_dyn, !_link, nbr_spl);
}

void BandDynamic::process_limiter(float* x_ptr, long nbr_spl) {
  process_block_lim_unlink(x_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
  meter(_meter_lim, false, nbr_spl);
}

// As process_dynamics_stereo: the fused pass alone inline, the law on the vectors over the
// threshold inline too (a call there would have registers saved in every block).
void BandDynamic::process_limiter_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  dsp::EnvFollowerRms& env_l = _tools_arr[0]._env_lim;
  dsp::EnvFollowerRms& env_r = _tools_arr[1]._env_lim;
  if (_link || !dsp::EnvFollowerRmsPair::can_run(env_l, env_r)) {
    process_limiter_stereo_apart(l_ptr, r_ptr, nbr_spl);
    return;
  }
  // The followers and lim_gains_in in one pass.
  float* const g[2] = {gain_buf(0), gain_buf(1)};
  float* const x[2] = {l_ptr, r_ptr};
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 thr = _mm_set1_ps(_lim_thr);
  const __m128 thr_log = _mm_set1_ps(_lim_thr_log);
  const __m128 k = _mm_set1_ps(_lim_k);
  const long j = follow_put_2(env_l, env_r, g, x, nbr_spl, [&](float* g_c, float* x_c, long i, __m128 lvl) {
    const __m128 over = _mm_cmpgt_ps(lvl, thr);
    if (_mm_movemask_ps(over) != 0) {
      put_gains<true>(g_c, x_c, i, lim_law_lanes_in(lvl, over, thr_log, k));
    } else {
      _mm_storeu_ps(g_c + i, one);
    }
  });
  if (j < nbr_spl || _rms_flag.load(std::memory_order_relaxed)) end_limiter_stereo(l_ptr, r_ptr, j, nbr_spl);
}

void BandDynamic::end_limiter_stereo(float* l_ptr, float* r_ptr, long j, long nbr_spl) {
  float* const g[2] = {gain_buf(0), gain_buf(1)};
  float* const x[2] = {l_ptr, r_ptr};
  for (; j < nbr_spl; ++j) {
    for (int c = 0; c < 2; ++c) {
      g[c][j] = lim_gain(level<true>(g[c][j]));
      x[c][j] *= g[c][j];
    }
  }
  meter(_meter_lim, true, nbr_spl);
}

// The groups of four in one pass: the gains and offset, the followers, the law and the mix; the
// samples past them and the meter through a call made last.
bool BandDynamic::process_limiter_stereo_between(float* l_ptr, float* r_ptr, long nbr_spl, const float (&mix)[4][4],
                                                 float* const (&dry)[2]) {
  float* const dry_l = dry[0];
  float* const dry_r = dry[1];
  dsp::EnvFollowerRms& env_l = _tools_arr[0]._env_lim;
  dsp::EnvFollowerRms& env_r = _tools_arr[1]._env_lim;
  if (_link || !dsp::EnvFollowerRmsPair::can_run(env_l, env_r)) return false;
  float* const gain_l = gain_buf(0);
  float* const gain_r = gain_buf(1);
  const __m128 d = _mm_set1_ps(1e-10f);
  const __m128 one = _mm_set1_ps(1.0f);
  // One channel's group from its gained samples x: the law where a level is over the threshold
  // (the samples times its gains), 1 elsewhere (the samples as they are), then the mix.
  auto limit_mix = [&](float* gain, float* wet, float* dry, long i, __m128 x, __m128 lvl) {
    const __m128 over = _mm_cmpgt_ps(lvl, _mm_load_ps(_lim_lanes[0]));
    __m128 y = x;
    if (_mm_movemask_ps(over) != 0) {
      const __m128 g = lim_law_lanes_in(lvl, over, _mm_load_ps(_lim_lanes[1]), _mm_load_ps(_lim_lanes[2]));
      _mm_storeu_ps(gain, g);
      y = _mm_mul_ps(x, g);
    } else {
      _mm_storeu_ps(gain, one);
    }
    _mm_storeu_ps(wet + i, y);
    const __m128 dry_part = _mm_mul_ps(_mm_load_ps(mix[2]), _mm_loadu_ps(dry + i));
    _mm_storeu_ps(dry + i, _mm_add_ps(_mm_mul_ps(_mm_load_ps(mix[3]), y), dry_part));
  };
  dsp::EnvFollowerRmsPair p(env_l, env_r);
  long j = 0;
  for (const long end_grp = nbr_spl & ~3L; j < end_grp; j += 4) {
    const __m128 x_l = _mm_add_ps(_mm_mul_ps(_mm_load_ps(mix[0]), _mm_loadu_ps(l_ptr + j)), d);
    const __m128 x_r = _mm_add_ps(_mm_mul_ps(_mm_load_ps(mix[1]), _mm_loadu_ps(r_ptr + j)), d);
    __m128 e_l;
    __m128 e_r;
    p.step_4(x_l, x_r, e_l, e_r);
    limit_mix(gain_l + j, l_ptr, dry_l, j, x_l, _mm_sqrt_ps(e_l));
    limit_mix(gain_r + j, r_ptr, dry_r, j, x_r, _mm_sqrt_ps(e_r));
  }
  p.end(env_l, env_r);
  if (j < nbr_spl || _rms_flag.load(std::memory_order_relaxed)) {
    end_limiter_stereo_between(l_ptr, r_ptr, j, nbr_spl, mix[0][0], mix[1][0], dry_l, dry_r, mix[2][0], mix[3][0]);
  }
  return true;
}

void BandDynamic::end_limiter_stereo_between(float* l_ptr, float* r_ptr, long j, long nbr_spl, float g_l, float g_r,
                                             float* dry_l, float* dry_r, float g_dry, float g_wet) {
  float* const gain_l = gain_buf(0);
  float* const gain_r = gain_buf(1);
  if (j < nbr_spl) {
    for (long i = j; i < nbr_spl; ++i) {
      float l = g_l * l_ptr[i];
      float r = g_r * r_ptr[i];
      l += 1e-10f;
      r += 1e-10f;
      l_ptr[i] = l;
      r_ptr[i] = r;
    }
    dsp::EnvFollowerRms& env_l = _tools_arr[0]._env_lim;
    dsp::EnvFollowerRms& env_r = _tools_arr[1]._env_lim;
    dsp::EnvFollowerRmsPair p(env_l, env_r);
    for (long i = j; i < nbr_spl; ++i) {
      const __m128 e = p.step_1(l_ptr[i], r_ptr[i]);
      _mm_store_ss(gain_l + i, e);
      _mm_store_ss(gain_r + i, _mm_shuffle_ps(e, e, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    p.end(env_l, env_r);
    for (long i = j; i < nbr_spl; ++i) {
      gain_l[i] = lim_gain(level<true>(gain_l[i]));
      l_ptr[i] *= gain_l[i];
      gain_r[i] = lim_gain(level<true>(gain_r[i]));
      r_ptr[i] *= gain_r[i];
    }
    for (long i = j; i < nbr_spl; ++i) {
      const float l = g_dry * dry_l[i];
      const float r = g_dry * dry_r[i];
      dry_l[i] = g_wet * l_ptr[i] + l;
      dry_r[i] = g_wet * r_ptr[i] + r;
    }
  }
  meter(_meter_lim, true, nbr_spl);
}

void BandDynamic::process_limiter_stereo_apart(float* l_ptr, float* r_ptr, long nbr_spl) {
  if (_link) {
    process_block_lim_link(l_ptr, r_ptr, nbr_spl);
  } else {
    float* const g[2] = {gain_buf(0), gain_buf(1)};
    float* const x[2] = {l_ptr, r_ptr};
    dsp::EnvFollowerRms::process_block_sqr_pair(_tools_arr[0]._env_lim, _tools_arr[1]._env_lim, g[0], g[1], l_ptr,
                                                r_ptr, nbr_spl);
    lim_gains_in<true, 2>(g, x, nbr_spl);
  }
  meter(_meter_lim, !_link, nbr_spl);
}

void BandDynamic::process_bypass(long nbr_spl) {
  if (_rms_flag.load(std::memory_order_relaxed)) {
    _meter_dyn.process_zero(int(nbr_spl));
    _meter_lim.process_zero(int(nbr_spl));
  }
}

void BandDynamic::clear_buffers() {
  for (auto& tools : _tools_arr) {
    tools._env_dyn.clear_buffers();
    tools._env_lim.clear_buffers();
  }
  _meter_dyn.clear_buffers();
  _meter_lim.clear_buffers();
  _char_smooth.jump(_char_smooth._target);
  _int_smooth.jump(_int_smooth._target);
  raise();
}

void BandDynamic::set_default_state() {
  _char_ptr->set_val(0.5);
  _int_ptr->set_val(0);
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  clear_buffers();
}
