#pragma once
// First-order all-pass section: H(z) = (a + z^-1) / (1 + a z^-1).
// Per sample y[n] = a * (x[n] - y[n-1]) + x[n-1]. Every block form leaves a count of 0 or less
// alone.

#include <xmmintrin.h>

namespace dsp {

class AllPassZ1p {
public:
  AllPassZ1p() = default;

  void set_coef(float a) { _coef = a; }
  float get_coef() const { return _coef; }

  // One sample through the section; the block forms give the same result sample by sample.
  inline float process_sample(float x) {
    const float y = _coef * (x - _mem_y) + _mem_x;
    _mem_x = x;
    _mem_y = y;
    return y;
  }

  // Destination may be the source.
  void process_block(float* dst, const float* src, long nbr_spl);
  // Up to four sections as the lanes of one vector: the outputs and memories of
  // f[k]->process_block(dst[k], src[k], nbr_spl) for each k. Sources may be shared; each
  // destination is written only by its lane and may be its own source. T is this class or
  // one made from it.
  template <class T>
  static void process_block_lanes(T* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                                  long nbr_spl) {
    AllPassZ1p* base[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) base[k] = f[k];
    run_lanes(base, nbr_lanes, dst, src, nbr_spl);
  }
  void process_block(float* data, long nbr_spl);
  // As above with 1e-20 added to each output before it is stored and fed back.
  void process_block_nd(float* dst, const float* src, long nbr_spl);
  void process_block_nd(float* data, long nbr_spl);

  // Limits the output memory to [-lim, lim]; a NaN is left as it is.
  void clip_memory(float lim);
  // False when the output memory holds a denormal.
  bool check_denormal() const;
  // Memories to 0, coefficient kept.
  void clear_buffers();

  float get_mem_x() const { return _mem_x; }
  float get_mem_y() const { return _mem_y; }

  // Up to four sections as the lanes of vectors, for kernels that run them inside their own
  // loops: load, step once per sample (process_sample's operations), store back. Lanes past
  // nbr_lanes hold zeros and are never stored.
  struct Lanes {
    using Section = AllPassZ1p;
    __m128 a, x1, y1;
    void load(AllPassZ1p* const f[], int nbr_lanes);
    void store(AllPassZ1p* const f[], int nbr_lanes) const;
    __m128 step(__m128 x) { return step(*this, x); }
    // step on these memories with the coefficient of c: a loop that keeps only the memories in
    // registers reads the coefficient where c is, rather than from a copy of it.
    __m128 step(const Lanes& c, __m128 x) {
      const __m128 y = _mm_add_ps(_mm_mul_ps(c.a, _mm_sub_ps(x, y1)), x1);
      x1 = x;
      y1 = y;
      return y;
    }
    // The memories of m, the coefficient kept.
    void take_memories(const Lanes& m) {
      x1 = m.x1;
      y1 = m.y1;
    }
  };

private:
  static void run_lanes(AllPassZ1p* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                        long nbr_spl);

  float _coef = 0.0f;
  float _mem_x = 0.0f;
  float _mem_y = 0.0f;
};

}  // namespace dsp
