#pragma once
// One stage of the tube model: an input low-pass, a gain, the stage's own algorithm, a bias loop
// (the algorithm's output scaled, offset, low-passed and subtracted from its next input) and a
// 31 Hz output high-pass. The owner sets the gain, the bias terms and the two low-pass cut-offs.

#include "dsp/OnePoleS.h"
#include "grindace/DistoDspInterface.h"

#include <utility>

#include <emmintrin.h>

template <class AlgoClass>
class TubeStage {
public:
  // Algorithms that give their transfer for two instances side by side (transfer_lanes) let two
  // stages run as the lanes of one vector (Pair).
  static constexpr bool HAS_LANES = requires(const AlgoClass& a) { a.transfer_lanes(a); };
  TubeStage() {
    static const float lp_b[2] = {1.0f, 0.0f};
    static const float hp_b[2] = {0.0f, 1.0f};
    static const float one_a[2] = {1.0f, 1.0f};
    _filter_in.set_s_eq(lp_b, one_a);
    _filter_bias.set_s_eq(lp_b, one_a);
    _filter_out.set_s_eq(hp_b, one_a);
    _filter_out.set_freq(31.0f);
  }
  virtual ~TubeStage() = default;
  TubeStage(const TubeStage&) = delete;
  TubeStage& operator=(const TubeStage&) = delete;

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

  dsp::OnePoleS& use_filter_in() { return _filter_in; }
  dsp::OnePoleS& use_filter_bias() { return _filter_bias; }
  const dsp::OnePoleS& use_filter_in() const { return _filter_in; }
  const dsp::OnePoleS& use_filter_bias() const { return _filter_bias; }
  const dsp::OnePoleS& use_filter_out() const { return _filter_out; }
  AlgoClass& use_algo() { return _algo; }
  const AlgoClass& use_algo() const { return _algo; }
  // The algorithm through its interface.
  DistoDspInterface& algo() { return _algo; }
  const DistoDspInterface& algo() const { return _algo; }

  float _gain = 1.0f;
  float _bias_offset = 0.0f;
  float _bias_feedback = 0.0f;

  // Two stages of one kind, a and b, as lanes 0 and 1 of a vector (lanes 2 and 3 hold zeros):
  // step() is process_sample on each stage's own lane with the same arithmetic, so each lane
  // gives its stage's bits. The state is taken at construction and handed back by store(); in
  // between the stages themselves are not to be used.
  class Pair {
  public:
    Pair(TubeStage& a, TubeStage& b)
    : _a(a), _b(b), _transfer(a._algo.transfer_lanes(b._algo)),
      _in(a._filter_in, b._filter_in), _fb(a._filter_bias, b._filter_bias), _out(a._filter_out, b._filter_out),
      _gain(lanes(a._gain, b._gain)), _bias_offset(lanes(a._bias_offset, b._bias_offset)),
      _bias_feedback(lanes(a._bias_feedback, b._bias_feedback)), _bias(lanes(a._bias, b._bias)) {}
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    __m128 step(__m128 x) {
      const __m128 a = _in.step(x);
      const __m128 u = _mm_sub_ps(_mm_mul_ps(a, _gain), _bias);
      const __m128 r = _transfer(u);
      _bias = _fb.step_nd(_mm_sub_ps(_mm_mul_ps(r, _bias_feedback), _bias_offset));
      return _out.step_nd(r);
    }

    // The input low-pass's kill_denormal on both lanes.
    void kill_denormal_in() {
      const __m128i bits = _mm_castps_si128(_in.mem_y);
      const __m128i exp_zero = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7F800000)), _mm_setzero_si128());
      _in.mem_y = _mm_andnot_ps(_mm_castsi128_ps(exp_zero), _in.mem_y);
    }

    void store() {
      _in.store(_a._filter_in, _b._filter_in);
      _fb.store(_a._filter_bias, _b._filter_bias);
      _out.store(_a._filter_out, _b._filter_out);
      _a._bias = lane(_bias, 0);
      _b._bias = lane(_bias, 1);
    }

  private:
    static __m128 lanes(float a, float b) { return _mm_unpacklo_ps(_mm_set_ss(a), _mm_set_ss(b)); }
    static float lane(__m128 v, int k) {
      return _mm_cvtss_f32(k == 0 ? v : _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    }

    // OnePole::process_sample and process_sample_nd on two filters' lanes.
    struct Filter {
      Filter(const dsp::OnePole& a, const dsp::OnePole& b)
      : b0(lanes(a.use_z_eq_b()[0], b.use_z_eq_b()[0])), b1(lanes(a.use_z_eq_b()[1], b.use_z_eq_b()[1])),
        a1(lanes(a.use_z_eq_a()[1], b.use_z_eq_a()[1])), mem_x(lanes(a.get_mem_x(), b.get_mem_x())),
        mem_y(lanes(a.get_mem_y(), b.get_mem_y())) {}
      __m128 step(__m128 x) {
        const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, mem_x)), _mm_mul_ps(a1, mem_y));
        mem_x = x;
        mem_y = y;
        return y;
      }
      __m128 step_nd(__m128 x) {
        const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, mem_x)),
                                    _mm_sub_ps(_mm_mul_ps(a1, mem_y), _mm_set1_ps(1e-20f)));
        mem_x = x;
        mem_y = y;
        return y;
      }
      void store(dsp::OnePole& a, dsp::OnePole& b) const {
        a.set_mem(lane(mem_x, 0), lane(mem_y, 0));
        b.set_mem(lane(mem_x, 1), lane(mem_y, 1));
      }
      __m128 b0, b1, a1, mem_x, mem_y;
    };

    TubeStage& _a;
    TubeStage& _b;
    decltype(std::declval<const AlgoClass&>().transfer_lanes(std::declval<const AlgoClass&>())) _transfer;
    Filter _in;
    Filter _fb;
    Filter _out;
    __m128 _gain;
    __m128 _bias_offset;
    __m128 _bias_feedback;
    __m128 _bias;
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

  dsp::OnePoleS _filter_in;
  dsp::OnePoleS _filter_bias;
  dsp::OnePoleS _filter_out;
  float _bias = 0.0f;
  Algo _algo;
};
