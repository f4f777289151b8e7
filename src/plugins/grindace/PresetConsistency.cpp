/*
 * Brings a program's band settings into a standard form: splits in ascending order, pans balanced
 * across the bands, and volumes scaled to a common level. The order of steps matters: get_settings
 * decodes the parameters into members, fix_freqs sorts the splits and derives the band count and
 * weights, fix_other uses both, and store_settings encodes the result. A program without exactly
 * 100 parameters is left untouched.
 */
#include "grindace/PresetConsistency.h"

#include <cmath>
#include <utility>

#include "dsp/FastExp2.h"
#include "rezi/ProgramSlot.h"

namespace {

constexpr int NBR_PARAM = 100;
constexpr int SPLIT_INDEX = 13;
constexpr int BAND_BASE = 32;
constexpr int BAND_STRIDE = 17;
constexpr int OFS_SHAPE = 0;
constexpr int OFS_BODY = 1;
constexpr int OFS_PAN = 10;
constexpr int OFS_VOL = 11;
constexpr double LN_100 = 4.605170185988092;
constexpr double VOL_MAX = 10;

// Band 2's pan, for example, is at 32 + 17 * 2 + 10 = 76.
int band_index(int band, int ofs) { return BAND_BASE + BAND_STRIDE * band + ofs; }

// A split at 1 is unused, and each one below 1 adds a band: {0.4, 1, 1} gives 2.
std::int64_t count_active(const float split_arr[]) {
  std::int64_t n = 1;
  for (int i = 0; i < PresetConsistency::NBR_SPLITS; ++i) n += (split_arr[i] < 1) ? 1 : 0;
  return n;
}

}  // namespace

void PresetConsistency::do_check_preset(rezi::ProgramSlot& prog) {
  if (prog.get_nbr_param() != NBR_PARAM) return;
  get_settings(prog);
  fix_freqs();
  fix_other();
  store_settings(prog);
}

void PresetConsistency::get_settings(const rezi::ProgramSlot& prog) {
  if (prog.get_nbr_param() != NBR_PARAM) return;
  const double e_max = std::exp(LN_100) - 1;
  for (int b = 0; b < NBR_BANDS; ++b) {
    Band& band = _band_arr[b];
    // (100^norm - 1) / 99 * 10: a norm of 0.5 gives about 0.909. store_settings applies the
    // inverse.
    band._vol = float((std::exp(prog.get_param(band_index(b, OFS_VOL)) * LN_100) - 1) / e_max * VOL_MAX);
    band._pan = 2 * prog.get_param(band_index(b, OFS_PAN)) - 1;
    band._shape = prog.get_param(band_index(b, OFS_SHAPE));
    band._body = prog.get_param(band_index(b, OFS_BODY));
  }
  for (int i = 0; i < NBR_SPLITS; ++i) _split_arr[i] = prog.get_param(SPLIT_INDEX + i);
}

void PresetConsistency::fix_freqs() {
  _nbr_bands = count_active(_split_arr);
  float* s = _split_arr;
  // Three compare-and-swap steps sort three values: {0.9, 0.3, 0.6} becomes {0.3, 0.9, 0.6}, then
  // {0.3, 0.6, 0.9}. Unused splits end up last, so the active bands come first.
  if (s[1] < s[0]) std::swap(s[0], s[1]);
  if (s[2] < s[1]) std::swap(s[1], s[2]);
  if (s[1] < s[0]) std::swap(s[0], s[1]);
  _nbr_bands = count_active(_split_arr);
  if (s[0] >= 1) _nbr_bands = 1;

  // Bands past an unused split get width 0: {0.4, 1, 1} gives 0.4, 0.6, 0, 0.
  _width_arr[0] = s[0];
  _width_arr[1] = s[1] - s[0];
  _width_arr[2] = s[2] - s[1];
  _width_arr[3] = 1 - s[2];
  float sum = 0;
  for (int b = 0; b < NBR_BANDS; ++b) {
    const Band& band = _band_arr[b];
    // A program's shape and body lie in 0 .. 1; the exponent is held to what they can give.
    const float x = std::fmax(-1.0f, std::fmin(1.0f, (1 - 2 * band._shape) * band._body));
    // Shape 0 at full body doubles the weight, shape 1 halves it, and shape 0.5 leaves it alone.
    _width_arr[b] *= dsp::fast_exp2(x);
    sum += _width_arr[b] * _width_arr[b];
  }
  if (sum > 0) {
    // Scales the weights to unit length, which the pan correction in fix_other relies on: 0.4 and
    // 0.6 become about 0.555 and 0.832.
    const double inv = 1.0 / std::sqrt(double(sum));
    for (float& w : _width_arr) w = float(w * inv);
  }
}

// The product over no positive volume is 1: those bands keep their volumes.
void PresetConsistency::fix_other() {
  const int n = int(_nbr_bands);
  float prod = 1;
  float pan_sum = 0;
  for (int b = 0; b < n; ++b) {
    if (_band_arr[b]._vol > 0) prod *= _band_arr[b]._vol;
    pan_sum += _band_arr[b]._pan * _width_arr[b];
  }
  // Divides by the n-th root of the product: volumes 2 and 8 give g = 1/4 and become 0.5 and 2,
  // whose product is 1.
  const float g = std::pow(prod, -1.0f / float(n));
  for (int b = 0; b < n; ++b) {
    // Removes the part of the pans that lies along the weights, so their weighted sum becomes 0.
    // Pans of 0.5 and 0.5 with weights 0.555 and 0.832 become about 0.115 and -0.077.
    _band_arr[b]._pan -= pan_sum * _width_arr[b];
    _band_arr[b]._vol *= g;
  }
}

void PresetConsistency::store_settings(rezi::ProgramSlot& prog) const {
  if (prog.get_nbr_param() != NBR_PARAM) return;
  const double e_max = std::exp(LN_100) - 1;
  for (int b = 0; b < NBR_BANDS; ++b) {
    const Band& band = _band_arr[b];
    double v = std::log(1 + band._vol / VOL_MAX * e_max) / LN_100;
    // Volumes above 10 are held at norm 1; a NaN fails the comparison and becomes 0.
    v = (v >= 0) ? std::fmin(v, 1.0) : 0.0;
    prog.set_param(band_index(b, OFS_VOL), float(v));
    prog.set_param(band_index(b, OFS_PAN), (band._pan + 1) * 0.5f);
    prog.set_param(band_index(b, OFS_SHAPE), band._shape);
    prog.set_param(band_index(b, OFS_BODY), band._body);
  }
  for (int i = 0; i < NBR_SPLITS; ++i) prog.set_param(SPLIT_INDEX + i, _split_arr[i]);
}
