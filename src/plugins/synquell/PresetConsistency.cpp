/*
 * Reads the handled parameters into members as natural values, corrects them there and writes them
 * back on their normalized curves. The corrections form a chain: the row levels found with the VCA
 * gain feed the matrix step, and the band inputs found there feed the master level. A full run of
 * get, fix and update overwrites all members, so nothing carries over from the previous program.
 */
#include "PresetConsistency.h"

#include "fb_lib/ParamVoiceFilt.h"
#include "rezi/ProgramSlot.h"

#include <algorithm>
#include <cmath>

namespace {

// Exponential curves of the gain-like parameters: x = (base^v - 1) / (base - 1) * top.
double exp_to_nat(float v, double base, double top) { return (std::pow(base, double(v)) - 1) / (base - 1) * top; }
float nat_to_exp(double x, double base, double top) {
  return float(std::log(1 + (base - 1) * x / top) / std::log(base));
}

double gain4(float v) { return exp_to_nat(v, 256, 4); }
float gain4_inv(double g) { return nat_to_exp(g, 256, 4); }
double cell_gain(float v) { return exp_to_nat(v, 100, 1); }
float cell_gain_inv(double g) { return nat_to_exp(g, 100, 1); }
double vol10(float v) { return exp_to_nat(v, 1000, 10); }
float vol10_inv(double x) { return nat_to_exp(x, 1000, 10); }

// An index past the program's last parameter reads as 0, and put() drops the write, so a short
// program is handled without access beyond its end.
float get(const rezi::ProgramSlot& slot, int index) {
  return index < slot.get_nbr_param() ? slot.get_param(index) : 0.0f;
}
void put(rezi::ProgramSlot& slot, int index, float v) {
  if (index < slot.get_nbr_param()) {
    slot.set_param(index, v);
  }
}

}  // namespace

void PresetConsistency::do_check_preset(rezi::ProgramSlot& slot) {
  get_data(slot);
  fix_data();
  update_data(slot);
}

void PresetConsistency::get_data(const rezi::ProgramSlot& slot) {
  get_pre_vca_data(slot);
  get_mix_data(slot);
  get_band_data(slot);
  get_misc_data(slot);
}

// The order matters: fix_vca_data fills _row_lvl_arr for fix_mix_data, which fills _band_in_arr
// for fix_band_data. Swapping two steps would use levels of the previous program.
void PresetConsistency::fix_data() {
  fix_vca_data();
  fix_mix_data();
  fix_band_data();
}

void PresetConsistency::update_data(rezi::ProgramSlot& slot) const {
  update_pre_vca_data(slot);
  update_mix_data(slot);
  update_band_data(slot);
  update_misc_data(slot);
}

void PresetConsistency::get_pre_vca_data(const rezi::ProgramSlot& slot) {
  _sub_gain = gain4(get(slot, IDX_SUB_GAIN));
  _spread = get(slot, IDX_OSC_SPREAD);
  // Balances go from 0..1 to -1..1 with 0.5 as the centre; update_pre_vca_data maps them back.
  _osc_bal = 2 * double(get(slot, IDX_OSC_BAL)) - 1;
  _noise_gain = gain4(get(slot, IDX_NOISE_GAIN));
  _noise_bal = 2 * double(get(slot, IDX_NOISE_BAL)) - 1;
  _vca_gain = gain4(get(slot, IDX_VCA_GAIN));
}

void PresetConsistency::get_mix_data(const rezi::ProgramSlot& slot) {
  for (int c = 0; c < NBR_ROWS * NBR_BANDS; ++c) {
    // Cells run row by row with four bands to a row: cell 6 is row 1, band 2.
    _cell_arr[c] = cell_gain(get(slot, IDX_MATRIX + MATRIX_STRIDE * c));
  }
}

void PresetConsistency::get_band_data(const rezi::ProgramSlot& slot) {
  for (int j = 0; j < NBR_BANDS; ++j) {
    const int base = IDX_BAND + BAND_STRIDE * j;
    Band& b = _band_arr[j];
    b._type = int(fb_lib::ParamVoiceFiltType::conv_n_to_d(get(slot, base + BAND_FILT_TYPE)));
    b._cutoff = fb_lib::ParamVoiceFiltCutoff::conv_n_to_d(get(slot, base + BAND_FILT_CUTOFF));
    b._fatness = get(slot, base + BAND_FILT_FATNESS);
    b._dist_lvl = get(slot, base + BAND_DIST_LVL);
    b._dist_density = get(slot, base + BAND_DIST_DENSITY);
    b._volume = vol10(get(slot, base + BAND_VOLUME));
  }
}

void PresetConsistency::get_misc_data(const rezi::ProgramSlot& slot) {
  _master = vol10(get(slot, IDX_MASTER));
  // The switch value rounds to 0, 1 or 2; row 3 counts only at 0, that is for values below 0.25.
  _row3_flag = (std::floor(2 * double(get(slot, IDX_SWITCH)) + 0.5) == 0);
  _s1_flag = get(slot, IDX_ROUTE_S1) > 0.5f;
  _s2_flag = get(slot, IDX_ROUTE_S2) > 0.5f;
  _s3_flag = get(slot, IDX_ROUTE_S3) > 0.5f;
}

void PresetConsistency::fix_vca_data() {
  const float b = float(_osc_bal);
  const float d = float(_spread);
  // A positive balance moves weight from a_w to b_w, a negative one from d_w to c_w. As a_w and
  // c_w go into l, and b_w and d_w into r, +1 leaves l without oscillator level and -1 does so for
  // r.
  const float a_w = (b >= 0) ? 1 - b : 1.0f;
  const float b_w = (b >= 0) ? b : 0.0f;
  const float c_w = (b >= 0) ? 0.0f : -b;
  const float d_w = (b >= 0) ? 1.0f : 1 + b;
  // The spread crossfades a_w with c_w and b_w with d_w: 0 leaves them, 0.5 gives both the mean, 1
  // swaps them.
  const float h = (c_w - a_w) * d;
  const float o = (d_w - b_w) * d;
  const float sq_ah = (a_w + h) * (a_w + h);
  const float sq_ch = (c_w - h) * (c_w - h);
  const float sq_bo = (b_w + o) * (b_w + o);
  const float sq_do = (d_w - o) * (d_w - o);
  const double noise_l = (1 - _noise_bal) * _noise_gain;
  const double noise_r = (1 + _noise_bal) * _noise_gain;
  const double l = std::sqrt(double(sq_ah) + double(sq_ch) + _sub_gain * _sub_gain + noise_l * noise_l);
  const double r = std::sqrt(double(sq_bo) + double(sq_do) + noise_r * noise_r);
  // The constant 1 stands for row 2, which enters at unit level, and it keeps n from reaching 0 in
  // the division. With balance and spread at 0, no sub or noise and row 3 on, n is sqrt(1 + 1 + 1
  // + 1) = 2, so the gain is 2.
  const double n = std::sqrt(l * l + 1 + r * r + (_row3_flag ? 1 : 0));
  _vca_gain = std::clamp(4 / n, 0.0, 4.0);
  _row_lvl_arr[0] = l * _vca_gain;
  _row_lvl_arr[1] = r * _vca_gain;
  _row_lvl_arr[2] = _vca_gain;
  _row_lvl_arr[3] = _row3_flag ? _vca_gain : 0;
}

void PresetConsistency::fix_mix_data() {
  for (int j = 0; j < NBR_BANDS; ++j) {
    double sum = 0;
    for (int r = 0; r < NBR_ROWS; ++r) {
      const double x = _cell_arr[4 * r + j] * _row_lvl_arr[r];
      sum += x * x;
    }
    const double p = std::sqrt(sum);
    // Only bands above unity are scaled; quieter ones are not raised. Rows that bring 1.2 and 1.6
    // give p = 2, and the scale 0.5 makes them 0.6 and 0.8, whose root of summed squares is 1.
    if (p > 1) {
      const double scale = 1 / p;
      for (int r = 0; r < NBR_ROWS; ++r) {
        _cell_arr[4 * r + j] = std::clamp(_cell_arr[4 * r + j] * scale, 0.0, 1.0);
      }
      _band_in_arr[j] = p * scale;
    } else {
      _band_in_arr[j] = p;
    }
  }
}

// A cutoff moves at most one step per run and isn't driven to the limit: 30 becomes 60, which is
// still under 100. Types 20 to 25 and those above 29 keep their cutoff.
void PresetConsistency::fix_band_filter_data() {
  for (Band& b : _band_arr) {
    const int t = b._type;
    if (t <= 6 || t == 26) {
      if (b._cutoff < 100) {
        b._cutoff *= 2;
      }
    } else if (t >= 7 && t <= 19) {
      if (b._cutoff > 8000) {
        b._cutoff -= 2000;
      }
    } else if (t >= 27 && t <= 29) {
      if (b._cutoff > 8000) {
        b._cutoff -= 4000;
      }
    }
  }
}

void PresetConsistency::fix_band_data() {
  fix_band_filter_data();
  double g[NBR_BANDS];
  for (int j = 0; j < NBR_BANDS; ++j) {
    // Gain estimate of the distortion: level 0 gives 1 at any density, level 1 gives 2 at density
    // 0 and 4 at density 1.
    g[j] = std::pow(2.0, (_band_arr[j]._dist_density + 1) * _band_arr[j]._dist_lvl);
  }
  const double* in = _band_in_arr;
  // Follows the routing from band 0 to band 3. s1 feeds band 0 into band 1; s2 feeds band 1 into
  // band 2, along with band 0 if s1 is off. s3 feeds band 2 into band 3, which otherwise gets the
  // same feed e2 as band 2.
  const double o0 = g[0] * in[0];
  const double o1 = g[1] * std::sqrt(in[1] * in[1] + (_s1_flag ? o0 * o0 : 0));
  const double e2 = _s2_flag ? o1 * o1 + (_s1_flag ? 0 : o0 * o0) : 0;
  const double o2 = g[2] * std::sqrt(in[2] * in[2] + e2);
  const double o3 = g[3] * std::sqrt(in[3] * in[3] + (_s3_flag ? o2 * o2 : e2));
  const double t = o0 + o1 + o2 + o3;
  // With no signal at all the master keeps the value read from the slot. Four unrouted bands at
  // 0.5 with gain 1 give t = 2 and a master of 0.5.
  if (t > 0) {
    _master = std::clamp(1 / t, 0.0, 10.0);
  }
}

void PresetConsistency::update_pre_vca_data(rezi::ProgramSlot& slot) const {
  put(slot, IDX_SUB_GAIN, gain4_inv(_sub_gain));
  put(slot, IDX_OSC_SPREAD, float(_spread));
  put(slot, IDX_OSC_BAL, float((_osc_bal + 1) / 2));
  put(slot, IDX_NOISE_GAIN, gain4_inv(_noise_gain));
  put(slot, IDX_NOISE_BAL, float((_noise_bal + 1) / 2));
  put(slot, IDX_VCA_GAIN, gain4_inv(_vca_gain));
}

void PresetConsistency::update_mix_data(rezi::ProgramSlot& slot) const {
  for (int c = 0; c < NBR_ROWS * NBR_BANDS; ++c) {
    put(slot, IDX_MATRIX + MATRIX_STRIDE * c, cell_gain_inv(_cell_arr[c]));
  }
}

void PresetConsistency::update_band_data(rezi::ProgramSlot& slot) const {
  for (int j = 0; j < NBR_BANDS; ++j) {
    const int base = IDX_BAND + BAND_STRIDE * j;
    const Band& b = _band_arr[j];
    put(slot, base + BAND_FILT_TYPE, fb_lib::ParamVoiceFiltType::conv_d_to_n(b._type));
    put(slot, base + BAND_FILT_CUTOFF, fb_lib::ParamVoiceFiltCutoff::conv_d_to_n(b._cutoff));
    put(slot, base + BAND_FILT_FATNESS, float(b._fatness));
    put(slot, base + BAND_DIST_LVL, float(b._dist_lvl));
    put(slot, base + BAND_DIST_DENSITY, float(b._dist_density));
    put(slot, base + BAND_VOLUME, vol10_inv(b._volume));
  }
}

// The switch and the routing flags are only read, so the master is all that goes back here.
void PresetConsistency::update_misc_data(rezi::ProgramSlot& slot) const { put(slot, IDX_MASTER, vol10_inv(_master)); }
