/*
 * Applies random changes to normalised parameter values. A rule first draws to decide whether to
 * change the value and, if refused, returns it untouched; otherwise it draws again for the size of
 * the move. The two notch rules convert the value to a length, step along a table from the nearest
 * entry and convert back. A refusal uses up one draw, so earlier outcomes shift the numbers later
 * calls get.
 */
#include "rezi/ParamMutator.h"

#include <cmath>

namespace rezi {

namespace {

float limit(float v, float mn, float mx) { return v < mn ? mn : (v > mx ? mx : v); }
double limit(double v, double mn, double mx) { return v < mn ? mn : (v > mx ? mx : v); }

constexpr double LN2 = 0.69314718055994530942;
constexpr double ADSR_K = 11.090354888959125;  // 16 ln 2

}  // namespace

float ParamMutatorDefault::do_mutate(float val, float amount) {
  const float u1 = float(draw());
  if (amount * _proba < u1) return val;
  const float u2 = float(draw());
  return limit(val + (2 * u2 - 1) * amount * _spread, _min, _max);
}

float ParamMutatorDefaultInt::do_mutate(float val, float amount) {
  const float a = amount;
  // The chance is about 0.21 at an amount of 0.5. It is negative for small amounts, which refuses
  // the change, as a draw is never below 0.
  const float p = ((1.953125f * a - 3.662109375f) * a + 2.663818359375f) * a - 0.454833984375f;
  const float u1 = float(draw());
  if (p < u1) return val;
  const float u2 = float(draw());
  return limit(val + (2 * u2 - 1) * a, 0.0f, 1.0f);
}

float ParamMutatorAdsrAmp::do_mutate(float val, float amount) {
  const double c = 2.0 * double(val) - 1.0;
  const bool near_middle = std::fabs(c) < double(0.1f);
  const float p = near_middle ? amount * 0.25f : amount * 0.5f;
  const float u1 = float(draw());
  if (p * _proba < u1) return val;
  const float x = 2 * float(draw()) - 1;
  // Squaring x with its sign kept favours small moves: a draw of 0.75 gives x = 0.5 and a quarter
  // of the full step.
  float d = float(c) + sgn(x) * x * x * (amount * _amp);
  // Snaps to exactly 0, so the result is exactly 0.5, the middle.
  if (std::fabs(d) < 0.0005f) d = 0;
  if (!near_middle) {
    const float u3 = float(draw());
    // Squaring pulls the amount towards the middle: d = 0.5 becomes 0.25, a result of 0.625.
    // Beyond ±1 it grows instead, and the final limit catches it.
    if (amount * 0.25f >= u3) d = sgn(d) * d * d;
  }
  return float(limit((1.0 + double(d)) * 0.5, 0.0, 1.0));
}

float ParamMutatorLfoAmp::do_mutate(float val, float amount) {
  const float p = val < 0.1f ? amount * 0.25f : amount * 0.5f;
  const float u1 = float(draw());
  if (p * _proba < u1) return val;
  const float x = 2 * float(draw()) - 1;
  const float d = val + sgn(x) * x * x * (amount * _amp);
  if (std::fabs(d) < 0.0005f) return 0.0f;
  return limit(d, 0.0f, 1.0f);
}

int ParamMutatorNotch::find_nearest(const double* list, int nbr, double t) {
  int best = 0;
  double best_dist = std::fabs(t - list[0]);
  for (int i = 1; i < nbr; ++i) {
    const double dist = std::fabs(t - list[i]);
    if (dist < best_dist) {
      best = i;
      best_dist = dist;
    }
  }
  return best;
}

int ParamMutatorNotch::move_index(ParamMutatorBase& gen, int index, float amount, int nbr) {
  const float ka = amount * float(nbr);
  const int k = int(std::ceil(ka));
  const double u2 = gen.draw();
  // Rounds to 0 .. 2k, so m - k is an offset of -k .. k, the two ends having half the chance of
  // the others. For amount 0.1 and 31 notches k is 4; a draw of 0.9 gives m = 7, three notches up.
  const int m = int(std::floor(u2 * 2.0 * k + 0.5));
  const int pos = index + m - k;
  return pos < 0 ? 0 : (pos >= nbr ? nbr - 1 : pos);
}

template <TimeUnit::BasicUnitType U>
const double ParamMutatorLfoPer<U>::_lfo_per_notch_list[NBR_NOTCHES] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

template <TimeUnit::BasicUnitType U>
float ParamMutatorLfoPer<U>::do_mutate(float val, float amount) {
  const float u1 = float(this->draw());
  if (double(amount * 0.5f) < double(u1)) return val;
  // Maps 0 .. 1 to the exponents -6 .. 8, the table's ends 1/64 and 256: 0.5 gives 2^1 = 2, and
  // the return line inverts it.
  const float e = 14 * val - 6;
  const double t = std::exp(double(e) * LN2);
  int n = ParamMutatorNotch::find_nearest(_lfo_per_notch_list, NBR_NOTCHES, t);
  n = ParamMutatorNotch::move_index(*this, n, amount, NBR_NOTCHES);
  return float((std::log(_lfo_per_notch_list[n]) * (1.0 / LN2) + 6.0) * (1.0 / 14.0));
}

template <TimeUnit::BasicUnitType U>
const double ParamMutatorAdsrTime<U>::_adsr_time_notch_list[NBR_NOTCHES] = {
    1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12,
    1.0 / 8,   1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,  1,
    4.0 / 3,   3.0 / 2,   2,         3,        4,        6,        8,        12,       16,
    24,        32,        48,        64,       96,       128,      192,      256};

template <TimeUnit::BasicUnitType U>
float ParamMutatorAdsrTime<U>::do_mutate(float val, float amount) {
  const float u1 = float(this->draw());
  if (amount * 0.5f < u1) return val;
  const double ek = std::exp(ADSR_K) - 1.0;
  // The curve starts at exactly 0, below the first notch, so a changed value never returns to 0:
  // the lowest notch, 1/256, converts back to about 0.0625.
  const double t = 256.0 * (std::exp(ADSR_K * double(val)) - 1.0) / ek;
  int n = ParamMutatorNotch::find_nearest(_adsr_time_notch_list, NBR_NOTCHES, t);
  n = ParamMutatorNotch::move_index(*this, n, amount, NBR_NOTCHES);
  return float(std::log(_adsr_time_notch_list[n] / 256.0 * ek + 1.0) / ADSR_K);
}

// The template bodies are visible only here, so another unit type needs its own instantiation to
// link.
template class ParamMutatorLfoPer<TimeUnit::UnitType_BEAT>;
template class ParamMutatorAdsrTime<TimeUnit::UnitType_BEAT>;

}  // namespace rezi
