#pragma once
// Peak envelope follower with separate attack and release coefficients. Its state is also
// driven by the limited variant of dsp::Biquad.

namespace dsp {

class EnvFollowerBase {
public:
  void clear_buffers() { envelope = 0.0f; }
  // A count below 1 leaves the follower untouched in the three block operations.
  void process_block(float* dst, const float* src, long nbr_spl);
  float analyse_block(const float* src, long nbr_spl);
  void skip_constant_block(float x, long nbr_spl);
  bool check_denormal() const;
  void clear_denormal();

  float envelope = 0.0f;
  float attack_coef = 0.125f;
  float release_coef = 0.125f;
};

}  // namespace dsp
