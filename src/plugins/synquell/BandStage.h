#pragma once
// One band of the effect: tap delay, filter and distortion form the wet chain, then the
// dry/wet blend, the stereo placement and the forward into the next band's buffer. A band
// standing fully dry runs neither filter nor distortion and only records into its delay.

#include "BandDistoUnit.h"
#include "BandDryWetUnit.h"
#include "BandFilterUnit.h"
#include "BandFinalUnit.h"
#include "BandStereoLevelUnit.h"
#include "BandTapDelayUnit.h"
#include "BandUnitTick.h"
#include "BusArr.h"

#include <cstdint>

class BandsLinkStage;
class BandsPathStage;

class BandStage : public BandUnitTick<BandStage> {
public:
  virtual ~BandStage() = default;

  // Without a plug-in: every unit's parameters are plain values.
  int init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, rezi::TimeUnit& tu,
           int band);
  // The units register their parameters in processing order: delay time, filter type,
  // cutoff, fatness, resonance, distortion type, level, density, dry/wet, gain, pan.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
           BandsPathStage& path, rezi::ModChannel& channel, rezi::FreqUnit& freq_unit, int band);
  // The band's units' ticks in their two parts (see BandUnitTick).
  bool tick_params(long len);
  void tick_state(long len);
  // Set-up, after init: the wake of the group that ticks the parameters (see rezi::ParamWake).
  void set_wake(rezi::ParamWake& wake);
  void process_block_stereo(long len);
  void process_block_mono(long len);
  // The same in three steps, for a caller that runs several bands' filters together: the
  // delay (true when the wet chain runs; without hpf_flag the delay's high-pass is left to the
  // caller, to be run on the work block first), then the filter, which the caller runs on the
  // work block, then the rest of the chain (the distortion, which the caller may run too).
  // With block, the band's work for these len frames is there instead of the work buffer: the
  // same block for the head, the caller's steps and the tail, for a band that forwards its
  // result to no other.
  bool process_block_head(long len, bool hpf_flag = true, float* block = nullptr);
  // The head with block and without the high-pass, whose delay may leave block alone: src then
  // takes where the delay's output is (block or the band's input, for the caller's next step to
  // read from and write into block).
  bool process_block_head_src(long len, float* block, const float*& src);
  // The distortion runs only with disto_flag (the wet chain runs and the caller has not run it).
  template <bool STEREO>
  void process_block_tail(long len, bool disto_flag, float* block = nullptr);
  // The tail in three steps, for a caller that places several bands together: the distortion
  // (with disto_flag) and the dry/wet blend, then the caller's stereo placement of the band
  // (use_stereo_level), then the forward.
  void process_block_blend(long len, bool disto_flag, float* block = nullptr);
  void process_block_forward(long len);
  void update_time();
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();
  void restore() {}
  void activate_rms_detection(bool flag) { activate_rms_detection(flag, flag); }
  // The input detector (tap delay) and the output detector (dry/wet unit) apart.
  void activate_rms_detection(bool input_flag, bool output_flag);
  float get_rms_val_input() const { return _tap_delay.get_rms_val(); }
  float get_rms_val_output() const { return _dry_wet.get_rms_val(); }
  float get_cur_freq_val() const { return _filter.get_cur_freq_val(); }
  float get_cur_delay_time() const { return _tap_delay.get_cur_delay_time(); }
  rezi::NotifierInterface& use_freq_link_notifier() { return _filter; }
  rezi::NotifierInterface& use_delay_link_notifier() { return _tap_delay; }
  rezi::NotificationFlag& use_freq_link_notification() {
    return _filter.use_freq_link_notification();
  }
  rezi::NotificationFlag& use_delay_link_notification() {
    return _tap_delay.use_delay_link_notification();
  }

  BandTapDelayUnit& use_tap_delay() { return _tap_delay; }
  BandFilterUnit& use_filter() { return _filter; }
  BandDistoUnit& use_disto() { return _disto; }
  BandDryWetUnit& use_dry_wet() { return _dry_wet; }
  BandStereoLevelUnit& use_stereo_level() { return _stereo_level; }

private:
  template <bool STEREO>
  void process_block(long len);

  BandTapDelayUnit _tap_delay;
  BandFilterUnit _filter;
  BandDistoUnit _disto;
  BandDryWetUnit _dry_wet;
  BandStereoLevelUnit _stereo_level;
  BandFinalUnit _final;
  BandsPathStage* _path_ptr = nullptr;
  BusArr* _bus_arr_ptr = nullptr;
  std::int64_t _band = -1;
};
