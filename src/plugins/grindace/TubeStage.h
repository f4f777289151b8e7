#pragma once
// One stage of the tube model: an input low-pass, a gain, the stage's own algorithm, a bias loop
// (the algorithm's output scaled, offset, low-passed and subtracted from its next input) and a
// 31 Hz output high-pass. The owner sets the gain, the bias terms and the two low-pass cut-offs.

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/OnePoleS.h"
#include "grindace/DistoDspInterface.h"

#include <array>
#include <concepts>
#include <utility>

#include <emmintrin.h>

// An algorithm's transfer as one lane of a lookup in a table of its own: the table, and for
// scaled ones a headroom h for inputs from 0 up, h T(v / h) there (T(v) below 0).
struct TubeLaneTransfer {
  dsp::InterpLaneTable table;
  float headroom = 1.0f;
  float headroom_inv = 1.0f;
  bool scaled = false;
};

// The stage's filters, gain and bias loop, which do not depend on the algorithm. The filters'
// prototypes are set here once and never change (Lanes relies on it): only their cut-offs and
// rates follow the owner.
class TubeStageCore {
public:
  TubeStageCore() {
    static const float lp_b[2] = {1.0f, 0.0f};
    static const float hp_b[2] = {0.0f, 1.0f};
    static const float one_a[2] = {1.0f, 1.0f};
    _filter_in.set_s_eq(lp_b, one_a);
    _filter_bias.set_s_eq(lp_b, one_a);
    _filter_out.set_s_eq(hp_b, one_a);
    _filter_out.set_freq(31.0f);
  }
  virtual ~TubeStageCore() = default;
  TubeStageCore(const TubeStageCore&) = delete;
  TubeStageCore& operator=(const TubeStageCore&) = delete;

  dsp::OnePoleS& use_filter_in() { return _filter_in; }
  dsp::OnePoleS& use_filter_bias() { return _filter_bias; }
  const dsp::OnePoleS& use_filter_in() const { return _filter_in; }
  const dsp::OnePoleS& use_filter_bias() const { return _filter_bias; }
  const dsp::OnePoleS& use_filter_out() const { return _filter_out; }

  float _gain = 1.0f;
  float _bias_offset = 0.0f;
  float _bias_feedback = 0.0f;

  // Two to four stages (of any algorithms) as the lanes of one vector, lanes past them holding
  // zeros: step() is process_sample on each lane's stage with the same arithmetic, the lanes'
  // transfer given, so each lane gives its stage's bits. The state is taken at construction (or
  // by take) and handed back by store(); in between the stages themselves are not to be used.
  class Lanes {
  public:
    Lanes(TubeStageCore* const s[], int nbr)
    : _nbr(nbr), _in(s, nbr, &TubeStageCore::_filter_in), _fb(s, nbr, &TubeStageCore::_filter_bias),
      _out(s, nbr, &TubeStageCore::_filter_out), _gain(gather(s, nbr, [](const TubeStageCore& c) { return c._gain; })),
      _bias_offset(gather(s, nbr, [](const TubeStageCore& c) { return c._bias_offset; })),
      _bias_feedback(gather(s, nbr, [](const TubeStageCore& c) { return c._bias_feedback; })),
      _bias(gather(s, nbr, [](const TubeStageCore& c) { return c._bias; })) {
      for (int k = 0; k < nbr; ++k) _s[k] = s[k];
    }
    // Holding no stages until take.
    Lanes() = default;
    Lanes(const Lanes&) = delete;
    Lanes& operator=(const Lanes&) = delete;

    // The state of the nbr stages s taken, as at construction.
    void take(TubeStageCore* const s[], int nbr) {
      _nbr = nbr;
      _in = Filter<false>(s, nbr, &TubeStageCore::_filter_in);
      _fb = Filter<false>(s, nbr, &TubeStageCore::_filter_bias);
      _out = Filter<true>(s, nbr, &TubeStageCore::_filter_out);
      _gain = gather(s, nbr, [](const TubeStageCore& c) { return c._gain; });
      _bias_offset = gather(s, nbr, [](const TubeStageCore& c) { return c._bias_offset; });
      _bias_feedback = gather(s, nbr, [](const TubeStageCore& c) { return c._bias_feedback; });
      _bias = gather(s, nbr, [](const TubeStageCore& c) { return c._bias; });
      for (int k = 0; k < 4; ++k) _s[k] = (k < nbr) ? s[k] : nullptr;
    }

    // Inlined at every call: the quad forms' pipeline fill and drain steps cost a call's
    // spills and reloads of the lanes' state otherwise.
    template <class Transfer>
    [[gnu::always_inline]] inline __m128 step(__m128 x, const Transfer& transfer) {
      return finish(transfer(begin(x)));
    }

    // step in its two halves around the transfer, for callers that interleave the steps of
    // independent lanes: begin takes the input to the transfer's argument, finish the
    // transfer's output r through the bias loop and the output high-pass.
    __m128 begin(__m128 x) {
      const __m128 a = _in.step(x);
      return _mm_sub_ps(_mm_mul_ps(a, _gain), _bias);
    }
    // begin with the lanes' gains given in place of the stages' own (a pre-gain that moves from
    // one step to the next).
    __m128 begin(__m128 x, __m128 gain) {
      const __m128 a = _in.step(x);
      return _mm_sub_ps(_mm_mul_ps(a, gain), _bias);
    }
    __m128 finish(__m128 r) {
      _bias = _fb.step_nd(_mm_sub_ps(_mm_mul_ps(r, _bias_feedback), _bias_offset));
      return _out.step_nd(r);
    }

    // step with only lanes 0 and 1 (LOW) or only lanes 2 and 3 moving on: the other lanes' state
    // stays as it was, and their output is not to be used.
    template <bool LOW, class Transfer>
    __m128 step_half(__m128 x, const Transfer& transfer) {
      __m128* const mem[7] = {&_in.mem_x, &_in.mem_y, &_fb.mem_x, &_fb.mem_y, &_out.mem_x, &_out.mem_y, &_bias};
      __m128 keep[7];
      for (int k = 0; k < 7; ++k) keep[k] = *mem[k];
      const __m128 y = step(x, transfer);
      for (int k = 0; k < 7; ++k) {
        *mem[k] = LOW ? _mm_shuffle_ps(*mem[k], keep[k], _MM_SHUFFLE(3, 2, 1, 0))
                      : _mm_shuffle_ps(keep[k], *mem[k], _MM_SHUFFLE(3, 2, 1, 0));
      }
      return y;
    }

    // step and step_half with the lanes' gains given, as begin takes them.
    template <class Transfer>
    [[gnu::always_inline]] inline __m128 step(__m128 x, const Transfer& transfer, __m128 gain) {
      return finish(transfer(begin(x, gain)));
    }
    template <bool LOW, class Transfer>
    __m128 step_half(__m128 x, const Transfer& transfer, __m128 gain) {
      __m128* const mem[7] = {&_in.mem_x, &_in.mem_y, &_fb.mem_x, &_fb.mem_y, &_out.mem_x, &_out.mem_y, &_bias};
      __m128 keep[7];
      for (int k = 0; k < 7; ++k) keep[k] = *mem[k];
      const __m128 y = step(x, transfer, gain);
      for (int k = 0; k < 7; ++k) {
        *mem[k] = LOW ? _mm_shuffle_ps(*mem[k], keep[k], _MM_SHUFFLE(3, 2, 1, 0))
                      : _mm_shuffle_ps(keep[k], *mem[k], _MM_SHUFFLE(3, 2, 1, 0));
      }
      return y;
    }

    // The input low-pass's kill_denormal on every lane.
    void kill_denormal_in() {
      const __m128i bits = _mm_castps_si128(_in.mem_y);
      const __m128i exp_zero = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7F800000)), _mm_setzero_si128());
      _in.mem_y = _mm_andnot_ps(_mm_castsi128_ps(exp_zero), _in.mem_y);
    }

    // The lanes' and their stages' own gain set to g, for steps that took their gains given.
    void set_gain(float g) {
      _gain = _mm_set1_ps(g);
      for (int k = 0; k < _nbr; ++k) _s[k]->_gain = g;
    }
    // The lanes' own gains.
    __m128 gain() const { return _gain; }
    // The lanes' and their stages' own gains set to g's, lane by lane.
    void set_gains(__m128 g) {
      _gain = g;
      alignas(16) float v[4];
      _mm_store_ps(v, g);
      for (int k = 0; k < _nbr; ++k) _s[k]->_gain = v[k];
    }

    void store() {
      alignas(16) float bias[4];
      _mm_store_ps(bias, _bias);
      for (int k = 0; k < _nbr; ++k) _s[k]->_bias = bias[k];
      _in.store(_s, _nbr, &TubeStageCore::_filter_in);
      _fb.store(_s, _nbr, &TubeStageCore::_filter_bias);
      _out.store(_s, _nbr, &TubeStageCore::_filter_out);
    }

  private:
    template <class Get>
    static __m128 gather(TubeStageCore* const s[], int nbr, Get get) {
      alignas(16) float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (int k = 0; k < nbr; ++k) v[k] = get(*s[k]);
      return _mm_load_ps(v);
    }

    // OnePole::process_sample and process_sample_nd on the lanes' filters, from b0 alone: the
    // bilinear transforms of 1 / (s + 1) and s / (s + 1) give the low-passes a z-plane b1 equal
    // to b0 and the high-pass its negation (the cut-offs clamped inside the band keep them
    // finite), so that b0 x + b0 m, and for the high-pass b0 x - b0 m, are b0 x + b1 m bit for
    // bit.
    template <bool HIGH_PASS>
    struct Filter {
      Filter() = default;
      Filter(TubeStageCore* const s[], int nbr, dsp::OnePoleS TubeStageCore::*f)
      : b0(gather(s, nbr, [f](const TubeStageCore& c) { return (c.*f).use_z_eq_b()[0]; })),
        a1(gather(s, nbr, [f](const TubeStageCore& c) { return (c.*f).use_z_eq_a()[1]; })),
        mem_x(gather(s, nbr, [f](const TubeStageCore& c) { return (c.*f).get_mem_x(); })),
        mem_y(gather(s, nbr, [f](const TubeStageCore& c) { return (c.*f).get_mem_y(); })) {}
      __m128 step(__m128 x) {
        const __m128 y = _mm_sub_ps(num(x), _mm_mul_ps(a1, mem_y));
        mem_x = x;
        mem_y = y;
        return y;
      }
      __m128 step_nd(__m128 x) {
        const __m128 y = _mm_sub_ps(num(x), _mm_sub_ps(_mm_mul_ps(a1, mem_y), _mm_set1_ps(1e-20f)));
        mem_x = x;
        mem_y = y;
        return y;
      }
      __m128 num(__m128 x) const {
        const __m128 bx = _mm_mul_ps(b0, x);
        const __m128 bm = _mm_mul_ps(b0, mem_x);
        return HIGH_PASS ? _mm_sub_ps(bx, bm) : _mm_add_ps(bx, bm);
      }
      void store(TubeStageCore* const s[], int nbr, dsp::OnePoleS TubeStageCore::*f) const {
        alignas(16) float x[4];
        alignas(16) float y[4];
        _mm_store_ps(x, mem_x);
        _mm_store_ps(y, mem_y);
        for (int k = 0; k < nbr; ++k) (s[k]->*f).set_mem(x[k], y[k]);
      }
      __m128 b0 = _mm_setzero_ps();
      __m128 a1 = _mm_setzero_ps();
      __m128 mem_x = _mm_setzero_ps();
      __m128 mem_y = _mm_setzero_ps();
    };

    int _nbr = 0;
    TubeStageCore* _s[4] = {nullptr, nullptr, nullptr, nullptr};
    Filter<false> _in;
    Filter<false> _fb;
    Filter<true> _out;
    __m128 _gain = _mm_setzero_ps();
    __m128 _bias_offset = _mm_setzero_ps();
    __m128 _bias_feedback = _mm_setzero_ps();
    __m128 _bias = _mm_setzero_ps();
  };

protected:
  dsp::OnePoleS _filter_in;
  dsp::OnePoleS _filter_bias;
  dsp::OnePoleS _filter_out;
  float _bias = 0.0f;
};

template <class AlgoClass>
class TubeStage : public TubeStageCore {
public:
  // Algorithms that give their transfer for two instances side by side (transfer_lanes) let two
  // stages run as the lanes of one vector (Pair).
  static constexpr bool HAS_LANES = requires(const AlgoClass& a) { a.transfer_lanes(a); };
  // Algorithms that give their transfer as a table lane (lane_transfer) let stages of any such
  // algorithms share a vector.
  static constexpr bool HAS_TABLE_LANE = requires(const AlgoClass& a) {
    { a.lane_transfer() } -> std::same_as<TubeLaneTransfer>;
  };
  TubeStage() = default;

  // Takes the rate into the three filters (cut-offs as set) and the algorithm; the signal state
  // stays.
  void set_sample_freq(float sample_freq) {
    for (dsp::OnePoleS* f : {&_filter_in, &_filter_bias, &_filter_out}) {
      f->set_sample_freq(sample_freq);
      f->transform_s_to_z();
    }
    algo().set_sample_freq(sample_freq);
  }

  float process_sample(float x) {
    const float a = _filter_in.process_sample(x);
    const float r = process_core(a);
    return _filter_out.process_sample_nd(r);
  }

  // The block form of process_sample, in place or from src into dst, with the same arithmetic.
  void process_block(float* dst, const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    _filter_in.process_block(dst, src, nbr_spl);
    for (long i = 0; i < nbr_spl; ++i) {
      dst[i] = process_core(dst[i]);
    }
    _filter_out.process_block_nd(dst, dst, nbr_spl);
  }

  void clear_buffers() {
    _filter_in.clear_buffers();
    _filter_bias.clear_buffers();
    _filter_out.clear_buffers();
    algo().clear_buffers();
    _bias = 0.0f;
  }

  AlgoClass& use_algo() { return _algo; }
  const AlgoClass& use_algo() const { return _algo; }
  // The algorithm through its interface.
  DistoDspInterface& algo() { return _algo; }
  const DistoDspInterface& algo() const { return _algo; }

  // Two stages of one kind, a and b, as lanes 0 and 1 of a vector (lanes 2 and 3 hold zeros),
  // through the algorithm's two-lane transfer.
  class Pair {
  public:
    Pair(TubeStage& a, TubeStage& b) : _lanes(core_arr(a, b).data(), 2), _transfer(a._algo.transfer_lanes(b._algo)) {}
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    __m128 step(__m128 x) { return _lanes.step(x, _transfer); }
    void kill_denormal_in() { _lanes.kill_denormal_in(); }
    void store() { _lanes.store(); }

  private:
    static std::array<TubeStageCore*, 2> core_arr(TubeStage& a, TubeStage& b) { return {&a, &b}; }

    Lanes _lanes;
    decltype(std::declval<const AlgoClass&>().transfer_lanes(std::declval<const AlgoClass&>())) _transfer;
  };

private:
  // Gain, algorithm and bias loop on the input low-pass's output; returns the algorithm's output.
  float process_core(float a) {
    const float u = a * _gain - _bias;
    const float r = _algo.transfer(u);
    _bias = _filter_bias.process_sample_nd(r * _bias_feedback - _bias_offset);
    return r;
  }

  // The algorithm as a final class, so that the loop's calls of its transfer are direct (and
  // inlined) instead of virtual.
  class Algo final : public AlgoClass {
  public:
    float transfer(float x) { return this->do_process_sample_tube(x); }
  };

  Algo _algo;
};
