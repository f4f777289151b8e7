#pragma once
// Single-sideband frequency shifter: a 2-pole high-pass, a 90-degree phase splitter and a
// cosine/sine oscillator; every component moves by the oscillator's frequency (up when it is
// positive). The owner sets the frequencies, renormalises the oscillator and flushes denormals.

#include "dsp/BiquadLanes.h"
#include "dsp/Filter2p.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/Phase90Iir.h"

#include <cmath>
#include <emmintrin.h>

class FreqShifterQuad;

class FreqShifter {
public:
  static constexpr int NBR_COEFS = 8;
  // The longest run process_block takes at once, and the scratch its owners may hold: a whole
  // sub-block of the DSP object at the band's rate.
  static constexpr long MAX_CHUNK = 128;
  using Phase90 = dsp::Phase90Iir<NBR_COEFS>;

  // Identity pre-filter until the first set_shift (its high-pass settings are in place), the
  // phase splitter designed, the oscillator at 0 Hz.
  FreqShifter();
  virtual ~FreqShifter() { settle(); }
  FreqShifter(const FreqShifter&) = delete;
  FreqShifter& operator=(const FreqShifter&) = delete;

  // While a FreqShifterQuad holds the shifter, its members below are out of date: settle gives
  // the quad's four shifters their state back. Every member function here settles first; owners
  // that reach the members themselves settle before.
  void settle();

  inline float process_sample(float x) {
    settle();
    const float y = _filter.use_filter().process_sample_nd(x);
    float a;
    float b;
    _phase90.process_sample(a, b, y);
    const float c = _osc._x;
    const float s = _osc._y;
    _osc.step();
    return b * c + a * s;
  }

  // True when the oscillator is at 0 Hz (cosine step 1, sine step +0 or -0) on the vector
  // (1, +0): its steps and normalize then keep the vector as it is, bit for bit.
  bool osc_still() const {
    return _osc._c == 1.0f && _osc._s == 0.0f && _osc._x == 1.0f && _osc._y == 0.0f && !std::signbit(_osc._y);
  }
  // process_sample, bit for bit, while osc_still(): the oscillator's step left out.
  float process_sample_still(float x);

  // process_sample over a block, the phase splitter on vectors; the input may be the output.
  void process_block(float out_ptr[], const float in_ptr[], long nbr_spl);
  // a.process_block and b.process_block, bit for bit: the two shifters' pre-filters and
  // oscillators as two lanes of one vector, their splitters' four chains as four lanes of
  // another (while the two are at the same sample parity, as two channels run alike are). Each
  // input may be its own output.
  static void process_block_pair(FreqShifter& a, float a_out[], const float a_in[], FreqShifter& b, float b_out[],
                                 const float b_in[], long nbr_spl);
  // process_block on each of four shifters, bit for bit: shifter k in lane k of the vectors of
  // the pre-filters, of each splitter chain and of the oscillators, each of those a loop of its
  // own over runs of up to MAX_CHUNK samples (while all four are at the same sample parity;
  // otherwise as two process_block_pair). Each input may be its own output.
  static void process_block_quad(FreqShifter* const sh[4], float* const out[4], const float* const in[4],
                                 long nbr_spl);
  // _osc.normalize() of each of the four, bit for bit, as the lanes of one vector.
  static void normalize_quad(FreqShifter* const sh[4]);
  // OscSinCosEulerBase::normalize on the four lanes of x and y. Inline: a block of eight runs it
  // on four quads.
  static void normalize_lanes(__m128& x, __m128& y) {
    // The correctly rounded root and division of the scalar form.
    const __m128 g = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y))));
    x = _mm_mul_ps(x, g);
    y = _mm_mul_ps(y, g);
  }

  // Oscillator at freq, renormalised, pre-filter at cut_off; the phase is kept.
  void set_shift(float freq, float cut_off);
  void set_sample_freq(float fs);
  // Output memories of the recursive parts: denormals and -0 become +0.
  void kill_denormal();
  // Every memory back to its construction value; vector (1, 0); settings stay.
  void clear_buffers();

  dsp::OscSinCosEuler _osc;
  dsp::Filter2p _filter;
  Phase90 _phase90;

private:
  friend class FreqShifterQuad;
  FreqShifterQuad* _quad = nullptr;  // the quad that holds the shifter, if any
};

// Four shifters at the same sample parity kept as the lanes of vectors from block to block,
// shifter k in lane k of each (the layout of FreqShifter::process_block_quad), so that a run
// of blocks of the same four gathers and scatters their state once. While it holds them their
// own members are out of date (see FreqShifter::settle).
class FreqShifterQuad {
public:
  FreqShifterQuad() = default;
  ~FreqShifterQuad() { give_back(); }
  FreqShifterQuad(const FreqShifterQuad&) = delete;
  FreqShifterQuad& operator=(const FreqShifterQuad&) = delete;

  // True when it holds sh[0] to sh[3], in this order.
  bool holds(FreqShifter* const sh[4]) const {
    return _sh[0] == sh[0] && _sh[1] == sh[1] && _sh[2] == sh[2] && _sh[3] == sh[3] && sh[0] != nullptr;
  }
  // True when it holds four shifters.
  bool holds_any() const { return _sh[0] != nullptr; }
  // Takes the four: each settled first; they must then be at the same sample parity
  // (FreqShifter::Phase90::same_parity).
  void take(FreqShifter* const sh[4]);
  // The state back into the four, which it no longer holds; nothing when it holds none.
  void give_back();

  // FreqShifter::process_block on each of the four, bit for bit; each input may be its own
  // output. With NORMALIZE, a block under MIN_REGISTER_LEN (the whole of a short block) ends with
  // normalize() in the same run, its oscillators still in registers; a longer one leaves it to
  // the owner (which normalises once after all the block's chunks).
  template <bool NORMALIZE = false>
  void process_block(float* const out[4], const float* const in[4], long nbr_spl) {
    if (nbr_spl < MIN_REGISTER_LEN) {
      FreqShifterQuad* const q[1] = {this};
      run_in_place(q, out, in, 1, nbr_spl, NORMALIZE);
    } else {
      run_one(out, in, nbr_spl);
    }
  }
  // q[0]->process_block(out, in, n) and q[1]->process_block(out + 4, in + 4, n), bit for bit,
  // whatever their sample parities: from MIN_REGISTER_LEN samples on, the two quads' pre-filters
  // and oscillators side by side in one loop, so that each waits on its own recursion while the
  // other's runs; a shorter block is each quad's own, which costs fewer instructions (its
  // splitter chains and pre-filters in one loop), q[0] then q[1] in one call. Each input may be
  // its own output. NORMALIZE as for process_block.
  template <bool NORMALIZE = false>
  static void process_block_two(FreqShifterQuad* const q[2], float* const out[8], const float* const in[8],
                                long nbr_spl) {
    if (nbr_spl < MIN_REGISTER_LEN) {
      run_in_place(q, out, in, 2, nbr_spl, NORMALIZE);
    } else {
      run_two(q, out, in, nbr_spl);
    }
  }
  // From this length on, a block steps the splitter chains with their memories in registers;
  // a shorter one steps them where the quad keeps them, without gathering and scattering them
  // (timed on one core, in place was 5 % faster at 16 samples and 2 % at 32, level at 48, and
  // up to 4 % slower from 64 on).
  static constexpr long MIN_REGISTER_LEN = 48;

  // FreqShifter::kill_denormal on each of the four. The splitters' part is left to the next
  // block (or to give_back): a short block's first steps flush the memories as they read them.
  void kill_denormal() {
    _flt.kill_denormal();
    _chains_flush = true;
  }
  // _osc.normalize() on each of the four.
  void normalize() { FreqShifter::normalize_lanes(_ox, _oy); }

private:
  using Lanes = dsp::Phase90Lanes<FreqShifter::Phase90::nbr_chain>;

  // The flush the chains are due, where they are; none is due after.
  void flush_chains();

  // process_block for a block under MIN_REGISTER_LEN (one chunk) on nbr_quads quads (one or
  // two), quad m on in[4 m] to in[4 m + 3] into out[4 m] to out[4 m + 3], one after the other
  // (one call, one loop's code): the splitter chains
  // stepped where the quad keeps them, the pre-filters' memories and the oscillators in
  // registers, then with renormalize the oscillators renormalised there (normalize()). Flattened,
  // so that its steps are one loop.
  [[gnu::flatten]] static void run_in_place(FreqShifterQuad* const q[], float* const out[], const float* const in[],
                                            int nbr_quads, long nbr_spl, bool renormalize);
  // run_in_place on this quad alone.
  [[gnu::always_inline]] inline void run_in_place_one(float* const out[4], const float* const in[4], long nbr_spl,
                                                      bool renormalize);
  // process_block and process_block_two from MIN_REGISTER_LEN samples on (run<1>, run<2>).
  void run_one(float* const out[4], const float* const in[4], long nbr_spl);
  static void run_two(FreqShifterQuad* const q[2], float* const out[8], const float* const in[8], long nbr_spl);

  // process_block on M quads (one or two), quad m on in[m] into out[m], for blocks from
  // MIN_REGISTER_LEN on: the splitter chains stepped in registers. Flattened, so that the
  // loops' steps keep the memories in registers.
  template <int M>
  [[gnu::flatten]] static void run(FreqShifterQuad* const (&q)[M], float* const* const (&out)[M], const float* const* const (&in)[M],
                  long nbr_spl);

  FreqShifter* _sh[4] = {};
  dsp::BiquadLanes _flt;
  long _flt_steps = 0;  // since take, for the filters' memory positions
  Lanes _chain_0;
  Lanes _chain_1;
  bool _chains_flush = false;  // the chains' output memories are due the flush of kill_denormal
  // Every oscillator at 0 Hz (cosine step 1, sine step +0 or -0) on the vector (1, +0) when
  // taken: a step then gives x * 1 - (+0) s = 1 and x s + (+0) * 1 = +0, and normalize gives
  // (1, +0) too, so the vectors stay as they are, bit for bit, for as long as the quad holds the
  // four (a new frequency or a cleared oscillator gives the state back first). A short block
  // then skips their steps and renormalisation.
  bool _osc_still = false;
  __m128 _prev;
  __m128 _cos_step;
  __m128 _sin_step;
  __m128 _ox;
  __m128 _oy;
};

inline void FreqShifter::settle() {
  if (_quad != nullptr) _quad->give_back();
}
