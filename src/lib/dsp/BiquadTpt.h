#pragma once
// Second-order section run as a trapezoidal state-variable loop: the prototype, rate and
// frequency of a dsp::BiquadS designer give the same response as its bilinear-mapped direct
// form, but the two states are the loop's integrator values. When the coefficients jump the
// states keep their meaning, so the output moves on from where it was; a direct form's memories
// of past outputs, read with new coefficients, can ring up by orders of magnitude.
//
// The prototype's s^0 and s^2 denominator coefficients must be positive (a pair of poles, or a
// real pole pair of one sign); its s^1 coefficient sets the damping.
//
// A ringing state comes out scaled by the section's gain at its natural frequency. Where an
// update raises that gain (a band-pass whose band widens: its damping, and with it the output
// scale of the states, grow by up to 100 times) the states are scaled down by as much, so the
// ring goes on at the level it had instead of leaping up; a lowered gain leaves them alone.

#include "dsp/BiquadTptLanes.h"
#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"


namespace dsp {

class BiquadS;
class OnePole;

class BiquadTpt {
public:
  // Takes the designer's prototype, rate and frequency (the frequency clamped as the designer's
  // own mapping clamps it).
  void update(const BiquadS& design);

  // Destination may be the source.
  void process_block(float* dst, const float* src, long nbr_spl);
  // One to eight sections side by side as SIMD lanes (past four, in two vectors whose
  // recursions overlap), each in place on its own buffer (the buffers distinct), each giving
  // what its process_block gives.
  static void process_block_lanes(BiquadTpt* const f[], int nbr_lanes, float* const buf[], long nbr_spl);
  // A stereo pair as process_block_lanes gives it, each output then multiplied by its channel's
  // gain (gain_l on buf[0], gain_r on buf[1]) as the block is written.
  static void process_block_pair(BiquadTpt* const f[2], float* const buf[2], long nbr_spl, float gain_l, float gain_r);
  // One to eight sections as process_block_lanes gives them, lane k's output then multiplied by
  // gain[k] as the block is written. With pre (one to four sections), lane k's input first goes
  // through pre[k], as its OnePole::process_block_lanes would give it, in the same pass.
  // With src, lane k reads src[k] (which may be buf[k]) and writes buf[k].
  static void process_block_lanes_gain(BiquadTpt* const f[], int nbr_lanes, float* const buf[], long nbr_spl,
                                       const float gain[], OnePole* const pre[] = nullptr,
                                       const float* const src[] = nullptr);
  // Two channels' cascades of 2 or 3 sections, section s of channel k in casc[2 * s + k], each
  // channel in place on its own buffer (the buffers distinct); the sections overlap in time.
  // Each buffer and state come out as process_block over the sections in turn gives them.
  static void process_block_cascade_2(BiquadTpt* const casc[], int nbr_stages, float* const buf[2], long nbr_spl);
  // One or two such channel pairs at once, pair c on buf[2 * c] and buf[2 * c + 1] with its
  // sections from casc + 2 * nbr_stages * c on, laid out as above; the pairs overlap too.
  static void process_block_cascades(BiquadTpt* const casc[], int nbr_stages, int nbr_pairs, float* const buf[],
                                     long nbr_spl);
  // A stereo pair's coefficients and states into lanes 0 and 1 of t, for a loop of the caller's
  // own that steps them (each lane then giving what process_block_lanes gives), and the states
  // back out of t after.
  // Inline: a loop on a host's short blocks runs them at every sub-block.
  static void load_pair(const BiquadTpt* const f[2], BiquadTptLanes& t) {
    // The two sections' words side by side, lanes 2 and 3 zero (as gather leaves them).
    const float* a = reinterpret_cast<const float*>(f[0]);
    const float* b = reinterpret_cast<const float*>(f[1]);
    const __m128 z = _mm_setzero_ps();
    const __m128 lo0 = _mm_unpacklo_ps(_mm_loadu_ps(a), _mm_loadu_ps(b));      // g g gk gk
    const __m128 hi0 = _mm_unpackhi_ps(_mm_loadu_ps(a), _mm_loadu_ps(b));      // h h m_lp m_lp
    const __m128 lo1 = _mm_unpacklo_ps(_mm_loadu_ps(a + 4), _mm_loadu_ps(b + 4));  // m_bp m_bp m_hp m_hp
    const __m128 hi1 = _mm_unpackhi_ps(_mm_loadu_ps(a + 4), _mm_loadu_ps(b + 4));  // ring ring s1 s1
    t.g = _mm_movelh_ps(lo0, z);
    t.gk = _mm_movehl_ps(z, lo0);
    t.h = _mm_movelh_ps(hi0, z);
    t.m_lp = _mm_movehl_ps(z, hi0);
    t.m_bp = _mm_movelh_ps(lo1, z);
    t.m_hp = _mm_movehl_ps(z, lo1);
    t.s1 = _mm_movehl_ps(z, hi1);
    t.s2 = _mm_unpacklo_ps(_mm_load_ss(a + 8), _mm_load_ss(b + 8));
  }
  static void store_pair(BiquadTpt* const f[2], const BiquadTptLanes& t) {
    _mm_store_ss(&f[0]->_s1, t.s1);
    _mm_store_ss(&f[0]->_s2, t.s2);
    _mm_store_ss(&f[1]->_s1, _mm_shuffle_ps(t.s1, t.s1, _MM_SHUFFLE(1, 1, 1, 1)));
    _mm_store_ss(&f[1]->_s2, _mm_shuffle_ps(t.s2, t.s2, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  // Clamps both states to -lim .. +lim.
  void clip_memory(float lim);
  void clear_buffers();
  // States that hold a denormal (or -0) become +0: a decaying section reaches exact zero instead
  // of running on subnormal numbers.
  void kill_denormal_state();

  float get_state(int i) const { return (i == 0) ? _s1 : _s2; }

private:
  friend class BiquadTptPair;

  // process_block_lanes for a stereo pair, four frames read and written at a time, each output
  // by fnc(y).
  template <class Out>
  static void run_pair(BiquadTpt* const f[2], float* const buf[2], long nbr_spl, Out fnc);
  // Lanes of coefficients and state (an SSE block private to the implementation).
  static void gather(const BiquadTpt* const f[], int nbr_lanes, void* lanes);
  static void scatter(BiquadTpt* const f[], int nbr_lanes, const void* lanes);

  float _g = 0;
  float _gk = 2;  // g + damping
  float _h = 1;
  float _m_lp = 1;
  float _m_bp = 0;
  float _m_hp = 0;
  float _ring_gain = 0;  // 0 until the first update
  float _s1 = 0;
  float _s2 = 0;
};

// Two sections kept between blocks as the lanes of SSE2 vectors, for an owner that runs a
// stereo pair at every block: a block then reads each coefficient and state as one vector and
// writes back only the states, where process_block_lanes gathers both sections and scatters
// them each time. The lanes are the sections' copy: load takes both sections in, store hands
// the states back out, so an owner that updates a section (which may rescale its states)
// stores, updates and loads again. A block gives process_block_lanes' samples and states bit
// for bit.
class BiquadTptPair {
public:
  void load(const BiquadTpt& l, const BiquadTpt& r);
  void store(BiquadTpt& l, BiquadTpt& r) const;
  // process_block_lanes on buf[0] (the first section) and buf[1], in place, then
  // kill_denormal_state on both. Inline: an owner that runs it on a host's short blocks pays
  // for a call and the lanes' copy more than for the frames.
  void process_block_nd(float* const buf[2], long nbr_spl) {
    BiquadTptLanes t = get_lanes();
    run_pair_in_place(buf, nbr_spl, [&t](__m128 x) { return t.step(x); });
    set_states_nd(t);
  }
  // For an owner that steps the sections in a loop of its own, beside other work: the lanes
  // (each vector straight into its register, where a copy of the whole set would go through
  // the stack), then their states back, with kill_denormal_state done as process_block_nd
  // does it.
  BiquadTptLanes get_lanes() const {
    return BiquadTptLanes{_mm_load_ps(_lanes[0]), _mm_load_ps(_lanes[1]), _mm_load_ps(_lanes[2]),
                          _mm_load_ps(_lanes[3]), _mm_load_ps(_lanes[4]), _mm_load_ps(_lanes[5]),
                          _mm_load_ps(_lanes[6]), _mm_load_ps(_lanes[7])};
  }
  void set_states_nd(const BiquadTptLanes& t) {
    _mm_store_ps(_lanes[6], kill_denormal_lanes(t.s1));
    _mm_store_ps(_lanes[7], kill_denormal_lanes(t.s2));
  }
  // The first section alone on buf, in place, as its process_block then kill_denormal_state
  // give it; the second section's state stays as it was.
  void process_block_nd_first(float* buf, long nbr_spl);
  void clear_buffers();

private:
  // g, gk, h, m_lp, m_bp, m_hp, s1, s2, one vector each.
  alignas(16) float _lanes[8][4] = {};
};

}  // namespace dsp
