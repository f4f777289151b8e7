#include "dsp/EnvFollowerRms.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <emmintrin.h>

#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

namespace dsp {

namespace {

float rms_coef(float fs, float t) {
  const float p = fs * t;
  if (p < 1.0f) {
    return 1.0f;
  }
  return 1.0f - std::exp(-1.0f / p);
}

std::int64_t hold_spl(float fs, float t) { return round_half_up(double(fs) * double(t)); }

}  // namespace

EnvFollowerRms::EnvFollowerRms() { update_param(); }

void EnvFollowerRms::set_sample_freq(float fs) {
  settle();
  _sample_freq = fs;
  update_param();
}

// A time moves its own figure only: the others already follow the rate and their times.
void EnvFollowerRms::set_attack_time(float t) {
  settle();
  _attack_time = t;
  attack_coef = rms_coef(_sample_freq, _attack_time);
}

void EnvFollowerRms::set_hold_time(float t) {
  settle();
  _hold_time = t;
  hold_len = hold_spl(_sample_freq, _hold_time);
}

void EnvFollowerRms::set_release_time(float t) {
  settle();
  _release_time = t;
  release_coef = rms_coef(_sample_freq, _release_time);
}

void EnvFollowerRms::update_param() {
  settle();
  attack_coef = rms_coef(_sample_freq, _attack_time);
  release_coef = rms_coef(_sample_freq, _release_time);
  hold_len = hold_spl(_sample_freq, _hold_time);
}

void EnvFollowerRms::clear_buffers() {
  settle();
  sqr_env = 0.0f;
  hold_count = hold_len;
}

// The step of step() on local copies: the members would go through memory at every sample.
void EnvFollowerRms::process_block_sqr(float* dst, const float* src, long nbr_spl) {
  settle();
  float env = sqr_env;
  std::int64_t hold = hold_count;
  const std::int64_t len = hold_len;
  const float att = attack_coef;
  const float rel = release_coef;
  for (long i = 0; i < nbr_spl; ++i) {
    const float d = src[i] * src[i] - env;
    if (d > 0.0f) {
      hold = len;
      env += d * att;
    } else if (hold > 0) {
      --hold;
    } else {
      env += d * rel;
    }
    dst[i] = env;
  }
  sqr_env = env;
  hold_count = hold;
}

namespace {

// A follower's first four words: its squared envelope, attack and release coefficients, and a
// word that the hold length's alignment leaves unused (a row load of each of the followers of a
// pair or a full vector, unpacked or transposed, gives each of the three as lanes).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(EnvFollowerRms, sqr_env) == 0 && offsetof(EnvFollowerRms, attack_coef) == 4 &&
              offsetof(EnvFollowerRms, release_coef) == 8 && offsetof(EnvFollowerRms, hold_len) == 16);
#pragma GCC diagnostic pop

// Every hold length and count or-ed together, one test for all of them rather than one a member.
bool any_hold(EnvFollowerRms* const f[], int nbr) {
  std::int64_t h = 0;
  for (int k = 0; k < nbr; ++k) h |= f[k]->hold_len | f[k]->hold_count;
  return h != 0;
}

// The pair's step, which the lanes of four to eight followers take as well.
inline __m128 step_lanes(__m128 env, __m128 x2, __m128 att_rel, __m128 rel) {
  return EnvFollowerRmsPair::step_lanes(env, x2, att_rel, rel);
}

// A pair with a hold, each follower alone: out of line and called last, so that the lanes' path
// keeps its addresses in registers that need no saving (no call left to survive).
[[gnu::noinline]] void sqr_pair_alone(EnvFollowerRms& a, EnvFollowerRms& b, float* dst_a, float* dst_b,
                                      const float* src_a, const float* src_b, long nbr_spl) {
  a.process_block_sqr(dst_a, src_a, nbr_spl);
  b.process_block_sqr(dst_b, src_b, nbr_spl);
}

}  // namespace

void EnvFollowerRms::process_block_sqr_pair(EnvFollowerRms& a, EnvFollowerRms& b, float* dst_a, float* dst_b,
                                            const float* src_a, const float* src_b, long nbr_spl) {
  // A follower held in lanes has a hold count of -1 (see take): it goes the way of a hold, where
  // process_block_sqr settles it.
  if (!EnvFollowerRmsPair::can_run(a, b)) {
    sqr_pair_alone(a, b, dst_a, dst_b, src_a, src_b, nbr_spl);
    return;
  }
  EnvFollowerRmsPair p(a, b);
  long i = 0;
  for (; i + 3 < nbr_spl; i += 4) {
    __m128 ea;
    __m128 eb;
    p.step_4(_mm_loadu_ps(src_a + i), _mm_loadu_ps(src_b + i), ea, eb);
    _mm_storeu_ps(dst_a + i, ea);
    _mm_storeu_ps(dst_b + i, eb);
  }
  for (; i < nbr_spl; ++i) {
    const __m128 e = p.step_1(src_a[i], src_b[i]);
    _mm_store_ss(dst_a + i, e);
    _mm_store_ss(dst_b + i, _mm_shuffle_ps(e, e, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  p.end(a, b);
}

namespace {

// The nbr followers f (none with a hold) as the lanes of NV vectors, follower k in lane k % 4 of
// vector k / 4: their squared envelopes and coefficients, lanes past nbr zero.
template <int NV>
[[gnu::always_inline]] inline void gather_lanes(EnvFollowerRms* const f[], int nbr, __m128 env[], __m128 rel[],
                                                __m128 att_rel[]) {
  for (int v = 0; v < NV; ++v) {
    const int n = std::min(4, nbr - 4 * v);
    if (n == 4) {
      // A full vector: the first four words of each follower as a row, the four rows transposed.
      __m128 r[4];
      for (int k = 0; k < 4; ++k) r[k] = _mm_loadu_ps(&f[4 * v + k]->sqr_env);
      _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
      env[v] = r[0];
      rel[v] = r[2];
      att_rel[v] = _mm_xor_ps(r[1], rel[v]);
      continue;
    }
    env[v] = member_lanes(f + 4 * v, n, &EnvFollowerRms::sqr_env);
    rel[v] = member_lanes(f + 4 * v, n, &EnvFollowerRms::release_coef);
    att_rel[v] = _mm_xor_ps(member_lanes(f + 4 * v, n, &EnvFollowerRms::attack_coef), rel[v]);
  }
}

// The nbr lanes' steps through a block, their state in env, rel and att_rel (copied to locals,
// which the stores into the buffers cannot reach). Inlined into each of its forms, where a call
// would cost short blocks more than the set-up it shares.
template <int NV>
[[gnu::always_inline]] inline void run_held(__m128 env_io[], const __m128 rel_in[], const __m128 att_rel_in[],
                                            float* const dst[], const float* const src[], int nbr, long nbr_spl) {
  __m128 env[NV];
  __m128 rel[NV];
  __m128 att_rel[NV];
  for (int v = 0; v < NV; ++v) {
    env[v] = env_io[v];
    rel[v] = rel_in[v];
    att_rel[v] = att_rel_in[v];
  }
  run_lanes<NV>(dst, src, nbr, nbr_spl, [&](int v, __m128 x) {
    env[v] = step_lanes(env[v], _mm_mul_ps(x, x), att_rel[v], rel[v]);
    return env[v];
  });
  for (int v = 0; v < NV; ++v) env_io[v] = env[v];
}

}  // namespace

// Each the lanes' process on a set of followers held for the one block, then given back.
void EnvFollowerRms::process_block_sqr_quad(EnvFollowerRms* const f[4], float* const dst[4],
                                            const float* const src[4], long nbr_spl) {
  EnvFollowerRmsLanes lanes;
  lanes.process(f, dst, src, 4, nbr_spl);
  lanes.give_back();
}

void EnvFollowerRms::process_block_sqr_quad_pair(EnvFollowerRms* const f[6], float* const dst[6],
                                                 const float* const src[6], long nbr_spl) {
  EnvFollowerRmsLanes lanes;
  lanes.process(f, dst, src, 6, nbr_spl);
  lanes.give_back();
}

void EnvFollowerRms::process_block_sqr_octet(EnvFollowerRms* const f[8], float* const dst[8],
                                             const float* const src[8], long nbr_spl) {
  EnvFollowerRmsLanes lanes;
  lanes.process(f, dst, src, 8, nbr_spl);
  lanes.give_back();
}

namespace {

// The followers' addresses compared as pairs of words, two followers a vector.
template <int NBR>
[[gnu::always_inline]] inline bool same_followers(EnvFollowerRms* const f[], EnvFollowerRms* const g[]) {
  __m128i eq = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(g)));
  for (int k = 2; k < NBR; k += 2) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + k));
    eq = _mm_and_si128(eq, _mm_cmpeq_epi32(a, b));
  }
  return _mm_movemask_epi8(eq) == 0xFFFF;
}

}  // namespace

void EnvFollowerRmsLanes::take(EnvFollowerRms* const f[], int nbr) {
  if (nbr == 4) {
    gather_lanes<1>(f, nbr, _env, _rel, _att_rel);
  } else {
    gather_lanes<2>(f, nbr, _env, _rel, _att_rel);
  }
  // The hold counts, all 0, as -1 while held: the pair's test for a hold then sends a held
  // follower the way that settles it, without a test of its own.
  for (int k = 0; k < nbr; ++k) {
    _f[k] = f[k];
    f[k]->_lanes = this;
    f[k]->hold_count = -1;
  }
  _nbr = nbr;
}

void EnvFollowerRmsLanes::give_back() {
  if (_nbr == 0) return;
  for (int v = 0; 4 * v < _nbr; ++v) store_member_lanes(_f + 4 * v, std::min(4, _nbr - 4 * v), &EnvFollowerRms::sqr_env, _env[v]);
  for (int k = 0; k < _nbr; ++k) {
    _f[k]->_lanes = nullptr;
    _f[k]->hold_count = 0;
  }
  _nbr = 0;
}

// Followers other than those held: the held ones given back, the new ones settled, then either
// taken or, with a hold on any of them, run as two pairs, or as a quad and the pair or quad
// after it, each as if run alone. False when they were run.
bool EnvFollowerRmsLanes::retake(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr,
                                 long nbr_spl) {
  give_back();
  for (int k = 0; k < nbr; ++k) f[k]->settle();
  if (!any_hold(f, nbr)) {
    take(f, nbr);
    return true;
  }
  if (nbr == 4) {
    EnvFollowerRms::process_block_sqr_pair(*f[0], *f[1], dst[0], dst[1], src[0], src[1], nbr_spl);
    EnvFollowerRms::process_block_sqr_pair(*f[2], *f[3], dst[2], dst[3], src[2], src[3], nbr_spl);
    return false;
  }
  process(f, dst, src, 4, nbr_spl);
  if (nbr == 6) {
    give_back();
    EnvFollowerRms::process_block_sqr_pair(*f[4], *f[5], dst[4], dst[5], src[4], src[5], nbr_spl);
  } else {
    process(f + 4, dst + 4, src + 4, 4, nbr_spl);
  }
  return false;
}

// process on a count known here: the comparison and the lanes' loop without a test on it.
template <int NBR>
[[gnu::always_inline]] inline void EnvFollowerRmsLanes::process_n(EnvFollowerRms* const f[], float* const dst[],
                                                                  const float* const src[], long nbr_spl) {
  if ((_nbr != NBR || !same_followers<NBR>(f, _f)) && !retake(f, dst, src, NBR, nbr_spl)) return;
  constexpr int NV = (NBR + 3) / 4;
  run_held<NV>(_env, _rel, _att_rel, dst, src, NBR, nbr_spl);
}

void EnvFollowerRmsLanes::process_6(EnvFollowerRms* const f[], float* const dst[], const float* const src[],
                                    long nbr_spl) {
  process_n<6>(f, dst, src, nbr_spl);
}

void EnvFollowerRmsLanes::process_any(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr,
                                      long nbr_spl) {
  if (nbr == 8) {
    process_n<8>(f, dst, src, nbr_spl);
  } else if (nbr == 6) {
    process_n<6>(f, dst, src, nbr_spl);
  } else {
    process_n<4>(f, dst, src, nbr_spl);
  }
}

void EnvFollowerRms::process_block(float* dst, const float* src, long nbr_spl) {
  process_block_sqr(dst, src, nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) {
    dst[i] = std::sqrt(dst[i]);
  }
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

void EnvFollowerRms::process_block_no_sqrt(float* dst, const float* src, long nbr_spl) {
  process_block_sqr(dst, src, nbr_spl);
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

// All samples but the last, the flush, then the last one: its result is kept as it is.
float EnvFollowerRms::analyse(const float* src, long nbr_spl) {
  settle();
  if (nbr_spl > 0) {
    for (long i = 0; i < nbr_spl - 1; ++i) {
      step(src[i] * src[i]);
    }
    clear_denormal();
    step(src[nbr_spl - 1] * src[nbr_spl - 1]);
  }
  return sqr_env;
}

float EnvFollowerRms::analyse_block(const float* src, long nbr_spl) {
  return std::sqrt(analyse(src, nbr_spl));
}

float EnvFollowerRms::analyse_block_no_sqrt(const float* src, long nbr_spl) {
  return analyse(src, nbr_spl);
}

void EnvFollowerRms::constant_block(float x, long nbr_spl) {
  settle();
  const float x2 = x * x;
  for (long i = 0; i < nbr_spl; ++i) {
    step(x2);
  }
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

// Const, so it cannot settle: the owner of a follower run through lanes settles it first.
bool EnvFollowerRms::check_denormal() const { return !is_denormal_flt(sqr_env); }

void EnvFollowerRms::clear_denormal() {
  settle();
  if (is_denormal_flt(sqr_env)) {
    sqr_env = 0.0f;
  }
}

}  // namespace dsp
