/*
 * Each mutator draws against a probability, returns the value unchanged on a miss, and otherwise
 * shifts it randomly and limits it to 0..1.
 */
#include "grindace/GrindaceParamMutators.h"

#include <cmath>

float MutatorParamBandFreq::do_mutate(float val, float amount) {
  float p = 0.7f * amount;
  if (val >= 0.999999999) p *= 0.1f;
  if (p < float(draw())) return val;
  const float w = val + (2 * float(draw()) - 1) * amount;
  return w < 0 ? 0.0f : std::fmin(w, 1.0f);
}

float MutatorParamBias::do_mutate(float val, float amount) {
  const float x = 2 * val - 1;
  float p = amount;
  if (std::fabs(x) < 0.1f) p *= 0.5f;
  if (p < float(draw())) return val;
  const float d = 2 * float(draw()) - 1;
  const float delta = sgn(d) * d * d * p;
  float y = x + delta;
  if (std::fabs(y) < 0.0005f) y = 0;
  // From val 0.5, a y of 0.2 gives z = 0.04 and returns 0.52.
  const float z = sgn(y) * y * y;
  if (z < -1) return 0.0f;
  if (z > 1) return 1.0f;
  return (1 + z) * 0.5f;
}
