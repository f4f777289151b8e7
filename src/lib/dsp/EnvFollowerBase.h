#pragma once
// Peak envelope follower with separate attack and release coefficients. Its state is also
// driven by the limited variant of dsp::Biquad.

#include <cmath>

namespace dsp {

class EnvFollowerBase {
public:
  void clear_buffers() { envelope = 0.0f; }

  // One step of the follower on |x|.
  static float peak_step(float env, float x, float atk, float rls) {
    const float d = std::fabs(x) - env;
    return env + (d > 0.0f ? atk : rls) * d;
  }
  // One sample, for owners that run the follower sample by sample; the denormal clean-up is left
  // to the owner.
  float process_sample(float x) {
    envelope = peak_step(envelope, x, attack_coef, release_coef);
    return envelope;
  }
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
