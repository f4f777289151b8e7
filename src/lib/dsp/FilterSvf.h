#pragma once
// Chamberlin state-variable filter run as two half steps per sample, its band integrator
// saturated by the waveshaper WS (a dsp::WaveshaperPreGainPoly2).

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

#include "dsp/LanesInPlace.h"

namespace dsp {

template <class WS>
class FilterSvf {
public:
  enum Output { Output_LP = 0, Output_HP, Output_PEAK, Output_BP, Output_NOTCH };

  // Largest magnitude of the low and band states. Where the loop is stable the states stay
  // below 25 even for an input of 8 (the most one stage passes on to the next); near the top
  // of the frequency range a saturated band state weakens the loop's damping and the states
  // grow without end, as they do after a jump of the coefficients. There they are scaled back
  // together, which keeps the filter's motion and lets it settle once the input allows.
  static constexpr float STATE_LIMIT = 32.0f;

  void set_sample_freq(float fs) { _sample_freq = fs; }
  void set_freq(float f) { _freq = f; }
  void set_reso(float r) { _reso = r; }
  float get_reso() const { return _reso; }

  void update_filter() {
    _f = cutoff_term(_freq, _sample_freq);
    // The resonance's term is kept while the resonance stays, so that a cutoff moving alone
    // costs one sine (a NaN is never equal, and is worked out each time).
    if (!(_reso == _s_reso)) {
      _s_reso = _reso;
      _s = reso_term(_reso);
    }
    finish_update();
  }
  // update_filter for a cutoff above 0 (the polynomial may not keep a zero's sign), the cutoff's
  // sine a polynomial wherever that gives libm's float (see cutoff_term_near): the same result,
  // mostly without the call.
  void update_filter_near() {
    _f = cutoff_term_near(_freq, _sample_freq);
    if (!(_reso == _s_reso)) {
      _s_reso = _reso;
      _s = reso_term(_reso);
    }
    finish_update();
  }
  // update_filter, after prev was brought up to date: the terms prev worked out for the same
  // cutoff and rate, or the same resonance, are taken from it (a cascade's stages mostly share
  // them), with the same result.
  void update_filter_after(const FilterSvf& prev) {
    _f = (std::bit_cast<uint32_t>(_freq) == std::bit_cast<uint32_t>(prev._freq) &&
          std::bit_cast<uint32_t>(_sample_freq) == std::bit_cast<uint32_t>(prev._sample_freq))
             ? prev._f
             : cutoff_term(_freq, _sample_freq);
    if (!(_reso == _s_reso)) {
      _s_reso = _reso;
      _s = (_reso == prev._s_reso) ? prev._s : reso_term(_reso);
    }
    // Both terms as prev's (a cascade's other channel): its q and g are theirs too.
    if (std::bit_cast<uint32_t>(_f) == std::bit_cast<uint32_t>(prev._f) &&
        std::bit_cast<uint32_t>(_s) == std::bit_cast<uint32_t>(prev._s)) {
      _q = prev._q;
      _g = prev._g;
      return;
    }
    finish_update();
  }

  // update_filter_after prev, for a caller that knows prev to have the same rate and cutoff
  // (the same bits) and resonance (equal as a value, so not a NaN): every term is prev's.
  void take_terms(const FilterSvf& prev) {
    static_assert(offsetof(FilterSvf, _f) == offsetof(FilterSvf, _s) + sizeof(float)
                      && offsetof(FilterSvf, _q) == offsetof(FilterSvf, _s) + 2 * sizeof(float)
                      && offsetof(FilterSvf, _g) == offsetof(FilterSvf, _s) + 3 * sizeof(float),
                  "the terms s, f, q and g follow each other");
    _freq = prev._freq;
    _s_reso = _reso;
    std::memcpy(&_s, &prev._s, 4 * sizeof(float));
  }

  // The bound the resonance's term, as the last update worked it out, puts on q, whatever the
  // cutoff: for an owner that keeps it while the resonance stands.
  float get_q_reso_bound() const { return q_reso_bound(_s); }

  // Two channels' cascades of two stages, stage s of channel k in casc[2 * s + k] (as
  // process_block_cascade_2 takes them), all at one rate, each stage's second channel holding
  // its first's terms (take_terms), set to a new cutoff alone: each stage's resonance is the one
  // its last update worked its term out for (a new rate since then changes the cutoff's term
  // alone), and q_reso[s] is stage s's get_q_reso_bound since that update. The cutoff's term and
  // its bound on q are worked out once for the four; each stage's s and g stand. The terms come
  // out as update_filter, update_filter_after and take_terms give them.
  static void retune_cascade_2(FilterSvf* const casc[4], float freq, const float q_reso[2]) {
    retune_cascade_2_to(casc, freq, cutoff_term_near(freq, casc[0]->_sample_freq), q_reso);
  }
  // retune_cascade_2 where the cutoff's term comes out of the polynomial alone (true); false,
  // and nothing changed, where libm's sine would be taken (for a caller whose general road then
  // does it, so that its own road makes no call).
  static bool retune_cascade_2_poly(FilterSvf* const casc[4], float freq, const float q_reso[2]) {
    float f;
    if (!cutoff_term_poly(freq, casc[0]->_sample_freq, f)) return false;
    retune_cascade_2_to(casc, freq, f, q_reso);
    return true;
  }

  // What retune_cascade_2_at keeps of the stages' rate: twice the rate, and whether every cutoff
  // above 0 and up to max_freq puts the polynomial's argument in its range.
  struct RateTerms {
    double two_fs = std::numeric_limits<double>::quiet_NaN();
    bool poly_range = false;
  };
  static RateTerms rate_terms(float sample_freq, float max_freq) {
    constexpr double pi = std::numbers::pi;
    const double two_fs = 2 * double(sample_freq);
    return {two_fs, two_fs > 0 && pi * double(max_freq) / two_fs <= 0.75};
  }
  // retune_cascade_2 of a cutoff above 0 and up to the max_freq r was taken for, r the
  // rate_terms of the stages' rate: the argument divides by the rate kept, and where the range
  // holds it is not looked at.
  static void retune_cascade_2_at(FilterSvf* const casc[4], float freq, const float q_reso[2], const RateTerms& r) {
    retune_cascade_2_to(casc, freq, cutoff_term_at(freq, casc[0]->_sample_freq, r), q_reso);
  }

private:
  // retune_cascade_2_at's cutoff term at the stages' rate sample_freq.
  [[gnu::always_inline]] static float cutoff_term_at(float freq, float sample_freq, const RateTerms& r) {
    constexpr double pi = std::numbers::pi;
    const double x = pi * double(freq) / r.two_fs;
    float f;
    if (!((r.poly_range || std::fabs(x) <= 0.75) && cutoff_poly_of(x, f))) f = cutoff_term(freq, sample_freq);
    return f;
  }
  // retune_cascade_2 with the cutoff's term f worked out.
  static void retune_cascade_2_to(FilterSvf* const casc[4], float freq, float f, const float q_reso[2]) {
    const float q_lim = q_bound(f);
    for (int s = 0; s < 2; ++s) {
      FilterSvf& a = *casc[2 * s];
      FilterSvf& b = *casc[2 * s + 1];
      const float q = std::min(q_reso[s], q_lim);
      a._freq = freq;
      a._f = f;
      a._q = q;
      b._freq = freq;
      b._f = f;
      b._q = q;
    }
  }

  static float cutoff_term(float freq, float sample_freq) {
    constexpr double pi = std::numbers::pi;
    return float(2 * std::sin(pi * double(freq) / (2 * double(sample_freq))));
  }
  // cutoff_term, the sine a polynomial where its argument is at most 0.75 (a cutoff up to 0.47
  // times the rate): the series to x^13, within 2^-45 of the sine, as libm's is within 1 ulp,
  // rounds to the same float unless their double lies within 1024 ulps of a point halfway
  // between two floats, where the libm sine is taken (about once in 260,000).
  static float cutoff_term_near(float freq, float sample_freq) {
    float f;
    return cutoff_term_poly(freq, sample_freq, f) ? f : cutoff_term(freq, sample_freq);
  }
  // cutoff_term_near's polynomial alone: true, and the term in f, where it is taken; false
  // where libm's sine would be.
  static bool cutoff_term_poly(float freq, float sample_freq, float& f) {
    constexpr double pi = std::numbers::pi;
    const double x = pi * double(freq) / (2 * double(sample_freq));
    return std::fabs(x) <= 0.75 && cutoff_poly_of(x, f);
  }
  // cutoff_term_poly's polynomial of its argument x (at most 0.75 in size).
  [[gnu::always_inline]] static bool cutoff_poly_of(double x, float& f) {
    const double x2 = x * x;
    double p = 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    const double t = 2 * (x + x * (x2 * p));
    // The 29 bits a float drops, against their half (2^28).
    const uint64_t low = std::bit_cast<uint64_t>(t) & ((uint64_t(1) << 29) - 1);
    if (low - ((uint64_t(1) << 28) - 1024) > 2048) {
      f = float(t);
      return true;
    }
    return false;
  }
  static float reso_term(float reso) {
    constexpr double pi = std::numbers::pi;
    return (reso > 0) ? float(std::pow(std::sin(double(reso) * pi / 2), 0.333)) : 0.0f;
  }
  // The most q may be at the cutoff's term f, and q at the resonance's term s under it.
  static float q_bound(float f) { return 1.5f / f - 0.625f * f + 0.5f; }
  static float q_of(float s, float q_lim) { return std::min(std::min(2 * (1 - s), 2.0f), q_lim); }
  // q_of's first bound, the resonance's alone.
  static float q_reso_bound(float s) { return std::min(2 * (1 - s), 2.0f); }
  void finish_update() {
    const float s = _s;
    _q = q_of(s, q_bound(_f));
    _g = std::max(1.0f, s * 0.5f + 0.5078125f);
  }

public:
  // Filters buf in place, writing the output of the given kind.
  void process_block(float* buf, long nbr_spl, Output out) {
    switch (out) {
      case Output_LP: run(buf, nbr_spl, [](float, float, float l1, float l2, float, float,
                                           float, float, float, float) { return (l1 + l2) * 0.5f; }); break;
      case Output_HP: run(buf, nbr_spl, [](float, float, float, float, float h1, float h2,
                                           float, float, float, float) { return (h1 + h2) * 0.5f; }); break;
      case Output_BP: run(buf, nbr_spl, [](float, float, float, float, float, float,
                                           float, float b1, float b2, float) { return (b1 + b2) * 0.5f; }); break;
      case Output_NOTCH: run(buf, nbr_spl, [](float x, float q, float, float, float, float,
                                              float b0, float b1_in, float, float) {
          return ((x - q * b0) + (x - q * b1_in)) * 0.5f; }); break;
      case Output_PEAK: run(buf, nbr_spl, [](float x, float q, float, float, float, float,
                                             float b0, float b1, float b2, float) {
          return ((x - q * b0 + b1) + (x - q * b1 + b2)) * 0.5f; }); break;
    }
  }

  // One to four filters side by side, each in place on its own buffer (the buffers distinct),
  // all with the same output kind: each buffer and state come out as process_block gives them.
  static void process_block_lanes(FilterSvf* const flt[], int nbr_lanes, float* const buf[], long nbr_spl, Output out) {
    with_lane_output(out, [&](auto o) { run_lanes(flt, nbr_lanes, buf, nbr_spl, o); });
  }

  // Two channels' cascades of 2 or 3 filters with one output kind, stage s of channel k in
  // casc[2 * s + k], each channel in place on its own buffer (the buffers distinct); the stages
  // overlap in time. Each buffer and state come out as process_block over the stages in turn
  // gives them.
  static void process_block_cascade_2(FilterSvf* const casc[], int nbr_stages, float* const buf[2], long nbr_spl,
                                      Output out) {
    process_block_cascades(casc, nbr_stages, 1, buf, nbr_spl, out);
  }
  // process_block_cascade_2 of two stages with the four filters held in lanes by their owner
  // from one block to the next: loaded from the filters, run block after block, stored back to
  // them before anything else reads or changes them (the same outputs and states).
  class HeldCascade2;
  // One or two such channel pairs at once, pair c on buf[2 * c] and buf[2 * c + 1] with its
  // stages from casc + 2 * nbr_stages * c on, laid out as above; the pairs overlap too.
  static void process_block_cascades(FilterSvf* const casc[], int nbr_stages, int nbr_pairs, float* const buf[],
                                     long nbr_spl, Output out) {
    const Output pair_out[2] = {out, out};
    process_block_cascades(casc, nbr_stages, nbr_pairs, buf, nbr_spl, pair_out);
  }
  // The same with an output kind for each pair.
  static void process_block_cascades(FilterSvf* const casc[], int nbr_stages, int nbr_pairs, float* const buf[],
                                     long nbr_spl, const Output out[]) {
    assert(nbr_stages == 2 || nbr_stages == 3);
    assert(nbr_pairs == 1 || nbr_pairs == 2);
    auto run = [&](auto o) {
      if (nbr_stages == 2) {
        (nbr_pairs == 1) ? cascade_stages<2, 1>(casc, buf, nbr_spl, o) : cascade_stages<2, 2>(casc, buf, nbr_spl, o);
      } else {
        (nbr_pairs == 1) ? cascade_stages<3, 1>(casc, buf, nbr_spl, o) : cascade_stages<3, 2>(casc, buf, nbr_spl, o);
      }
    };
    if (nbr_pairs == 1 || out[0] == out[1]) {
      with_lane_output(out[0], [&](auto o) { run([o](int, const LaneVals& v) { return o(v); }); });
    } else {
      // Each pair's kind is chosen once, so that the loop holds no choice; the pairs run apart,
      // so the one of the lower kind goes first (half the kernels to build).
      if (out[1] < out[0]) {
        FilterSvf* sw_casc[4 * 3];
        for (int i = 0; i < 2 * nbr_stages; ++i) {
          sw_casc[i] = casc[2 * nbr_stages + i];
          sw_casc[2 * nbr_stages + i] = casc[i];
        }
        float* const sw_buf[4] = {buf[2], buf[3], buf[0], buf[1]};
        const Output sw_out[2] = {out[1], out[0]};
        process_block_cascades(sw_casc, nbr_stages, nbr_pairs, sw_buf, nbr_spl, sw_out);
        return;
      }
      // The pair of vector v is v / V (V vectors a pair).
      const int vpp = (nbr_stages == 2) ? 1 : 2;
      with_lane_outputs(out[0], out[1], [&](auto o0, auto o1) {
        run([o0, o1, vpp](int v, const LaneVals& vals) { return (v < vpp) ? o0(vals) : o1(vals); });
      });
    }
  }

  // Up to four channels' cascades of 1 to 3 filters with one output kind, each channel a lane
  // (or eight, channels 0 to 3 and 4 to 7 as the lanes of two vectors a stage, whose recursions
  // overlap): stage s of channel k in casc[nbr_lanes * s + k], channel k in place on buf[k] (the
  // buffers distinct). Stage s works s samples behind the one before it, so that the stages
  // overlap in time. Each buffer and state come out as process_block over the stages in turn
  // gives them. With gain, each channel's output is then multiplied by its gain[k] as it is
  // written. The input is first clamped into [-clip, clip], as std::clamp would clamp each
  // sample (the default, an infinity, leaves every value, a NaN too, as it is).
  // Inline: its caller's short blocks pay for a call and the set-up of the gains and clip.
  [[gnu::always_inline]] static void process_block_channel_cascades(
      FilterSvf* const casc[], int nbr_stages, int nbr_lanes, float* const buf[], long nbr_spl, Output out,
      const float* gain = nullptr, float clip = std::numeric_limits<float>::infinity()) {
    assert(nbr_stages >= 1 && nbr_stages <= 3);
    assert((nbr_lanes >= 1 && nbr_lanes <= 4) || nbr_lanes == 8);
    alignas(16) float g[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; gain != nullptr && k < nbr_lanes; ++k) g[k] = gain[k];
    const __m128 gv[2] = {_mm_load_ps(g), _mm_load_ps(g + 4)};
    const InputClip ic{_mm_set1_ps(-clip), _mm_set1_ps(clip)};
    auto run = [&](auto nv) {
      with_lane_output(out, [&](auto o) {
        switch (nbr_stages) {
          case 1: channel_stages<1, decltype(nv)::value>(casc, nbr_lanes, buf, nbr_spl, o, gv, ic); break;
          case 2: channel_stages<2, decltype(nv)::value>(casc, nbr_lanes, buf, nbr_spl, o, gv, ic); break;
          default: channel_stages<3, decltype(nv)::value>(casc, nbr_lanes, buf, nbr_spl, o, gv, ic); break;
        }
      });
    };
    if (nbr_lanes == 8) {
      run(std::integral_constant<int, 2>{});
    } else {
      run(std::integral_constant<int, 1>{});
    }
  }

  void clear_buffers() {
    _low = 0;
    _band = 0;
  }

private:
  struct LaneVals {
    __m128 x, q, l1, l2, h1, h2, b0, b1, b2;
  };
  static __m128 half(__m128 v) { return _mm_mul_ps(v, _mm_set1_ps(0.5f)); }

  // The lane form of output kind K.
  template <Output K>
  static __m128 lane_output(const LaneVals& v) {
    if constexpr (K == Output_LP) return half(_mm_add_ps(v.l1, v.l2));
    if constexpr (K == Output_HP) return half(_mm_add_ps(v.h1, v.h2));
    if constexpr (K == Output_BP) return half(_mm_add_ps(v.b1, v.b2));
    if constexpr (K == Output_NOTCH) {
      return half(_mm_add_ps(_mm_sub_ps(v.x, _mm_mul_ps(v.q, v.b0)), _mm_sub_ps(v.x, _mm_mul_ps(v.q, v.b1))));
    }
    if constexpr (K == Output_PEAK) {
      return half(_mm_add_ps(_mm_add_ps(_mm_sub_ps(v.x, _mm_mul_ps(v.q, v.b0)), v.b1),
                             _mm_add_ps(_mm_sub_ps(v.x, _mm_mul_ps(v.q, v.b1)), v.b2)));
    }
  }
  // Calls fnc with output kind out as a std::integral_constant.
  template <class Fnc>
  static void with_kind(Output out, Fnc fnc) {
    switch (out) {
      case Output_LP: fnc(std::integral_constant<Output, Output_LP>{}); break;
      case Output_HP: fnc(std::integral_constant<Output, Output_HP>{}); break;
      case Output_PEAK: fnc(std::integral_constant<Output, Output_PEAK>{}); break;
      case Output_BP: fnc(std::integral_constant<Output, Output_BP>{}); break;
      case Output_NOTCH: fnc(std::integral_constant<Output, Output_NOTCH>{}); break;
    }
  }
  // Calls run with the lane form of the output kind.
  template <class Run>
  static void with_lane_output(Output out, Run run) {
    with_kind(out, [&](auto k) { run([](const LaneVals& v) { return lane_output<decltype(k)::value>(v); }); });
  }
  // Calls run with the lane forms of two different output kinds a < b.
  template <class Run>
  static void with_lane_outputs(Output a, Output b, Run run) {
    with_kind(a, [&](auto ka) {
      with_kind(b, [&](auto kb) {
        constexpr Output A = decltype(ka)::value;
        constexpr Output B = decltype(kb)::value;
        if constexpr (A < B) {
          run([](const LaneVals& v) { return lane_output<A>(v); }, [](const LaneVals& v) { return lane_output<B>(v); });
        }
      });
    });
  }

  // Bounds for an input, one vector each: min(hi, max(lo, x)) is std::clamp(x, lo, hi) lane by
  // lane, a NaN passing through as it does there.
  struct InputClip {
    __m128 lo, hi;
    __m128 operator()(__m128 x) const { return _mm_min_ps(hi, _mm_max_ps(lo, x)); }
  };

  // The waveshaper's knees (k and its negation nk) follow from g, worked out once a block.
  struct LaneCoefs {
    __m128 f, q, g, k, nk;
  };
  // Lane k takes flt[k]'s coefficients and state; lanes past nbr_lanes a resting filter's.
  static void gather(const FilterSvf* const flt[], int nbr_lanes, LaneCoefs& c, __m128& l, __m128& b) {
    const FilterSvf rest;
    gather(lane_objs(flt, nbr_lanes, rest), c, l, b);
  }
  // _q, _g, _low and _band lie side by side in each object: one load an object and a transpose
  // give the four of them in lanes.
  static void gather(const LaneObjs<FilterSvf>& o, LaneCoefs& c, __m128& l, __m128& b) {
    static_assert(offsetof(FilterSvf, _g) == offsetof(FilterSvf, _q) + sizeof(float)
                      && offsetof(FilterSvf, _low) == offsetof(FilterSvf, _q) + 2 * sizeof(float)
                      && offsetof(FilterSvf, _band) == offsetof(FilterSvf, _q) + 3 * sizeof(float),
                  "the gathered members lie side by side");
    __m128 r0 = _mm_loadu_ps(&o.p[0]->_q);
    __m128 r1 = _mm_loadu_ps(&o.p[1]->_q);
    __m128 r2 = _mm_loadu_ps(&o.p[2]->_q);
    __m128 r3 = _mm_loadu_ps(&o.p[3]->_q);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    c.f = gather_lanes(o, &FilterSvf::_f);
    c.q = r0;
    c.g = r1;
    c.k = WS::knee_lanes(c.g);
    c.nk = _mm_xor_ps(c.k, _mm_set1_ps(-0.0f));
    l = r2;
    b = r3;
  }
  // The low and band states of lane k back into flt[k], for the first nbr_lanes lanes, the two
  // side by side in one store an object.
  static void scatter_state(FilterSvf* const flt[], int nbr_lanes, __m128 l, __m128 b) {
    const __m128 lo = _mm_unpacklo_ps(l, b);  // l0 b0 l1 b1
    const __m128 hi = _mm_unpackhi_ps(l, b);  // l2 b2 l3 b3
    if (nbr_lanes > 0) _mm_storel_pi(reinterpret_cast<__m64*>(&flt[0]->_low), lo);
    if (nbr_lanes > 1) _mm_storeh_pi(reinterpret_cast<__m64*>(&flt[1]->_low), lo);
    if (nbr_lanes > 2) _mm_storel_pi(reinterpret_cast<__m64*>(&flt[2]->_low), hi);
    if (nbr_lanes > 3) _mm_storeh_pi(reinterpret_cast<__m64*>(&flt[3]->_low), hi);
  }

  // One sample of every lane: run's operations in its order, one lane a filter.
  template <class Out>
  static __m128 step_lanes(__m128 x, const LaneCoefs& c, __m128& l, __m128& b, Out out) {
    const __m128 limit = _mm_set1_ps(STATE_LIMIT);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 f = c.f;
    const __m128 q = c.q;
    LaneVals v;
    v.x = x;
    v.q = q;
    v.b0 = b;
    v.l1 = _mm_add_ps(l, _mm_mul_ps(f, b));
    v.h1 = _mm_sub_ps(_mm_sub_ps(x, v.l1), _mm_mul_ps(q, b));
    v.b1 = _mm_add_ps(WS::process_lanes(b, c.g, c.k, c.nk), _mm_mul_ps(f, v.h1));
    v.l2 = _mm_add_ps(v.l1, _mm_mul_ps(f, v.b1));
    v.h2 = _mm_sub_ps(_mm_sub_ps(x, v.l2), _mm_mul_ps(q, v.b1));
    v.b2 = _mm_add_ps(WS::process_lanes(v.b1, c.g, c.k, c.nk), _mm_mul_ps(f, v.h2));
    const __m128 y = out(v);
    l = v.l2;
    b = v.b2;
    // std::max(|l|, |b|) is (|l| < |b|) ? |b| : |l|.
    const __m128 m = _mm_max_ps(_mm_andnot_ps(sign, b), _mm_andnot_ps(sign, l));
    const __m128 over = _mm_cmpgt_ps(m, limit);
    if (_mm_movemask_ps(over) != 0) {
      const __m128 k = _mm_div_ps(limit, m);
      l = _mm_or_ps(_mm_and_ps(over, _mm_mul_ps(l, k)), _mm_andnot_ps(over, l));
      b = _mm_or_ps(_mm_and_ps(over, _mm_mul_ps(b, k)), _mm_andnot_ps(over, b));
    }
    return y;
  }

  template <class Out>
  static void run_lanes(FilterSvf* const flt[], int nbr_lanes, float* const buf[], long nbr_spl, Out out) {
    LaneCoefs c;
    __m128 l, b;
    gather(flt, nbr_lanes, c, l, b);
    if (nbr_lanes == 2) {
      // A stereo pair (the lanes apart: the state limit rescales only the lanes over it).
      run_pair_in_place(buf, nbr_spl, [&](__m128 x) { return step_lanes(x, c, l, b, out); });
    } else {
      run_lanes_in_place(buf, nbr_lanes, nbr_spl, [&](__m128 x) { return step_lanes(x, c, l, b, out); });
    }
    scatter_state(flt, nbr_lanes, l, b);
  }

  // select_lanes(m, a, b) for a mask that sets either lanes 0 and 1 or lanes 2 and 3, as at the
  // ends of a cascade of two stages, where it is known as it is built: one shuffle, where the
  // masks cost three operations and a constant each.
  static __m128 select_halves(__m128 m, __m128 a, __m128 b) {
    assert(_mm_movemask_ps(m) == 0x3 || _mm_movemask_ps(m) == 0xc);
    return (_mm_cvtsi128_si32(_mm_castps_si128(m)) != 0) ? _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 2, 1, 0))
                                                         : _mm_shuffle_ps(b, a, _MM_SHUFFLE(3, 2, 1, 0));
  }

  // The cascades' run on their lanes, vector v's coefficients in c[v] and states in l[v], b[v].
  template <int S, int C, class Out>
  [[gnu::always_inline]] static void run_cascade_lanes(const LaneCoefs c[], __m128 l[], __m128 b[], float* const buf[],
                                                       long nbr_spl, Out out) {
    dsp::run_cascades<S, C>(buf, nbr_spl, [&](int v, __m128 x, auto masked, __m128 m) {
      const auto out_v = [&](const LaneVals& vals) { return out(v, vals); };
      if constexpr (decltype(masked)::value) {
        const __m128 l_old = l[v];
        const __m128 b_old = b[v];
        const __m128 y = step_lanes(x, c[v], l[v], b[v], out_v);
        if constexpr (S == 2) {
          l[v] = select_halves(m, l[v], l_old);
          b[v] = select_halves(m, b[v], b_old);
        } else {
          l[v] = select_lanes(m, l[v], l_old);
          b[v] = select_lanes(m, b[v], b_old);
        }
        return y;
      } else {
        return step_lanes(x, c[v], l[v], b[v], out_v);
      }
    });
  }

  // Stage s of pair c's channel k in casc[2 * S * c + 2 * s + k], as run_cascades lays them out;
  // out(v, vals) gives the output of vector v.
  template <int S, int C, class Out>
  static void cascade_stages(FilterSvf* const casc[], float* const buf[], long nbr_spl, Out out) {
    constexpr int V = (S == 2) ? 1 : 2;
    constexpr int NV = C * V;
    LaneCoefs c[NV];
    __m128 l[NV], b[NV];
    auto lanes_of = [&](int v, auto fnc) {
      const int u = v % V;
      fnc(casc + 2 * S * (v / V) + 4 * u, std::min(4, 2 * S - 4 * u));
    };
    for (int v = 0; v < NV; ++v) lanes_of(v, [&](FilterSvf* const* f, int n) { gather(f, n, c[v], l[v], b[v]); });
    run_cascade_lanes<S, C>(c, l, b, buf, nbr_spl, out);
    for (int v = 0; v < NV; ++v) {
      lanes_of(v, [&](FilterSvf* const* f, int n) {
        scatter_state(f, n, l[v], b[v]);
      });
    }
  }

  // Vector (u, s) holds stage s of channels 4 u to 4 u + 3, for NV vectors a stage (1, or 2 for
  // eight channels). At step t it takes sample t - s: stage 0 the input, stage s > 0 the output
  // of stage s - 1 at step t - 1 (the stages run from the last down, so that y[u][s - 1] still
  // holds it); the last stage's output is sample t - (S - 1). A step runs each stage of every
  // vector before the next stage, so that the vectors' recursions overlap.
  template <int S, int NV, class Out>
  static void channel_stages(FilterSvf* const casc[], int nbr_lanes, float* const buf[], long nbr_spl, Out out,
                             const __m128 (&gain)[2], const InputClip& clip) {
    LaneCoefs c[NV][S];
    __m128 l[NV][S], b[NV][S], y[NV][S];
    // Two vectors a stage are eight channels.
    const int nl = (NV == 2) ? 8 : nbr_lanes;
    // Lanes of vector u: channels from 4 u on, as many as there are (up to four).
    auto lanes_of = [&](int u) { return std::min(4, nl - 4 * u); };
    // Stage s of lane k of vector u; the lanes past the channels all take one resting filter,
    // whose state, stored back into it at the end, is not looked at.
    FilterSvf rest;
    FilterSvf* lane[NV][S][4];
    for (int u = 0; u < NV; ++u) {
      for (int s = 0; s < S; ++s) {
        for (int k = 0; k < 4; ++k) lane[u][s][k] = (k < lanes_of(u)) ? casc[nl * s + 4 * u + k] : &rest;
        gather(LaneObjs<FilterSvf>{{lane[u][s][0], lane[u][s][1], lane[u][s][2], lane[u][s][3]}}, c[u][s], l[u][s],
               b[u][s]);
        y[u][s] = _mm_setzero_ps();
      }
    }
    // Lanes past nbr_lanes read channel 0 and are never stored.
    const float* src[NV][4];
    for (int u = 0; u < NV; ++u) {
      for (int k = 0; k < 4; ++k) src[u][k] = (k < lanes_of(u)) ? buf[4 * u + k] : buf[0];
    }
    auto stages = [&](const __m128 (&x)[NV], int s_lo, int s_hi) {
      for (int s = s_hi; s >= s_lo; --s) {
        for (int u = 0; u < NV; ++u) {
          y[u][s] = step_lanes((s == 0) ? x[u] : y[u][s - 1], c[u][s], l[u][s], b[u][s], out);
        }
      }
    };
    // A step where some stages have no sample (the first and last S - 1) or a lone one.
    auto edge = [&](long t) {
      const int s_lo = int(std::max(0L, t - (nbr_spl - 1)));
      const int s_hi = int(std::min(t, long(S - 1)));
      __m128 x[NV];
      for (int u = 0; u < NV; ++u) {
        const float* const* q = src[u];
        x[u] = (s_lo == 0) ? clip(_mm_setr_ps(q[0][t], q[1][t], q[2][t], q[3][t])) : _mm_setzero_ps();
      }
      stages(x, s_lo, s_hi);
      if (t >= S - 1) {
        for (int u = 0; u < NV; ++u) {
          alignas(16) float a[4];
          _mm_store_ps(a, _mm_mul_ps(gain[u], y[u][S - 1]));
          for (int k = 0; k < lanes_of(u); ++k) buf[4 * u + k][t - (S - 1)] = a[k];
        }
      }
    };
    const long end = nbr_spl + S - 1;
    long t = 0;
    for (; t < std::min(long(S - 1), end); ++t) edge(t);
    // Four steps with every stage running: the inputs read before the outputs, S - 1 samples
    // behind them, are written.
    for (; t + 4 <= nbr_spl; t += 4) {
      __m128 r[NV][4];
      for (int u = 0; u < NV; ++u) {
        for (int k = 0; k < 4; ++k) r[u][k] = _mm_loadu_ps(src[u][k] + t);
        _MM_TRANSPOSE4_PS(r[u][0], r[u][1], r[u][2], r[u][3]);
      }
      for (int j = 0; j < 4; ++j) {
        __m128 x[NV];
        for (int u = 0; u < NV; ++u) x[u] = clip(r[u][j]);
        stages(x, 0, S - 1);
        for (int u = 0; u < NV; ++u) r[u][j] = _mm_mul_ps(gain[u], y[u][S - 1]);
      }
      for (int u = 0; u < NV; ++u) {
        _MM_TRANSPOSE4_PS(r[u][0], r[u][1], r[u][2], r[u][3]);
        for (int k = 0; k < lanes_of(u); ++k) _mm_storeu_ps(buf[4 * u + k] + t - (S - 1), r[u][k]);
      }
    }
    for (; t < end; ++t) edge(t);
    for (int u = 0; u < NV; ++u) {
      for (int s = 0; s < S; ++s) {
        scatter_state(lane[u][s], 4, l[u][s], b[u][s]);
      }
    }
  }

  template <class Out>
  void run(float* buf, long nbr_spl, Out out) {
    const float f = _f;
    const float q = _q;
    const float g = _g;
    float l = _low;
    float b = _band;
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = buf[i];
      const float l1 = l + f * b;
      const float h1 = x - l1 - q * b;
      const float b1 = WS::process_sample(b, g) + f * h1;
      const float l2 = l1 + f * b1;
      const float h2 = x - l2 - q * b1;
      const float b2 = WS::process_sample(b1, g) + f * h2;
      buf[i] = out(x, q, l1, l2, h1, h2, b, b1, b2, 0.0f);
      l = l2;
      b = b2;
      // Bring the state back within STATE_LIMIT, both values by the same factor.
      const float m = std::max(std::fabs(l), std::fabs(b));
      if (m > STATE_LIMIT) {
        const float k = STATE_LIMIT / m;
        l *= k;
        b *= k;
      }
    }
    _low = l;
    _band = b;
  }

  float _sample_freq = -1;
  float _freq = 1000;
  float _reso = 0;
  // The resonance the term _s was worked out for (none yet).
  float _s_reso = std::numeric_limits<float>::quiet_NaN();
  float _s = 0;
  float _f = 0;
  float _q = 2;
  float _g = 1;
  float _low = 0;
  float _band = 0;
};

template <class WS>
class FilterSvf<WS>::HeldCascade2 {
public:
  // casc as process_block_cascade_2 takes it: stage s of channel k in casc[2 * s + k].
  void load(FilterSvf* const casc[4]) { gather(casc, 4, _c, _l, _b); }
  // The coefficients taken anew from the filters, whose own had changed since load, the states
  // kept in the lanes: as store, the change, then load.
  void load_coefs(FilterSvf* const casc[4]) {
    __m128 l, b;
    gather(casc, 4, _c, l, b);
  }
  // load_coefs of a cascade whose second channel took every term of its first, stage by stage
  // (take_terms): stage s's first channel in first[s], its terms those of both its lanes.
  void load_coefs_shared(const FilterSvf* const first[2]) {
    // _s, _f, _q and _g side by side (take_terms): one load a stage, one shuffle a coefficient.
    const __m128 t0 = _mm_loadu_ps(&first[0]->_s);
    const __m128 t1 = _mm_loadu_ps(&first[1]->_s);
    _c.f = _mm_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 1, 1, 1));
    _c.q = _mm_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 2, 2, 2));
    _c.g = _mm_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 3, 3, 3));
    _c.k = WS::knee_lanes(_c.g);
    _c.nk = _mm_xor_ps(_c.k, _mm_set1_ps(-0.0f));
  }
  // load_coefs_shared after retune_cascade_2 alone: the cutoff's term and q taken anew, g and
  // the knees as they were.
  void load_cutoff_shared(const FilterSvf* const first[2]) {
    _c.f = _mm_set1_ps(first[0]->_f);
    _c.q = _mm_setr_ps(first[0]->_q, first[0]->_q, first[1]->_q, first[1]->_q);
  }
  // The lanes' coefficients as retune_cascade_2_at(casc, freq, q_reso, r) then load_cutoff_shared
  // give them, for the cascade casc the lanes hold, worked out in the lanes alone: the filters'
  // own cutoffs, terms and q are left as they were, for store_cutoff to bring up to date before
  // anything reads them. first is casc[0] (its rate is taken where libm's sine is); q_reso_lanes
  // holds q_reso[0] in lanes 0 and 1 and q_reso[1] in lanes 2 and 3.
  [[gnu::always_inline]] void retune_at(float freq, const FilterSvf& first, const __m128& q_reso_lanes,
                                        const RateTerms& r) {
    const float f = cutoff_term_at(freq, first._sample_freq, r);
    _c.f = _mm_set1_ps(f);
    // std::min(q_reso[s], q_lim) is (q_lim < q_reso[s]) ? q_lim : q_reso[s], as minps takes its
    // operands (a NaN in either gives the second).
    _c.q = _mm_min_ps(_mm_set1_ps(q_bound(f)), q_reso_lanes);
  }
  // The cutoff's terms the lanes hold back into the filters of casc (laid out as for load), at
  // the cutoff freq they were worked out for: each filter's as retune_cascade_2_at gives them.
  void store_cutoff(FilterSvf* const casc[4], float freq) const {
    alignas(16) float q[4];
    _mm_store_ps(q, _c.q);
    const float f = _mm_cvtss_f32(_c.f);
    for (int k = 0; k < 4; ++k) {
      casc[k]->_freq = freq;
      casc[k]->_f = f;
      casc[k]->_q = q[k];
    }
  }
  void store(FilterSvf* const casc[4]) const {
    scatter_state(casc, 4, _l, _b);
  }
  // Everything in line, so that the coefficients and states, copied into the function's own
  // variables, stay in registers through the loop: the members would be read (and the states
  // written) again at every sample, as a store into the buffers might reach them.
  // The copies are made in each output kind's branch, member by member, straight into the
  // registers that its loop reads: a copy of the whole made before the branch went through the
  // stack.
  [[gnu::flatten]] void process_block(float* const buf[2], long nbr_spl, Output out) {
    with_lane_output(out, [&](auto o) {
      const LaneCoefs c{_c.f, _c.q, _c.g, _c.k, _c.nk};
      __m128 l = _l;
      __m128 b = _b;
      run_cascade_lanes<2, 1>(&c, &l, &b, buf, nbr_spl, [o](int, const LaneVals& v) { return o(v); });
      _l = l;
      _b = b;
    });
  }
  // process_block, each output then multiplied by gain as it is written: the same values as the
  // buffers scaled by gain after it. The lanes of the first stage, whose outputs feed the
  // second, are multiplied by 1, which gives every value back as it was.
  [[gnu::flatten]] void process_block_scaled(float* const buf[2], long nbr_spl, Output out, float gain) {
    with_lane_output(out, [&](auto o) {
      const LaneCoefs c{_c.f, _c.q, _c.g, _c.k, _c.nk};
      const __m128 g = _mm_setr_ps(1.0f, 1.0f, gain, gain);
      __m128 l = _l;
      __m128 b = _b;
      run_cascade_lanes<2, 1>(&c, &l, &b, buf, nbr_spl,
                              [o, g](int, const LaneVals& v) { return _mm_mul_ps(g, o(v)); });
      _l = l;
      _b = b;
    });
  }

private:
  LaneCoefs _c;
  __m128 _l, _b;
};

}  // namespace dsp
