/*
 * Computes the periodic shapes straight from a phase in cycles, with cubics in place of sines and
 * cosines. Setting the rate or period recomputes the step per sample and leaves the phase where it
 * is. The n-phase does without the shared accumulator: it keeps a slow phase and a separate hop
 * position, whose steps also depend on its variations.
 */
#include "dsp/LfoOscPeriodic.h"

#include <cmath>

#include "dsp/FastExp2.h"
#include "dsp/FloatBits.h"

namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Quarter wave p(u) = ((A u + B) u + 2 pi) u with p(0) = 0, p'(0) = 2 pi, p(1/4) = 1,
// p'(1/4) = 0.
constexpr double kSinA = 32 * kPi - 128;
constexpr double kSinB = 48 - 16 * kPi;

inline double quarter_sine(double u) { return ((kSinA * u + kSinB) * u + 2 * kPi) * u; }

// Half wave q(u) = ((C u + D) u + pi) u with q(0) = 0, q'(0) = pi, q(1/2) = 1, q'(1/2) = 0.
constexpr double kCosC = 4 * kPi - 16;
constexpr double kCosD = 12 - 4 * kPi;

inline double half_cos(double u) { return ((kCosC * u + kCosD) * u + kPi) * u; }

}  // namespace

// x must already be in [0, 1), as no branch folds a value beyond it. The later quarters are
// mirrored or negated onto the first: 0.6 gives -quarter_sine(0.1).
double LfoOscPhaseBase::sine_approx(double x) {
  if (x < 0.25) {
    return quarter_sine(x);
  }
  if (x < 0.5) {
    return quarter_sine(0.5 - x);
  }
  if (x < 0.75) {
    return -quarter_sine(x - 0.5);
  }
  return -quarter_sine(1 - x);
}

void LfoOscPhaseBase::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  update_step();
}

void LfoOscPhaseBase::do_set_period(float per) {
  _period = per;
  update_step();
}

void LfoOscPhaseBase::update_step() { _step = 1.0 / double(_period * _sample_freq); }

void LfoOscPhaseBase::do_tick(long nbr_spl) { advance_phase(nbr_spl); }

float LfoOscTriangle::do_get_val() const {
  // Phase 0 gives |-2| - 1 = 1, 0.5 gives -1 and 0.75 gives 0.
  const float t = float(4 * _phase - 2);
  return std::fabs(t) - 1.0f;
}

float LfoOscSquare::do_get_val() const { return _phase < 0.5 ? 1.0f : -1.0f; }

float LfoOscSaw::do_get_val() const { return float(2 * _phase - 1); }

float LfoOscHalfCos::do_get_val() const {
  // The curve is odd about phase 0.5, so one half wave serves both sides: 0.75 gives about 0.696
  // and 0.25 its negative.
  if (_phase >= 0.5) {
    return float(half_cos(_phase - 0.5));
  }
  return float(-half_cos(0.5 - _phase));
}

LfoOscNPhase::LfoOscNPhase() { update(); }

void LfoOscNPhase::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  update();
}

void LfoOscNPhase::do_set_period(float per) {
  _period = per;
  update();
}

void LfoOscNPhase::do_set_phase(double phase) {
  _phase = phase;
  _index_pos = double(_nbr_phases) * (double(_speed) * _phase);
  // Wrapped as a tick wraps it: past nbr_phases the value would be read far outside the
  // sine's cycle.
  if (_index_pos >= double(_nbr_phases)) {
    _index_pos = std::fmod(_index_pos, double(_nbr_phases));
  }
}

void LfoOscNPhase::do_set_variation(int index, float val) {
  if (do_is_using_variation(index)) {
    _variation[index] = val;
    update();
  }
}

bool LfoOscNPhase::do_is_using_variation(int index) const { return unsigned(index) < 2u; }

void LfoOscNPhase::update() {
  // Speed and phase count come first, as the steps below are built on them. Variations of 0.5 and
  // 0.5 give 2^4 = 16 hops per period and 5 phases, so the phase takes 5 periods for a cycle.
  _speed = fast_exp2(8 * _variation[0]);
  _nbr_phases = int(round_half_up(6 * double(_variation[1]) + 2));
  _inv_nbr_phases = 1.0f / float(_nbr_phases);
  const double d = double(_period * _sample_freq);
  _step = 1.0 / (double(_nbr_phases) * d);
  _index_step = double(_speed) / d;
}

void LfoOscNPhase::do_tick(long nbr_spl) {
  _phase += double(nbr_spl) * _step;
  if (_phase >= 1) {
    _phase -= double(int(std::floor(_phase)));
  }
  _index_pos += double(nbr_spl) * _index_step;
  if (_index_pos >= double(_nbr_phases)) {
    _index_pos = std::fmod(_index_pos, double(_nbr_phases));
  }
}

float LfoOscNPhase::do_get_val() const {
  const int k = int(std::floor(_index_pos));
  // k is below the number of phases, so offset and phase are each below 1 and one subtraction is
  // enough: hop 2 of 4 at phase 0.6 gives 1.1, then 0.1.
  double x = double(float(k) * _inv_nbr_phases) + _phase;
  if (x >= 1) {
    x -= 1;
  }
  return float(LfoOscPhaseBase::sine_approx(x));
}

}  // namespace dsp
