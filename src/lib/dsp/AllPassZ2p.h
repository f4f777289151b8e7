#pragma once
// Second-order all-pass section: H(z) = (a2 + a1 z^-1 + z^-2) / (1 + a1 z^-1 + a2 z^-2).
// Per sample y[n] = a2 * (x[n] - y[n-2]) + a1 * (x[n-1] - y[n-1]) + x[n-2]. Between calls x1
// and y1 hold the newest input and output, whatever the block length. Every block form leaves
// a count of 0 or less alone.

#include <xmmintrin.h>

namespace dsp {

class AllPassZ2p {
public:
  AllPassZ2p() = default;

  void set_coefs(float a1, float a2) {
    _a1 = a1;
    _a2 = a2;
  }
  float get_a1() const { return _a1; }
  float get_a2() const { return _a2; }

  // Destination may be the source.
  void process_block(float* dst, const float* src, long nbr_spl);
  void process_block(float* data, long nbr_spl);
  // As above with 1e-20 added to each output before it is stored and fed back.
  void process_block_nd(float* dst, const float* src, long nbr_spl);
  void process_block_nd(float* data, long nbr_spl);

  // Up to four sections as the lanes of one vector: the outputs and memories of
  // f[k]->process_block(dst[k], src[k], nbr_spl) for each k. Sources may be shared; each
  // destination is written only by its lane and may be its own source. T is this class or
  // one made from it.
  template <class T>
  static void process_block_lanes(T* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                                  long nbr_spl) {
    AllPassZ2p* base[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) base[k] = f[k];
    run_lanes(base, nbr_lanes, dst, src, nbr_spl);
  }

  // Limits the newest output memory (y1 only) to [-lim, lim]; a NaN is left as it is.
  void clip_memory(float lim);
  // False when y1 or y2 holds a denormal.
  bool check_denormal() const;
  // Memories to 0, coefficients kept.
  void clear_buffers();

  float get_mem_x1() const { return _x1; }
  float get_mem_x2() const { return _x2; }
  float get_mem_y1() const { return _y1; }
  float get_mem_y2() const { return _y2; }

  // Up to four sections as the lanes of vectors, for kernels that run them inside their own
  // loops: load, step once per sample (the sample form's grouping,
  // (a2 (x - y2) + a1 (x1 - y1)) + x2), store back. Lanes past nbr_lanes repeat lane 0 and
  // are never stored.
  struct Lanes {
    using Section = AllPassZ2p;
    __m128 a1, a2, x1, x2, y1, y2;
    void load(AllPassZ2p* const f[], int nbr_lanes);
    void store(AllPassZ2p* const f[], int nbr_lanes) const;
    __m128 step(__m128 x) { return step(*this, x); }
    // step on these memories with the coefficients of c: a loop that keeps only the memories in
    // registers reads the coefficients where c is, rather than from copies of them.
    __m128 step(const Lanes& c, __m128 x) {
      const __m128 y =
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(c.a2, _mm_sub_ps(x, y2)), _mm_mul_ps(c.a1, _mm_sub_ps(x1, y1))), x2);
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      return y;
    }
    // The memories of m, the coefficients kept.
    void take_memories(const Lanes& m) {
      x1 = m.x1;
      x2 = m.x2;
      y1 = m.y1;
      y2 = m.y2;
    }
  };

private:
  static void run_lanes(AllPassZ2p* const f[], int nbr_lanes, float* const dst[], const float* const src[],
                        long nbr_spl);

  float _a1 = 0.0f;
  float _a2 = 0.0f;
  float _x1 = 0.0f;
  float _x2 = 0.0f;
  float _y1 = 0.0f;
  float _y2 = 0.0f;
};

}  // namespace dsp
