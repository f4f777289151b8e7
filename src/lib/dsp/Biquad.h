#pragma once
// Second-order direct-form-I recursive filter on single-precision blocks. The coefficients are
// computed elsewhere (dsp::BiquadS and the designers built on it); a0 is held at 1 and never read.

namespace dsp {

class EnvFollowerBase;

class Biquad {
public:
  Biquad() = default;

  float* use_z_eq_b() { return _z_eq_b; }
  float* use_z_eq_a() { return _z_eq_a; }
  const float* use_z_eq_b() const { return _z_eq_b; }
  const float* use_z_eq_a() const { return _z_eq_a; }

  // Destination may be the source in every form.
  void process_block(float* dst, const float* src, long nbr_spl);
  void process_block(float* buf, long nbr_spl) { process_block(buf, buf, nbr_spl); }
  void process_block_mix(float* dst, const float* src, long nbr_spl);
  void process_block_mix(float* buf, long nbr_spl);
  // Two filters on their own buffers, in place, as two SIMD lanes: the same output and state
  // as f0.process_block(buf_0, n) and f1.process_block(buf_1, n).
  static void process_block_2(Biquad& f0, float* buf_0, Biquad& f1, float* buf_1, long nbr_spl);
  // N filters (1 to 4, 6 or 8) as N SIMD lanes, four to a vector: the same outputs and states
  // as f[k].process_block(dst[k], src[k], n) for each k. Sources may be shared; each
  // destination is written only by its lane and may be its own source.
  template <int N>
  static void process_block_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl);
  void process_block_nd(float* dst, const float* src, long nbr_spl);
  // A chain of S stages on two channels in one pass: channel c goes through f[0][c] .. f[S-1][c]
  // in turn, with the outputs and states of process_block_nd (stage s with bit s of ND_MASK) or
  // process_block (the others) run stage after stage over the block. Either destination may
  // be its own source. The forms built: S 4 with ND_MASK 0 and 1.
  template <int S, unsigned ND_MASK>
  static void process_chain_pair(Biquad* const f[S][2], float* const dst[2], const float* const src[2], long nbr_spl);
  // process_block_lanes with the outputs and states of f[k].process_block_nd(dst[k], src[k], n):
  // each lane's offset follows its own filter's phase.
  template <int N>
  static void process_block_nd_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl);
  // One sample with the arithmetic of process_block; the _nd form adds the anti-denormal
  // constant to the feed-forward term on every sample.
  float process_sample(float x) { return step(x, 0.0f); }
  float process_sample_nd(float x) { return step(x, ANTI_DENORMAL); }
  static constexpr float ANTI_DENORMAL = 1e-20f;
  void process_block_nd(float* buf, long nbr_spl) { process_block_nd(buf, buf, nbr_spl); }
  // Each output y becomes y - y^3 / (6 limit^2), with y first held within sqrt(2) * limit,
  // where that curve peaks at about 0.943 * limit.
  void process_block_clip(float* dst, const float* src, long nbr_spl, float limit);
  void process_block_clip(float* buf, long nbr_spl, float limit) {
    process_block_clip(buf, buf, nbr_spl, limit);
  }
  // Each output divided by the follower's level when that level exceeds 1. nbr_spl >= 1.
  void process_block_limit(float* dst, const float* src, long nbr_spl, EnvFollowerBase& env,
                           float det_gain);
  void process_block_limit(float* buf, long nbr_spl, EnvFollowerBase& env, float det_gain) {
    process_block_limit(buf, buf, nbr_spl, env, det_gain);
  }

  void set_mem_dc(float val);
  // The state the filter would hold had it passed src (nbr_spl >= 1) through unchanged: the
  // input and output memories both take its last samples. An owner that bypasses the filter
  // keeps it so, and the filter then takes over from the bypass without a step.
  void set_mem_passed(const float* src, long nbr_spl) {
    const float x1 = src[nbr_spl - 1];
    const float x2 = nbr_spl >= 2 ? src[nbr_spl - 2] : _mem_x[_mem_pos];
    _mem_pos = 0;
    _mem_x[0] = _mem_y[0] = x1;
    _mem_x[1] = _mem_y[1] = x2;
  }
  void clip_memory(float lim);
  bool check_denormal() const;
  void kill_denormal();
  void clear_buffers();

  // Memory access for owners that copy a filter's state and for inspection.
  const float* get_mem_x() const { return _mem_x; }
  const float* get_mem_y() const { return _mem_y; }
  float* use_mem_y() { return _mem_y; }
  int get_mem_pos() const { return _mem_pos; }

private:
  friend class BiquadLanes;

  float step(float x, float offset) {
    const int p = _mem_pos;
    const int q = 1 - p;
    const float y = (_z_eq_b[0] * x + offset) + (_z_eq_b[1] * _mem_x[p] + _z_eq_b[2] * _mem_x[q]) -
                    (_z_eq_a[1] * _mem_y[p] + _z_eq_a[2] * _mem_y[q]);
    _mem_x[q] = x;
    _mem_y[q] = y;
    _mem_pos = q;
    return y;
  }

  static void run_pair_nd(Biquad* const f[2], float* const dst[2], const float* const src[2], long nbr_spl);
  template <int N, bool ND>
  static void run_block_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl);
  template <class Body>
  void with_state(long nbr_spl, Body body);
  template <class Op>
  void run(const float* src, long nbr_spl, Op op);

  float _z_eq_b[3] = {1.0f, 0.0f, 0.0f};
  float _z_eq_a[3] = {1.0f, 0.0f, 0.0f};
  float _mem_x[2] = {0.0f, 0.0f};
  float _mem_y[2] = {0.0f, 0.0f};
  int _mem_pos = 0;
};

}  // namespace dsp
