#pragma once
// First-order recursive filter on single-precision blocks; a0 is held at 1 and never read.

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
  // as f0.process_block(buf_0, buf_0, n) and f1.process_block(buf_1, buf_1, n).
  static void process_block_2(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl);
  // The same for process_block_nd.
  static void process_block_2_nd(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl);
  // Two chains of two filters on their own buffers, in place: buf_0 through f0 then g0, buf_1
  // through f1 then g1, the same output and state as process_block_2(f0, buf_0, f1, buf_1, n)
  // followed by process_block_2(g0, buf_0, g1, buf_1, n), in one pass.
  static void process_block_2_chain(OnePole& f0, OnePole& g0, float* buf_0, OnePole& f1, OnePole& g1, float* buf_1,
                                    long nbr_spl);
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
  static void run_pair(OnePole& f0, float* buf_0, OnePole& f1, float* buf_1, long nbr_spl);

  float _z_eq_b[2] = {1.0f, 0.0f};
  float _z_eq_a[2] = {1.0f, 0.0f};
  float _mem_x = 0.0f;
  float _mem_y = 0.0f;
};

}  // namespace dsp
