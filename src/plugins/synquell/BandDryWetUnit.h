#pragma once

// Blends a band's wet result (in its work buffer) with its dry input; wet changes are
// 256-sample linear fades. Carries the band's output level meter.

#include "BusArr.h"
#include "BandUnitTick.h"
#include "FbtParamSlot.h"
#include "VuRmsDetector.h"
#include "rezi/NotificationFlag.h"

#include <atomic>
#include <cstdint>

class BandsPathStage;

class BandDryWetUnit : public rezi::NotifiedInterface, public BandUnitTick<BandDryWetUnit> {
public:
  static constexpr std::int64_t FADE_LEN = 256;

  BandDryWetUnit();
  ~BandDryWetUnit() override = default;

  // Without a plug-in: the wet share is a plain value.
  int init(BusArr& bus_arr, BandsPathStage& path, int band);
  // Creates and registers the dry/wet parameter with its modulation.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsPathStage& path,
           rezi::ModChannel& channel, int band);
  // Any thread that sets the parameter; the audio thread takes the flag.
  void notify(rezi::NotifierInterface& /*src*/) override { _changed_flag.store(true, std::memory_order_release); }
  bool tick_params(long len);
  void tick_state(long len);
  void set_wake(rezi::ParamWake& wake);
  void update_params(bool force);
  // With block, the band's work for these len frames is there instead of the work buffer.
  void process_block(long len, float* block = nullptr);
  // On the work buffer from the unit's position, or on work (the frames from that position).
  void process_block_cv(long len, float w, float* work = nullptr);
  void process_block_vv(long len, float beg, float step, float* work = nullptr);
  bool need_band_processing() const { return _fade_remain != 0 || _wet_cur != 0; }
  void update_time();
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state() { _param.set_default_state(1.0); }
  void save_params() { _wet_prev = _wet_cur; }
  void init_fade();
  void activate_rms_detection(bool flag) { _vu_out.activate_rms_detection(flag); }
  float get_rms_val() const { return _vu_out.get_val(); }
  void restore() {}

  // Current value of the dry/wet parameter (the wet share, 0..1); marks a change.
  void set_wet_val(float w);
  float get_wet_cur() const { return _wet_cur; }
  std::int64_t get_fade_remain() const { return _fade_remain; }

private:
  FbtParamSlot<ParModAdditive<1, 1> > _param;
  BusArr* _bus_arr_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  std::atomic<bool> _changed_flag{true};  // raised by parameters from any thread
  int _offset = 0;
  float _wet_cur = 0;
  float _wet_prev = 0;
  int _band = -1;
  std::int64_t _fade_remain = 0;
  VuRmsDetector _vu_out;
};
