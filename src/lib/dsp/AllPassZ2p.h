#pragma once
// Second-order all-pass section: H(z) = (a2 + a1 z^-1 + z^-2) / (1 + a1 z^-1 + a2 z^-2).
// Per sample y[n] = a2 * (x[n] - y[n-2]) + a1 * (x[n-1] - y[n-1]) + x[n-2]. Between calls x1
// and y1 hold the newest input and output, whatever the block length. Every block form leaves
// a count of 0 or less alone.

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

private:
  float _a1 = 0.0f;
  float _a2 = 0.0f;
  float _x1 = 0.0f;
  float _x2 = 0.0f;
  float _y1 = 0.0f;
  float _y2 = 0.0f;
};

}  // namespace dsp
