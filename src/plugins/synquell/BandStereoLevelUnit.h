#pragma once

// Places one mono band into the stereo output with its gain and a linear pan law; band 1
// overwrites buses 0 and 1, the other bands add to them. Level changes are 256-frame ramps.

#include "BusArr.h"
#include "BandUnitTick.h"
#include "FbtParamSlot.h"
#include "fb_lib/StLevel.h"
#include "rezi/NotificationFlag.h"

#include <atomic>

class BandsPathStage;

class BandStereoLevelUnit : public rezi::NotifiedInterface, public BandUnitTick<BandStereoLevelUnit> {
public:
  static constexpr long FADE_LEN = 256;
  static const double _default_gain_arr[4];
  static const double _default_pan_arr[4];

  BandStereoLevelUnit();
  ~BandStereoLevelUnit() override = default;

  // Without a plug-in: gain and pan are plain values.
  int init(BusArr& bus_arr, BandsPathStage& path, int band);
  // Creates and registers the gain, then the pan, with their modulation.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsPathStage& path,
           rezi::ModChannel& channel, int band);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void update_time();
  bool tick_params(long len);
  void tick_state(long len);
  void set_wake(rezi::ParamWake& wake);
  void update_params(bool force);
  // With block, the band's work for these len frames is read there instead of the work buffer.
  void process_block_stereo(long len, const float* block = nullptr);
  void process_block_mono(long len, const float* block = nullptr);
  // process_block_stereo of the four bands in band order, unit k on block[k]: with every level
  // steady, the four bands are placed in one pass over the output.
  static void process_blocks_stereo(BandStereoLevelUnit* const unit[4], const float* const block[4], long len);
  void init_fade();
  void save_params();
  // Any thread that sets one of the parameters; the audio thread takes the flag.
  void notify(rezi::NotifierInterface& /*src*/) override { _update_flag.store(true, std::memory_order_release); }
  void restore() {}

  // Current values of the parameters: linear gain 0..10 and pan -1..+1.
  void set_gain_val(float g);
  void set_pan_val(float p);
  const fb_lib::StLevel& get_level() const { return _level; }
  long get_fade_remain() const { return _fade_remain; }

  static void process_block_stereo_cv(float* dst_l, float* dst_r, const float* src, long n,
                                      bool mix, const fb_lib::StLevel& lvl);
  static void process_block_stereo_vv(float* dst_l, float* dst_r, const float* src, long n,
                                      bool mix, const fb_lib::StLevel& beg,
                                      const fb_lib::StLevel& step);
  static void process_block_mono_cv(float* dst, const float* src, long n, bool mix, float g);
  static void process_block_mono_vv(float* dst, const float* src, long n, bool mix, float g_beg,
                                    float step);

private:
  // Starts a ramp when either channel's level changed.
  void check_fade();

  FbtParamSlot<ParModAdditiveNorm<1, 2> > _gain_param;
  FbtParamSlot<ParModAdditive<2, 1> > _pan_param;
  BusArr* _bus_arr_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  std::atomic<bool> _update_flag{false};  // raised by parameters from any thread
  int _pos = 0;
  float _gain = 0;
  float _prev_gain = 0;
  float _pan = 0;
  float _prev_pan = 0;
  fb_lib::StLevel _level = {0, 0};
  fb_lib::StLevel _prev_level = {0, 0};
  fb_lib::StLevel _step = {0, 0};
  int _band = -1;
  long _fade_remain = FADE_LEN;
  bool _mix_flag = false;
};
