#pragma once
// Follower of the squared signal with attack, hold and release. A rise moves the squared
// envelope toward x² by the attack coefficient and re-arms the hold; a fall leaves it where it is
// for the hold length, then moves it by the release coefficient. The output forms give its
// square root (an RMS-like level) or the squared envelope itself.
//
// Owners may run the step themselves on the public state below.

#include <cmath>
#include <cstdint>

#include <xmmintrin.h>

namespace dsp {

class EnvFollowerRmsLanes;

class EnvFollowerRms {
public:
  EnvFollowerRms();

  // Each stores its value and recomputes what follows from it (the rate: both coefficients and
  // the hold length; a time: its coefficient or the hold length); the hold counter keeps its
  // count. Times in seconds; below one sample the coefficient is 1. update_param recomputes all.
  void set_sample_freq(float fs);
  void set_attack_time(float t);
  void set_hold_time(float t);
  void set_release_time(float t);
  void update_param();

  float get_sample_freq() const { return _sample_freq; }
  float get_attack_time() const { return _attack_time; }
  float get_hold_time() const { return _hold_time; }
  float get_release_time() const { return _release_time; }

  void clear_buffers();

  // A count below 1 leaves everything untouched.
  void process_block(float* dst, const float* src, long nbr_spl);
  void process_block_no_sqrt(float* dst, const float* src, long nbr_spl);
  float analyse_block(const float* src, long nbr_spl);
  float analyse_block_no_sqrt(const float* src, long nbr_spl);
  void constant_block(float x, long nbr_spl);

  // The squared envelope of each sample into dst, the state kept in locals through the block;
  // like process_sample, it leaves the denormal clean-up to the owner.
  void process_block_sqr(float* dst, const float* src, long nbr_spl);
  // Two followers' process_block_sqr side by side, a's and b's each as if run alone. Followers
  // without a hold (hold length and count 0) run as two lanes of one vector without a branch;
  // any other pair runs one after the other.
  static void process_block_sqr_pair(EnvFollowerRms& a, EnvFollowerRms& b, float* dst_a, float* dst_b,
                                     const float* src_a, const float* src_b, long nbr_spl);
  // Four followers' process_block_sqr side by side, f[k] from src[k] into dst[k] (no dst the
  // src of another), each as if run alone: without a hold on any of the four, as the four lanes
  // of one vector; otherwise as two pairs.
  static void process_block_sqr_quad(EnvFollowerRms* const f[4], float* const dst[4], const float* const src[4],
                                     long nbr_spl);
  // process_block_sqr_quad on f[0..3] and process_block_sqr_pair on f[4] and f[5], side by side
  // (no dst the src of another), each as if run alone: without a hold on any of the six, as the
  // lanes of two vectors whose recursions overlap; otherwise the quad, then the pair.
  static void process_block_sqr_quad_pair(EnvFollowerRms* const f[6], float* const dst[6], const float* const src[6],
                                          long nbr_spl);
  // process_block_sqr_quad on f[0..3] and on f[4..7], side by side (no dst the src of another),
  // each as if run alone: without a hold on any of the eight, as the lanes of two vectors whose
  // recursions overlap; otherwise one quad, then the other.
  static void process_block_sqr_octet(EnvFollowerRms* const f[8], float* const dst[8], const float* const src[8],
                                      long nbr_spl);

  // One sample of the block form's step, for owners that run the follower sample by sample;
  // it leaves the denormal clean-up to the owner.
  float process_sample(float x) {
    step(x * x);
    return std::sqrt(sqr_env);
  }

  bool check_denormal() const;
  void clear_denormal();

  // The state back from the lanes that hold the follower, if any (EnvFollowerRmsLanes): every
  // member function but process_sample does it first; an owner reading or writing the public
  // state below of a follower it runs through lanes does it before.
  void settle();

  float sqr_env = 0.0f;
  float attack_coef = 0.0f;
  float release_coef = 0.0f;
  std::int64_t hold_len = 882;
  std::int64_t hold_count = 882;

private:
  friend class EnvFollowerRmsLanes;

  void step(float x2) {
    const float d = x2 - sqr_env;
    if (d > 0.0f) {
      hold_count = hold_len;
      sqr_env += d * attack_coef;
    } else if (hold_count > 0) {
      --hold_count;
    } else {
      sqr_env += d * release_coef;
    }
  }
  float analyse(const float* src, long nbr_spl);

  float _sample_freq = 44100.0f;
  float _attack_time = 0.005f;
  float _hold_time = 0.02f;
  float _release_time = 0.25f;
  EnvFollowerRmsLanes* _lanes = nullptr;  // the lanes that hold the follower, if any
};

// Four, six or eight followers (none with a hold) kept as the lanes of two vectors from block
// to block, in the layout of process_block_sqr_quad, _quad_pair and _octet, so that a run of
// blocks of the same followers gathers and scatters their state once. While it holds them their
// own squared envelopes are out of date and their hold counts read -1 (see EnvFollowerRms::settle).
// Destroyed, it forgets the followers it holds without giving their state back (some may be gone
// before it): their owner destroys them with it, or settles them first.
class EnvFollowerRmsLanes {
public:
  EnvFollowerRmsLanes() = default;
  EnvFollowerRmsLanes(const EnvFollowerRmsLanes&) = delete;
  EnvFollowerRmsLanes& operator=(const EnvFollowerRmsLanes&) = delete;

  // process_block_sqr_quad (nbr 4), _quad_pair (6) or _octet (8) on f, bit for bit, the
  // followers then held here when none has a hold. Inline, so that six followers known to the
  // caller take a function of their own, whose registers are saved for them alone.
  void process(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr, long nbr_spl) {
    if (nbr == 6) {
      process_6(f, dst, src, nbr_spl);
    } else {
      process_any(f, dst, src, nbr, nbr_spl);
    }
  }
  // The state back into the followers, which it no longer holds; nothing when it holds none.
  void give_back();

private:
  void take(EnvFollowerRms* const f[], int nbr);
  bool retake(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr, long nbr_spl);
  template <int NBR>
  void process_n(EnvFollowerRms* const f[], float* const dst[], const float* const src[], long nbr_spl);
  void process_6(EnvFollowerRms* const f[], float* const dst[], const float* const src[], long nbr_spl);
  void process_any(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr, long nbr_spl);

  EnvFollowerRms* _f[8] = {};
  int _nbr = 0;
  __m128 _env[2];
  __m128 _rel[2];
  __m128 _att_rel[2];
};

inline void EnvFollowerRms::settle() {
  if (_lanes != nullptr) _lanes->give_back();
}

// The lanes of process_block_sqr_pair, for an owner that runs a pair's steps in a loop of its own
// and takes each group's squared envelopes as they come: built from two followers that can run
// so (no hold on either, neither held in lanes), it gives their squared envelopes four samples at
// a time or one, bit for bit as the pair gives them, and end puts the envelopes back.
class EnvFollowerRmsPair {
public:
  static bool can_run(const EnvFollowerRms& a, const EnvFollowerRms& b) {
    return (a.hold_len | a.hold_count | b.hold_len | b.hold_count) == 0;
  }
  // Lanes (a, b, a, b), every step's input a sample pair in both halves: the envelope stays in
  // its lanes from one sample to the next, and the results are gathered from the low halves.
  EnvFollowerRmsPair(const EnvFollowerRms& a, const EnvFollowerRms& b) {
    const __m128 row_a = _mm_loadu_ps(&a.sqr_env);
    const __m128 row_b = _mm_loadu_ps(&b.sqr_env);
    const __m128 lo = _mm_unpacklo_ps(row_a, row_b);  // envelopes, attack coefficients
    const __m128 hi = _mm_unpackhi_ps(row_a, row_b);  // release coefficients, unused words
    _env = _mm_movelh_ps(lo, lo);
    _rel = _mm_movelh_ps(hi, hi);
    _att_rel = _mm_xor_ps(_mm_movehl_ps(lo, lo), _rel);
  }
  // Four samples of each, xa and xb: the squared envelopes after each into ea and eb.
  void step_4(__m128 xa, __m128 xb, __m128& ea, __m128& eb) {
    const __m128 sa = _mm_mul_ps(xa, xa);
    const __m128 sb = _mm_mul_ps(xb, xb);
    const __m128 q01 = _mm_unpacklo_ps(sa, sb);  // a0 b0 a1 b1
    const __m128 q23 = _mm_unpackhi_ps(sa, sb);  // a2 b2 a3 b3
    const __m128 e0 = step(_env, _mm_movelh_ps(q01, q01));
    const __m128 e1 = step(e0, _mm_movehl_ps(q01, q01));
    const __m128 e2 = step(e1, _mm_movelh_ps(q23, q23));
    _env = step(e2, _mm_movehl_ps(q23, q23));
    const __m128 r01 = _mm_movelh_ps(e0, e1);    // a0 b0 a1 b1
    const __m128 r23 = _mm_movelh_ps(e2, _env);  // a2 b2 a3 b3
    ea = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0));
    eb = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1));
  }
  // One sample of each: the squared envelopes after it in lanes 0 (a) and 1 (b).
  __m128 step_1(float xa, float xb) {
    _env = step(_env, _mm_setr_ps(xa * xa, xb * xb, xa * xa, xb * xb));
    return _env;
  }
  void end(EnvFollowerRms& a, EnvFollowerRms& b) const {
    a.sqr_env = _mm_cvtss_f32(_env);
    b.sqr_env = _mm_cvtss_f32(_mm_shuffle_ps(_env, _env, _MM_SHUFFLE(1, 1, 1, 1)));
  }

  // One step of a follower in each lane of env and x2 (its squared envelope and squared input)
  // as EnvFollowerRms::step takes it without a hold: the attack coefficient where the squared
  // input rises above the envelope, the release one otherwise (a NaN difference included).
  // att_rel: the bits of both coefficients exclusive-ored, so that one mask picks either of them.
  // The mask compares x2 with env rather than their difference with 0, so that the pick runs
  // beside the subtraction instead of after it and the recursion is only subtract, multiply,
  // add: two floats differ by more than 0 exactly where the first is the greater (both false
  // where either is NaN, or both infinite), and where a difference flushes to zero the step adds
  // zero with either coefficient.
  static __m128 step_lanes(__m128 env, __m128 x2, __m128 att_rel, __m128 rel) {
    const __m128 d = _mm_sub_ps(x2, env);
    const __m128 rise = _mm_cmpgt_ps(x2, env);
    const __m128 c = _mm_xor_ps(rel, _mm_and_ps(rise, att_rel));
    return _mm_add_ps(env, _mm_mul_ps(d, c));
  }

private:
  __m128 step(__m128 env, __m128 x2) const { return step_lanes(env, x2, _att_rel, _rel); }

  __m128 _env;
  __m128 _rel;
  __m128 _att_rel;
};

}  // namespace dsp
