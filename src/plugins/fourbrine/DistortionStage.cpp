/*
 * Runs a distortion on each band of a voice-independent stage: parameter results go to the left
 * and right kernels, the kernels shape the band's buffers in place, and the output feeds a meter
 * per channel. tick_units has to come before the audio of a sub-block, because it retires the
 * kernels' old values and hands them the new ones that the cross-fade runs between. A unit either
 * follows bound parameters or, when none are bound, the numbers given through set_values. Meter
 * levels are atomics, so they can be read while blocks are being processed.
 */
#include "fourbrine/DistortionStage.h"

#include "fb_lib/ParamVoiceLevel.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/ModClamp.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

// Half of the modulation sum is added to the base before the clamp: a base of 0.2 with a sum of
// 0.6 asks for 0.5. The sum is done in double.
double DistoUnit::DistoModifier::apply(float base, float mod_sum, double val_min, double val_max) {
  return clamp_mod(double(base) + 0.5 * double(mod_sum), val_min, val_max);
}

void DistoUnit::init(rezi::PluginInternal& plugin, int band, rezi::ModChannelContainerInterface& ef_channels,
                     rezi::ModChannelContainerInterface& event_channels) {
  _band = band;
  _type_param.init(make_param<fb_lib::ParamVoiceDistType>(nullptr, 0.0, 5, band), plugin, 0, ef_channels,
                   event_channels);
  _level_param.init(make_param<fb_lib::ParamVoiceDistLvl>(nullptr, 0.0, 5, band), plugin, 100, ef_channels,
                    event_channels);
  _density_param.init(make_param<fb_lib::ParamVoiceDistDensity>(nullptr, 0.0, 5, band), plugin, 100, ef_channels,
                      event_channels);
  for (FullFourbParamBase* p : {static_cast<FullFourbParamBase*>(&_type_param),
                                static_cast<FullFourbParamBase*>(&_level_param),
                                static_cast<FullFourbParamBase*>(&_density_param)}) {
    // One flag serves all three parameters, so a change in one makes tick read all three results
    // again and a single reset covers them.
    p->set_notified(&_values_changed);
    p->set_inertia_time(SMOOTHING_TIME);
    p->join_group(_param_group);
  }
  _bound_flag = true;
  // Raised by hand so that the first tick fetches the parameters' results even if none has moved
  // since binding.
  _values_changed.set();
}

void DistoUnit::set_sample_freq(float fs) {
  _dsp_l.set_sample_freq(fs);
  _dsp_r.set_sample_freq(fs);
  if (!_bound_flag) return;
  _level_param.set_sample_freq(fs);
  _type_param.set_sample_freq(fs);
  _density_param.set_sample_freq(fs);
}

void DistoUnit::clear_buffers() {
  _dsp_l.clear_buffers();
  _dsp_r.clear_buffers();
  _changed_flag = false;
  if (!_bound_flag) return;
  _level_param.clear_buffers();
  _type_param.clear_buffers();
  _density_param.clear_buffers();
  // Makes the next tick read the parameters again and update the kernels, whether or not a value
  // changed.
  _values_changed.set();
}

void DistoUnit::set_default_state() {
  if (!_bound_flag) {
    // A level of 0 lies under the shapers' threshold of 0.005. They drop out only once the old
    // level is under it too, so the block of the change still fades.
    set_values(0, 0, 0);
    return;
  }
  _type_param.set_default_state(0.0);
  _level_param.set_default_state(0.0);
  _density_param.set_default_state(0.0);
  _values_changed.set();
}

void DistoUnit::update_time() {
  if (_bound_flag) {
    _level_param.update_time();
    _type_param.update_time();
    _density_param.update_time();
  }
  mark_changed();
}

void DistoUnit::set_values(float type, float level, float density) {
  _type = type;
  _level = level;
  _density = density;
  mark_changed();
}

// Each update leaves its old values in place for one sub-block. With the level going from 0 to
// 0.5, the tick that sees it leaves 0 as old and 0.5 as new, which cross-fades; the next tick
// saves 0.5 as old too, and the shapers run steady. Returns whether the unit still has work, which
// includes that pending save.
[[gnu::always_inline]] inline bool DistoUnit::tick(long nbr_spl, bool stereo_flag) {
  // The kernels' values as the last sub-block left them become the old ones; until an update
  // they already are.
  if (!_old_saved_flag) {
    _dsp_l.save_old();
    _dsp_r.save_old();
    _old_saved_flag = true;
  }
  bool awake = false;
  if (_bound_flag) {
    awake = tick_group(_param_group, nbr_spl, [&](auto tick) {
      tick(_level_param);
      tick(_type_param);
      tick(_density_param);
    }) != 0;
    if (_values_changed.get_state()) {
      // Reset before the reads, so that a change notified during them is kept for the next tick.
      _values_changed.reset();
      _type = float(_type_param.get_result());
      _level = float(_level_param.get_result());
      _density = float(_density_param.get_result());
      _changed_flag = true;
    }
  }
  if (stereo_flag != _stereo_flag) {
    _stereo_flag = stereo_flag;
    // In mono the right kernel gets no new values, so going to stereo forces an update that brings
    // it level with the left.
    if (stereo_flag) _changed_flag = true;
  }
  // The next tick saves the values this one gives the kernels.
  if (!_changed_flag) return awake;
  _changed_flag = false;
  _old_saved_flag = false;
  _dsp_l.set_level(_level);
  _dsp_l.set_type(_type);
  _dsp_l.set_density(_density);
  _dsp_l.update(nbr_spl);
  if (stereo_flag) {
    _dsp_r.set_level(_level);
    _dsp_r.set_type(_type);
    _dsp_r.set_density(_density);
    // Has to follow the left kernel's update at the same level, since the drives are copied from
    // it.
    _dsp_r.update_like(_dsp_l, nbr_spl);
  }
  return true;
}

void DistoUnit::process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  DistoUnitDsp::process_block_pair(_lanes, _dsp_l, l_ptr, _dsp_r, r_ptr, nbr_spl);
}

DistortionStage::MonoRmsBundle::MonoRmsBundle() {
  // The peak follower rises at once and falls over the release time, so the meter shows short
  // bursts. update_param comes after the times are set.
  _rms.set_analysis_time(0.03f);
  _peak.set_attack_time(0);
  _peak.set_hold_time(0);
  _peak.set_release_time(METER_RELEASE_TIME);
  _peak.update_param();
}

long DistortionStage::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
                           rezi::ModChannelContainerInterface& ef_channels,
                           rezi::ModChannelContainerInterface& event_channels) {
  // The units are set up without parameters first, then bound to the plugin's.
  const long ret = init(buf_mgr, buf_ptr_arr);
  for (int b = 0; b < NBR_BANDS; ++b) _bundle_arr[size_t(b)]._unit.init(plugin, b, ef_channels, event_channels);
  return ret;
}

long DistortionStage::init(BufMgr& buf_mgr, float* const* buf_ptr_arr) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  for (int b = 0; b < NBR_BANDS; ++b) {
    _bundle_arr[size_t(b)]._unit.init(b);
    _bundle_arr[size_t(b)]._unit.join_stage(_rest_wake);
  }
  for (int p = 0; p < NBR_BANDS / 2; ++p) {
    PairRefs& refs = _pair_refs_arr[size_t(p)];
    // Bands are paired as 0 with 1, 2 with 3, and the references are kept for later blocks, so the
    // units must stay at their addresses.
    DistoUnit::refer_pairs(_bundle_arr[size_t(2 * p)]._unit, _bundle_arr[size_t(2 * p + 1)]._unit, refs.unit,
                           refs.pair_lanes);
    refs.quad = &_quad_lanes_arr[size_t(p)];
  }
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

void DistortionStage::tick_units(long nbr_spl, bool stereo_flag) {
  bool awake = false;
  for (DistoBundle& bundle : _bundle_arr) {
    // The tick comes first in the condition so that every unit runs, even after one has reported
    // itself awake.
    if (bundle._unit.tick(nbr_spl, stereo_flag)) awake = true;
  }
  _rest_wake.end_pass(awake ? 1 : 0);
}

void DistortionStage::feed_meter(MonoRmsBundle& meter, const float* buf_ptr, long nbr_spl) {
  // Without a buffer the level is 0 and the RMS detector is left as it was; the peak follower
  // still runs, so the meter falls back smoothly.
  const float lvl = (buf_ptr != nullptr) ? meter._rms.analyse_block(buf_ptr, nbr_spl) : 0.0f;
  meter._meter_level.store(meter._peak.process_block(lvl, nbr_spl), std::memory_order_relaxed);
}

void DistortionStage::process_block(long nbr_spl, int band, bool stereo_flag) {
  DistoBundle& bundle = _bundle_arr[size_t(band)];
  const bool detect_flag = _rms_detection_flag.load(std::memory_order_relaxed);
  if (_buf_mgr_ptr->use_band_connection(band)._state != BufMgr::STATE_RUN) {
    if (detect_flag) feed_idle_meters(band, nbr_spl);
    return;
  }
  // Band b has its channels at entries 2 + 2b and 3 + 2b: band 1 uses 4 and 5.
  float* l_ptr = _buf_ptr_arr[2 + 2 * band];
  float* r_ptr = _buf_ptr_arr[3 + 2 * band];
  if (stereo_flag) {
    bundle._unit.process_block_stereo(l_ptr, r_ptr, nbr_spl);
  } else {
    bundle._unit.process_block_mono(l_ptr, nbr_spl);
  }
  // In mono the one channel that runs shows on both meters.
  if (detect_flag) feed_meters(bundle, l_ptr, stereo_flag ? r_ptr : l_ptr, nbr_spl);
}

void DistortionStage::feed_idle_meters(int band, long nbr_spl) {
  DistoBundle& bundle = _bundle_arr[size_t(band)];
  feed_meter(bundle._meter_l, nullptr, nbr_spl);
  feed_meter(bundle._meter_r, nullptr, nbr_spl);
}

void DistortionStage::feed_meters(DistoBundle& bundle, const float* l_ptr, const float* r_ptr, long nbr_spl) {
  feed_meter(bundle._meter_l, l_ptr, nbr_spl);
  feed_meter(bundle._meter_r, r_ptr, nbr_spl);
}

float DistortionStage::get_meter_level(int band, int chn) const {
  if (band < 0 || band >= NBR_BANDS || chn < 0 || chn > 1) return 0;
  const DistoBundle& bundle = _bundle_arr[size_t(band)];
  return ((chn == 0) ? bundle._meter_l : bundle._meter_r)._meter_level.load(std::memory_order_relaxed);
}

// Takes the band given and the one after it, so band must be the even one of its pair: band 2 uses
// references 1 and buffers 6 to 9. Neither the bands' connection state nor the detection flag is
// looked at here, so the caller must have settled both. False means that all four outputs are
// finite; true asks for an exact look.
bool DistortionStage::process_block_pair_metered(long nbr_spl, int band) {
  float* const* buf = _buf_ptr_arr + 2 + 2 * band;
  const PairRefs& p = _pair_refs_arr[size_t(band / 2)];
  const bool may_hold = DistoUnitDsp::process_block_pairs(*p.quad, p.pair_lanes, p.unit, buf, nbr_spl);
  feed_meters(_bundle_arr[size_t(band)], buf[0], buf[1], nbr_spl);
  feed_meters(_bundle_arr[size_t(band) + 1], buf[2], buf[3], nbr_spl);
  return may_hold;
}

}  // namespace fourbrine
