#pragma once
// First-order recursive filter on single-precision blocks; a0 is held at 1 and never read.

#include <xmmintrin.h>

#include <cstddef>

namespace dsp {

class OnePole {
public:
  OnePole() = default;

  float* use_z_eq_b() { return _z_eq_b; }
  float* use_z_eq_a() { return _z_eq_a; }
  const float* use_z_eq_b() const { return _z_eq_b; }
  const float* use_z_eq_a() const { return _z_eq_a; }

  // Destination may be the source. In line: an owner's short block would pay more for the call
  // and its set-up than for its samples.
  [[gnu::always_inline]] void process_block(float* dst, const float* src, long nbr_spl) {
    run_block<false>(dst, src, nbr_spl);
  }
  void process_block_nd(float* dst, const float* src, long nbr_spl);
  // One sample with the arithmetic of the block forms, for owners that interleave the filter
  // with other per-sample work.
  float process_sample(float x) {
    const float y = _z_eq_b[0] * x + _z_eq_b[1] * _mem_x - _z_eq_a[1] * _mem_y;
    _mem_x = x;
    _mem_y = y;
    return y;
  }
  // The _nd forms' offset, which keeps the memory out of the subnormal range.
  static constexpr float ANTI_DENORMAL = 1e-20f;
  float process_sample_nd(float x) {
    const float y = _z_eq_b[0] * x + _z_eq_b[1] * _mem_x - (_z_eq_a[1] * _mem_y - ANTI_DENORMAL);
    _mem_x = x;
    _mem_y = y;
    return y;
  }
  // Two filters on their own buffers, in place, as two SIMD lanes: the same output and state
  // as f0.process_block(buf_0, buf_0, n) and f1.process_block(buf_1, buf_1, n). In line, as
  // process_block is.
  static void process_block_2(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl) {
    run_pair<false>(f0, buf_0, f1, buf_1, nbr_spl);
  }
  // The lanes of process_block_2 kept from block to block, for an owner that runs the same two
  // filters at each of its blocks: their packing and unpacking left out of each. take() packs
  // the filters' coefficients and memories as they stand, process() then gives what
  // process_block_2 gives (the filters' own memories left stale meanwhile), and give_back()
  // hands the memories back to the filters.
  class Pair {
  public:
    void take(const OnePole& f0, const OnePole& f1);
    void give_back(OnePole& f0, OnePole& f1) const;
    // In line, as process_block_2 is.
    void process(float* buf_0, float* buf_1, long nbr_spl) {
      run_lanes<false, true>(_b0, _b1, _a1, _x1, _y1, buf_0, buf_1, nbr_spl);
    }

  private:
    __m128 _b0 = _mm_setzero_ps();
    __m128 _b1 = _mm_setzero_ps();
    __m128 _a1 = _mm_setzero_ps();
    __m128 _x1 = _mm_setzero_ps();
    __m128 _y1 = _mm_setzero_ps();
  };
  // The same for process_block_nd.
  static void process_block_2_nd(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl);
  // process_block_2_nd's lanes and steps, for an owner that makes both filters' samples in a loop
  // of its own and holds them in registers: four samples of each at a time (group) or one (one),
  // in place, each giving the bits process_block_2_nd gives on the same samples; give_back() then
  // hands the memories to the filters. All in line.
  class PairNdSteps {
  public:
    PairNdSteps(const OnePole& f0, const OnePole& f1) {
      const Packed p = pack(f0, f1);
      _b0 = p.b0;
      _b1 = p.b1;
      _a1 = p.a1;
      _x1 = p.x1;
      _y1 = p.y1;
    }
    // Samples t .. t + 3 of f0 in v0's lanes, of f1 in v1's.
    [[gnu::always_inline]] void group(__m128& v0, __m128& v1) {
      const __m128 q01 = _mm_unpacklo_ps(v0, v1);  // f0's t0, f1's t0, f0's t1, f1's t1
      const __m128 q23 = _mm_unpackhi_ps(v0, v1);
      const __m128 y0 = step(_mm_movelh_ps(q01, q01));
      const __m128 y1 = step(_mm_movehl_ps(q01, q01));
      const __m128 y2 = step(_mm_movelh_ps(q23, q23));
      const __m128 y3 = step(_mm_movehl_ps(q23, q23));
      const __m128 r01 = _mm_movelh_ps(y0, y1);
      const __m128 r23 = _mm_movelh_ps(y2, y3);
      v0 = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0));
      v1 = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1));
    }
    [[gnu::always_inline]] void one(float& x0, float& x1) {
      const __m128 y = step(_mm_unpacklo_ps(_mm_set_ss(x0), _mm_set_ss(x1)));
      x0 = _mm_cvtss_f32(y);
      x1 = _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    void give_back(OnePole& f0, OnePole& f1) const { unpack(_x1, _y1, f0, f1); }

  private:
    // run_lanes<true>'s step.
    [[gnu::always_inline]] __m128 step(__m128 x) {
      const __m128 fb = _mm_sub_ps(_mm_mul_ps(_a1, _y1), _mm_set1_ps(ANTI_DENORMAL));
      const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_b0, x), _mm_mul_ps(_b1, _x1)), fb);
      _x1 = x;
      _y1 = y;
      return y;
    }
    __m128 _b0;
    __m128 _b1;
    __m128 _a1;
    __m128 _x1;
    __m128 _y1;
  };
  // Two chains of two filters on their own buffers, in place: buf_0 through f0 then g0, buf_1
  // through f1 then g1, the same output and state as process_block_2(f0, buf_0, f1, buf_1, n)
  // followed by process_block_2(g0, buf_0, g1, buf_1, n), in one pass.
  static void process_block_2_chain(OnePole& f0, OnePole& g0, float* buf_0, OnePole& f1, OnePole& g1, float* buf_1,
                                    long nbr_spl);
  // The lanes of process_block_2_chain kept from block to block, as Pair keeps process_block_2's:
  // take() packs the four filters' coefficients and memories, process() gives what
  // process_block_2_chain gives (the filters' own memories left stale meanwhile), give_back()
  // hands the memories back.
  class PairChain {
  public:
    void take(const OnePole& f0, const OnePole& g0, const OnePole& f1, const OnePole& g1);
    void give_back(OnePole& f0, OnePole& g0, OnePole& f1, OnePole& g1) const;
    void process(float* buf_0, float* buf_1, long nbr_spl);

  private:
    // Lanes f0, f1, g0, g1.
    __m128 _b0 = _mm_setzero_ps();
    __m128 _b1 = _mm_setzero_ps();
    __m128 _a1 = _mm_setzero_ps();
    __m128 _x1 = _mm_setzero_ps();
    __m128 _y1 = _mm_setzero_ps();
  };
  // One to eight filters side by side as SIMD lanes, four to a vector, each in place on its
  // own buffer (the buffers distinct), each giving what its process_block gives.
  static void process_block_lanes(OnePole* const f[], int nbr_lanes, float* const buf[], long nbr_spl);

  void set_mem_dc(float val) { _mem_x = val; }
  // The state the filter would hold had it passed a signal ending on last through unchanged: an
  // owner that bypasses the filter keeps it so, and the filter then takes over without a step.
  void set_mem_passed(float last) { _mem_x = _mem_y = last; }
  // The memories as get_mem_x and get_mem_y read them, for owners that run the step elsewhere
  // (in lanes) and hand the state back.
  void set_mem(float mem_x, float mem_y) {
    _mem_x = mem_x;
    _mem_y = mem_y;
  }
  void clip_memory(float lim);
  bool check_denormal() const;
  void kill_denormal();
  void clear_buffers();

  float get_mem_x() const { return _mem_x; }
  float get_mem_y() const { return _mem_y; }

private:
  // process_block's recursion (with ND, process_block_nd's), four samples a step, the memories
  // in locals through the loop.
  // Inlined where the count is known at compile time, the loop after the groups draws the
  // compiler's false warning of an index that overflows (GCC's; clang has no such warning).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Waggressive-loop-optimizations"
#endif
  template <bool ND>
  [[gnu::always_inline]] void run_block(float* dst, const float* src, long nbr_spl) {
    const float b0 = _z_eq_b[0];
    const float b1 = _z_eq_b[1];
    const float a1 = _z_eq_a[1];
    float x1 = _mem_x;
    float y1 = _mem_y;
    long i = 0;
    const auto step = [&](long j) {
      const float x = src[j];
      float y;
      if constexpr (ND) {
        y = b0 * x + b1 * x1 - (a1 * y1 - ANTI_DENORMAL);
      } else {
        y = b0 * x + b1 * x1 - a1 * y1;
      }
      dst[j] = y;
      x1 = x;
      y1 = y;
    };
    for (; i + 3 < nbr_spl; i += 4) {
      step(i);
      step(i + 1);
      step(i + 2);
      step(i + 3);
    }
    for (; i < nbr_spl; ++i) step(i);
    _mem_x = x1;
    _mem_y = y1;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  template <int NV>
  static void run_vectors(OnePole* const f[], int nbr_lanes, float* const buf[], long nbr_spl);
  template <bool ND>
  [[gnu::always_inline]] static void run_pair(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl);
  // run_pair's packing and its recursion over the packed lanes (lane 0 f0, lane 1 f1, lanes 2
  // and 3 zero), the memories x1 and y1 carried on.
  struct Packed {
    __m128 b0, b1, a1, x1, y1;
  };
  [[gnu::always_inline]] static Packed pack(const OnePole& f0, const OnePole& f1);
  [[gnu::always_inline]] static void unpack(__m128 x1, __m128 y1, OnePole& f0, OnePole& f1);
  // With MASKED_END (inline in an owner's block), the groups end at the length's multiple of 4
  // below it, which the frames after them then start from: the compiler otherwise works that
  // end out again from the length after the groups' loop.
  template <bool ND, bool MASKED_END = false>
  [[gnu::always_inline]] static void run_lanes(__m128 b0, __m128 b1, __m128 a1, __m128& x1_io, __m128& y1_io,
                                               float* buf_0, float* buf_1, long nbr_spl);

  float _z_eq_b[2] = {1.0f, 0.0f};
  float _z_eq_a[2] = {1.0f, 0.0f};
  float _mem_x = 0.0f;
  float _mem_y = 0.0f;
};

// Each filter's b0 and b1, and its two memories, side by side in it: one load a filter takes
// both, and one unpack makes pairs of them. Lanes 2 and 3 are zero.
[[gnu::always_inline]] inline OnePole::Packed OnePole::pack(const OnePole& f0, const OnePole& f1) {
  const __m128 zero = _mm_setzero_ps();
  static_assert(offsetof(OnePole, _mem_y) == offsetof(OnePole, _mem_x) + sizeof(float));
  auto two = [zero](const float* p) { return _mm_loadl_pi(zero, reinterpret_cast<const __m64*>(p)); };
  const __m128 b01 = _mm_unpacklo_ps(two(f0._z_eq_b), two(f1._z_eq_b));  // f0 b0, f1 b0, f0 b1, f1 b1
  const __m128 mem = _mm_unpacklo_ps(two(&f0._mem_x), two(&f1._mem_x));  // f0 x, f1 x, f0 y, f1 y
  return {_mm_movelh_ps(b01, zero), _mm_movehl_ps(zero, b01),
          _mm_unpacklo_ps(_mm_load_ss(&f0._z_eq_a[1]), _mm_load_ss(&f1._z_eq_a[1])), _mm_movelh_ps(mem, zero),
          _mm_movehl_ps(zero, mem)};
}

// Back the way pack took them: f0's x and y, then f1's.
[[gnu::always_inline]] inline void OnePole::unpack(__m128 x1, __m128 y1, OnePole& f0, OnePole& f1) {
  const __m128 back = _mm_unpacklo_ps(x1, y1);
  _mm_storel_pi(reinterpret_cast<__m64*>(&f0._mem_x), back);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&f1._mem_x), back);
}

// The recursion's grouping is the scalar one (with ND, that of the form that keeps the memory
// out of the subnormal range).
template <bool ND, bool MASKED_END>
[[gnu::always_inline]] inline void OnePole::run_lanes(__m128 b0, __m128 b1, __m128 a1, __m128& x1_io,
                                                      __m128& y1_io, float* buf_0, float* buf_1, long nbr_spl) {
  const __m128 ad = _mm_set1_ps(ANTI_DENORMAL);
  __m128 x1 = x1_io;
  __m128 y1 = y1_io;
  auto step = [&](__m128 x) {
    const __m128 fb = ND ? _mm_sub_ps(_mm_mul_ps(a1, y1), ad) : _mm_mul_ps(a1, y1);
    const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)), fb);
    x1 = x;
    y1 = y;
    return y;
  };
  long i = 0;
  // Four samples of each at a time: sample t of both as lanes (0, 1), repeated in (2, 3). The
  // groups' end is worked out once: inline in an owner's code, the loop would redo it each step.
  const long nbr_groups_end = MASKED_END ? nbr_spl & ~3L : nbr_spl - 3;
  for (; i < nbr_groups_end; i += 4) {
    const __m128 v0 = _mm_loadu_ps(buf_0 + i);
    const __m128 v1 = _mm_loadu_ps(buf_1 + i);
    const __m128 q01 = _mm_unpacklo_ps(v0, v1);  // f0's t0, f1's t0, f0's t1, f1's t1
    const __m128 q23 = _mm_unpackhi_ps(v0, v1);
    const __m128 y0 = step(_mm_movelh_ps(q01, q01));
    const __m128 y1_ = step(_mm_movehl_ps(q01, q01));
    const __m128 y2 = step(_mm_movelh_ps(q23, q23));
    const __m128 y3 = step(_mm_movehl_ps(q23, q23));
    const __m128 r01 = _mm_movelh_ps(y0, y1_);
    const __m128 r23 = _mm_movelh_ps(y2, y3);
    _mm_storeu_ps(buf_0 + i, _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(buf_1 + i, _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1)));
  }
  for (; i < nbr_spl; ++i) {
    const __m128 y = step(_mm_unpacklo_ps(_mm_load_ss(buf_0 + i), _mm_load_ss(buf_1 + i)));
    _mm_store_ss(buf_0 + i, y);
    _mm_store_ss(buf_1 + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  x1_io = x1;
  y1_io = y1;
}

template <bool ND>
[[gnu::always_inline]] inline void OnePole::run_pair(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl) {
  Packed p = pack(f0, f1);
  run_lanes<ND>(p.b0, p.b1, p.a1, p.x1, p.y1, buf_0, buf_1, nbr_spl);
  unpack(p.x1, p.y1, f0, f1);
}

}  // namespace dsp
