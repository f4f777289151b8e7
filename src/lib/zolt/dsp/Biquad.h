#pragma once

namespace zolt::dsp {

// Direct-form biquad, y = b0 x + b1 x1 + b2 x2 - (a1 y1 + a2 y2), with optional per-sample
// coefficient ramps. The two memories of each side are used alternately. Allocation-free.
class Biquad {
public:
  Biquad() = default;

  // b[0..2] and a[1..2]; a[0] is 1 and not read.
  void set_z_eq(const float b[3], const float a[3]);

  // dst may be src.
  void process_block(float* dst, const float* src, long nbr_spl);
  // The same, adding inc_b[0..2] to b0..b2 and inc_a[1..2] to a1, a2 after each sample
  // (inc_a[0] is not read).
  void process_block(float* dst, const float* src, long nbr_spl, const float* inc_b, const float* inc_a);

  // Memories and phase to 0; the coefficients stay.
  void clear_buffers();

private:
  float process_sample(float x);

  float _b[3] = {1, 0, 0};
  float _a[3] = {1, 0, 0};  // _a[0] is never read
  float _mem_x[2] = {0, 0};
  float _mem_y[2] = {0, 0};
  int _phase = 0;  // cell of the newest values
};

}  // namespace zolt::dsp
