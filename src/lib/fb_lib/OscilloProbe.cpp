/*
 * Turns modulation values into the low and high trace positions of one scope column. Each tick
 * widens the range kept since the last reset, do_get_min_max maps it to 0..1, and do_reset shrinks
 * it to the latest value, so the next column starts where this one ended.
 */
#include "fb_lib/OscilloProbe.h"

#include <algorithm>
#include <cmath>

namespace fb_lib {

namespace {

float clamp01(float x) {
  if (std::isnan(x)) return 0.5f;
  return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

}  // namespace

void OscilloProbeBase::record(float v) {
  _last.store(v, std::memory_order_relaxed);
  _min.store(std::min(load(_min), v), std::memory_order_relaxed);
  _max.store(std::max(load(_max), v), std::memory_order_relaxed);
}

void OscilloProbeBase::do_reset() {
  const float last = load(_last);
  _min.store(last, std::memory_order_relaxed);
  _max.store(last, std::memory_order_relaxed);
}

void OscilloProbeBiPole::tick(int, float val, float amount) {
  _amp.store(std::fabs(amount), std::memory_order_relaxed);
  const float sign = amount > 0 ? 1.0f : (amount < 0 ? -1.0f : 0.0f);
  // Negated because 0 is the top: val 1 with a positive amount records -0.5, drawn at the top. A
  // negative amount flips the trace.
  record(-0.5f * val * sign);
}

void OscilloProbeBiPole::do_get_min_max(float& low, float& high) const {
  // The scale is 0 at amount 0, a flat line, and 1 at amount 1.
  const float k = 1.1f - 0.11f / (0.1f + load(_amp));
  low = clamp01(k * load(_min) + 0.5f);
  high = clamp01(k * load(_max) + 0.5f);
}

void OscilloProbeOnePole::tick(int, float val, float) {
  float v = 1.0f - val;
  v = std::isnan(v) ? 1.0f : (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v));
  record(v);
}

void OscilloProbeOnePole::do_get_min_max(float& low, float& high) const {
  low = load(_min);
  high = load(_max);
}

void OscilloProbeBiPoleFill::tick(int, float val, float amount) {
  _amount.store(std::fabs(amount), std::memory_order_relaxed);
  const float h = std::fabs(val) * 0.5f;
  _last_height.store(h, std::memory_order_relaxed);
  const float peak = load(_peak_height);
  // The negated test also lets a new reading replace a NaN peak.
  if (!(h <= peak)) _peak_height.store(h, std::memory_order_relaxed);
}

void OscilloProbeBiPoleFill::do_reset() { _peak_height.store(load(_last_height), std::memory_order_relaxed); }

void OscilloProbeBiPoleFill::do_get_min_max(float& low, float& high) const {
  const float s = 1.1f - 0.11f / (0.1f + load(_amount));
  // At amount 1, a peak of 0.3 gives the band 0.2..0.8.
  float m = s * load(_peak_height) + 0.5f;
  m = (m >= 0.5f) ? std::min(m, 1.0f) : 0.5f;  // a NaN draws the centre line
  high = m;
  low = 1 - m;
}

}  // namespace fb_lib
