#include "fourbrine/FilterStage.h"

#include <cmath>

#include "fourbrine/BufMgr.h"
#include "fourbrine/ModClamp.h"

namespace fourbrine {

namespace {

// Nearest integer, halves upwards.
int round_int(double x) { return int(std::floor(x + 0.5)); }

}  // namespace

double FilterStage::FltCutoffLinkValModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base) + double(mod_sum), val_min, val_max);
}

double FilterStage::FltCutoffModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base) * std::exp(double(mod_sum) * 2.8881132523331057), val_min, val_max);
}

double FilterStage::FltResoModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base + mod_sum), val_min, val_max);
}

double FilterStage::FltFatnessModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base + mod_sum), val_min, val_max);
}

int FilterStage::init(BufMgr& buf_mgr, float* const* buf_ptr_arr) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  _pos = 0;
  return 0;
}

void FilterStage::set_sample_freq(float sample_freq) {
  _sample_freq = sample_freq;
  for (auto& f : _filter_arr) f.set_sample_freq(sample_freq);
}

void FilterStage::set_default_state() {
  _pos = 0;
  set_link(0, 0, 0);
  for (int b = 0; b < NBR_BANDS; ++b) set_band_values(b, DEFAULT_TYPE, DEFAULT_FREQ, DEFAULT_RESO, DEFAULT_FAT);
  clear_buffers();
}

void FilterStage::clear_buffers() {
  _pos = 0;
  for (auto& f : _filter_arr) f.clear_buffers();
  _band_flag_arr.fill(true);
}

void FilterStage::set_band_values(int band, double type, float freq, float reso, float fat) {
  BandValues& v = _band_val_arr[band];
  v.type = round_int(type);
  v.freq = freq;
  v.reso = reso;
  v.fat = fat;
  _band_flag_arr[band] = true;
}

void FilterStage::set_link(double link_val, double mode_val, float ratio) {
  _link_val = link_val;
  _mode_val = mode_val;
  _link_ratio_val = ratio;
  _link_changed_flag = true;
}

void FilterStage::tick(long /*nbr_spl*/) {
  _pos = 0;
  update_params(false);
}

void FilterStage::update_params(bool force_flag) {
  if (force_flag || _link_changed_flag) {
    _link_changed_flag = false;
    _link_flag = (round_int(_link_val) == 1);
    _link_ratio = _link_ratio_val;
    _harmonic_flag = (round_int(_mode_val) == 0);
    update_voices_params(true);
  } else {
    update_voices_params(false);
  }
}

void FilterStage::update_voices_params(bool force_flag) {
  const bool stereo_flag = _buf_mgr_ptr->is_process_stereo();
  if (stereo_flag != _stereo_flag) {
    _stereo_flag = stereo_flag;
    if (stereo_flag) force_flag = true;
  }
  const bool band_0_flag = _link_flag && _band_flag_arr[0];
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (!force_flag && !_band_flag_arr[b] && !band_0_flag) continue;
    _band_flag_arr[b] = false;
    const BandValues& v = _band_val_arr[b];
    float freq = v.freq;
    if (_link_flag) compute_linked_freq(_band_val_arr[0].freq, b, freq);
    apply(_filter_arr[b * 2], v.type, freq, v.reso, v.fat);
    if (stereo_flag) apply(_filter_arr[b * 2 + 1], v.type, freq, v.reso, v.fat);
  }
}

void FilterStage::apply(fb_lib::DualFilterModule<fb_lib::FilterModule>& filter, int type, float freq, float reso, float fat) {
  filter.set_type(type);
  filter.set_freq(freq);
  filter.set_reso(reso);
  filter.set_fatness(fat);
  filter.update_filter();
}

void FilterStage::compute_linked_freq(float base, int band, float& freq) const {
  const float br = float(band) * _link_ratio;
  if (_harmonic_flag) {
    freq = base * float(std::exp(double(br) * 0.6931471805599453));
  } else if (_link_ratio >= 0) {
    freq = base * (1 + br);
  } else {
    freq = base * (1 + br * 0.25f);
  }
  if (band == 0) freq = base;
  if (!(freq >= MIN_FREQ)) {
    freq = MIN_FREQ;
  } else if (freq > MAX_FREQ) {
    freq = MAX_FREQ;
  }
}

void FilterStage::process_block(long nbr_spl, long band, bool stereo_flag) {
  if (_buf_mgr_ptr->use_band_connection(int(band))._state != BufMgr::STATE_RUN) return;
  process_voice(band, nbr_spl, stereo_flag);
}

void FilterStage::process_voice(long band, long nbr_spl, bool stereo_flag) {
  float* l_ptr = _buf_ptr_arr[2 + 2 * band] + _pos;
  _filter_arr[size_t(band * 2)].process_block(l_ptr, l_ptr, nbr_spl);
  if (stereo_flag) {
    float* r_ptr = _buf_ptr_arr[3 + 2 * band] + _pos;
    _filter_arr[size_t(band * 2 + 1)].process_block(r_ptr, r_ptr, nbr_spl);
  }
}

}  // namespace fourbrine
