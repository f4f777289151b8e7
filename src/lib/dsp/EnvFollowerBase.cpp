/*
 * Runs the follower's peak step over whole blocks, or crosses a constant stretch in closed form,
 * each path resuming from the stored envelope and flushing it once if it ends denormal.
 */
#include "dsp/EnvFollowerBase.h"

#include "dsp/FloatBits.h"

#include <cmath>

namespace dsp {

void EnvFollowerBase::process_block(float* dst, const float* src, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  float env = envelope;
  for (long i = 0; i < nbr_spl; ++i) {
    env = peak_step(env, src[i], attack_coef, release_coef);
    dst[i] = env;
  }
  envelope = env;
  clear_denormal();
}

float EnvFollowerBase::analyse_block(const float* src, long nbr_spl) {
  if (nbr_spl <= 0) {
    return envelope;
  }
  float env = envelope;
  for (long i = 0; i < nbr_spl; ++i) {
    env = peak_step(env, src[i], attack_coef, release_coef);
  }
  envelope = env;
  clear_denormal();
  return envelope;
}

void EnvFollowerBase::skip_constant_block(float x, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  const float d = std::fabs(x) - envelope;
  const float c = (d > 0.0f) ? attack_coef : release_coef;
  // After n equal steps (1 - c)^n of the distance is left: c = 0.5 over 3 samples covers 0.875 of
  // it. With c = 1 the log is minus infinity, exp gives 0 and the envelope lands on |x|.
  envelope += (1.0f - std::exp(std::log(1.0f - c) * float(nbr_spl))) * d;
  clear_denormal();
}

bool EnvFollowerBase::check_denormal() const { return !is_denormal_flt(envelope); }

void EnvFollowerBase::clear_denormal() {
  if (is_denormal_flt(envelope)) {
    envelope = 0.0f;
  }
}

}  // namespace dsp
