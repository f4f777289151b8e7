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
  // followers then held here when none has a hold.
  void process(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr, long nbr_spl);
  // The state back into the followers, which it no longer holds; nothing when it holds none.
  void give_back();

private:
  void take(EnvFollowerRms* const f[], int nbr);
  bool retake(EnvFollowerRms* const f[], float* const dst[], const float* const src[], int nbr, long nbr_spl);
  template <int NBR>
  void process_n(EnvFollowerRms* const f[], float* const dst[], const float* const src[], long nbr_spl);

  EnvFollowerRms* _f[8] = {};
  int _nbr = 0;
  __m128 _env[2];
  __m128 _rel[2];
  __m128 _att_rel[2];
};

inline void EnvFollowerRms::settle() {
  if (_lanes != nullptr) _lanes->give_back();
}

}  // namespace dsp
