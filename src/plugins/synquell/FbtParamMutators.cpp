#include "synquell/FbtParamMutators.h"

#include <cmath>

#include "fb_lib/ParamVoiceLevel.h"

const double ParamMutatorP2Pr::_val_notch_list[7] = {-1, 0, 0, 1, 1, 1, 1};

float ParamMutatorP2Pr::do_mutate(float val, float amount) {
  const double r1 = draw();
  if ((double(amount) - 0.5) * 0.5 < r1) return val;
  const int k = int(std::floor(6 * draw() + 0.5));
  return float((_val_notch_list[k] + 1) * 0.5);
}

const double ParamMutatorP2Spsl::_val_notch_list[7] = {0, 0.5, 1, 1, 1.5, 2, 0};

float ParamMutatorP2Spsl::do_mutate(float val, float amount) {
  const double r1 = draw();
  if ((double(amount) - 0.4) * 0.4 < r1) return val;
  const int k = int(std::floor(6 * draw() + 0.5));
  return float(_val_notch_list[k] * 0.5);
}

const double ParamMutatorTranspCoarse::_st_notch_list[NBR_NOTCHES] = {-36, -24, -12, -9, -8, -7, -5, -3, 0,
                                                                     3,   4,   5,   7,  9,  12, 24, 36};

float ParamMutatorTranspCoarse::do_mutate(float val, float amount) {
  const double r1 = draw();
  if (double((amount - 0.2f) * 0.3f) < r1) return val;
  // In single precision, as the value itself: a value halfway between two notches stays halfway.
  const float g = val * 72.0f - 36.0f;
  const int n = rezi::ParamMutatorNotch::find_nearest(_st_notch_list, NBR_NOTCHES, g);
  const int i = rezi::ParamMutatorNotch::move_index(*this, n, amount, NBR_NOTCHES);
  return float((_st_notch_list[i] + 36) / 72);
}

// Entries 36 and 37 are 0: the search keeps the first of equal distances, so they never win
// over entry 0, but a move can land on them.
const double ParamMutatorDelayTime::_delay_time_notch_list[NBR_NOTCHES] = {
    0,       1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12,
    1.0 / 8, 1.0 / 6,   1.0 / 4,   1.0 / 3,   3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,  1,        4.0 / 3,
    3.0 / 2, 2,         3,         4,         6,        8,        12,       16,       24,       32,
    48,      64,        96,        128,       192,      256,      0,        0};

// The delay's own law converts both ways; it limits lengths to the delay's range, so notches
// above 4 beats give 1 instead of a value past the parameter's range.
float ParamMutatorDelayTime::do_mutate(float val, float amount) {
  if (val == 0) amount *= 0.5f;
  const double r1 = draw();
  if (double(amount) * 0.5 < r1) return val;
  const double d = fb_lib::ParamVoiceDlyTime::conv_n_to_d(val);
  const int n = rezi::ParamMutatorNotch::find_nearest(_delay_time_notch_list, NBR_NOTCHES, d);
  const int i = rezi::ParamMutatorNotch::move_index(*this, n, amount, NBR_NOTCHES);
  const float r = fb_lib::ParamVoiceDlyTime::conv_d_to_n(_delay_time_notch_list[i]);
  return r < 0 ? 0.0f : (r > 1 ? 1.0f : r);
}
