#include "fourbrine/DistortionStage.h"

#include "fourbrine/BufMgr.h"
#include "fourbrine/ModClamp.h"

namespace fourbrine {

double DistoUnit::DistoModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base) + 0.5 * double(mod_sum), val_min, val_max);
}

void DistoUnit::set_sample_freq(float fs) {
  _dsp_l.set_sample_freq(fs);
  _dsp_r.set_sample_freq(fs);
}

void DistoUnit::clear_buffers() {
  _dsp_l.clear_buffers();
  _dsp_r.clear_buffers();
  _changed_flag = false;
}

void DistoUnit::set_values(float type, float level, float density) {
  _type = type;
  _level = level;
  _density = density;
  _changed_flag = true;
}

void DistoUnit::tick(long nbr_spl, bool stereo_flag) {
  _dsp_l.save_old();
  _dsp_r.save_old();
  if (!_changed_flag) return;
  _changed_flag = false;
  _dsp_l.set_level(_level);
  _dsp_l.set_type(_type);
  _dsp_l.set_density(_density);
  _dsp_l.update(nbr_spl);
  if (stereo_flag) {
    _dsp_r.set_level(_level);
    _dsp_r.set_type(_type);
    _dsp_r.set_density(_density);
    _dsp_r.update(nbr_spl);
  }
}

void DistoUnit::process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  _dsp_l.process_block(l_ptr, nbr_spl);
  _dsp_r.process_block(r_ptr, nbr_spl);
}

DistortionStage::MonoRmsBundle::MonoRmsBundle() {
  _rms.set_analysis_time(0.03f);
  _peak.set_attack_time(0);
  _peak.set_hold_time(0);
  _peak.set_release_time(METER_RELEASE_TIME);
  _peak.update_param();
}

long DistortionStage::init(BufMgr& buf_mgr, float* const* buf_ptr_arr) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  for (int b = 0; b < NBR_BANDS; ++b) _bundle_arr[size_t(b)]._unit.init(b);
  return 0;
}

void DistortionStage::set_sample_freq(float fs) {
  for (DistoBundle& bundle : _bundle_arr) {
    bundle._unit.set_sample_freq(fs);
    for (MonoRmsBundle* m : {&bundle._meter_l, &bundle._meter_r}) {
      m->_rms.set_sample_freq(fs);
      m->_peak.set_sample_freq(fs);
      m->_peak.update_param();
    }
  }
}

void DistortionStage::clear_buffers() {
  for (DistoBundle& bundle : _bundle_arr) {
    bundle._unit.clear_buffers();
    for (MonoRmsBundle* m : {&bundle._meter_l, &bundle._meter_r}) {
      m->_rms.clear_buffers();
      m->_peak.clear_buffers();
    }
  }
}

void DistortionStage::set_default_state() {
  for (DistoBundle& bundle : _bundle_arr) bundle._unit.set_default_state();
}

void DistortionStage::update_time() {
  for (DistoBundle& bundle : _bundle_arr) bundle._unit.update_time();
}

void DistortionStage::tick(long nbr_spl) {
  const bool stereo_flag = _buf_mgr_ptr->is_process_stereo();
  for (DistoBundle& bundle : _bundle_arr) bundle._unit.tick(nbr_spl, stereo_flag);
}

void DistortionStage::feed_meter(MonoRmsBundle& meter, const float* buf_ptr, long nbr_spl) {
  const float lvl = (buf_ptr != nullptr) ? meter._rms.analyse_block(buf_ptr, nbr_spl) : 0.0f;
  meter._meter_level.store(meter._peak.process_block(lvl, nbr_spl), std::memory_order_relaxed);
}

void DistortionStage::process_block(long nbr_spl, int band, bool stereo_flag) {
  DistoBundle& bundle = _bundle_arr[size_t(band)];
  const bool detect_flag = _rms_detection_flag.load(std::memory_order_relaxed);
  if (_buf_mgr_ptr->use_band_connection(band)._state != BufMgr::STATE_RUN) {
    if (detect_flag) {
      feed_meter(bundle._meter_l, nullptr, nbr_spl);
      feed_meter(bundle._meter_r, nullptr, nbr_spl);
    }
    return;
  }
  float* l_ptr = _buf_ptr_arr[2 + 2 * band];
  float* r_ptr = _buf_ptr_arr[3 + 2 * band];
  if (stereo_flag) {
    bundle._unit.process_block_stereo(l_ptr, r_ptr, nbr_spl);
  } else {
    bundle._unit.process_block_mono(l_ptr, nbr_spl);
  }
  if (detect_flag) {
    feed_meter(bundle._meter_l, l_ptr, nbr_spl);
    feed_meter(bundle._meter_r, stereo_flag ? r_ptr : nullptr, nbr_spl);
  }
}

float DistortionStage::get_meter_level(int band, int chn) const {
  if (band < 0 || band >= NBR_BANDS || chn < 0 || chn > 1) return 0;
  const DistoBundle& bundle = _bundle_arr[size_t(band)];
  return ((chn == 0) ? bundle._meter_l : bundle._meter_r)._meter_level.load(std::memory_order_relaxed);
}

}  // namespace fourbrine
